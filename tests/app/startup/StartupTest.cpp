/*
 * Runs the application object through start-up and closing on a fake platform that records
 * dialogs, activations and quit requests instead of acting on them. The tests cover a status item
 * that is refused and one that is shown, the preferences file across a close, and the menu bar,
 * which is there before the open event is raised. Each test builds its own platform first and then
 * the application on it.
 */
#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuUpdater.h"
#include "support/FakePlatform.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(Startup, StatusItemThatCannotBeShownAlertsThenQuitsAfterTheRestOfStartUp)
{
    TestPlatform tp;
    // Must be set before start-up, which is when the status item is asked for.
    tp.refuseStatusItem = true;
    App app(tp.platform());

    app.RaiseOpen();

    // Exactly one alert; the test stops here otherwise, since the next line takes the first
    // element.
    ASSERT_EQ(tp.dialogs.shown.size(), 1u);
    const MessageDialog &alert = tp.dialogs.shown.front();
    EXPECT_EQ(
        alert.Message,
        QStringLiteral("Quotiva is compatible only with version 10.3 of OS X and more recent versions."));
    EXPECT_EQ(alert.Explanation, QStringLiteral("Quotiva must now close."));
    EXPECT_EQ(alert.Icon, 0);
    EXPECT_EQ(alert.ActionButton.Caption, QStringLiteral("Close"));
    EXPECT_TRUE(alert.ActionButton.Visible);
    EXPECT_FALSE(alert.CancelButton.Visible);
    EXPECT_FALSE(alert.AlternateActionButton.Visible);
    EXPECT_GE(tp.desktop.activations, 1) << "the alert brings the program to the front";
    // One quit with code 0. The fake only notes it, so control comes back and the state that
    // start-up left can be checked below.
    EXPECT_EQ(tp.desktop.quitCodes, std::vector<int>{0});

    // The start-up went on against the item that failed: "Loading..." with a menu holding "Quit".
    ASSERT_TRUE(app.StockMenu);
    EXPECT_TRUE(app.StockMenu->image());
    ASSERT_TRUE(app.StockMenu->Menu());
    EXPECT_EQ(app.StockMenu->Menu()->count(), 1);
    EXPECT_TRUE(app.DataManager);
    EXPECT_TRUE(app.MenuUpdateTimer);
    EXPECT_TRUE(app.MyMenuUpdater);
    EXPECT_TRUE(QFile::exists(tp.prefsFilePath()));
}

TEST(Startup, StatusItemOnScreenNeedsNoAlert)
{
    TestPlatform tp;
    App app(tp.platform());

    app.RaiseOpen();

    EXPECT_TRUE(tp.dialogs.shown.empty());
    EXPECT_TRUE(tp.desktop.quitCodes.empty());
    // The pointer is checked first because the next line reads through it.
    ASSERT_NE(tp.statusItem, nullptr);
    EXPECT_TRUE(tp.statusItem->created);
}

TEST(Startup, QuittingWritesNothing)
{
    TestPlatform tp;
    App app(tp.platform());
    app.RaiseOpen();
    const QByteArray before = ReadAll(tp.prefsFilePath());
    // Start-up has to have written something, or the comparison below would hold between two empty
    // reads and prove nothing.
    ASSERT_FALSE(before.isEmpty());

    app.RaiseClose();

    EXPECT_EQ(ReadAll(tp.prefsFilePath()), before);
}

TEST(Startup, MenuBarHasTheFileAndEditMenus)
{
    TestPlatform tp;
    App app(tp.platform());
    MenuBar1 *bar = app.menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->MenuCount(), 2);

    // One expected menu entry. An empty shortcut means the entry must have none. Separators have
    // object names too, and their text is not compared.
    struct Item
    {
        const char *name;
        const char *text;
        const char *shortcut;
        bool separator;
    };
    // The outer index is the menu and the inner one the place in it, so the order counts:
    // expected[1][2] is "EditCut", the third entry of the Edit menu, after Undo and a separator.
    const std::vector<std::vector<Item>> expected = {{{"FileQuit", "&Quit", "Ctrl+Q", false}},
                                                     {{"EditUndo", "&Undo", "Ctrl+Z", false},
                                                      {"UntitledMenu1", "", "", true},
                                                      {"EditCut", "Cu&t", "Ctrl+X", false},
                                                      {"EditCopy", "&Copy", "Ctrl+C", false},
                                                      {"EditPaste", "&Paste", "Ctrl+V", false},
                                                      {"EditClear", "&Delete", "", false},
                                                      {"UntitledMenu0", "", "", true},
                                                      {"EditSelectAll", "Select &All", "Ctrl+A", false}}};
    const char *menuNames[] = {"FileMenu", "EditMenu"};
    const char *menuTexts[] = {"&File", "&Edit"};
    for (int m = 0; m < 2; ++m) {
        QMenu *menu = bar->menuAt(m);
        EXPECT_EQ(menu->objectName(), QLatin1String(menuNames[m]));
        EXPECT_EQ(menu->title(), QLatin1String(menuTexts[m]));
        const auto actions = menu->actions();
        // Sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(actions.size(), qsizetype(expected[size_t(m)].size()));
        for (int i = 0; i < actions.size(); ++i) {
            const Item &want = expected[size_t(m)][size_t(i)];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(actions[i]->objectName(), QLatin1String(want.name));
            EXPECT_EQ(actions[i]->isSeparator(), want.separator);
            if (!want.separator) {
                EXPECT_EQ(actions[i]->text(), QLatin1String(want.text));
            }
            // The portable form reads "Ctrl+Q" on every platform and in every language, where the
            // native form would differ.
            EXPECT_EQ(actions[i]->shortcut().toString(QKeySequence::PortableText),
                      QLatin1String(want.shortcut));
        }
    }
    // Qt moves an action with this role to the application menu on macOS, whatever its text says.
    EXPECT_EQ(bar->menuAt(0)->actions().front()->menuRole(), QAction::QuitRole);
}

} // namespace
