/*
 * Keeps a save's unfinished state in the file's own mode bits, where it outlives a killed process.
 */
#include "platform/folders/SaveMark.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace savemark {

bool Mark(int fd)
{
    struct stat st
    {};
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
           ::fchmod(fd, (st.st_mode & 07777) | S_ISVTX) == 0;
}

bool Clear(int fd)
{
    struct stat st
    {};
    // Synced before the bit goes, so a failed sync leaves the file still marked as unfinished.
    return fd >= 0 && ::fdatasync(fd) == 0 && ::fstat(fd, &st) == 0 &&
           ::fchmod(fd, st.st_mode & 07777 & ~S_ISVTX) == 0;
}

bool IsMarked(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & S_ISVTX) && st.st_uid == ::getuid() && st.st_nlink == 1;
}

} // namespace savemark
