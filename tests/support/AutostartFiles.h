#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// Autostart entry files as a test writes and reads them, independently of the program's reader.
namespace autostarttest {

// Writes folder/fileName as an application entry with that Name and Exec line (the Exec text as
// it stands in the file), last written secondsAgo seconds ago. Returns the file's path.
QString WriteEntry(const QString &folder, const QString &fileName, const QString &name, const QString &exec,
                   int secondsAgo = 3600);

// One entry file as it stands in a folder.
struct EntryFile
{
    QString fileName;
    QString name; // the Name line's text
    QString exec; // the Exec line's text
    QDateTime written;
};

// The .desktop files of folder, oldest first.
std::vector<EntryFile> EntryFiles(const QString &folder);
// Every file name in folder, hidden ones included, sorted.
QStringList AllFileNames(const QString &folder);

// Makes folder/Quotiva.app with an executable quotiva in it. Returns the bundle's path.
QString MakeBundle(const QString &folder);

} // namespace autostarttest
