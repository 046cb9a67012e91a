/*
 * Drives the menu updater through loading, failures, quotes and rotation, and checks which face is
 * on show and how its timer runs. A test starts a MenuHarness, feeds it replies or failure events,
 * publishes or advances the fake clock, and then reads the shown menu, the status picture and the
 * timer. Faces are told apart by their rows: "Quit" alone for loading, the reduced list for
 * failures, and a "Symbol:" line for a quote. Item ownership is checked by comparing the objects
 * in the shown menu with those the App holds. The replies must be stored before the publish or
 * tick that is meant to show them.
 */
#include "statusmenu/common/MenuHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace menutest;

namespace {

// Rows in menu order, with "-" for a separator. These 13 rows and the three entries of the lookup
// submenu make the 16 items that a failure face holds.
const QStringList kReducedMenu = {
    "Update Quotes Now",
    "-",
    "Edit Symbols...",
    "Lookup Symbols",
    "-",
    "Preferences...",
    "-",
    "About Quotiva",
    "Software Update...",
    "-",
    "Help...",
    "-",
    "Quit",
};

// Identifies the quote face by its symbol line. The loading and failure menus have no such row and
// give an empty string, so a comparison fails cleanly instead of reading a missing entry.
QString SymbolLine(NSMenuMBS &menu)
{
    for (const NSMenuMBS::Entry &e : menu.entries()) {
        if (e.native->title.startsWith(QLatin1String("Symbol: ")))
            return e.native->title;
    }
    return QString();
}

// Every item object of the shown menu and its submenus, one per addition.
std::multiset<const NSMenuItemMBS *> Owners(const NSMenuMBS &menu)
{
    // A multiset, because one object can be added to a menu twice, as the blank detail line is; a
    // plain set would hide a missing second hold.
    std::multiset<const NSMenuItemMBS *> owners;
    for (const NSMenuMBS::Entry &e : menu.entries()) {
        owners.insert(e.owner.get());
        // Submenu entries are counted together with their parent's, since the App keeps them all
        // in one list.
        if (e.native->submenu) {
            const auto sub = Owners(*e.native->submenu);
            owners.insert(sub.begin(), sub.end());
        }
    }
    return owners;
}

// The other side of the comparison with Owners. Pointers are compared, not titles, so an item left
// over from an earlier menu shows up even if it looks the same as a current one.
std::multiset<const NSMenuItemMBS *> HeldItems(const App &app)
{
    std::multiset<const NSMenuItemMBS *> held;
    for (const auto &item : app.items)
        held.insert(item.get());
    return held;
}

TEST(MenuPublishing, LoadingStaysWithQuitOnlyUntilTheSelectedSymbolHasData)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    // Publishing before any reply has come must leave the loading face in place and merely put the
    // timer in its rapid mode.
    h.Publish();

    EXPECT_EQ(h.ShownRows(), QStringList{"Quit"});
    EXPECT_EQ(h.app.items.size(), 1u);
    EXPECT_EQ(h.StatusImage(), h.StatusPictureOf("Loading..."));
    EXPECT_EQ(h.Timer().RunMode, "Rapid");
    EXPECT_EQ(h.Timer().Period(), 2000);

    // Another symbol's reply does not end the loading face; the rapid ticks change nothing.
    h.Quote("BP");
    const int menus = h.tp.statusItem->menuChanges;
    const int images = h.tp.statusItem->imageChanges;
    // Advance returns how many timer calls ran: 6000 ms at a period of 2000 ms gives 3. The change
    // counters stay put, so these ticks did not even set the same menu or picture again.
    EXPECT_EQ(h.tp.clock.Advance(6000), 3);
    EXPECT_EQ(h.tp.statusItem->menuChanges, menus);
    EXPECT_EQ(h.tp.statusItem->imageChanges, images);
    EXPECT_EQ(h.ShownRows(), QStringList{"Quit"});

    // The first rapid tick after the selected symbol's reply publishes the quote face.
    h.Quote("AAPL");
    // One rapid period is enough. The tick that finds the data also moves the timer from 2000 ms
    // to the one-minute update period.
    h.tp.clock.Advance(2000);
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tAAPL");
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));
    EXPECT_EQ(h.Timer().RunMode, "Normal");
    EXPECT_EQ(h.Timer().Period(), 60000);
    EXPECT_TRUE(h.app.StockMenu->Title().isEmpty());
    EXPECT_FALSE(h.app.StockMenu->HighlightMode());
}

TEST(MenuPublishing, EventsMoveTheFaceAndTheTimerAsTheStateTableSays)
{
    struct Case
    {
        const char *event;
        QStringList rows;          // empty: the quote face
        const char *statusMessage; // nullptr: the quote picture
        int mode;
        const char *runMode;
    };
    // The last three cases keep a quote face and differ in the timer: rapid while the selection
    // waits for data, normal once it has some, rotate when rotation is on.
    const Case cases[] = {
        {"loading", {"Quit"}, "Loading...", 2, "Normal"},
        {"no connection", kReducedMenu, "No Connection", 0, "Normal"},
        {"connection error", kReducedMenu, "Connection Error", 0, "Normal"},
        {"publish without data", {}, nullptr, 2, "Rapid"},
        {"publish with data", {}, nullptr, 2, "Normal"},
        {"publish with data, rotating", {}, nullptr, 2, "Rotate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        MenuHarness h;
        h.ChartsAtOnce();
        h.Start();
        // Each case begins from AAPL's published quote face, so whatever differs afterwards comes
        // from the event. The ASSERT stops the test if that starting point is not reached.
        h.Quote("AAPL");
        h.Publish();
        ASSERT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tAAPL");
        const QString event = QString::fromLatin1(c.event);

        if (event == "loading") {
            h.app.ShowLoadingMessage();
        } else if (event == "no connection") {
            h.app.MyMenuUpdater->NoConnectionAvailable();
        } else if (event == "connection error") {
            h.app.MyMenuUpdater->IndicateConnectionError();
        } else if (event == "publish without data") {
            // The selection moves to BP, which has no reply yet. The publish must therefore keep
            // AAPL's rows and picture on show and poll in the rapid mode until BP has data.
            h.Pref("selection", "BP");
            h.app.DataManager->UpdateSelection();
            h.Publish();
        } else {
            // The preference is set before the new quote and the publish, so that this publish
            // already picks the rotate mode.
            if (event.endsWith("rotating"))
                h.Pref("symbolrotation", "True");
            h.Quote("AAPL", "590.00", "-1.00");
            h.Publish();
        }

        if (c.rows.isEmpty()) {
            EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tAAPL");
            EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));
        } else {
            EXPECT_EQ(h.ShownRows(), c.rows);
            EXPECT_EQ(h.StatusImage(), h.StatusPictureOf(c.statusMessage));
        }
        EXPECT_EQ(h.Timer().Mode(), c.mode);
        EXPECT_EQ(h.Timer().RunMode, c.runMode);
    }
}

TEST(MenuPublishing, ReducedMenuHoldsTheCommandsInOrderWithTheLookupSubmenu)
{
    for (const char *failure : {"No Connection", "Connection Error"}) {
        SCOPED_TRACE(failure);
        MenuHarness h;
        h.Start();
        // The two failures come in by different routes: a direct call for the missing connection,
        // and a reply that is a web page instead of quote data for the connection error.
        if (QString::fromLatin1(failure) == "No Connection")
            h.app.MyMenuUpdater->NoConnectionAvailable();
        else
            h.app.DataManager->IncomingContent("<HTML><BODY>portal</BODY></HTML>", "AAPL");

        EXPECT_EQ(h.ShownRows(), kReducedMenu);
        EXPECT_EQ(h.StatusImage(), h.StatusPictureOf(failure));
        const NSMenuMBS &menu = h.Shown();
        const auto &lookup = *menu.entry(h.IndexOf(menu, "Lookup Symbols")).native;
        ASSERT_TRUE(lookup.submenu);
        EXPECT_EQ(Rows(*lookup.submenu), (QStringList{"Stocks...", "Indices...", "Commodities..."}));
        // The submenu on show must be the very object the App refers to, not a second one with
        // equal rows.
        EXPECT_EQ(lookup.submenu, h.app.SymbolLookupSubmenu);
        // Every command can be chosen and shows no shortcut.
        for (const NSMenuMBS::Entry &e : menu.entries()) {
            if (!e.native->separator) {
                EXPECT_TRUE(e.native->enabled) << e.native->title.toStdString();
                EXPECT_TRUE(e.native->keyEquivalent.isEmpty());
            }
        }
        EXPECT_EQ(Owners(menu), HeldItems(h.app));
        EXPECT_EQ(h.Timer().Mode(), 0);
    }
}

TEST(MenuPublishing, FailureTitleStaysUntilTheServiceAnswersAgainAndTheSelectionHasData)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();
    // These 10 seconds and the 49 that follow add up to 59 since the start, just short of the
    // 60000 ms update period. The long wait therefore tests the failure face without a regular
    // update coming in between.
    h.tp.clock.Advance(10000);

    // The bad reply is for BP while AAPL is selected: a failure of any symbol's request replaces
    // the face, not just one of the selection.
    h.app.DataManager->IncomingContent("<HTML>error</HTML>", "BP");
    ASSERT_EQ(h.ShownRows(), kReducedMenu);
    // While nothing usable comes, the menu updater's timer is off and nothing republishes.
    h.tp.clock.Advance(49000);
    EXPECT_EQ(h.ShownRows(), kReducedMenu);
    EXPECT_EQ(h.StatusImage(), h.StatusPictureOf("Connection Error"));
    EXPECT_EQ(h.Timer().Mode(), 0);

    // The service answers again, for another symbol first: the timer runs again in its rapid mode,
    // and the first tick after the selected symbol's reply brings its face back.
    h.Quote("BP");
    EXPECT_EQ(h.ShownRows(), kReducedMenu);
    EXPECT_EQ(h.Timer().Mode(), 2);
    EXPECT_EQ(h.Timer().RunMode, "Rapid");
    // Since BP's reply has already restarted the timer, AAPL's reply only stores data here and the
    // face waits for the next rapid tick. In the block below, the selection's own reply comes
    // first after the failure and publishes directly.
    h.Quote("AAPL");
    EXPECT_EQ(h.ShownRows(), kReducedMenu);
    h.tp.clock.Advance(2000);
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tAAPL");
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));

    // A good reply of the selected symbol itself brings the face back at once.
    h.app.DataManager->Error103Encountered();
    ASSERT_EQ(h.ShownRows(), kReducedMenu);
    h.Quote("AAPL");
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tAAPL");
    EXPECT_EQ(h.Timer().RunMode, "Normal");

    // While the selection still has no data, a user's publish keeps the failure title and only
    // switches the timer on in its rapid mode.
    h.app.MyMenuUpdater->NoConnectionAvailable();
    h.app.DataManager->IncomingContent("<HTML>error</HTML>", "BP");
    // The failure has emptied the dataset that AAPL's last reply had filled. Without this
    // precondition the publish would find data and bring the quote face back.
    ASSERT_TRUE(h.app.DataManager->GetDataset("AAPL").isEmpty());
    h.Publish();
    EXPECT_EQ(h.ShownRows(), kReducedMenu);
    EXPECT_EQ(h.StatusImage(), h.StatusPictureOf("Connection Error"));
    EXPECT_EQ(h.Timer().Mode(), 2);
    EXPECT_EQ(h.Timer().RunMode, "Rapid");
}

TEST(MenuPublishing, RotationPausesOnASymbolWithoutDataAndGoesOnWhenItArrives)
{
    // The frequency is in seconds, so "5" becomes the period of 5000 ms checked below.
    MenuHarness h(Prefs{{"symbolrotation", "True"}, {"symbolrotationfrequency", "5"}});
    h.ChartsAtOnce();
    h.Start();
    EXPECT_EQ(h.Timer().RunMode, "Rotate") << "rotation on at start-up starts in the rotate mode";
    h.Quote("AAPL");
    h.Quote("BP");
    h.Publish();
    EXPECT_EQ(h.Timer().Period(), 5000);

    h.tp.clock.Advance(5000);
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tBP");
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("BP"));

    // The next symbol has no data: the face stays on BP and rapid ticks do not advance.
    h.tp.clock.Advance(5000);
    // The selection has already moved on although the face still shows BP. What is on show and
    // what is selected differ until the data arrives.
    EXPECT_EQ(h.app.DataManager->Selection, "CLH12.NYM");
    EXPECT_EQ(h.Timer().RunMode, "Rapid");
    // Three rapid ticks pass here, more time than one rotation period of 5000 ms. The selection
    // must still wait for the missing data instead of skipping to the next symbol.
    h.tp.clock.Advance(6000);
    EXPECT_EQ(h.app.DataManager->Selection, "CLH12.NYM");
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tBP");
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("BP"));

    h.Quote("CLH12.NYM", "98.00", "-0.50");
    // One rapid tick finds the data, shows the waiting symbol and returns the timer to the rotate
    // mode.
    h.tp.clock.Advance(2000);
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tCLH12.NYM");
    EXPECT_EQ(h.Timer().RunMode, "Rotate");
    // The check mark stays with the stored selection while the title rotates.
    const NSMenuMBS &menu = h.Shown();
    EXPECT_EQ(menu.entry(h.IndexOfSymbol(menu, "AAPL")).native->state, 1);
    EXPECT_EQ(menu.entry(h.IndexOfSymbol(menu, "CLH12.NYM")).native->state, 0);
}

TEST(MenuPublishing, TimerPeriodsFollowThePreferences)
{
    struct Case
    {
        const char *updatefrequency;
        const char *rotation;
        const char *rotationSeconds;
        int interval;
        const char *runMode;
        int period;
    };
    // Minutes lose their fraction: "2.5" counts as 2 and gives 120000 ms. Rotation seconds keep
    // theirs: "2.5" gives 2500 ms. 100000 minutes would be 6000000000 ms, above the int limit of
    // 2147483647, so the limit itself is expected. Without rotation the timer starts rapid at 2000
    // ms whatever the update frequency is.
    const Case cases[] = {
        {"1", "False", "5", 60000, "Rapid", 2000},
        {"15", "False", "5", 900000, "Rapid", 2000},
        {"2.5", "False", "5", 120000, "Rapid", 2000},
        {"1", "True", "2.5", 60000, "Rotate", 2500},
        {"1", "true", "60", 60000, "Rotate", 60000},
        // Beyond the 32-bit range of milliseconds the period stops at the largest one.
        {"100000", "False", "5", std::numeric_limits<int>::max(), "Rapid", 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.updatefrequency);
        MenuHarness h(Prefs{{"updatefrequency", c.updatefrequency},
                            {"symbolrotation", c.rotation},
                            {"symbolrotationfrequency", c.rotationSeconds}});
        h.Start();
        // Interval keeps the period derived from the update frequency even while Period follows
        // the rapid or rotate mode.
        EXPECT_EQ(h.Timer().Interval, c.interval);
        EXPECT_EQ(h.Timer().RunMode, c.runMode);
        EXPECT_EQ(h.Timer().Period(), c.period);
        EXPECT_EQ(h.Timer().Mode(), 2);
        // The App's own timer is of the same kind but has no run mode, so its period is the plain
        // update interval from the start.
        const ClassMenuUpdateTimer &appTimer = *h.app.MenuUpdateTimer;
        EXPECT_EQ(appTimer.Interval, c.interval);
        EXPECT_EQ(appTimer.Period(), c.interval);
        EXPECT_TRUE(appTimer.RunMode.isEmpty());
        EXPECT_EQ(appTimer.Mode(), 2);
    }
}

TEST(MenuPublishing, ChangedUpdateFrequencyKeepsBothMenuTimersOnTheirFirstPeriod)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();
    // Five minutes would be 300000 ms, but the timers keep the 60000 ms they were started with.
    // The change is made after the first publish to show that a later publish does not apply it
    // either.
    h.Pref("updatefrequency", "5");
    h.Publish();
    EXPECT_EQ(h.Timer().Period(), 60000);
    EXPECT_EQ(h.app.MenuUpdateTimer->Period(), 60000);
    // The menu is still rebuilt every minute.
    const int before = h.tp.statusItem->menuChanges;
    h.tp.clock.Advance(5 * 60000);
    // One menu change a minute over five minutes. A period of five minutes would give just 1, and
    // both timers rebuilding the menu separately would give more than 5.
    EXPECT_EQ(h.tp.statusItem->menuChanges - before, 5);
}

TEST(MenuPublishing, ItemsHoldOnlyTheObjectsOfTheMenuShownLast)
{
    MenuHarness h(Prefs{{"symbolsinmain", "3"}});
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    // A rebuild has to let go of the previous menu's items. One menu needs 14 + 3 + 1 + 4 + 1 + 16
    // = 39 of them; if old ones piled up, five publishes would leave 195.
    for (int i = 0; i < 5; ++i)
        h.Publish();
    // 14 detail entries (the blank line twice), 3 entries, "Other Symbols" with 4, a separator and
    // 16 command entries (the lookup entries included).
    EXPECT_EQ(h.app.items.size(), 14u + 3u + 1u + 4u + 1u + 16u);
    // The equal count alone could hide a stale item in place of a current one, so the objects
    // themselves are compared as well.
    EXPECT_EQ(Owners(h.Shown()), HeldItems(h.app));

    h.app.MyMenuUpdater->IndicateConnectionError();
    EXPECT_EQ(Owners(h.Shown()), HeldItems(h.app));
    EXPECT_EQ(h.app.items.size(), 16u);

    h.app.ShowLoadingMessage();
    ASSERT_EQ(h.app.items.size(), 1u);
    EXPECT_EQ(h.app.items.front()->Title(), "Quit");
    EXPECT_EQ(h.app.items.front()->tag(), 9);
}

TEST(MenuPublishing, SelectionAbsentFromTheQuoteTableCountsAsData)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    // Set directly on the data manager, which leaves the stored selection as it was. A symbol the
    // quote table does not list can get no reply to wait for, so it counts as ready and the
    // publish leaves the loading face.
    h.app.DataManager->Selection = QStringLiteral("ZZZ");
    EXPECT_TRUE(h.app.MyMenuUpdater->DataAvailable());
    h.Publish();
    EXPECT_EQ(SymbolLine(h.Shown()), "Symbol: \t\tZZZ");
    EXPECT_EQ(h.Timer().RunMode, "Normal");
}

} // namespace
