/*
 * Presents the autostart folder as a list whose handle, set once in the constructor, gates the
 * other calls: with 0 they return before reaching the folder.
 */
#include "platform/autostart/LSSharedFileListMBS.h"

LSSharedFileListMBS::LSSharedFileListMBS(const QString &autostartFolder, int kind) : mFolder(autostartFolder)
{
    // The kind is tested first, so that another kind does not create the folder.
    mHandle = (kind == kLoginItemsList && mFolder.Open()) ? 1 : 0;
}

std::vector<std::shared_ptr<LSSharedFileListItemMBS>> LSSharedFileListMBS::Snapshot() const
{
    std::vector<std::shared_ptr<LSSharedFileListItemMBS>> items;
    if (mHandle == 0)
        return items;
    for (const AutostartEntry &entry : mFolder.Entries())
        items.push_back(std::make_shared<LSSharedFileListItemMBS>(entry.displayName, entry.filePath));
    return items;
}

bool LSSharedFileListMBS::Remove(const LSSharedFileListItemMBS &item) const
{
    return mHandle != 0 && mFolder.Remove(item.FilePath());
}

std::shared_ptr<LSSharedFileListItemMBS>
LSSharedFileListMBS::InsertFile(int /*position*/, const QString &displayName, const QString &file) const
{
    if (mHandle == 0)
        return nullptr;
    const QString path = mFolder.Add(displayName, file);
    // An empty path is Add's sign of failure; the item carries the path so that Remove can find
    // the file.
    return path.isEmpty() ? nullptr : std::make_shared<LSSharedFileListItemMBS>(displayName, path);
}
