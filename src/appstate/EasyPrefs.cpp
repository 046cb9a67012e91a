#include "appstate/EasyPrefs.h"

#include "platform/dialogs/MessageDialog.h"
#include "platform/folders/SaveMark.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The lines of text, cut at LF, CRLF or CR; a line end at the very end opens no further line.
QStringList Lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// A name or value as one line: a line break inside it would shift every later pair of the file by
// one line, so it is written as a blank.
QByteArray OneLine(const QString &s)
{
    QString line = s;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.toUtf8();
}

// Removes what saves of the file fileName in folder left when they were killed. Where the file
// system cannot make an unnamed file, QSaveFile writes the new text into "<name>.XXXXXX" (six
// letters) beside the file and renames it into place once it is whole; a kill before the rename
// leaves that copy. Only copies that are certainly ours go: of that name, regular files of this
// user with no other link, carrying the mark of an unfinished save (WritePrefsFile).
void RemoveLeftoverSaves(const QString &folder, const QString &fileName)
{
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(fileName)));
    const QDir dir(folder);
    const QStringList candidates = dir.entryList(
        {fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        const QString path = dir.filePath(name);
        if (leftover.match(name).hasMatch() && savemark::IsMarked(path))
            QFile::remove(path);
    }
}

} // namespace

void EasyPrefs::InitPrefFile(const QString &folder, const QString &fileName)
{
    mFilePath = QDir(folder).filePath(fileName);
    RemoveLeftoverSaves(folder, fileName);
    QFile file(mFilePath);
    if (!QFileInfo::exists(mFilePath)) {
        // A fresh account may lack the folder itself; it is made private, as its standard asks.
        if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        return;
    }
    // A file that cannot be read holds no pairs for us.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = Lines(text);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        mNames << lines.at(i);
        mItems << (i + 1 < lines.size() ? lines.at(i + 1) : QString());
    }
}

QString EasyPrefs::GetPrefString(const QString &name, const QString &defaultValue) const
{
    const qsizetype i = IndexOf(name);
    return i < 0 ? defaultValue : mItems.at(i);
}

bool EasyPrefs::HasPref(const QString &name) const
{
    return IndexOf(name) >= 0;
}

qsizetype EasyPrefs::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < mNames.size(); ++i) {
        if (text::Equals(mNames.at(i), name))
            return i;
    }
    return -1;
}

void EasyPrefs::SetPrefString(const QString &name, const QString &value)
{
    const qsizetype i = IndexOf(name);
    if (i >= 0) {
        mItems[i] = value;
        return;
    }
    mNames << name;
    mItems << value;
}

bool EasyPrefs::WritePrefsFile()
{
    QByteArray content;
    for (qsizetype i = 0; i < mNames.size(); ++i) {
        content += OneLine(mNames.at(i));
        content += '\n';
        content += OneLine(mItems.at(i));
        content += '\n';
    }
    // The new text goes into a file beside the old one, which it replaces by a rename only once it
    // is whole: a failure at any step leaves the previous file as it was.
    // WORKAROUND: Qt 6.4's QSaveFile::commit() answers true when the flush of its write buffer
    // falls short (a full disk, a file size limit) and renames the cut file into place. Written
    // unbuffered, in one call, a short write shows in write()'s count before commit() is reached.
    // While the text is written, the new copy carries the mark of an unfinished save, so that the
    // next start can tell for certain a copy that a kill left behind (InitPrefFile); the text is
    // on disk before the mark is cleared, so the rename that follows is the only step left.
    QSaveFile file(mFilePath);
    bool written = !mFilePath.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const bool marked = written && savemark::Mark(file.handle());
    written = written && file.write(content) == content.size() && file.error() == QFileDevice::NoError;
    if (written && mWhileUnfinished)
        mWhileUnfinished(file.handle());
    if (written && marked)
        written = savemark::Clear(file.handle());
    written = written && file.commit();
    if (!written) {
        file.cancelWriting();
        if (mDialogs)
            mDialogs->MsgBox(QStringLiteral("Unable to establish the preferences file."));
    }
    return written;
}
