/*
 * Drives the status menu as a user would: a harness is started and its menu published, an entry is
 * chosen, and the test then compares what the fake desktop recorded, the stored preferences and
 * the menu now shown. Table rows get a harness of their own, so recorded pages, quit codes and
 * activations start out empty. Quotes are put in by hand; only the update test also fetches them,
 * from a demo service in the same process.
 */
#include "statusmenu/common/MenuHarness.h"

#include "demo-service/DemoQuoteService.h"
#include "windows/WindowEditSymbols.h"

#include <gtest/gtest.h>

using namespace menutest;

namespace {

// A harness showing the quote face of AAPL.
struct Shown
{
    // The order matters: Start makes the data manager and the updater that Quote and Publish
    // dereference, and Publish comes last so that the menu is built with both quotes in place.
    explicit Shown(const Prefs &prefs = Prefs()) : h(prefs)
    {
        h.ChartsAtOnce();
        h.Start();
        h.Quote("AAPL");
        h.Quote("BP", "40.00", "-0.10");
        h.Publish();
    }
    MenuHarness h;
};

// The site name is matched without regard to case, as the two Reuters rows show. A name without a
// known page, or an empty one, leaves the entry choosable but opens nothing.
TEST(MenuCommands, MoreInformationOpensTheQuotePageOfTheChosenSite)
{
    struct Case
    {
        const char *moreinfo;
        const char *address; // nullptr: nothing opens
    };
    const Case cases[] = {
        {"Yahoo Finance", "http://finance.yahoo.com/q?s=AAPL"},
        {"Google Finance", "http://www.google.com/finance?q=AAPL"},
        {"MSN Money", "http://moneycentral.msn.com/detail/stock_quote?ipage=qd&Symbol=AAPL"},
        {"MarketWatch", "http://www.marketwatch.com/quotes/AAPL"},
        {"CNN Money", "http://money.cnn.com/quote/quote.html?symb=AAPL"},
        {"Reuters", "http://www.reuters.com/stocks/overview.asp?symbol=AAPL"},
        {"reuters", "http://www.reuters.com/stocks/overview.asp?symbol=AAPL"},
        {"Bloomberg", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moreinfo);
        Shown s(Prefs{{"moreinfo", c.moreinfo}});
        ASSERT_TRUE(s.h.Choose("More Information..."));
        // Comparing the whole list also catches a page opened twice or an additional one.
        EXPECT_EQ(s.h.tp.desktop.urls, c.address ? QStringList{c.address} : QStringList());
    }
}

// The symbol is looked up in steps: the data manager's selection if it is not empty, else the
// stored selection, else AAPL when that key is absent. A stored but empty selection counts as
// present, so "both empty" yields an address that ends in "s=".
TEST(MenuCommands, MoreInformationTakesTheSymbolTheTitleShows)
{
    struct Case
    {
        const char *name;
        const char *dataSelection;
        const char *storedSelection; // nullptr: the key is absent
        const char *address;
    };
    const Case cases[] = {
        {"rotated on", "BP", "AAPL", "http://finance.yahoo.com/q?s=BP"},
        {"no data manager selection", "", "RPMGX", "http://finance.yahoo.com/q?s=RPMGX"},
        {"both empty", "", "", "http://finance.yahoo.com/q?s="},
        {"no stored selection at all", "", nullptr, "http://finance.yahoo.com/q?s=AAPL"},
        {"characters of addresses go unchanged", "^DJI&X", "AAPL", "http://finance.yahoo.com/q?s=^DJI&X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown s;
        // Set after the menu was published and without publishing again, so the command has to
        // read the selection when it is chosen, not when the menu is built.
        s.h.app.DataManager->Selection = QString::fromLatin1(c.dataSelection);
        if (c.storedSelection) {
            s.h.Pref("selection", c.storedSelection);
        } else {
            // An empty value would only repeat the "both empty" row, so the dictionary is built
            // anew without the key. The harness used the default preferences here, so nothing else
            // changes.
            auto prefs = std::make_shared<Dictionary>();
            for (const auto &kv : DefaultPrefs()) {
                if (kv.first != "selection")
                    prefs->Value(kv.first, kv.second);
            }
            s.h.app.PrefsDictionary = prefs;
        }
        ASSERT_TRUE(s.h.Choose("More Information..."));
        EXPECT_EQ(s.h.tp.desktop.urls, QStringList{c.address});
    }
}

TEST(MenuCommands, PagesHelpAndQuitOfTheCommandItems)
{
    struct Case
    {
        const char *title;
        const char *parent;
        const char *address; // nullptr: no page
        bool quits;
    };
    const Case cases[] = {
        {"Stocks...", "Lookup Symbols", "http://finance.yahoo.com/q?s=", false},
        {"Indices...", "Lookup Symbols", "http://finance.yahoo.com/indices?e=", false},
        {"Commodities...", "Lookup Symbols", "http://finance.yahoo.com/futures", false},
        {"Help...", "", "http://127.0.0.1:9/forum", false},
        {"Quit", "", nullptr, true},
        {"Lookup Symbols", "", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Shown s;
        // Kept to compare identity, not content: these commands must leave the very same menu
        // object in place, which a republish with equal rows would not.
        const auto menuBefore = s.h.app.StockMenu->Menu();
        ASSERT_TRUE(s.h.Choose(c.title, c.parent));
        EXPECT_EQ(s.h.tp.desktop.urls, c.address ? QStringList{c.address} : QStringList());
        EXPECT_EQ(s.h.tp.desktop.quitCodes, c.quits ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(s.h.tp.desktop.activations, 0);
        EXPECT_EQ(s.h.app.StockMenu->Menu(), menuBefore);
    }
}

TEST(MenuCommands, WindowAndUpdateCommandsBringTheProgramToTheFront)
{
    const struct
    {
        const char *title;
        int activations;
    } cases[] = {
        // The Edit Symbols window brings the program to the front as it opens, the command once more.
        {"Edit Symbols...", 2},
        {"Preferences...", 1},
        {"About Quotiva", 1},
        {"Software Update...", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        Shown s;
        ASSERT_TRUE(s.h.Choose(c.title));
        EXPECT_EQ(s.h.tp.desktop.activations, c.activations);
        EXPECT_TRUE(s.h.tp.desktop.urls.isEmpty());
        EXPECT_TRUE(s.h.tp.desktop.quitCodes.empty());
        // Deletes the window while the harness of this round still exists, so it is gone before
        // the app is and before the next row counts activations.
        delete OpenWindowEditSymbols();
    }
}

TEST(MenuCommands, ChartAndDetailLinesCannotBeChosen)
{
    Shown s;
    const NSMenuMBS &menu = s.h.Shown();
    // The lines above "More Information..." are the chart and the details of the quote; their
    // refusal shows as a false result from Choose.
    for (int i = 0; i < s.h.IndexOf(menu, "More Information..."); ++i)
        EXPECT_FALSE(menu.Choose(i)) << i;
    EXPECT_TRUE(s.h.tp.desktop.urls.isEmpty());
}

// BP is a real change of selection, AAPL a choice of what is already selected; both must take the
// full path. Open is used instead of Start because this test needs a preferences file on disk.
TEST(MenuCommands, SymbolEntryStoresTheSelectionWritesTheFileAndRepublishes)
{
    for (const char *chosen : {"BP", "AAPL"}) {
        SCOPED_TRACE(chosen);
        MenuHarness h;
        h.ChartsAtOnce();
        h.Open();
        h.Quote("AAPL");
        h.Quote("BP", "40.00", "-0.10");
        h.Publish();
        ASSERT_TRUE(h.Shown().entry(1).native->title.endsWith("AAPL"));
        // Removing the file shows that choosing writes it, also for the symbol already selected.
        ASSERT_TRUE(QFile::remove(h.tp.prefsFilePath()));
        const int requests = int(h.app.DataManager->Sockets().size());
        ASSERT_EQ(requests, 7);

        const NSMenuMBS &menu = h.Shown();
        ASSERT_TRUE(menu.Choose(h.IndexOfSymbol(menu, chosen)));

        EXPECT_EQ(h.Pref("selection"), chosen);
        EXPECT_EQ(h.app.DataManager->Selection, chosen);
        // The line breaks around both words make key and value match as whole lines, one after the
        // other, as Open also writes them.
        EXPECT_TRUE(h.PrefsFileText().contains(QStringLiteral("\nselection\n%1\n").arg(chosen)));
        EXPECT_EQ(h.Shown().entry(1).native->title, QStringLiteral("Symbol: \t\t%1").arg(chosen));
        EXPECT_EQ(h.StatusImage(), h.TitlePictureOf(chosen));
        // Taken afresh because choosing republishes; the reference from before belongs to the
        // earlier menu.
        const NSMenuMBS &after = h.Shown();
        EXPECT_EQ(after.entry(h.IndexOfSymbol(after, chosen)).native->state, 1);
        // Wrapping one side in QString compares the letters; two plain char pointers would compare
        // addresses. The tick must have moved off the other symbol.
        EXPECT_EQ(after.entry(h.IndexOfSymbol(after, chosen == QString("BP") ? "AAPL" : "BP")).native->state,
                  0);
    }
}

TEST(MenuCommands, UpdateQuotesNowAsksTwiceForEverySymbolAndShowsLoadingUntilTheSelectionsReply)
{
    // Declared before the harness, so it is destroyed after it and outlives the requests the data
    // manager sends to it.
    DemoQuoteService service;
    ASSERT_TRUE(service.Listen());
    MenuHarness h(Prefs(), service.BaseUrl());
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();
    ASSERT_TRUE(h.Shown().entry(1).native->title.endsWith("AAPL"));

    ASSERT_TRUE(h.Choose("Update Quotes Now"));
    EXPECT_EQ(h.ShownRows(), QStringList{"Quit"});
    EXPECT_EQ(h.StatusImage(), h.StatusPictureOf("Loading..."));
    EXPECT_EQ(h.Timer().RunMode, "Rapid");
    // The old quote is discarded at once, which is why the menu shrinks to "Quit" instead of
    // showing outdated figures.
    EXPECT_TRUE(h.app.DataManager->GetDataset("AAPL").isEmpty());

    auto quoteRequests = [&service] {
        int n = 0;
        for (const QByteArray &head : service.RequestHeads())
            n += head.startsWith("GET /d/quotes.csv?s=") ? 1 : 0;
        return n;
    };
    // Fourteen is two requests for seven symbols. The wait ends at fourteen or more, and the exact
    // check after it then rejects a surplus seen by that time. Start and Publish must send none,
    // since the service counts from its beginning.
    EXPECT_TRUE(WaitFor([&] { return quoteRequests() >= 14; }));
    EXPECT_EQ(quoteRequests(), 14);
    ASSERT_TRUE(WaitFor([&] { return !h.app.DataManager->GetDataset("AAPL").isEmpty(); }));
    // The reply alone changes nothing on screen. Only when the test clock moves on does the rapid
    // timer find the data and publish the full menu.
    EXPECT_EQ(h.ShownRows(), QStringList{"Quit"});
    h.tp.clock.Advance(2000);
    EXPECT_EQ(h.Shown().entry(1).native->title, "Symbol: \t\tAAPL");
}

} // namespace
