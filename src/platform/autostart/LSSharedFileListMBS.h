#pragma once

#include "platform/autostart/AutostartFolder.h"
#include "platform/autostart/LSSharedFileListItemMBS.h"

#include <memory>
#include <vector>

// A shared file list of the session. The one kind there is, the user's login items, is the
// autostart folder: each entry is one autostart entry file, known by its display name (its Name).
// A list that could not be opened (Handle 0) gives an empty snapshot and changes nothing.
class LSSharedFileListMBS
{
public:
    // The kind of the user's login items list.
    static constexpr int kLoginItemsList = 6;
    // The position marker for the end of the list.
    static constexpr int kLSSharedFileListItemLast = -1;

    // Opens the list of that kind over the autostart folder (made when missing). Any other kind,
    // or a folder that cannot be read or made, gives an unopened list.
    LSSharedFileListMBS(const QString &autostartFolder, int kind);

    // 0 when opening the list failed, otherwise not 0.
    int Handle() const { return mHandle; }

    // The list's current entries.
    std::vector<std::shared_ptr<LSSharedFileListItemMBS>> Snapshot() const;

    // Removes an entry of a snapshot of this list from the user's login items (its file is
    // deleted). False when it was not removed.
    bool Remove(const LSSharedFileListItemMBS &item) const;

    // Adds a login item for file (a bundle, or a program) under the display name and returns it;
    // nothing (nullptr) when it could not be added. Autostart entries have no order of their own:
    // a new entry is the newest, which the list shows last, so kLSSharedFileListItemLast is the
    // only position there is.
    std::shared_ptr<LSSharedFileListItemMBS> InsertFile(int position, const QString &displayName,
                                                        const QString &file) const;

private:
    AutostartFolder mFolder;
    int mHandle = 0;
};
