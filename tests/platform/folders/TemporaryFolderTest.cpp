// The private temporary folder: made private, refused when it is a link or not a folder, and
// emptied of whatever is not ours without following any link; and removal that never follows one.
#include "platform/folders/NoFollowFiles.h"
#include "platform/folders/SpecialFolders.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat so that a link reports its own mode and not its target's. The mask drops the file
// type bits and keeps the permission, set-id and sticky bits. A name that cannot be read gives 0,
// which matches none of the modes expected here.
mode_t ModeOf(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Hidden and System are needed to list dot files, fifos and links whose target is missing; without
// them a leftover could escape the checks. Sorting by name makes the list comparable with a fixed
// one.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Gives each test a base directory with an `outside` folder holding files that must survive.
// `folder` is only a path at first: each test decides what stands there, or leaves it to
// Temporary() to create.
class TemporaryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        // Has to come before any call of Temporary(), which then works on "quotiva" below this
        // base.
        folders.SetTemporaryBase(base.path());
        folder = QDir(base.path()).filePath(QStringLiteral("quotiva"));
        outside = QDir(base.path()).filePath(QStringLiteral("outside"));
        ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/dir")));
        WriteAll(Outside("target.txt"), "precious");
        WriteAll(Outside("dir/inner.txt"), "precious too");
    }

    QString Inside(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
    QString Outside(const char *name) const { return QDir(outside).filePath(QString::fromLatin1(name)); }

    // What others could plant in the folder while it was open to them, and one file of ours.
    void Plant()
    {
        ASSERT_TRUE(QFile::link(Outside("target.txt"), Inside("OneDayImage.png")));
        // A link to nothing: writing through it would create missing.png outside, which
        // ExpectOutsideUntouched() looks for.
        ASSERT_TRUE(QFile::link(Outside("missing.png"), Inside("FiveYearImage.png")));
        // A recursive removal that followed this link would empty the outside folder.
        ASSERT_TRUE(QFile::link(outside, Inside("linked-folder")));
        ASSERT_TRUE(QDir().mkpath(Inside("sub/deeper")));
        // Puts a link two levels down, so the rule against following links is tested during
        // recursion and not just at the top.
        ASSERT_TRUE(QFile::link(Outside("dir"), Inside("sub/deeper/inner-link")));
        WriteAll(Inside("sub/file"), "planted");
        // A hard link looks like an ordinary file with the right owner; what gives it away is its
        // link count of 2. Removing this name must leave the data reachable under the other one.
        ASSERT_EQ(::link(QFile::encodeName(Outside("target.txt")).constData(),
                         QFile::encodeName(Inside("hard-link")).constData()),
                  0);
        ASSERT_EQ(::mkfifo(QFile::encodeName(Inside("fifo")).constData(), 0666), 0);
        WriteAll(Inside("ours.png"), "a chart of ours");
        // Only root may give a file to another user, so the foreign-owner case is left out of
        // ordinary runs.
        if (::geteuid() == 0) {
            WriteAll(Inside("theirs.png"), "someone else's");
            ASSERT_EQ(::chown(QFile::encodeName(Inside("theirs.png")).constData(), 65534, 65534), 0);
        }
    }

    // Everything outside the folder is as it was.
    void ExpectOutsideUntouched()
    {
        EXPECT_EQ(ReadAll(Outside("target.txt")), "precious");
        EXPECT_EQ(ReadAll(Outside("dir/inner.txt")), "precious too");
        EXPECT_FALSE(QFileInfo::exists(Outside("missing.png")));
        EXPECT_EQ(Entries(outside), QStringList({QStringLiteral("dir"), QStringLiteral("target.txt")}));
    }

    // Declared first and so destroyed last; its destructor deletes the whole tree, including
    // whatever a test left behind.
    QTemporaryDir base;
    SpecialFolders folders;
    QString folder;
    QString outside;
};

TEST_F(TemporaryFolderTest, FolderIsMadePrivateAndKeepsOnlyFilesOfOurs)
{
    // Open to the group, to others, to both, to no one but readers, and already private.
    for (const mode_t mode : {0777, 0770, 0707, 0755, 0700}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        // Clears the previous round's folder. In the first round nothing is there, and removing an
        // absent name counts as success.
        ASSERT_TRUE(nofollow::Remove(folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        Plant();
        // chmod sets the exact mode, whereas the mode mkpath gives depends on the process's umask.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);

        EXPECT_EQ(folders.Temporary(), folder);
        EXPECT_EQ(ModeOf(folder), mode_t(0700));
        // Links, the hard link, the fifo and the subfolder must all be gone, as must theirs.png
        // when run as root. This holds for 0700 too: a private mode does not spare the folder the
        // clean-up.
        EXPECT_EQ(Entries(folder), QStringList(QStringLiteral("ours.png")));
        EXPECT_EQ(ReadAll(Inside("ours.png")), "a chart of ours");
        ExpectOutsideUntouched();
    }
}

TEST_F(TemporaryFolderTest, NewFolderIsPrivate)
{
    EXPECT_EQ(folders.Temporary(), folder);
    EXPECT_EQ(ModeOf(folder), mode_t(0700));
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST_F(TemporaryFolderTest, LinkOrFileInTheFolderPlaceIsRefusedAndLeftAlone)
{
    // A wide-open target makes a chmod through the link visible, since the mode would drop to
    // 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(outside, folder));
    EXPECT_EQ(folders.Temporary(), QString());
    EXPECT_EQ(ModeOf(outside), mode_t(0777)) << "the link's target was made private";
    ExpectOutsideUntouched();

    // Takes away the link alone, freeing the name for the second half, where a regular file stands
    // in the folder's place.
    ASSERT_TRUE(nofollow::Remove(folder));
    WriteAll(folder, "a file");
    EXPECT_EQ(folders.Temporary(), QString());
    EXPECT_EQ(ReadAll(folder), "a file");
}

TEST_F(TemporaryFolderTest, FolderThatCannotBeEmptiedIsNotUsed)
{
    // Folders nested deeper than the removal goes.
    QString deep = folder;
    // Builds folder/d/d/... with twenty levels; the count has to stay above the depth that the
    // removal is willing to descend.
    for (int i = 0; i < 20; ++i)
        deep += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);

    EXPECT_EQ(folders.Temporary(), QString());
    // The mode is tightened even though emptying fails, so a refused folder is still closed to
    // others.
    EXPECT_EQ(ModeOf(folder), mode_t(0700)) << "made private all the same";
    // Still refused at the next use, while it holds what is not ours.
    EXPECT_EQ(folders.Temporary(), QString());
}

TEST_F(TemporaryFolderTest, RemovalTakesWhatStandsAtTheNameNeverWhatALinkPointsTo)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    Plant();
    // Covers a link to a file, to nothing and to a folder, a filled tree, a second name of an
    // outside file, a fifo, a plain file and a name that does not exist.
    for (const char *name : {"OneDayImage.png", "FiveYearImage.png", "linked-folder", "sub", "hard-link",
                             "fifo", "ours.png", "never-there"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(nofollow::Remove(Inside(name)));
        struct stat st
        {};
        // lstat is used because a check that follows links would report a leftover dangling link
        // as absent.
        EXPECT_NE(::lstat(QFile::encodeName(Inside(name)).constData(), &st), 0);
    }
    ExpectOutsideUntouched();
}

} // namespace
