/*
 * Keeps an in-memory copy of the folder's entries and changes it only after the matching file
 * operation has succeeded, so that rows and files stay in step.
 */
#include "platform/autostart/LoginItemsMBS.h"

#include <QFileInfo>

LoginItemsMBS::LoginItemsMBS(const QString &autostartFolder) : mFolder(autostartFolder)
{
    mEntries = mFolder.Entries();
}

QString LoginItemsMBS::Name(int index) const
{
    return (index >= 0 && index < Count()) ? mEntries[size_t(index)].itemName : QString();
}

bool LoginItemsMBS::Remove(int index)
{
    if (index < 0 || index >= Count() || !mFolder.Remove(mEntries[size_t(index)].filePath))
        return false;
    mEntries.erase(mEntries.begin() + index);
    return true;
}

bool LoginItemsMBS::AddFile(const QString &file, bool /*hidden*/)
{
    QString name = QFileInfo(file).fileName();
    // Quotiva.app gives Quotiva: 4 is the length of the suffix, matched in any letter case.
    if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
        name.chop(4);
    const QString path = mFolder.Add(name, file);
    if (path.isEmpty())
        return false;
    // Appending matches the folder's order, in which the newest entry comes last.
    mEntries.push_back({path, name, AutostartFolder::ItemNameOf(AutostartFolder::ProgramOf(file))});
    return true;
}
