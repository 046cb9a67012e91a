// The program's login item through both ways to the user's login items: the older list (the way
// on Linux, which the system information reports honestly) and the shared file list (the way on
// Mac OS X 10.5 and later, run here through the system information a test gives). Both work on the
// same autostart folder.
#include "app/App.h"
#include "appstate/ClassLoginItemsHandler.h"
#include "platform/system/SystemInformationMBS.h"
#include "support/AutostartFiles.h"
#include "support/FakePlatform.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace autostarttest;

namespace {

struct System
{
    const char *name;
    SystemInformationMBS information;
};

const System kOlderList{"the older list, as on Linux", SystemInformationMBS()};
const System kSharedList{"the shared file list, as on Mac OS X 10.5", SystemInformationMBS(true, 5)};

// An application object on a given system with the bundle in the folder that holds the
// application.
struct Fixture
{
    explicit Fixture(const System &system, bool withBundle = true)
    {
        tp.system = system.information;
        if (withBundle)
            bundle = MakeBundle(tp.dir.path());
    }
    QString folder() const { return tp.autostartFolder(); }
    QString Program() const { return QDir(bundle).filePath(QStringLiteral("quotiva")); }
    // The display names of the folder's entries, oldest first.
    QStringList Names() const
    {
        QStringList names;
        for (const EntryFile &e : EntryFiles(folder()))
            names << e.name;
        return names;
    }

    TestPlatform tp;
    App app{tp.platform()};
    QString bundle;
};

TEST(LoginItemsHandler, SharedFileListOnlyFromMacOSX105On)
{
    const struct
    {
        SystemInformationMBS system;
        bool shared;
    } cases[] = {
        {SystemInformationMBS(), false},        {SystemInformationMBS(false, 9), false},
        {SystemInformationMBS(true, 4), false}, {SystemInformationMBS(true, 5), true},
        {SystemInformationMBS(true, 7), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.system.isMacOSX()) + " " + std::to_string(c.system.MacMinorVersion()));
        Fixture f({"", c.system});
        EXPECT_EQ(ClassLoginItemsHandler().UseLSSharedFileListMBS(), c.shared);
    }
    // This system reports itself as it is: Linux is no Mac OS X.
    EXPECT_FALSE(SystemInformationMBS().isMacOSX());
    EXPECT_EQ(SystemInformationMBS().MacMinorVersion(), 0);
}

TEST(LoginItemsHandler, EachWayRemovesTheEntriesItKnowsAsTheProgramsAndNoOther)
{
    // The older list knows the program's entries by the bundle they start, the shared list by
    // their display name.
    const struct
    {
        const System &system;
        QStringList left;
    } cases[] = {
        {kOlderList, {"Clock", "Quotiva"}},
        {kSharedList, {"Clock", "Old Quotiva"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system.name);
        Fixture f(c.system);
        const QString clock = WriteEntry(f.folder(), "clock.desktop", "Clock", "xclock", 400);
        WriteEntry(f.folder(), "old.desktop", "Old Quotiva", "\"/old/place/Quotiva.app/quotiva\"", 300);
        WriteEntry(f.folder(), "name.desktop", "Quotiva", "/usr/bin/something", 200);
        WriteEntry(f.folder(), "case.desktop", "quotiva", "\"/other/quotiva.APP/quotiva\"", 100);
        const QByteArray clockBytes = ReadAll(clock);

        ClassLoginItemsHandler().RemoveLoginItem();

        EXPECT_EQ(f.Names(), c.left);
        EXPECT_EQ(ReadAll(clock), clockBytes);
    }
}

TEST(LoginItemsHandler, AddingTheOlderWayReplacesTheProgramsEntriesTheSharedWayAppends)
{
    const struct
    {
        const System &system;
        int programEntries;
    } cases[] = {
        {kOlderList, 1},
        {kSharedList, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system.name);
        Fixture f(c.system);
        WriteEntry(f.folder(), "clock.desktop", "Clock", "xclock", 200);
        WriteEntry(f.folder(), "Quotiva.desktop", "Quotiva", "\"/old/place/Quotiva.app/quotiva\"", 100);

        ClassLoginItemsHandler().AddLoginItem();

        const std::vector<EntryFile> files = EntryFiles(f.folder());
        ASSERT_EQ(int(files.size()), 1 + c.programEntries);
        EXPECT_EQ(files.front().name, "Clock");
        // The new entry comes last and starts the program in its bundle at its present place.
        EXPECT_EQ(files.back().name, "Quotiva");
        EXPECT_EQ(files.back().exec, "\"" + f.Program() + "\"");
        EXPECT_TRUE(ClassLoginItemsHandler().AppAlreadyALoginItem());
    }
}

TEST(LoginItemsHandler, AlreadyALoginItemAsksTheOlderListByTheBundlesNameOnEverySystem)
{
    const struct
    {
        const char *name;
        const char *exec;
        bool already;
    } cases[] = {
        {"Something", "\"/anywhere/Quotiva.app/quotiva\" --x", true},
        {"Quotiva", "/usr/bin/quotiva", false},
        {"Quotiva", "\"/anywhere/Quotiva/quotiva\"", false},
    };
    for (const System *system : {&kOlderList, &kSharedList}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(system->name) + ": " + c.exec);
            Fixture f(*system);
            EXPECT_FALSE(ClassLoginItemsHandler().AppAlreadyALoginItem());
            WriteEntry(f.folder(), "entry.desktop", c.name, c.exec);
            EXPECT_EQ(ClassLoginItemsHandler().AppAlreadyALoginItem(), c.already);
        }
    }
}

TEST(LoginItemsHandler, WithoutTheBundleNothingIsAddedAndRemovingStillWorks)
{
    for (const System *system : {&kOlderList, &kSharedList}) {
        SCOPED_TRACE(system->name);
        Fixture f(*system, false);
        WriteEntry(f.folder(), "Quotiva.desktop", "Quotiva", "\"/old/place/Quotiva.app/quotiva\"");

        ClassLoginItemsHandler handler;
        handler.RemoveLoginItem();
        handler.AddLoginItem();

        EXPECT_TRUE(EntryFiles(f.folder()).empty());
    }
}

TEST(LoginItemsHandler, SharedListThatCannotBeOpenedLeavesEverythingAsItWas)
{
    Fixture f(kSharedList);
    // A file stands where the autostart folder would be made.
    WriteAll(f.folder(), "not a folder");

    ClassLoginItemsHandler handler;
    handler.AddLoginItem();
    ASSERT_TRUE(handler.l);
    EXPECT_EQ(handler.l->Handle(), 0);
    handler.RemoveLoginItem();
    EXPECT_FALSE(handler.AppAlreadyALoginItem());
    EXPECT_EQ(ReadAll(f.folder()), "not a folder");
}

} // namespace
