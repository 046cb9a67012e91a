// The quote data manager: its table and sockets, the selection, the polling timer's periods and the
// handling of replies and failures.
#include "platform/statusitem/NSStatusItemMBS.h"
#include "quotes/ClassPriceUpdateTimer.h"
#include "quotes/ClassStockSocket.h"
#include "quotes/QuotesFixture.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"
#include "statusmenu/StockPriceGraphicCreator.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// Has to match the address the fixture's constructor sets, since the expected request addresses
// are built on it.
const QString kServer = QStringLiteral("http://127.0.0.1:9");

QString Reply(const char *symbol, const char *price)
{
    // The price marker stands twice, so one argument fills both the second and the seventh field
    // of the line.
    return QStringLiteral("\"%1\",%2,\"6/1/2012\",\"4:00pm\",+1.00,100.00,%2,99.00,1000\n")
        .arg(QLatin1String(symbol), QLatin1String(price));
}

using DataManagerTest = QuotesFixture;

TEST_F(DataManagerTest, SetUpMakesOneSocketPerListedSymbolAndOneEntryPerDistinctSymbol)
{
    // List entries are taken as they stand: no trimming, so " GOOG" keeps its space, and an empty
    // list still gives one empty entry. Sockets follow the entries one for one, while table keys
    // ignore case and keep the first spelling, so AAPL,^DJI,aapl makes three sockets but two keys.
    const struct
    {
        const char *symbols;
        QStringList sockets;
        QStringList keys;
    } cases[] = {
        {"AAPL,^DJI,aapl", {"AAPL", "^DJI", "aapl"}, {"AAPL", "^DJI"}},
        {"GOO, GOOG,GOO", {"GOO", " GOOG", "GOO"}, {"GOO", " GOOG"}},
        {"", {""}, {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbols);
        ClassStockDataManager &manager = Manager(c.symbols);

        QStringList symbols;
        for (const auto &socket : manager.Sockets()) {
            symbols << socket->MySymbol;
            EXPECT_EQ(socket->ParentClassStockDataManager, &manager);
            EXPECT_EQ(socket->TargetURL, kServer + QStringLiteral("/d/quotes.csv?s=") + socket->MySymbol +
                                             QStringLiteral("&f=sl1d1t1c1ohgv&e=.csv"));
            EXPECT_FALSE(socket->IsBusy()) << "setting up sends nothing";
        }
        EXPECT_EQ(symbols, c.sockets);
        EXPECT_EQ(Keys(), c.keys);
        for (const QString &key : c.keys)
            EXPECT_EQ(manager.GetDataset(key), QString());
        EXPECT_EQ(manager.Selection, QStringLiteral("AAPL"));
    }
    // The manager of the last case, the empty list, is still held by the application; its address
    // simply has nothing after s=.
    EXPECT_EQ(app.DataManager->Sockets().front()->TargetURL,
              QStringLiteral("http://127.0.0.1:9/d/quotes.csv?s=&f=sl1d1t1c1ohgv&e=.csv"));
}

TEST_F(DataManagerTest, NormalPeriodIsTheUpdateFrequencyInWholeMinutes)
{
    // Fractions of a minute are dropped: 2.5 becomes 2 minutes, or 120000 ms. 35791 minutes make
    // 2147460000 ms, which still fits in 32 signed bits; 35792 would make 2147520000, above the
    // limit of 2147483647, so the limit is used.
    const struct
    {
        const char *frequency;
        int period;
    } cases[] = {
        {"15", 900000},
        {"60", 3600000},
        {"1", 60000},
        {"2.5", 120000},
        {"35791", 2147460000},
        // Beyond the 32-bit product the period stays at the longest one instead of wrapping.
        {"35792", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frequency);
        Pref("updatefrequency", c.frequency);
        ClassPriceUpdateTimer &timer = *Manager("AAPL").PollingTimer();

        EXPECT_EQ(timer.Period(), c.period);
        EXPECT_EQ(timer.Interval, c.period);
        EXPECT_EQ(timer.Mode(), 2);
        // The manual clock stands still during the test, so the due time can be compared exactly.
        EXPECT_EQ(timer.DueMs(), tp.clock.MonotonicMs() + c.period) << "the first tick is one period away";
    }
}

TEST_F(DataManagerTest, ReplyWithHtmlBlanksEveryDataSetAndPollsRapidlyUntilTheNextGoodReply)
{
    ClassStockDataManager &manager = Manager("AAPL,BP,IBM");
    const ClassPriceUpdateTimer &timer = *manager.PollingTimer();

    // A good reply first gives AAPL some data to lose and shows the normal period of one minute,
    // so both later changes can be put down to the HTML page.
    manager.IncomingContent(Reply("AAPL", "101.00"), QStringLiteral("AAPL"));
    ASSERT_EQ(manager.GetStockPrice(QStringLiteral("AAPL")), QStringLiteral("101.00"));
    ASSERT_EQ(timer.Period(), 60000);

    // The page answers the request for BP, yet AAPL is blanked as well: one such reply discards
    // the data of the whole table.
    manager.IncomingContent(QStringLiteral("<html><body>Service unavailable</body></html>"),
                            QStringLiteral("BP"));
    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_EQ(manager.GetDataset(QStringLiteral("BP")), QString());
    EXPECT_EQ(timer.Period(), 5000);
    // The countdown starts afresh with the shorter period; the tick planned for the end of the
    // minute is not waited for.
    EXPECT_EQ(timer.DueMs(), tp.clock.MonotonicMs() + 5000);
    EXPECT_EQ(Keys(), QStringList({"AAPL", "BP", "IBM"})) << "the keys stay";

    // One second is short of the five-second tick, so nothing but the next reply acts on the
    // manager.
    tp.clock.Advance(1000);
    // One good reply is enough to return to the normal period, but it fills its own entry only.
    // AAPL stays blank until a reply for it comes.
    manager.IncomingContent(Reply("IBM", "195.00"), QStringLiteral("IBM"));
    EXPECT_EQ(manager.GetStockPrice(QStringLiteral("IBM")), QStringLiteral("195.00"));
    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_EQ(timer.Period(), 60000);
    EXPECT_EQ(timer.Interval, 60000);
}

TEST_F(DataManagerTest, NameThatCannotBeResolvedBlanksEveryDataSetAndPollsRapidly)
{
    ClassStockDataManager &manager = Manager("AAPL,BP");
    // Entries are also empty after set-up, so both are filled first; otherwise the blanks below
    // would prove nothing.
    manager.IncomingContent(Reply("AAPL", "101.00"), QStringLiteral("AAPL"));
    manager.IncomingContent(Reply("BP", "40.00"), QStringLiteral("BP"));

    manager.Error103Encountered();

    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_EQ(manager.GetDataset(QStringLiteral("BP")), QString());
    EXPECT_EQ(manager.PollingTimer()->Period(), 5000);
}

TEST_F(DataManagerTest, FailureHasTheMenuUpdaterShowItsTitle)
{
    const struct
    {
        const char *title;
        std::function<void(ClassStockDataManager &)> fail;
    } cases[] = {
        {"Connection Error",
         [](ClassStockDataManager &m) {
             // Upper case here and lower case in the test of blanked data sets: the page is
             // recognised either way.
             m.IncomingContent(QStringLiteral("<HTML>"), QStringLiteral("AAPL"));
         }},
        {"No Connection", [](ClassStockDataManager &m) { m.Error103Encountered(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets a new status item, then a new manager, then the updater, so the picture
        // and timer state of the previous case cannot satisfy the checks.
        app.StockMenu = std::make_shared<NSStatusItemMBS>(tp.platform().newStatusItemBackend());
        ASSERT_TRUE(app.StockMenu->CreateMenu());
        ClassStockDataManager &manager = Manager("AAPL");
        app.EstablishMenuUpdater();
        // The updater's timer has to be running beforehand, or finding it stopped after the
        // failure would mean nothing.
        ASSERT_NE(app.MyMenuUpdater->MyTimer->Mode(), 0);

        c.fail(manager);

        EXPECT_EQ(app.MyMenuUpdater->MyTimer->Mode(), 0);
        // The picture is copied before the expected message is drawn, because that drawing goes to
        // the same status item and replaces what the failure put there.
        const QImage shown = tp.statusItem->image;
        StockPriceGraphicCreator().ShowStatusMessage(QLatin1String(c.title));
        EXPECT_EQ(shown, tp.statusItem->image) << "the title is the picture of this message";
    }
}

TEST_F(DataManagerTest, AdvanceTheSelectionMovesToTheNextKeyAndWraps)
{
    // A single key wraps onto itself. The selection bp finds BP, as case is ignored, and moves on
    // to IBM. MSFT is not in the table, so the call returns false and leaves the selection alone.
    const struct
    {
        const char *symbols;
        const char *selection;
        bool found;
        const char *next;
    } cases[] = {
        {"AAPL", "AAPL", true, "AAPL"},         {"AAPL,BP,IBM", "AAPL", true, "BP"},
        {"AAPL,BP,IBM", "bp", true, "IBM"},     {"AAPL,BP,IBM", "IBM", true, "AAPL"},
        {"AAPL,BP,IBM", "MSFT", false, "MSFT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.symbols) + " / " + c.selection);
        Pref("selection", c.selection);
        ClassStockDataManager &manager = Manager(c.symbols);

        EXPECT_EQ(manager.AdvanceTheSelection(), c.found);
        EXPECT_EQ(manager.GetSelection(), QLatin1String(c.next));
        EXPECT_EQ(app.PrefsDictionary->Value(QStringLiteral("selection")), QLatin1String(c.selection))
            << "the stored selection stays";
    }
    // A symbol without an entry reads as the text Nil, unlike a blanked entry, whose data set is
    // an empty string.
    EXPECT_EQ(app.DataManager->GetDayChange(QStringLiteral("MSFT")), QStringLiteral("Nil"));
}

TEST_F(DataManagerTest, RotationVisitsKeysThatRepliesAddedAfterTheListedOnes)
{
    Pref("selection", "GOO");
    ClassStockDataManager &manager = Manager("GOO,BP");
    manager.IncomingContent(Reply("GOOG", "570.00"), QStringLiteral("GOO"));

    QStringList visited;
    // The table holds three keys, GOO, BP and the added GOOG, so the fourth step shows the
    // rotation starting its second round.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(manager.AdvanceTheSelection()) << "selection " << manager.Selection.toStdString();
        visited << manager.Selection;
    }
    EXPECT_EQ(visited, QStringList({"BP", "GOOG", "GOO", "BP"}));
}

TEST_F(DataManagerTest, EachRequestAddsAtMostOneKeyOfItsOwnToTheTable)
{
    // Replies as pairs of the requested symbol and the symbol the reply names.
    using Replies = std::vector<std::pair<QString, QString>>;
    Replies renaming;
    for (int i = 1; i <= 1000; ++i)
        renaming.emplace_back(QStringLiteral("GOO"), QStringLiteral("GOO%1").arg(i));
    // In the case with one key for each request, GOO adds GOOG and BP adds BPX; goog is GOOG in
    // another case and adds nothing; GOOGL then replaces GOOG and goes to the end, after BPX. In
    // the watched case GOOG is on the list itself, so it is not charged to the GOO request and
    // survives the arrival of GOOG.X.
    const struct
    {
        const char *name;
        const char *symbols;
        Replies replies;
        QStringList keys;
    } cases[] = {
        {"a longer symbol is kept", "GOO,BP", {{"GOO", "GOOG"}}, {"GOO", "BP", "GOOG"}},
        {"a newer key replaces the older one",
         "GOO,BP",
         {{"GOO", "GOOG"}, {"GOO", "GOOGL"}},
         {"GOO", "BP", "GOOGL"}},
        {"one key for each request",
         "GOO,BP",
         {{"GOO", "GOOG"}, {"BP", "BPX"}, {"GOO", "goog"}, {"GOO", "GOOGL"}},
         {"GOO", "BP", "BPX", "GOOGL"}},
        {"a watched symbol is no key of the request's own",
         "GOO,GOOG",
         {{"GOO", "GOOGL"}, {"GOO", "GOOG"}, {"GOO", "GOOG.X"}},
         {"GOO", "GOOG", "GOOG.X"}},
        {"a new key in every reply", "GOO,BP", renaming, {"GOO", "BP", "GOO1000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClassStockDataManager &manager = Manager(c.symbols);
        Dictionary lastPrice;

        for (size_t i = 0; i < c.replies.size(); ++i) {
            // Prices run from 1.00 to 999.00 and start again, so the thousandth reply has 1.00.
            // Neighbouring replies differ, which makes a price left over from the previous reply
            // visible.
            const QString price = QStringLiteral("%1.00").arg(i % 999 + 1);
            const auto &reply = c.replies[i];
            manager.IncomingContent(Reply(reply.second.toUtf8().constData(), price.toUtf8().constData()),
                                    reply.first);
            lastPrice.Value(reply.second, price);
        }

        EXPECT_EQ(Keys(), c.keys);
        for (int i = 0; i < lastPrice.Count(); ++i) {
            const QString key = lastPrice.Key(i);
            // Replaced keys are no longer in the table and have no price to compare. Case is
            // ignored because a reply may name goog where the table has GOOG.
            if (c.keys.contains(key, Qt::CaseInsensitive)) {
                EXPECT_EQ(manager.GetStockPrice(key), lastPrice.Value(key)) << key.toStdString();
            }
        }
    }
    // The last case ended with GOO1000 in the place of GOO999, so the older key must be gone
    // altogether, not merely blank.
    EXPECT_EQ(app.DataManager->GetDataset(QStringLiteral("GOO999")), QStringLiteral("Nil"));
}

TEST_F(DataManagerTest, RotationGoesOnFromAKeyThatANewerOneReplaced)
{
    Pref("selection", "GOO");
    ClassStockDataManager &manager = Manager("GOO,BP");
    manager.IncomingContent(Reply("GOOG", "570.00"), QStringLiteral("GOO"));
    // Two steps lead from GOO over BP to GOOG, the key about to be replaced.
    ASSERT_TRUE(manager.AdvanceTheSelection());
    ASSERT_TRUE(manager.AdvanceTheSelection());
    ASSERT_EQ(manager.Selection, QStringLiteral("GOOG"));

    manager.IncomingContent(Reply("GOOGL", "571.00"), QStringLiteral("GOO"));

    // The selection follows the replacement. Had it stayed on GOOG, it would no longer be found
    // and the rotation would stop, as it does for MSFT in the earlier test.
    EXPECT_EQ(manager.Selection, QStringLiteral("GOOGL"));
    EXPECT_EQ(manager.GetStockPrice(manager.Selection), QStringLiteral("571.00"));
    ASSERT_TRUE(manager.AdvanceTheSelection());
    EXPECT_EQ(manager.Selection, QStringLiteral("GOO"));
}

TEST_F(DataManagerTest, ResetRebuildsTableSocketsAndSelectionButKeepsTheTimer)
{
    ClassStockDataManager &manager = Manager("AAPL,BP");
    // Puts the timer on its rapid period, which RESET is expected to leave as it is.
    manager.IncomingContent(QStringLiteral("<HTML>"), QStringLiteral("BP"));
    // Goes to the parser directly: IncomingContent would also return the timer to its normal
    // period and spoil the check for 5000 below.
    manager.ParseStockData(Reply("AAPL", "101.00"), QStringLiteral("AAPL"));
    ASSERT_NE(manager.GetDataset(QStringLiteral("AAPL")), QString());
    const ClassPriceUpdateTimer *timer = manager.PollingTimer();
    const qint64 due = timer->DueMs();
    // Kept for comparing addresses and not followed after RESET, which replaces the sockets.
    const ClassStockSocket *oldSocket = manager.Sockets().front().get();
    tp.clock.Advance(1000);
    Pref("stocksymbols", "IBM,aapl");
    Pref("selection", "IBM");

    manager.RESET();

    EXPECT_EQ(Keys(), QStringList({"IBM", "aapl"}));
    // An empty string and not Nil: the lookup finds the new aapl entry, which has no data yet.
    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_EQ(manager.Selection, QStringLiteral("IBM"));
    ASSERT_EQ(manager.Sockets().size(), 2u);
    EXPECT_NE(manager.Sockets().front().get(), oldSocket);
    EXPECT_EQ(manager.Sockets().back()->MySymbol, QStringLiteral("aapl"));
    EXPECT_EQ(manager.PollingTimer(), timer);
    EXPECT_EQ(timer->Period(), 5000);
    // The due time was read before the clock moved by one second, so four of the five seconds are
    // left; a restarted timer would be due one second later.
    EXPECT_EQ(timer->DueMs(), due) << "the countdown goes on";
}

TEST_F(DataManagerTest, StartTheTimerReplacesThePollingTimerWithTheNewFrequency)
{
    ClassStockDataManager &manager = Manager("AAPL");
    // Starts from the rapid period, so the new timer must take its period from the preference and
    // not from the timer it replaces: 5 minutes give 300000 ms.
    manager.IncomingContent(QStringLiteral("<HTML>"), QStringLiteral("AAPL"));
    ASSERT_EQ(tp.clock.ScheduledCount(), 1);
    Pref("updatefrequency", "5");

    manager.START_THE_TIMER();

    EXPECT_EQ(tp.clock.ScheduledCount(), 1) << "the previous timer fires no more";
    EXPECT_EQ(manager.PollingTimer()->Period(), 300000);
    EXPECT_EQ(manager.PollingTimer()->Mode(), 2);
}

} // namespace
