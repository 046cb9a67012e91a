#include "platform/autostart/AutostartFolder.h"

#include "platform/autostart/DesktopEntry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QLatin1String kSuffix(".desktop");
const QLatin1String kBundleSuffix(".app");

// A file name made of the display name: letters, digits, '-', '_' and '.' kept, anything else
// (a slash above all) turned into '-'.
QString FileStem(const QString &displayName)
{
    QString stem;
    for (const QChar c : displayName) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'-' || c == u'_' || c == u'.';
        stem += plain ? c : QChar(u'-');
    }
    while (stem.startsWith(u'.'))
        stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("entry") : stem;
}

// Writes bytes into a new file of its own beside the entries, flushed to the disk; its name never
// ends in .desktop, so no session takes it for an entry. Returns its path, or empty.
QString WriteTemporary(const QString &folder, const QString &stem, const QByteArray &bytes)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            QDir(folder).filePath(QStringLiteral(".%1-%2-%3.tmp").arg(stem).arg(::getpid()).arg(attempt));
        const QByteArray native = QFile::encodeName(path);
        // The mode is the one the user's umask gives to a new file, as for any file the user makes.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        const bool written = done == bytes.size() && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written) {
            ::unlink(native.constData());
            return {};
        }
        return path;
    }
    return {};
}

// Gives the temporary file the entry's name unless a file of that name exists: 0 when done,
// otherwise the errno (EEXIST when the name is taken).
int MoveIntoPlace(const QString &temporary, const QString &target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link fails just as well on a taken name.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

bool AutostartFolder::Open() const
{
    if (mPath.isEmpty())
        return false;
    if (!QFileInfo::exists(mPath))
        QDir().mkpath(mPath);
    const QFileInfo info(mPath);
    return info.isDir() && info.isReadable();
}

std::vector<AutostartEntry> AutostartFolder::Entries() const
{
    struct Listed
    {
        AutostartEntry entry;
        QDateTime written;
    };
    std::vector<Listed> listed;
    if (mPath.isEmpty())
        return {};
    const QFileInfoList files =
        QDir(mPath).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const desktopentry::Entry parsed = desktopentry::Parse(file.readAll());
        if (!parsed.valid || parsed.hidden)
            continue;
        const QStringList arguments = desktopentry::SplitArguments(parsed.exec);
        const QString program = arguments.isEmpty() ? QString() : arguments.first();
        listed.push_back({{info.filePath(), parsed.name, program.isEmpty() ? QString() : ItemNameOf(program)},
                          info.fileTime(QFileDevice::FileModificationTime)});
    }
    // Listed by name first, so that entries written at the same moment keep the order of their names.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed &a, const Listed &b) { return a.written < b.written; });
    std::vector<AutostartEntry> entries;
    entries.reserve(listed.size());
    for (Listed &l : listed)
        entries.push_back(std::move(l.entry));
    return entries;
}

QString AutostartFolder::Add(const QString &displayName, const QString &file) const
{
    if (file.isEmpty() || !Open())
        return {};
    const QString stem = FileStem(displayName);
    const QByteArray bytes = desktopentry::ApplicationEntry(displayName, ProgramOf(file));
    const QString temporary = WriteTemporary(mPath, stem, bytes);
    if (temporary.isEmpty())
        return {};
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? stem + kSuffix : QStringLiteral("%1-%2").arg(stem).arg(n) + kSuffix;
        const QString target = QDir(mPath).filePath(name);
        const int error = MoveIntoPlace(temporary, target);
        if (error == 0)
            return target;
        if (error != EEXIST)
            break;
    }
    QFile::remove(temporary);
    return {};
}

bool AutostartFolder::Remove(const QString &entryPath) const
{
    const QFileInfo info(entryPath);
    if (mPath.isEmpty() || !info.fileName().endsWith(kSuffix) ||
        QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(mPath).canonicalFilePath())
        return false;
    return QFile::remove(info.absoluteFilePath());
}

QString AutostartFolder::ProgramOf(const QString &file)
{
    const QFileInfo info(file);
    if (!info.fileName().endsWith(kBundleSuffix, Qt::CaseInsensitive))
        return info.absoluteFilePath();
    const QString bundleName = info.fileName();
    const QString program = bundleName.left(bundleName.size() - kBundleSuffix.size()).toLower();
    return QDir(info.absoluteFilePath()).filePath(program);
}

QString AutostartFolder::ItemNameOf(const QString &program)
{
    const QFileInfo info(program);
    const QString folder = QFileInfo(info.path()).fileName();
    return folder.endsWith(kBundleSuffix, Qt::CaseInsensitive) ? folder : info.fileName();
}
