#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;

// The preferences file and the list of its name/value pairs, in file order. Names may repeat and
// need not be preference keys: every pair is kept and written back; of repeated names only the
// first is read or updated. Names compare ignoring letter case.
class EasyPrefs
{
public:
    EasyPrefs() = default;

    // Where "Unable to establish the preferences file." is shown after a failed write.
    void SetDialogs(Dialogs *dialogs) { mDialogs = dialogs; }

    // Locates the file of that name in folder: creates it empty when it does not exist (and the
    // folder, private, when that is missing too), otherwise appends all its pairs to the list. LF,
    // CRLF and CR line ends are read; the text is UTF-8. A file ending on a name line gives that
    // name the empty value; a file that cannot be read gives no pairs. First removes the copies
    // that saves killed before their end left beside the file (those certainly ours alone).
    void InitPrefFile(const QString &folder, const QString &fileName);
    // The value of the first pair with that name, or defaultValue.
    QString GetPrefString(const QString &name, const QString &defaultValue) const;
    // Whether the list holds a pair with that name.
    bool HasPref(const QString &name) const;
    // Replaces the value of the first pair with that name, or appends the pair.
    void SetPrefString(const QString &name, const QString &value);
    // Rewrites the file from the list in UTF-8 with LF line ends, replacing it atomically: a failed
    // write leaves the previous file whole and shows the message box. The new copy carries the
    // mark of an unfinished save (savemark) until its text is whole and on disk. A line break
    // inside a name or value is written as a blank, so that every pair keeps its two lines.
    // Returns whether the file was written.
    bool WritePrefsFile();

    QString FilePath() const { return mFilePath; }
    const QStringList &Names() const { return mNames; }
    const QStringList &Items() const { return mItems; }

    // Test seam: runs with the new copy's file descriptor once its text is written, while the save
    // is still unfinished (before its mark is cleared and it replaces the file).
    void SetWhileUnfinished(std::function<void(int fd)> hook) { mWhileUnfinished = std::move(hook); }

private:
    // The index of the first pair with that name, or -1.
    qsizetype IndexOf(const QString &name) const;

    QString mFilePath;
    QStringList mNames;
    QStringList mItems;
    Dialogs *mDialogs = nullptr;
    std::function<void(int fd)> mWhileUnfinished;
};
