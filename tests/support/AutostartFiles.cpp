/*
 * Puts autostart entries and a small application bundle on disk, and reads entries back as plain
 * text lines. WriteEntry and MakeBundle create the folders they need and hand the content to
 * WriteAll; EntryFiles gets it back through ReadAll. The folder is the only state, and the
 * modification time that WriteEntry sets back is what EntryFiles sorts by.
 */
#include "support/AutostartFiles.h"

#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace autostarttest {

QString WriteEntry(const QString &folder, const QString &fileName, const QString &name, const QString &exec,
                   int secondsAgo)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName);
    WriteAll(
        path,
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, exec).toUtf8());
    // The time is set after the content, as writing would move it to now again. ReadWrite keeps
    // the content, which WriteOnly alone would empty.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                         QFileDevice::FileModificationTime);
    return path;
}

std::vector<EntryFile> EntryFiles(const QString &folder)
{
    std::vector<EntryFile> files;
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
        EntryFile entry{info.fileName(), {}, {}, info.lastModified()};
        for (const QString &line : QString::fromUtf8(ReadAll(info.filePath())).split(u'\n')) {
            // "Exec=/a b" gives "/a b"; a repeated key keeps its last line, a missing one leaves
            // the field empty.
            if (line.startsWith(QLatin1String("Name=")))
                entry.name = line.mid(5);
            else if (line.startsWith(QLatin1String("Exec=")))
                entry.exec = line.mid(5);
        }
        files.push_back(entry);
    }
    // Entries with the same time keep the order of the folder listing.
    std::stable_sort(files.begin(), files.end(),
                     [](const EntryFile &a, const EntryFile &b) { return a.written < b.written; });
    return files;
}

QStringList AllFileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString MakeBundle(const QString &folder)
{
    const QString bundle = QDir(folder).filePath(QStringLiteral("Quotiva.app"));
    QDir().mkpath(bundle);
    const QString program = QDir(bundle).filePath(QStringLiteral("quotiva"));
    WriteAll(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return bundle;
}

} // namespace autostarttest
