#pragma once

#include "platform/autostart/AutostartFolder.h"

#include <QString>
#include <vector>

// The user's login items seen the older way: a list by index of the autostart entries, each known
// by its item name, the file name of what it starts ("Quotiva.app" for the program's bundle). The
// list is read when the object is made; Remove and AddFile keep it up to date.
class LoginItemsMBS
{
public:
    explicit LoginItemsMBS(const QString &autostartFolder);

    // The number of login items.
    int Count() const { return int(mEntries.size()); }
    // The item name at index (from 0); empty for an index out of range.
    QString Name(int index) const;
    // Removes the item at index (its entry file is deleted); the items after it move down by one.
    // False when nothing was removed.
    bool Remove(int index);
    // Adds a login item for file (a bundle or a program), named after the file without ".app".
    //
    // hidden asks that the program start without showing its windows. An autostart entry has no
    // key for that (its Hidden=true would mean a deleted entry that the session skips), and the
    // program shows no window when it starts anyway: the entry is the same with the flag on or
    // off. False when the entry could not be written.
    bool AddFile(const QString &file, bool hidden);

private:
    AutostartFolder mFolder;
    std::vector<AutostartEntry> mEntries;
};
