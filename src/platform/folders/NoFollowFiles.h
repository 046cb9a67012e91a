#pragma once

#include <QByteArray>
#include <QString>

// File operations on the program's private folders that never follow a symbolic link: what stands
// at a name is removed or replaced as itself, never the file or folder it points to.
namespace nofollow {

// Removes whatever stands at path: a file, a symbolic link (not its target), or a folder with all
// it holds (links inside are removed, never followed). Returns whether nothing stands there now.
bool Remove(const QString &path);

// Writes bytes as a new file at path, readable and writable by this user only. Whatever stood at
// path is removed first, and the file is created with O_CREAT | O_EXCL | O_NOFOLLOW, so a link or
// file planted at the name in between makes the write fail rather than be followed. On failure
// nothing of ours is left at path.
bool WriteNew(const QString &path, const QByteArray &bytes);

// Keeps in the folder open at dirFd only what is ours: regular files of this user with no other
// link. Everything else (links, folders, devices, pipes, sockets, files of other users or with
// other links) is removed without following any link. Returns whether the folder now holds only
// what is ours.
bool KeepOnlyOurFiles(int dirFd);

} // namespace nofollow
