#include "platform/folders/NoFollowFiles.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Folders nested deeper than this are not emptied: the removal fails instead of recursing on.
constexpr int kMaxDepth = 16;

bool RemoveAt(int dirFd, const char *name, int depth);

// The names in the folder open at dirFd, "." and ".." left out; false when it cannot be read.
bool Names(int dirFd, std::vector<std::string> *names)
{
    const int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return false;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names->push_back(name);
    }
    ::closedir(dir);
    return true;
}

// Removes every entry of the folder open at dirFd for which keep answers false.
template <typename Keep> bool RemoveEntries(int dirFd, int depth, Keep keep)
{
    std::vector<std::string> names;
    if (!Names(dirFd, &names))
        return false;
    bool ok = true;
    for (const std::string &name : names) {
        if (!keep(name.c_str()))
            ok = RemoveAt(dirFd, name.c_str(), depth) && ok;
    }
    return ok;
}

bool RemoveAt(int dirFd, const char *name, int depth)
{
    // unlinkat removes a link itself, never its target.
    if (::unlinkat(dirFd, name, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR || depth >= kMaxDepth)
        return false;
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool emptied = RemoveEntries(fd, depth + 1, [](const char *) { return false; });
    ::close(fd);
    return emptied && (::unlinkat(dirFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

} // namespace

namespace nofollow {

bool Remove(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && RemoveAt(AT_FDCWD, native.constData(), 0);
}

bool WriteNew(const QString &path, const QByteArray &bytes)
{
    if (!Remove(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = true;
    for (qsizetype at = 0; written && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n > 0)
            at += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            written = false;
    }
    written = ::close(fd) == 0 && written;
    // The file just made goes by its name: in a private folder nothing else can have taken it.
    if (!written)
        ::unlink(native.constData());
    return written;
}

bool KeepOnlyOurFiles(int dirFd)
{
    return RemoveEntries(dirFd, 0, [dirFd](const char *name) {
        struct stat st
        {};
        return ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
               st.st_uid == ::getuid() && st.st_nlink == 1;
    });
}

} // namespace nofollow
