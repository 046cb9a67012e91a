// At every start the program brings its login item in line with "startatlogin": it removes its
// entries and, unless the preference is "False", adds one fresh entry for the bundle at its
// present place. Entries of other programs are left alone.
#include "app/App.h"
#include "platform/system/SystemInformationMBS.h"
#include "support/AutostartFiles.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace autostarttest;

namespace {

TEST(LoginItemAtStartUp, FollowsStartAtLoginOnBothWaysAndLeavesOtherEntriesAlone)
{
    const struct
    {
        const char *startatlogin;
        bool added;
    } cases[] = {
        {"True", true}, {"False", false}, {"false", false}, {"", true}, {"no", true},
    };
    for (const SystemInformationMBS &system : {SystemInformationMBS(), SystemInformationMBS(true, 5)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(system.isMacOSX() ? "shared list: " : "older list: ") + c.startatlogin);
            TestPlatform tp;
            tp.system = system;
            const QString bundle = MakeBundle(tp.dir.path());
            const QString folder = tp.autostartFolder();
            const QString clock = WriteEntry(folder, "clock.desktop", "Clock", "xclock", 300);
            const QByteArray clockBytes = ReadAll(clock);
            const QDateTime clockWritten = QFileInfo(clock).lastModified();
            // Two entries of the program, one of them for a bundle that has since moved.
            WriteEntry(folder, "Quotiva.desktop", "Quotiva", "\"/old/place/Quotiva.app/quotiva\"", 200);
            WriteEntry(folder, "Quotiva-2.desktop", "Quotiva", "\"" + QDir(bundle).filePath("quotiva") + "\"",
                       100);
            WriteAll(tp.prefsFilePath(), QByteArray("startatlogin\n") + c.startatlogin + "\n");
            App app(tp.platform());

            app.RaiseOpen();

            const std::vector<EntryFile> files = EntryFiles(folder);
            ASSERT_EQ(files.size(), c.added ? 2u : 1u);
            EXPECT_EQ(files.front().fileName, "clock.desktop");
            EXPECT_EQ(ReadAll(clock), clockBytes);
            EXPECT_EQ(QFileInfo(clock).lastModified(), clockWritten);
            if (c.added) {
                EXPECT_EQ(files.back().name, "Quotiva");
                EXPECT_EQ(files.back().exec, "\"" + QDir(bundle).filePath("quotiva") + "\"");
            }
        }
    }
}

TEST(LoginItemAtStartUp, AFirstStartAddsTheEntry)
{
    TestPlatform tp;
    const QString bundle = MakeBundle(tp.dir.path());
    App app(tp.platform());

    app.RaiseOpen();

    const std::vector<EntryFile> files = EntryFiles(tp.autostartFolder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].fileName, "Quotiva.desktop");
    EXPECT_EQ(files[0].name, "Quotiva");
    EXPECT_EQ(files[0].exec, "\"" + QDir(bundle).filePath("quotiva") + "\"");
}

} // namespace
