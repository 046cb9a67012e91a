#include "platform/folders/SpecialFolders.h"

#include "platform/folders/NoFollowFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SpecialFolders::SpecialFolders()
{
    mPreferences = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    mAutostart = QDir(mPreferences).filePath(QStringLiteral("autostart"));
    // The program runs from Quotiva.app/quotiva; its pictures sit in Quotiva.app/Resources.
    if (QCoreApplication::instance()) {
        const QDir exeDir(QCoreApplication::applicationDirPath());
        if (exeDir.dirName() == QLatin1String("Quotiva.app")) {
            mResources = exeDir.filePath(QStringLiteral("Resources"));
            QDir parent = exeDir;
            parent.cdUp();
            mApplicationParent = parent.absolutePath();
        }
    }
}

QString SpecialFolders::Temporary() const
{
    QString path;
    if (!mTemporaryBase.isEmpty()) {
        path = QDir(mTemporaryBase).filePath(QStringLiteral("quotiva"));
    } else {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
            path = QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("quotiva"));
        else
            path = QDir(QDir::tempPath()).filePath(QStringLiteral("quotiva-%1").arg(getuid()));
    }
    return EnsurePrivateFolder(path) ? path : QString();
}

bool SpecialFolders::EnsurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // O_NOFOLLOW and O_DIRECTORY: a symbolic link or anything but a folder planted in the folder's
    // place is refused, not followed. From here on the folder is reached through its descriptor.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {};
    bool ok = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid();
    // Made private first, so nothing more can be planted while the folder is emptied below.
    if (ok && (st.st_mode & 0777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    // Whatever stands in it that is not ours was planted while the folder was open to others (or
    // was never the program's): it goes, and a folder that cannot be emptied of it is not used.
    ok = ok && nofollow::KeepOnlyOurFiles(fd);
    ::close(fd);
    return ok;
}
