// Quotes fetched over the wire from the local fixture service: requests, replies, failures and the
// polling timer's ticks.
#include "demo-service/DemoQuoteService.h"
#include "platform/http/HTTPSocket.h"
#include "quotes/ClassPriceUpdateTimer.h"
#include "quotes/ClassStockSocket.h"
#include "quotes/QuotesFixture.h"

#include <QCoreApplication>
#include <QTcpServer>

namespace {

using Route = DemoQuoteService::Route;
using Mode = DemoQuoteService::Mode;

// Tests here share one sequence: set preferences, build the manager, start a fetch or advance the
// clock to a tick, wait until no socket is busy, then read the table, the polling period or the
// listener's counts. The network traffic is real, but time moves only when a test advances the
// test clock.
class QuoteFetchTest : public QuotesFixture
{
protected:
    void SetUp() override
    {
        // The service and the manager read the same test clock, so a quote dated by the service
        // can be expected to show as Today.
        service.SetNowSource([this] { return tp.clock.Now(); });
        // A failed assertion here leaves SetUp before the address is used, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(service.Listen());
        UseQuoteServer(service.BaseUrl());
    }

    // The request targets that reached the service, in order of arrival.
    QStringList Targets() const
    {
        QStringList targets;
        // The first line of a head has the form method, target, version, so splitting it at spaces
        // puts the target at index 1. A line without a second part yields an empty target instead
        // of an access out of range.
        for (const QByteArray &head : service.RequestHeads())
            targets << QString::fromLatin1(head.left(head.indexOf('\n')).split(' ').value(1));
        return targets;
    }

    // The symbol goes in exactly as typed, without changing its case or escaping it: ^DJI gives a
    // target that starts with /d/quotes.csv?s=^DJI.
    static QString Target(const char *symbol)
    {
        return QStringLiteral("/d/quotes.csv?s=%1&f=sl1d1t1c1ohgv&e=.csv").arg(QLatin1String(symbol));
    }

    // Looks only at the sockets the manager holds now. Sockets replaced by a reset are not among
    // them and need a wait of their own.
    bool Busy() const
    {
        for (const auto &socket : app.DataManager->Sockets()) {
            if (socket->IsBusy())
                return true;
        }
        return false;
    }

    // Waits until every socket has its answer.
    bool Settled() const
    {
        // With no request under way this condition already holds, so a fetch has to be started
        // before calling it.
        return WaitFor([this] { return !Busy(); });
    }

    // GoogleTest builds a new fixture object for each test, so modes, raw replies and recorded
    // heads do not carry over.
    DemoQuoteService service{3};
};

TEST_F(QuoteFetchTest, EverySymbolIsRequestedAsTypedAndItsReplyFillsItsEntry)
{
    // Names belong to symbols by position: the third name, Dow Jones, goes to ^DJI.
    Pref("stocknames", "Apple,IBM,Dow Jones");
    ClassStockDataManager &manager = Manager("AAPL,ibm,^DJI");

    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());

    QStringList targets = Targets();
    // The requests may arrive in any order. Sorting goes by character code, A (65), ^ (94), i
    // (105), which is why ^DJI stands before the lower-case ibm below.
    targets.sort();
    EXPECT_EQ(targets, QStringList({Target("AAPL"), Target("^DJI"), Target("ibm")}));
    EXPECT_EQ(Keys(), QStringList({"AAPL", "ibm", "^DJI"})) << "the upper-case reply reached the typed entry";
    const struct
    {
        const char *symbol;
        const char *name;
    } entries[] = {{"AAPL", "Apple"}, {"ibm", "IBM"}, {"^DJI", "Dow Jones"}};
    for (const auto &e : entries) {
        SCOPED_TRACE(e.symbol);
        const QString symbol = QLatin1String(e.symbol);
        EXPECT_EQ(manager.GetStockName(symbol), QLatin1String(e.name));
        EXPECT_EQ(manager.GetQuotationDate(symbol), QStringLiteral("Today"));
        EXPECT_NE(manager.GetStockPrice(symbol), QStringLiteral(".00"));
        // Ten texts joined by tabs have nine tabs between them. The default record has nine as
        // well, so the price check above is what shows that a real quote arrived.
        EXPECT_EQ(manager.GetDataset(symbol).count(QLatin1Char('\t')), 9);
    }
    EXPECT_EQ(manager.PollingTimer()->Period(), 60000);
}

TEST_F(QuoteFetchTest, ReplyNamingALongerSymbolIsStoredUnderThatSymbol)
{
    const QByteArray body = "\"GOOG\",570.00,\"6/1/2012\",\"4:00pm\",+1.00,569.00,571.00,568.00,4000\r\n";
    // The length is computed from the body, so the quote line can be edited without making the
    // reply look cut short or overlong.
    service.SetRawReply("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
    service.SetMode(Route::Quotes, Mode::Raw);
    ClassStockDataManager &manager = Manager("GOO");

    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());

    EXPECT_EQ(Targets(), QStringList({Target("GOO")}));
    EXPECT_EQ(Keys(), QStringList({"GOO", "GOOG"}));
    // GOOG contains GOO, so the reply is accepted under the name it gives, and the requested entry
    // stays empty instead of receiving the default record.
    EXPECT_EQ(manager.GetDataset(QStringLiteral("GOO")), QString());
    EXPECT_EQ(manager.GetStockPrice(QStringLiteral("GOOG")), QStringLiteral("570.00"));
}

TEST_F(QuoteFetchTest, EmptySymbolListAsksOnceForTheEmptySymbol)
{
    Pref("selection", "");
    ClassStockDataManager &manager = Manager("");

    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());

    EXPECT_EQ(Targets(), QStringList({QStringLiteral("/d/quotes.csv?s=&f=sl1d1t1c1ohgv&e=.csv")}));
    EXPECT_EQ(Keys(), QStringList({""}));
    EXPECT_EQ(manager.GetQuotationDate(QString()), QStringLiteral("N/A")) << "the default record";
}

TEST_F(QuoteFetchTest, ErrorPageMakesPollingRapidAndTheNextTickFetchesAgain)
{
    ClassStockDataManager &manager = Manager("AAPL,BP");
    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());
    // Filled entries are needed first; otherwise the empty data sets after the error page would
    // prove nothing.
    ASSERT_NE(manager.GetDataset(QStringLiteral("BP")), QString());
    service.SetMode(Route::Quotes, Mode::HtmlError);

    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_EQ(manager.GetDataset(QStringLiteral("BP")), QString());
    EXPECT_EQ(manager.PollingTimer()->Period(), 5000);

    service.SetMode(Route::Quotes, Mode::Normal);
    // Forgets the four requests made so far, so that the count of 2 below belongs to the tick
    // alone.
    service.ClearRequestHeads();
    // 4999 ms is one short of the rapid period of 5000, which pins the tick to the exact
    // millisecond.
    tp.clock.Advance(4999);
    EXPECT_FALSE(Busy());
    tp.clock.Advance(1);
    EXPECT_TRUE(Busy()) << "the tick asked for every quote";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(service.RequestHeads().size(), 2);
    EXPECT_NE(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_NE(manager.GetDataset(QStringLiteral("BP")), QString());
    EXPECT_EQ(manager.PollingTimer()->Period(), 60000);
}

TEST_F(QuoteFetchTest, PollingTickComesEveryUpdateFrequencyAndFetchesEverySymbol)
{
    Pref("updatefrequency", "15");
    Manager("AAPL,BP,T");

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // 15 minutes are 900000 ms. No fetch is started by hand, so the timer must already run
        // once the manager exists, and the second round shows that it starts over after a tick.
        // The heads are not cleared, so the total is 3, then 6.
        tp.clock.Advance(900000 - 1);
        EXPECT_FALSE(Busy());
        tp.clock.Advance(1);
        EXPECT_TRUE(Busy());
        ASSERT_TRUE(Settled());
        EXPECT_EQ(service.RequestHeads().size(), 3 * round);
    }
}

TEST_F(QuoteFetchTest, ServiceThatCannotBeReachedCountsAsNoConnectionAndABrokenReplyIsIgnored)
{
    // The system picks a free port, which is read while the server still listens. The server is
    // destroyed when the lambda returns, so a connection to that port is refused.
    const quint16 closedPort = [] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return server.serverPort();
    }();
    QStringList asked;
    tp.http->SetResolverSeam([&asked](const QString &host) {
        asked << host;
        return host != QLatin1String("quotes.invalid");
    });
    // One byte more than the limit, the smallest body that exceeds it.
    const QByteArray pastTheBound(HTTPSocket::kPageBodyLimit + 1, 'x');
    // In the first five rows no reply arrives at all: that counts as no connection, empties the
    // entries and makes polling rapid. In the last three something arrives but is unusable, and
    // both the stored quote and the normal period stay.
    const struct
    {
        const char *name;
        QString server; // empty: the fixture service
        Mode mode;
        QByteArray raw;
        int waitMs; // how long the service is waited for on the clock
        bool noConnection;
    } cases[] = {
        {"host name not resolved", QStringLiteral("http://quotes.invalid"), Mode::Normal, {}, 0, true},
        {"connection refused",
         QStringLiteral("http://127.0.0.1:%1").arg(closedPort),
         Mode::Normal,
         {},
         0,
         true},
        {"connection reset", {}, Mode::Reset, {}, 0, true},
        {"closed without a reply", {}, Mode::Raw, {}, 0, true},
        {"no reply in time", {}, Mode::Silent, {}, 10000, true},
        {"reply cut short", {}, Mode::CutOff, {}, 0, false},
        {"reply past its bound", {}, Mode::Raw, "HTTP/1.0 200 OK\r\n\r\n" + pastTheBound, 0, false},
        {"no HTTP reply", {}, Mode::Raw, "hello\r\n\r\n", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UseQuoteServer(c.server.isEmpty() ? service.BaseUrl() : c.server);
        service.SetMode(Route::Quotes, c.mode);
        // Set for every row, so that no row inherits the raw reply of the one before.
        service.SetRawReply(c.raw);
        RecordingListener listener;
        app.QuoteListener = &listener;
        ClassStockDataManager &manager = Manager("AAPL,BP");
        // Stores a quote for BP beforehand, so that afterwards an empty entry means the failure
        // erased it and a filled one means it was left alone.
        manager.ParseStockData(QStringLiteral("\"BP\",40.00,\"6/1/2012\",\"4:00pm\",-1,41,41.5,39.5,25\n"),
                               QStringLiteral("BP"));

        manager.RETRIEVE_ALL_STOCK_DATA();
        if (c.waitMs > 0) {
            // Both requests must have reached the service before the clock moves, so that both are
            // waiting for a reply when the time runs out.
            ASSERT_TRUE(WaitFor([&] { return service.RequestHeads().size() >= 2; }));
            tp.clock.Advance(c.waitMs - 1);
            // Lets pending events run, so that a report made too early would be counted before the
            // check below.
            QCoreApplication::processEvents();
            EXPECT_EQ(listener.noConnections, 0) << "reported before its time";
            tp.clock.Advance(1);
        }
        ASSERT_TRUE(Settled());

        EXPECT_EQ(listener.noConnections > 0, c.noConnection);
        EXPECT_EQ(manager.GetDataset(QStringLiteral("BP")).isEmpty(), c.noConnection);
        EXPECT_EQ(manager.PollingTimer()->Period(), c.noConnection ? 5000 : 60000);
        EXPECT_EQ(listener.connectionErrors, 0);
        // The listener is local to this pass of the loop, so the application must let go of it
        // before it is destroyed.
        app.QuoteListener = nullptr;
        // The wait for two requests in the silent row must count only its own.
        service.ClearRequestHeads();
    }
    EXPECT_TRUE(asked.contains(QStringLiteral("quotes.invalid"))) << "the lookup went through the seam";
}

TEST_F(QuoteFetchTest, ServiceThatComesBackAfterAFailureIsReportedOnceAsRestored)
{
    RecordingListener listener;
    app.QuoteListener = &listener;
    ClassStockDataManager &manager = Manager("AAPL,BP");
    service.SetMode(Route::Quotes, Mode::Reset);
    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());
    // One report for each failed request, here AAPL and BP.
    ASSERT_EQ(listener.noConnections, 2);
    EXPECT_EQ(listener.restorations, 0);

    // The next rapid tick finds the service answering again.
    service.SetMode(Route::Quotes, Mode::Normal);
    tp.clock.Advance(5000);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(listener.restorations, 1) << "the first good reply, not every one";
    EXPECT_NE(manager.GetDataset(QStringLiteral("AAPL")), QString());
    EXPECT_NE(manager.GetDataset(QStringLiteral("BP")), QString());
    EXPECT_EQ(manager.PollingTimer()->Period(), 60000);

    // Good replies of a service that never failed report nothing.
    manager.RETRIEVE_ALL_STOCK_DATA();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(listener.restorations, 1);
    app.QuoteListener = nullptr;
}

TEST_F(QuoteFetchTest, RequestsUnderWayAtAResetGoOutButTheirRepliesNoLongerCount)
{
    // Replies are held back so that both requests are still unanswered when the reset comes.
    service.SetMode(Route::Quotes, Mode::Held);
    ClassStockDataManager &manager = Manager("AAPL,BP");
    manager.RETRIEVE_ALL_STOCK_DATA();
    Pref("stocksymbols", "IBM");

    manager.RESET();
    // Three requests: the two from before the reset and the one for IBM, which the reset itself
    // sends.
    ASSERT_TRUE(WaitFor([this] { return service.HeldCount() == 3; }));
    QStringList targets = Targets();
    targets.sort();
    EXPECT_EQ(targets, QStringList({Target("AAPL"), Target("BP"), Target("IBM")}));
    service.ReleaseHeld();
    // Settled would miss the replaced sockets. All three must finish first, so that a late reply
    // has had its chance to reach the table before the keys are checked.
    ASSERT_TRUE(WaitFor([&manager] {
        for (const auto &socket : manager.RetiredSockets()) {
            if (socket->IsBusy())
                return false;
        }
        return !manager.Sockets().front()->IsBusy();
    }));

    EXPECT_EQ(Keys(), QStringList({"IBM"})) << "no reply of a replaced socket reached the table";
    EXPECT_NE(manager.GetDataset(QStringLiteral("IBM")), QString());

    // The next rebuild lets the earlier replaced sockets go.
    manager.RETRIEVE_ALL_STOCK_DATA();
    manager.RESET();
    // The sockets for AAPL and BP have finished and are dropped, while the IBM socket replaced
    // just now is kept.
    EXPECT_EQ(manager.RetiredSockets().size(), 1u) << "only the request just made is kept";
    EXPECT_EQ(manager.RetiredSockets().front()->MySymbol, QStringLiteral("IBM"));
}

} // namespace
