// Autostart entries: the desktop entry files that a session starts at login, how they are written
// (quoting, escaping, atomically, beside entries of other programs) and how the two login-item
// lists read them.
#include "platform/autostart/AutostartFolder.h"
#include "platform/autostart/DesktopEntry.h"
#include "platform/autostart/LSSharedFileListMBS.h"
#include "platform/autostart/LoginItemsMBS.h"
#include "support/AutostartFiles.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace autostarttest;

namespace {

// desktop-file-validate's verdict on a file: its output, empty when the file is valid.
QString Validate(const QString &path)
{
    QProcess validate;
    // Messages on either output stream must end up in the returned text, since callers take an
    // empty text to mean a valid file.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // Also false when the program could not be started. The text returned is not empty, so a
    // machine without the tool fails the tests instead of passing them.
    if (!validate.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run (scripts/install-deps installs it)");
    const QString output = QString::fromUtf8(validate.readAll()).trimmed();
    // A crash or a non-zero exit code without output must not look like a valid file, so a fixed
    // text takes the place of the empty one.
    if (validate.exitStatus() != QProcess::NormalExit || validate.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("desktop-file-validate failed") : output;
    // Can hold text even after exit code 0; a caller that compares with an empty string then
    // refuses remarks as well as errors.
    return output;
}

TEST(DesktopEntry, ExecQuotesThePathAsTheDesktopEntryRulesAsk)
{
    // The Exec line as the Desktop Entry rules spell it: the argument in double quotes, '"', '`',
    // '$' and '\' escaped by a backslash, '%' doubled; then, as for any string value, every
    // backslash doubled again.
    const struct
    {
        const char *program;
        // For /tmp/back\slash the single backslash becomes two by the quoting and four by the
        // string rule; the C++ literal doubles them once more, which makes the eight seen here.
        const char *execLine;
    } cases[] = {
        {"/opt/Quotiva.app/quotiva", "Exec=\"/opt/Quotiva.app/quotiva\""},
        {"/home/a b/Quotiva.app/quotiva", "Exec=\"/home/a b/Quotiva.app/quotiva\""},
        {"/tmp/My \"Apps\"/Quotiva.app/quotiva", "Exec=\"/tmp/My \\\\\"Apps\\\\\"/Quotiva.app/quotiva\""},
        {"/tmp/it's/Quotiva.app/quotiva", "Exec=\"/tmp/it's/Quotiva.app/quotiva\""},
        {"/tmp/back\\slash/quotiva", "Exec=\"/tmp/back\\\\\\\\slash/quotiva\""},
        {"/tmp/$HOME`id`/quotiva", "Exec=\"/tmp/\\\\$HOME\\\\`id\\\\`/quotiva\""},
        {"/tmp/100%/quotiva", "Exec=\"/tmp/100%%/quotiva\""},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        const QString program = QString::fromUtf8(c.program);
        const QByteArray text = desktopentry::ApplicationEntry(QStringLiteral("Quotiva"), program);
        // The line end is part of the text looked for, so nothing may follow the closing quote.
        EXPECT_TRUE(text.contains(QByteArray(c.execLine) + '\n')) << text.toStdString();

        const QString path = dir.filePath(QStringLiteral("entry.desktop"));
        WriteAll(path, text);
        EXPECT_EQ(Validate(path), QString());
        const desktopentry::Entry read = desktopentry::Parse(ReadAll(path));
        EXPECT_TRUE(read.valid);
        EXPECT_EQ(read.name, "Quotiva");
        // The way back has two steps: Parse undoes the doubled backslashes of string values, then
        // SplitArguments takes off the quotes, their backslashes and the doubled percent sign.
        // Getting exactly one argument shows that blanks in the path did not split it.
        EXPECT_EQ(desktopentry::SplitArguments(read.exec), QStringList{program});
    }
}

TEST(DesktopEntry, ReadsNameExecAndHiddenOfTheEntryGroupOnly)
{
    const struct
    {
        const char *why;
        const char *text;
        // Depends on [Desktop Entry] being the first group, not on which keys it holds: the
        // "deleted" case has neither Type nor Exec and is valid. When it is false the other fields
        // stay empty, even if a proper group follows later, as in "another group first".
        bool valid;
        const char *name;
        // Empty when the entry group has no Exec of its own; the one under [Desktop Action x] must
        // not be taken instead.
        const char *exec;
        // A missing key counts as false.
        bool hidden;
    } cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=Quotiva\nExec=quotiva\n", true, "Quotiva",
         "quotiva", false},
        {"blanks around = and comments", "# made by hand\n[Desktop Entry]\nName = Clock\n  Exec= xclock -d\n",
         true, "Clock", "xclock -d", false},
        {"localised names and keys of other groups",
         "[Desktop Entry]\nName[de]=Uhr\nName=Clock\n[Desktop Action x]\n"
         "Exec=other\n",
         true, "Clock", "", false},
        {"first of a key given twice", "[Desktop Entry]\nName=One\nName=Two\n", true, "One", "", false},
        {"deleted", "[Desktop Entry]\nName=Gone\nHidden=true\n", true, "Gone", "", true},
        {"not deleted", "[Desktop Entry]\nName=Here\nHidden=false\n", true, "Here", "", false},
        {"string escapes", "[Desktop Entry]\r\nName=\\sTab\\there\\\\\r\n", true, " Tab\there\\", "", false},
        {"another group first", "[Other]\nName=X\n[Desktop Entry]\nName=Y\n", false, "", "", false},
        {"no group", "Name=X\n", false, "", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const desktopentry::Entry entry = desktopentry::Parse(c.text);
        EXPECT_EQ(entry.valid, c.valid);
        EXPECT_EQ(entry.name, QString::fromUtf8(c.name));
        EXPECT_EQ(entry.exec, QString::fromUtf8(c.exec));
        EXPECT_EQ(entry.hidden, c.hidden);
    }
}

TEST(DesktopEntry, SplitsExecIntoItsArguments)
{
    const struct
    {
        // The value as Parse returns it, with the string escapes already undone, so \" here is one
        // level of escaping and not two.
        const char *exec;
        // Field codes such as %U stay arguments of their own, since only %% is turned into a
        // character. A run of blanks separates like a single one, and an empty line gives an empty
        // list rather than one empty argument.
        QStringList arguments;
    } cases[] = {
        {"/usr/bin/beta --x %U", {"/usr/bin/beta", "--x", "%U"}},
        {"\"/a b/c\" \"d \\\"e\\\" \\\\ \\$f\"", {"/a b/c", "d \"e\" \\ $f"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"100%%", {"100%"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(desktopentry::SplitArguments(QString::fromUtf8(c.exec)), c.arguments);
    }
}

TEST(AutostartFolder, ListsEntriesOldestFirstWithTheNameOfWhatTheyStart)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    // The last argument is an age, so 300 is the oldest. The ages give the order b, a, c, which
    // differs from the order of the file names and shows that the list is sorted by time.
    WriteEntry(folder, "b.desktop", "Beta", "/usr/bin/beta --x", 300);
    WriteEntry(folder, "a.desktop", "Alpha", "\"/opt/My Apps/Quotiva.app/quotiva\"", 200);
    WriteEntry(folder, "c.desktop", "Gamma", "gamma", 100);
    // Three files that must not be listed, each for its own reason: Hidden=true marks the entry as
    // deleted, the next has no entry group, and the last is a proper entry without the .desktop
    // suffix.
    WriteAll(QDir(folder).filePath("gone.desktop"), "[Desktop Entry]\nName=Gone\nExec=gone\nHidden=true\n");
    WriteAll(QDir(folder).filePath("broken.desktop"), "not an entry\n");
    WriteAll(QDir(folder).filePath("notes.txt"), "[Desktop Entry]\nName=Notes\nExec=notes\n");

    const std::vector<AutostartEntry> entries = AutostartFolder(folder).Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].displayName, "Beta");
    EXPECT_EQ(entries[0].itemName, "beta");
    EXPECT_EQ(entries[1].displayName, "Alpha");
    // A program inside an application bundle goes by the name of the bundle folder, not by the
    // last part of its path, which would be "quotiva". Beta and Gamma, outside any bundle, go by
    // the file name of the program.
    EXPECT_EQ(entries[1].itemName, "Quotiva.app");
    EXPECT_EQ(entries[2].displayName, "Gamma");
    EXPECT_EQ(entries[2].itemName, "gamma");
    EXPECT_EQ(QFileInfo(entries[1].filePath).fileName(), "a.desktop");
}

TEST(AutostartFolder, AddWritesANewFileBesideTheOthersAndNeverReplacesOne)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/autostart")); // made by Add
    const QString bundle = MakeBundle(dir.filePath(QStringLiteral("Apps")));
    const QString theirs = WriteEntry(folder, "Quotiva.desktop", "Quotiva", "/usr/bin/somebody-elses");
    const QByteArray theirBytes = ReadAll(theirs);

    const AutostartFolder autostart(folder);
    const QString ours = autostart.Add(QStringLiteral("Quotiva"), bundle);
    // The plain name is taken by another program's entry, so a number is added. Overwriting it
    // would make the session start our program in place of theirs.
    EXPECT_EQ(QFileInfo(ours).fileName(), "Quotiva-2.desktop");
    const QString another = autostart.Add(QStringLiteral("A/B"), bundle);
    // A slash in the name would point into a subfolder, so it becomes a dash in the file name.
    EXPECT_EQ(QFileInfo(another).fileName(), "A-B.desktop");

    EXPECT_EQ(ReadAll(theirs), theirBytes);
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(AllFileNames(folder), (QStringList{"A-B.desktop", "Quotiva-2.desktop", "Quotiva.desktop"}));
    EXPECT_EQ(Validate(ours), QString());
    const desktopentry::Entry read = desktopentry::Parse(ReadAll(ours));
    EXPECT_EQ(read.name, "Quotiva");
    // Add is given the bundle folder, but a session needs a program to run, so Exec names the file
    // quotiva inside the bundle.
    EXPECT_EQ(desktopentry::SplitArguments(read.exec), QStringList{QDir(bundle).filePath("quotiva")});
    // The new entries are the newest: they come last.
    const std::vector<AutostartEntry> entries = autostart.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].filePath, theirs);
}

TEST(AutostartFolder, RemoveDeletesOnlyEntryFilesOfItsOwnFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    const QString other = WriteEntry(dir.filePath(QStringLiteral("elsewhere")), "x.desktop", "X", "x");
    const QString text = QDir(folder).filePath(QStringLiteral("notes.txt"));
    const QString entry = WriteEntry(folder, "y.desktop", "Y", "y");
    WriteAll(text, "notes");

    const AutostartFolder autostart(folder);
    EXPECT_FALSE(autostart.Remove(other));
    EXPECT_FALSE(autostart.Remove(text));
    // This path starts with the folder's own path and still leads out of it, so comparing the
    // beginnings of the two paths would not be enough to refuse it.
    EXPECT_FALSE(autostart.Remove(QDir(folder).filePath(QStringLiteral("../elsewhere/x.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(text));
    // Shows that the refusals above come from the paths given and not from a Remove that refuses
    // everything.
    EXPECT_TRUE(autostart.Remove(entry));
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST(LoginItems, OlderListRemovesByIndexAndAddsAnEntryTheSessionStarts)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    const QString bundle = MakeBundle(dir.path());
    WriteEntry(folder, "one.desktop", "One", "one", 300);
    WriteEntry(folder, "two.desktop", "Two", "two", 200);
    WriteEntry(folder, "three.desktop", "Three", "three", 100);

    LoginItemsMBS items(folder);
    ASSERT_EQ(items.Count(), 3);
    // Indexes count from 0 in order of age, so this removes "two". The entries behind it move up:
    // "three" goes from index 2 to 1.
    EXPECT_TRUE(items.Remove(1));
    // An index past the end is refused and leaves the count as it was.
    EXPECT_FALSE(items.Remove(5));
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Name(0), "one");
    EXPECT_EQ(items.Name(1), "three");
    EXPECT_EQ(items.Name(2), QString());

    // The hidden flag has no form in an autostart entry: Hidden=true would delete the entry.
    EXPECT_TRUE(items.AddFile(bundle, true));
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Name(2), "Quotiva.app");
    // A second list built on the same folder shows that the addition reached the disk and is not
    // only held in the first list.
    const LoginItemsMBS reread(folder);
    ASSERT_EQ(reread.Count(), 3);
    EXPECT_EQ(reread.Name(2), "Quotiva.app");
    const QString written = QDir(folder).filePath(QStringLiteral("Quotiva.desktop"));
    EXPECT_FALSE(ReadAll(written).contains("Hidden"));
    // The name inside the file has no ".app", unlike the item name, which is taken from the path
    // of the program.
    EXPECT_EQ(desktopentry::Parse(ReadAll(written)).name, "Quotiva");
    EXPECT_EQ(Validate(written), QString());
}

TEST(LoginItems, SharedListOfAnotherKindOrOfAFolderThatCannotBeMadeChangesNothing)
{
    QTemporaryDir dir;
    const QString bundle = MakeBundle(dir.path());
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    const QString entry = WriteEntry(folder, "quotiva.desktop", "Quotiva", "quotiva");
    // A plain file in the place of the parent folder stops the folder from being made whatever
    // rights the tests run with, which taking away write permission would not do for root.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    WriteAll(blocker, "a file where a folder would be made");

    const LSSharedFileListMBS open(folder, LSSharedFileListMBS::kLoginItemsList);
    EXPECT_NE(open.Handle(), 0);
    // The lines below use the first item of this list, so the test must stop here if there is
    // none.
    ASSERT_EQ(open.Snapshot().size(), 1u);
    EXPECT_EQ(open.Snapshot()[0]->DisplayName(), "Quotiva");

    // The folder itself is good, so only the kind can make this list refuse. That holds as long as
    // 5 differs from kLoginItemsList.
    const LSSharedFileListMBS otherKind(folder, 5);
    const LSSharedFileListMBS unmade(blocker + QStringLiteral("/autostart"),
                                     LSSharedFileListMBS::kLoginItemsList);
    for (const LSSharedFileListMBS *list : {&otherKind, &unmade}) {
        EXPECT_EQ(list->Handle(), 0);
        EXPECT_TRUE(list->Snapshot().empty());
        // The item comes from the working list and its file exists, so the refusal is due to the
        // list it is handed to. With otherKind, which names the same folder, a missing check could
        // delete the real entry.
        EXPECT_FALSE(list->Remove(*open.Snapshot()[0]));
        EXPECT_EQ(list->InsertFile(LSSharedFileListMBS::kLSSharedFileListItemLast, QStringLiteral("Quotiva"),
                                   bundle),
                  nullptr);
    }
    EXPECT_TRUE(QFileInfo::exists(entry));
    // Together with the line above: the entry survived both calls of Remove, and neither call of
    // InsertFile left a file behind.
    EXPECT_EQ(AllFileNames(folder), QStringList{"quotiva.desktop"});
}

} // namespace
