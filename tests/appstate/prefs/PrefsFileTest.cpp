/*
 * The tests write a preferences file of alternating name and value lines, start the program on a
 * fake platform, and compare the dictionary in memory with the bytes on disk. Start-up both reads
 * the file and writes it back, so a wrong default, bound or order shows in either place. Most
 * tests go through Prefs, which puts the file in place before the program loads it; those that
 * spoil the folder first or start twice build the platform and App themselves. The later tests
 * make writes fail or plant leftovers of killed saves, and so change process limits and file modes
 * with POSIX calls.
 */
#include "app/App.h"
#include "platform/text/Dictionary.h"
#include "support/AppTestAccess.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Tests compare whole lists of messages with this text, so the number of copies also states how
// many failed writes were told.
const QString kUnable = QStringLiteral("Unable to establish the preferences file.");

// The pairs of a file as this program writes it: LF line ends, name and value lines alternating.
Pairs FilePairs(const QString &path)
{
    // The line ends are checked on the raw bytes, since splitting at LF would leave a stray CR
    // inside a name or value.
    const QByteArray bytes = ReadAll(path);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith('\n'));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Text ended by LF splits into one extra empty string: "a\nb\n" gives "a", "b" and "". An
    // empty file gives that one empty string alone, so nothing is left and the result has no
    // pairs.
    lines.removeLast();
    EXPECT_EQ(lines.size() % 2, 0);
    Pairs pairs;
    // The EXPECT above does not stop the function, so the bound i + 1 keeps an odd number of lines
    // from being read past the end.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines.at(i), lines.at(i + 1));
    return pairs;
}

// Walks the keys by index, so the result also shows the dictionary's order. It holds copies and
// can serve as a snapshot to compare with later.
Pairs DictionaryPairs(const Dictionary &d)
{
    Pairs pairs;
    for (int i = 0; i < d.Count(); ++i)
        pairs.emplace_back(d.Key(i), d.Value(d.Key(i)));
    return pairs;
}

// Takes the first pair of that exact spelling, so letter case counts here. The text for a missing
// name differs from an empty value, which keeps the two apart in a failed check.
QString FileValue(const Pairs &pairs, const QString &name)
{
    for (const auto &p : pairs) {
        if (p.first == name)
            return p.second;
    }
    return QStringLiteral("<absent>");
}

// A test's program with its preferences file brought up as at start-up.
struct Prefs
{
    // The file has to exist before the load reads it. A null pointer leaves it unwritten, which is
    // a first launch; a pointer to an empty array writes an empty file, and the two end with
    // different defaults.
    explicit Prefs(const QByteArray *existing = nullptr)
    {
        if (existing)
            WriteAll(tp.prefsFilePath(), *existing);
        AppTestAccess::EstablishAndLoadPrefs(app);
    }
    // Looks the dictionary up anew at each call, because a save with reload puts another one in
    // its place and a reference kept from before would show the old values.
    Dictionary &dict() { return *app.PrefsDictionary; }
    Pairs file() const { return FilePairs(tp.prefsFilePath()); }

    // Must stay declared before app: app is built from this platform, and members are destroyed in
    // reverse order, so the platform outlives the program using it.
    TestPlatform tp;
    App app{tp.platform()};
};

TEST(PrefsFile, FirstLaunchWritesTheNewFileValuesInTableOrder)
{
    Prefs p;

    // These are the values of a first launch, which are not those filled into an existing file:
    // percentage is True and symbolrotationfrequency 5 here, against False and 10 in the
    // empty-file test. The comparison covers the order as well as the values.
    const Pairs expected = {
        {"versionnumber", "2.1.1"},
        {"stocksymbols", "AAPL,BP,CLH12.NYM,GCM12.CMX,HOU12.NYM,RPMGX,T"},
        {"stocknames",
         "Apple,British Petroleum,Crude Oil - March 2012,Gold - June 2012,Heating Oil - September "
         "2012,T. Rowe Price Mid-Cap Growth Fund,AT&T"},
        {"showsymbol", "True"},
        {"showprice", "True"},
        {"showchange", "True"},
        {"percentage", "True"},
        {"greyscale", "False"},
        {"updatefrequency", "1"},
        {"selection", "AAPL"},
        {"symbolrotation", "False"},
        {"symbolrotationfrequency", "5"},
        {"symbolsinmain", "10"},
        {"menushowprice", "True"},
        {"menushowchange", "True"},
        {"menupercentage", "True"},
        {"menushowname", "False"},
        {"symbolhighlight", "True"},
        {"symbolhighlightthreshold", "3"},
        {"moreinfo", "Yahoo Finance"},
        {"autocheck", "True"},
        {"startatlogin", "True"},
    };
    EXPECT_EQ(p.file(), expected);
    EXPECT_EQ(DictionaryPairs(p.dict()), expected);
    // The table above spells the version out, so this ties that literal to the version the program
    // reports.
    EXPECT_EQ(App::ShortVersion(), QStringLiteral("2.1.1"));
    EXPECT_TRUE(p.tp.dialogs.messageBoxes.isEmpty());
}

TEST(PrefsFile, MissingPreferencesFolderIsMadePrivate)
{
    TestPlatform tp;
    // Two levels deep, with neither made by this test, so creating the last folder alone would not
    // be enough.
    const QString folder = tp.dir.filePath(QStringLiteral("fresh/config"));
    tp.folders.SetPreferences(folder);
    App app(tp.platform());

    AppTestAccess::EstablishAndLoadPrefs(app);

    EXPECT_TRUE(tp.dialogs.messageBoxes.isEmpty());
    EXPECT_EQ(FilePairs(tp.prefsFilePath()).size(), 22u);
    // The mask leaves out Qt's bits for the current user (0x0700), which repeat the owner's rights
    // here. A folder of mode 0700 reads as 0x7700 for its owner and becomes 0x7000, the three
    // owner flags expected below.
    const QFile::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFileInfo(folder).permissions() & ownerGroupOther,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PrefsFile, EmptyFileGetsTheMissingValuesInSaveOrder)
{
    const QByteArray empty;
    Prefs p(&empty);

    // The order in the file is that of filling in missing values, not that of the dictionary:
    // updatefrequency has index 18 here, after moreinfo, but is key 8 in the dictionary, as
    // checked below.
    const Pairs expected = {
        {"versionnumber", "2.1.1"},
        {"stocksymbols", "AAPL,GOOG,YHOO,EBAY,XOHO.OB,FMAGX,FTE.PA,0269.HK"},
        {"stocknames", "Apple,Google,Yahoo,eBay,XO Holdings,Fidelity Magellan Fund,France Télécom (Paris "
                       "Exchange),China Timber (Hong Kong Exchange)"},
        {"showsymbol", "True"},
        {"showprice", "True"},
        {"showchange", "True"},
        {"percentage", "False"},
        {"greyscale", "False"},
        {"symbolrotation", "False"},
        {"symbolrotationfrequency", "10"},
        {"symbolsinmain", "10"},
        {"menushowprice", "True"},
        {"menushowchange", "True"},
        {"menupercentage", "True"},
        {"menushowname", "False"},
        {"symbolhighlight", "True"},
        {"symbolhighlightthreshold", "3"},
        {"moreinfo", "Yahoo Finance"},
        {"updatefrequency", "1"},
        {"selection", "AAPL"},
        {"autocheck", "True"},
        {"startatlogin", "True"},
    };
    EXPECT_EQ(p.file(), expected);
    // Looks at the raw bytes, so the accented letters are known to be stored as UTF-8.
    EXPECT_TRUE(ReadAll(p.tp.prefsFilePath()).contains(QStringLiteral("Télécom").toUtf8()));
    // The dictionary holds the keys in table order, whatever the file's order.
    EXPECT_EQ(p.dict().Count(), 22);
    EXPECT_EQ(p.dict().Key(8), QStringLiteral("updatefrequency"));
    EXPECT_EQ(p.dict().Value(QStringLiteral("symbolrotationfrequency")), QStringLiteral("10"));
}

TEST(PrefsFile, NumbersOutOfBoundsBecomeTheBound)
{
    // A value is replaced only when its number is out of bounds, otherwise its text is kept as it
    // stands: "1.5" and " 7s" stay, "20.5" becomes "20". Text without a number behaves like 0, so
    // "abc" becomes "1" where the lower bound is 1 but stays "abc" for symbolsinmain, whose lower
    // bound is 0.
    const struct
    {
        const char *key;
        const char *stored;
        // Expected in the dictionary and in the file alike, since start-up writes the corrected
        // value back.
        const char *loaded;
    } cases[] = {
        {"updatefrequency", "0", "1"},
        {"updatefrequency", "0.5", "1"},
        {"updatefrequency", "1.5", "1.5"},
        {"updatefrequency", "abc", "1"},
        {"updatefrequency", "1000", "1000"},
        {"symbolrotationfrequency", "61", "60"},
        {"symbolrotationfrequency", "60", "60"},
        {"symbolrotationfrequency", "0", "1"},
        {"symbolrotationfrequency", " 7s", " 7s"},
        {"symbolsinmain", "13", "12"},
        {"symbolsinmain", "-1", "0"},
        {"symbolsinmain", "abc", "abc"},
        {"symbolsinmain", "12", "12"},
        {"symbolhighlightthreshold", "25", "20"},
        {"symbolhighlightthreshold", "0", "1"},
        {"symbolhighlightthreshold", "20.5", "20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        const QByteArray file = QByteArray(c.key) + '\n' + c.stored + '\n';
        // Each row gets its own platform and program, so no row reads a file that another one
        // left.
        Prefs p(&file);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(p.dict().Value(key).toStdString(), c.loaded);
        EXPECT_EQ(FileValue(p.file(), key).toStdString(), c.loaded);
    }
}

TEST(PrefsFile, LoadingRemovesOnlyTheFirstBlankOfTheSymbols)
{
    // Both values begin with a blank and have another after the comma. The symbols lose the
    // leading one and keep the other, while the names, which get no such treatment, keep both.
    const QByteArray file = "stocksymbols\n AAPL, BP\nstocknames\n Apple, BP\n";
    Prefs p(&file);

    EXPECT_EQ(p.dict().Value(QStringLiteral("stocksymbols")), QStringLiteral("AAPL, BP"));
    EXPECT_EQ(FileValue(p.file(), QStringLiteral("stocksymbols")), QStringLiteral("AAPL, BP"));
    EXPECT_EQ(p.dict().Value(QStringLiteral("stocknames")), QStringLiteral(" Apple, BP"));
}

TEST(PrefsFile, PairsThatAreNoKeysOrRepeatStayInPlaceThroughSaves)
{
    // Two names here are no dictionary keys, and selection comes twice. The first selection is the
    // one that counts, so BP is loaded and T is not.
    const QByteArray file =
        "quoteserver\nhttp://127.0.0.1:9\nselection\nBP\nmy note\nkeep me\nselection\nT\n";
    Prefs p(&file);
    EXPECT_EQ(p.dict().Value(QStringLiteral("selection")), QStringLiteral("BP"));
    EXPECT_FALSE(p.dict().HasKey(QStringLiteral("my note")));
    EXPECT_FALSE(p.dict().HasKey(QStringLiteral("quoteserver")));
    EXPECT_EQ(p.dict().Count(), 22);

    // Saving twice with a reload between shows that foreign pairs are neither moved nor doubled by
    // a further round. The dictionary is fetched from the app in each round because the reload
    // replaces it.
    for (const char *chosen : {"AAPL", "GOOG"}) {
        p.app.PrefsDictionary->Value(QStringLiteral("selection"), QString::fromLatin1(chosen));
        p.app.SavePrefs(true);
    }

    const Pairs pairs = p.file();
    // The four pairs of the given file come first, then 21 of the 22 keys are appended, as
    // selection already has its place.
    ASSERT_EQ(pairs.size(), 4u + 21u);
    EXPECT_EQ(pairs[0], Pairs::value_type("quoteserver", "http://127.0.0.1:9"));
    EXPECT_EQ(pairs[1], Pairs::value_type("selection", "GOOG"));
    EXPECT_EQ(pairs[2], Pairs::value_type("my note", "keep me"));
    // The repeated pair keeps its old value; a save writes to the first one alone.
    EXPECT_EQ(pairs[3], Pairs::value_type("selection", "T"));
    EXPECT_EQ(pairs[4].first, QStringLiteral("versionnumber"));
    EXPECT_EQ(p.dict().Value(QStringLiteral("selection")), QStringLiteral("GOOG"));
}

TEST(PrefsFile, NamesInOtherLetterCaseMatchAndKeepTheirSpelling)
{
    const QByteArray file = "Selection\nBP\nUPDATEFREQUENCY\n0\nVersionNumber\n1.0\n";
    Prefs p(&file);

    EXPECT_EQ(p.dict().Value(QStringLiteral("selection")), QStringLiteral("BP"));
    EXPECT_EQ(p.dict().Value(QStringLiteral("updatefrequency")), QStringLiteral("1"));
    const Pairs pairs = p.file();
    // A name that failed to match would be appended again in lower case, giving more than 22
    // pairs.
    ASSERT_EQ(pairs.size(), 22u);
    EXPECT_EQ(pairs[0], Pairs::value_type("Selection", "BP"));
    EXPECT_EQ(pairs[1], Pairs::value_type("UPDATEFREQUENCY", "1"));
    // The stored version 1.0 gives way to the running one, while the name keeps the spelling of
    // the file.
    EXPECT_EQ(pairs[2], Pairs::value_type("VersionNumber", "2.1.1"));
    EXPECT_EQ(FileValue(pairs, QStringLiteral("selection")), QStringLiteral("<absent>"));
}

TEST(PrefsFile, LineEndsOfEveryKindAreRead)
{
    const struct
    {
        const char *name;
        std::vector<const char *> eols; // taken in turn, one after each line
        bool lastLineEnded;
    } cases[] = {
        {"LF", {"\n"}, true},
        {"CRLF", {"\r\n"}, true},
        {"CR", {"\r"}, true},
        {"CRLF, last line unended", {"\r\n"}, false},
        {"mixed", {"\r\n", "\n", "\r"}, true},
    };
    const QStringList lines = {QStringLiteral("stocknames"), QStringLiteral("Société Générale,BP"),
                               QStringLiteral("selection"),  QStringLiteral("BP"),
                               QStringLiteral("moreinfo"),   QString(),
                               QStringLiteral("greyscale"),  QStringLiteral("True")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file;
        for (int i = 0; i < lines.size(); ++i) {
            file += lines.at(i).toUtf8();
            // The last line goes without an end in one case, so True must be read up to the end of
            // the file.
            if (i + 1 < lines.size() || c.lastLineEnded)
                file += c.eols[size_t(i) % c.eols.size()];
        }
        Prefs p(&file);

        EXPECT_EQ(p.dict().Value(QStringLiteral("stocknames")), QStringLiteral("Société Générale,BP"));
        EXPECT_EQ(p.dict().Value(QStringLiteral("selection")), QStringLiteral("BP"));
        EXPECT_EQ(p.dict().Value(QStringLiteral("moreinfo")), QString());
        EXPECT_EQ(p.dict().Value(QStringLiteral("greyscale")), QStringLiteral("True"));
        // FilePairs also fails on any CR, so this shows that the file is rewritten with LF
        // whatever ends it was read with.
        const Pairs pairs = p.file();
        ASSERT_EQ(pairs.size(), 22u);
        EXPECT_EQ(pairs[0].first, QStringLiteral("stocknames"));
        EXPECT_EQ(pairs[3], Pairs::value_type("greyscale", "True"));
    }
}

TEST(PrefsFile, FileEndingOnANameLineGivesThatNameAnEmptyValue)
{
    // The first file stops right after the name, the others after the line end of the name. All
    // must give the same pair.
    for (const char *file : {"stocknames\nApple\nselection", "stocknames\nApple\nselection\n",
                             "stocknames\r\nApple\r\nselection\r\n"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes(file);
        Prefs p(&bytes);
        EXPECT_TRUE(p.dict().HasKey(QStringLiteral("selection")));
        // A selection missing from the file would get the default AAPL, so the empty value shows
        // that the lone name counted as present.
        EXPECT_EQ(p.dict().Value(QStringLiteral("selection")), QString());
        const Pairs pairs = p.file();
        ASSERT_GE(pairs.size(), 2u);
        EXPECT_EQ(pairs[1], Pairs::value_type("selection", ""));
    }
}

TEST(PrefsFile, SaveWithReloadReplacesTheDictionary)
{
    Prefs p;
    // Holding the first dictionary keeps it alive after the save, so the addresses can be compared
    // and its content examined later.
    const std::shared_ptr<Dictionary> old = p.app.PrefsDictionary;
    old->Value(QStringLiteral("selection"), QStringLiteral("BP"));
    // Above the upper bound of 12, to show that the reload corrects values set while the program
    // runs.
    old->Value(QStringLiteral("symbolsinmain"), QStringLiteral("40"));

    p.app.SavePrefs(true);

    // Read through theApp() here and through the test's own app below, as both must lead to the
    // same new dictionary.
    const std::shared_ptr<Dictionary> fresh = theApp().PrefsDictionary;
    ASSERT_NE(fresh.get(), old.get());
    EXPECT_EQ(fresh.get(), p.app.PrefsDictionary.get());
    EXPECT_EQ(fresh->Value(QStringLiteral("selection")), QStringLiteral("BP"));
    EXPECT_EQ(fresh->Value(QStringLiteral("symbolsinmain")), QStringLiteral("12")) << "bounds applied again";
    EXPECT_EQ(FileValue(p.file(), QStringLiteral("symbolsinmain")), QStringLiteral("12"));

    // A snapshot of the replaced dictionary: neither the change to the new one nor the two saves
    // that follow may reach it.
    const Pairs before = DictionaryPairs(*old);
    fresh->Value(QStringLiteral("selection"), QStringLiteral("T"));
    p.app.SavePrefs(true);
    p.app.SavePrefs(false);
    EXPECT_EQ(DictionaryPairs(*old), before);
    EXPECT_EQ(theApp().PrefsDictionary->Value(QStringLiteral("selection")), QStringLiteral("T"));
}

TEST(PrefsFile, LineBreaksInsideAValueDoNotShiftTheFile)
{
    TestPlatform tp;
    Pairs saved;
    {
        // The first program is destroyed at the end of this block, so the next one has to learn
        // the values from the file.
        App app(tp.platform());
        AppTestAccess::EstablishAndLoadPrefs(app);
        // Written as they are, these breaks would turn one value line into three and make names of
        // values further down. Each break character becomes one blank, so LF leaves one and CRLF
        // two.
        app.PrefsDictionary->Value(QStringLiteral("stocknames"), QStringLiteral("Apple\nInc,BP\r\nplc"));
        app.PrefsDictionary->Value(QStringLiteral("selection"), QStringLiteral("BP"));
        app.SavePrefs(true);
        saved = DictionaryPairs(*app.PrefsDictionary);
    }
    App next(tp.platform());
    AppTestAccess::EstablishAndLoadPrefs(next);

    EXPECT_EQ(next.PrefsDictionary->Value(QStringLiteral("stocknames")), QStringLiteral("Apple Inc,BP  plc"));
    EXPECT_EQ(next.PrefsDictionary->Value(QStringLiteral("selection")), QStringLiteral("BP"));
    EXPECT_EQ(FilePairs(tp.prefsFilePath()).size(), 22u);
    // Compares the remaining keys as well, since a shifted file would show in the pairs after
    // stocknames.
    for (const auto &[key, value] : saved) {
        if (key != QStringLiteral("stocknames")) {
            EXPECT_EQ(next.PrefsDictionary->Value(key), value) << key.toStdString();
        }
    }
}

// Lets no file of this process grow past a few bytes, root's included, for as long as it lives.
class FileSizeLimit
{
public:
    // The limit and the signal handling belong to the whole process, so objects of this class
    // should live in a narrow block and both old settings are kept for the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
        // error the program can handle. This has to come before the limit is set, so that no write
        // meets the limit with the default action in force.
        mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        // Lowers the soft limit alone. A process without privileges could not raise a lowered hard
        // limit again, and the destructor could not restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the signal handling second, the reverse of the constructor, so
        // the signal stays ignored as long as the limit holds.
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mSavedHandler);
    }

private:
    rlimit mSaved{};
    void (*mSavedHandler)(int) = nullptr;
};

TEST(PrefsFile, FailedWriteKeepsThePreviousFileAndTellsEachTime)
{
    Prefs p;
    const QByteArray before = ReadAll(p.tp.prefsFilePath());
    ASSERT_FALSE(before.isEmpty());
    p.app.PrefsDictionary->Value(QStringLiteral("selection"), QStringLiteral("BP"));
    {
        // Sixteen bytes end inside the first value, after "versionnumber", its line end and "2.",
        // so the text cannot be written whole. The block lifts the limit before the checks, whose
        // output may itself go to a file.
        FileSizeLimit limit(16);
        p.app.SavePrefs(true);
    }

    EXPECT_EQ(p.tp.dialogs.messageBoxes, QStringList({kUnable, kUnable})) << "the save and the reload's save";
    EXPECT_EQ(ReadAll(p.tp.prefsFilePath()), before);
    // Hidden files are listed too, so a leftover under a name with a leading dot would also be
    // found.
    EXPECT_EQ(QDir(p.tp.preferencesFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList(App::PrefsFileName()))
        << "nothing left beside the file";
    // The file still holds AAPL, so BP shows that the reload after the failed save did not bring
    // the old value back.
    EXPECT_EQ(p.app.PrefsDictionary->Value(QStringLiteral("selection")), QStringLiteral("BP"));

    // The next save tries again.
    p.app.SavePrefs(true);
    // Still the two messages from before, as a save that succeeds adds none.
    EXPECT_EQ(p.tp.dialogs.messageBoxes.size(), 2);
    EXPECT_EQ(FileValue(p.file(), QStringLiteral("selection")), QStringLiteral("BP"));
}

TEST(PrefsFile, UnwritablePlaceTellsAtEveryWriteAndKeepsTheValues)
{
    const struct
    {
        const char *name;
        // Runs before the program starts. Both ways block the file by what stands in its path and
        // not by permission bits, which would not stop root.
        std::function<void(TestPlatform &)> spoil;
    } cases[] = {
        {"folder under a regular file",
         [](TestPlatform &tp) {
             const QString plain = tp.dir.filePath(QStringLiteral("plain"));
             WriteAll(plain, "x");
             tp.folders.SetPreferences(plain + QStringLiteral("/config"));
         }},
        {"file is a folder", [](TestPlatform &tp) { QDir().mkpath(tp.prefsFilePath()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        c.spoil(tp);
        App app(tp.platform());

        AppTestAccess::EstablishAndLoadPrefs(app);
        EXPECT_EQ(tp.dialogs.messageBoxes, QStringList({kUnable, kUnable})) << "start-up writes twice";
        app.PrefsDictionary->Value(QStringLiteral("selection"), QStringLiteral("BP"));
        app.SavePrefs(true);
        // The save and the reload add one message each to the two of start-up.
        EXPECT_EQ(tp.dialogs.messageBoxes.size(), 4);

        // Without any file to read, the dictionary still holds the full set of keys.
        EXPECT_EQ(app.PrefsDictionary->Count(), 22);
        EXPECT_EQ(app.PrefsDictionary->Value(QStringLiteral("selection")), QStringLiteral("BP"));
        EXPECT_EQ(app.Prefs().GetPrefString(QStringLiteral("selection"), QString()), QStringLiteral("BP"));
        EXPECT_FALSE(QFileInfo(tp.prefsFilePath()).isFile());
    }
}

} // namespace

namespace {

// Uses lstat, so a symbolic link reports itself and not its target. The mask drops the file type
// and keeps the sticky bit: 0101600 becomes 01600. A file that cannot be examined gives 0, which
// equals none of the modes expected here.
mode_t ModeOf(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A file at path with the given mode bits (the sticky bit marks an unfinished save).
void Plant(const QString &path, mode_t mode)
{
    // The text stops inside a value and has no final line end, like a save cut off half way.
    WriteAll(path, "versionnumber\n2.1.1\nstocksymbols\nAA");
    // A failed ASSERT leaves this function alone; the calling test goes on.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST(PrefsFile, StartUpRemovesWhatKilledSavesLeftAndNothingElse)
{
    TestPlatform tp;
    const QDir folder(tp.preferencesFolder());
    const QString outside = tp.dir.filePath(QStringLiteral("elsewhere"));
    // Carries the mark itself, so a clean-up that followed one of the links below would take it
    // for a leftover.
    Plant(outside, 01600);
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> plant;
        bool removed;
    };
    const auto marked = [](const QString &path) { Plant(path, 01600); };
    // Removal takes the file's name, a dot, six letters and the mark on a regular file, with the
    // other mode bits free, as 01644 shows. Each row to be kept misses one condition: no mark,
    // five or seven letters, a digit, a further ending, another file name, a link or a folder.
    const Case cases[] = {
        {"Quotiva Prefs.txt.AbCdEf", marked, true},
        {"Quotiva Prefs.txt.zzzzzz", [](const QString &path) { Plant(path, 01644); }, true},
        {"Quotiva Prefs.txt.backup", [](const QString &path) { Plant(path, 0600); }, false},
        {"Quotiva Prefs.txt.AbCdE", marked, false},
        {"Quotiva Prefs.txt.AbCdEfG", marked, false},
        {"Quotiva Prefs.txt.AbCd1f", marked, false},
        {"Quotiva Prefs.txt.AbCdEf.txt", marked, false},
        {"Other Prefs.txt.AbCdEf", marked, false},
        {"Quotiva Prefs.txt.Linked", [&](const QString &path) { ASSERT_TRUE(QFile::link(outside, path)); },
         false},
        {"Quotiva Prefs.txt.HardLn",
         [&](const QString &path) {
             // A hard link has the right name, the mark and a regular file's type; its second name
             // elsewhere is what sets it apart.
             ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(path).constData()),
                       0);
         },
         false},
        {"Quotiva Prefs.txt.Folder",
         [](const QString &path) {
             ASSERT_TRUE(QDir().mkpath(path));
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 01700), 0);
         },
         false},
    };
    for (const Case &c : cases)
        c.plant(folder.filePath(QString::fromLatin1(c.name)));
    // Giving a file to another owner takes root, so this case is planted and checked only then.
    // Apart from its owner it looks like a leftover that would be removed.
    if (::geteuid() == 0) {
        const QString theirs = folder.filePath(QStringLiteral("Quotiva Prefs.txt.Theirs"));
        Plant(theirs, 01600);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    }

    App app(tp.platform());
    AppTestAccess::EstablishAndLoadPrefs(app);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo info(folder.filePath(QString::fromLatin1(c.name)));
        // exists() follows a symbolic link to its target, so isSymLink() is asked as well to count
        // the link itself as present.
        EXPECT_EQ(info.exists() || info.isSymLink(), !c.removed);
    }
    if (::geteuid() == 0) {
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Quotiva Prefs.txt.Theirs"))));
    }
    // The file behind both links must be left with its mode unchanged; had it been removed, the
    // mode would read 0.
    EXPECT_EQ(ModeOf(outside), mode_t(01600));
    EXPECT_EQ(app.PrefsDictionary->Value(QStringLiteral("selection")), QStringLiteral("AAPL"));
}

TEST(PrefsFile, SaveMarksItsCopyUntilTheTextIsWholeAndTheFileKeepsItsMode)
{
    Prefs p;
    ASSERT_EQ(::chmod(QFile::encodeName(p.tp.prefsFilePath()).constData(), 0640), 0);
    std::vector<mode_t> whileUnfinished;
    // The callback receives the descriptor of the copy while its text is still incomplete, the one
    // moment at which the mark can be seen.
    p.app.Prefs().SetWhileUnfinished([&](int fd) {
        struct stat st
        {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        whileUnfinished.push_back(st.st_mode & 07777);
    });
    p.app.PrefsDictionary->Value(QStringLiteral("selection"), QStringLiteral("BP"));
    p.app.SavePrefs(false);

    // One save without reload makes one copy. Its mode is the file's own 0640 plus the sticky bit
    // 01000, the mark that start-up looks for; the finished file has 0640 again.
    EXPECT_EQ(whileUnfinished, std::vector<mode_t>{01640});
    EXPECT_EQ(ModeOf(p.tp.prefsFilePath()), mode_t(0640));
    EXPECT_EQ(FileValue(p.file(), QStringLiteral("selection")), QStringLiteral("BP"));
    EXPECT_EQ(QDir(p.tp.preferencesFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList(App::PrefsFileName()));
}

} // namespace
