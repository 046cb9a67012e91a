#include "platform/folders/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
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
    struct stat st
    {};
    // lstat: a symbolic link planted in the folder's place is refused, not followed.
    if (::lstat(native.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}
