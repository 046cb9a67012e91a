#pragma once

#include <QString>
#include <vector>

// One entry of the user's autostart folder.
struct AutostartEntry
{
    QString filePath;    // the entry's .desktop file
    QString displayName; // its Name
    // The file name of what its Exec starts: the bundle ("Quotiva.app") when the program sits
    // directly in a folder named *.app, otherwise the program's own file name.
    QString itemName;
};

// The user's autostart folder, in which an XDG session finds what it starts at login: every
// .desktop file in it is one login item. Only the files that this class writes or is told to
// remove are ever changed; every other file of the folder is only read.
class AutostartFolder
{
public:
    explicit AutostartFolder(const QString &path) : mPath(path) {}

    QString Path() const { return mPath; }

    // Whether the folder can be read; it is made first when it is missing.
    bool Open() const;

    // The login items: every *.desktop file that is a desktop entry and not deleted (Hidden=true),
    // in the order in which they were written, oldest first (autostart entries have no order of
    // their own; a new entry thus comes last). Files that cannot be read are left out.
    std::vector<AutostartEntry> Entries() const;

    // Writes a new entry named displayName that starts file: the program inside it when file is a
    // bundle (Quotiva.app holds quotiva), else file itself. The entry's file is named after the
    // display name and never replaces a file that is there already; it appears whole or not at
    // all. Returns the new entry's path, or the empty text when it could not be written.
    QString Add(const QString &displayName, const QString &file) const;

    // Deletes one entry file of this folder. False when entryPath is no .desktop file directly in
    // this folder or cannot be deleted.
    bool Remove(const QString &entryPath) const;

    // The program that an entry for file starts (see Add).
    static QString ProgramOf(const QString &file);
    // The item name of an entry that starts program (see AutostartEntry::itemName).
    static QString ItemNameOf(const QString &program);

private:
    QString mPath;
};
