// The demo quote service: its records, its chart pictures, its answer modes and its control
// addresses, read with a plain TCP client so that the bytes it sends are seen as they are.
#include "demo-service/ChartPainter.h"
#include "demo-service/DemoQuoteService.h"
#include "demo-service/QuoteBook.h"
#include "support/FakePlatform.h"

#include <QImage>
#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Route = DemoQuoteService::Route;
using Mode = DemoQuoteService::Mode;

// Fixed, so that the date and time fields of a record can be written out in the expected pattern.
const QDateTime kNow(QDate(2012, 6, 1), QTime(16, 0));

// A plain client: sends one request head and collects every byte until the service closes.
class RawClient
{
public:
    RawClient(quint16 port, const QByteArray &head)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QHostAddress::LocalHost, port);
        // connectToHost returns before the connection stands; the socket keeps these bytes and
        // sends them once it does.
        socket.write(head);
    }
    static QByteArray Get(const QByteArray &target) { return "GET " + target + " HTTP/1.0\r\n\r\n"; }

    // In HTTP/1.0 the close marks the end of the reply, so received is complete only after this
    // has returned true. A held or silent answer does not close by itself.
    bool AwaitClose()
    {
        return WaitFor([this] { return closed; });
    }
    // Expects a reply with a complete head, since the blank line that ends the head is what it
    // searches for.
    QByteArray Body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
    int ContentLength() const
    {
        const QRegularExpression re(QStringLiteral("\r\nContent-Length: (\\d+)\r\n"));
        // The two extra bytes keep the line end of the last header, which the pattern needs when
        // Content-Length is that header.
        const auto m = re.match(QString::fromLatin1(received.left(received.indexOf("\r\n\r\n") + 2)));
        // A missing header gives -1, which no body size can equal, so comparing the two then
        // fails.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
};

int CountBlack(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == 0;
    }
    return count;
}

// Gives each test a service of its own, with fresh modes and no recorded requests, at a fixed time
// and with a fixed seed.
class DemoServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.SetNowSource([] { return kNow; });
        // A fatal failure in SetUp keeps the test body from running against a service that does
        // not listen.
        ASSERT_TRUE(service.Listen());
    }

    // Returns head and body together. It waits for the close, so it suits only addresses that are
    // answered at once.
    QByteArray Fetch(const QByteArray &target)
    {
        RawClient client(service.Port(), RawClient::Get(target));
        EXPECT_TRUE(client.AwaitClose());
        return client.received;
    }

    // The same 42 is passed to ChartPainter::Png wherever a test works out the picture it expects.
    DemoQuoteService service{42};
};

TEST(QuoteBookTest, RecordsHaveTheServiceFormatAndMove)
{
    // The captures are the symbol, last price, change, open, high, low and volume. The change
    // carries a sign unless it is written as 0.00.
    const char *pattern =
        R"re(^"([^"]+)",(\d+\.\d\d),"6/1/2012","4:00pm",([+-]\d+\.\d\d|0\.00),(\d+\.\d\d),(\d+\.\d\d),(\d+\.\d\d),(\d+)\r\n$)re";
    const QRegularExpression format(QString::fromLatin1(pattern));
    struct Case
    {
        QString asked;
        QString written;
    };
    const Case cases[] = {{QStringLiteral("aapl"), QStringLiteral("AAPL")},
                          {QStringLiteral("^DJI"), QStringLiteral("^DJI")},
                          {QStringLiteral("BRK.B"), QStringLiteral("BRK.B")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        // A new book for each symbol, so the lower bound for the volume can start again at 0.
        QuoteBook book(3);
        QSet<QString> lasts;
        qint64 volume = 0;
        for (int i = 0; i < 8; ++i) {
            // The time stays the same in all eight calls, so it is the asking that moves the price
            // and not the clock.
            const QString record = QString::fromLatin1(book.Record(c.asked, kNow));
            const auto m = format.match(record);
            ASSERT_TRUE(m.hasMatch()) << record.toStdString();
            EXPECT_EQ(m.captured(1), c.written);
            const double last = m.captured(2).toDouble();
            const double open = m.captured(4).toDouble();
            const double high = m.captured(5).toDouble();
            const double low = m.captured(6).toDouble();
            EXPECT_LE(low, last);
            EXPECT_LE(last, high);
            EXPECT_LE(low, open);
            EXPECT_LE(open, high);
            // The volume may stand still from one record to the next but must not fall.
            EXPECT_GE(m.captured(7).toLongLong(), volume);
            volume = m.captured(7).toLongLong();
            // Collected as text, so two prices count as different only if they differ in the two
            // decimals that are sent.
            lasts << m.captured(2);
        }
        EXPECT_GT(lasts.size(), 1) << "the price never moved";
    }
}

TEST(QuoteBookTest, SeedAloneFixesEachSymbolsWalk)
{
    QuoteBook a(5);
    QuoteBook b(5);
    QuoteBook other(6);
    // Another symbol asked in between changes nothing for AAPL.
    b.Record(QStringLiteral("IBM"), kNow);
    // Compares several records, because equal first prices would not yet show that the steps after
    // them are equal too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.Record(QStringLiteral("AAPL"), kNow), b.Record(QStringLiteral("AAPL"), kNow));
    EXPECT_NE(a.Record(QStringLiteral("AAPL"), kNow), other.Record(QStringLiteral("AAPL"), kNow));
}

TEST(QuoteBookTest, WhatIsNoSymbolGetsMissingSymbolsList)
{
    QuoteBook book(1);
    // An empty text, a blank, a comma and angle brackets are refused. The last one holds only
    // letters and is refused for its length of 13.
    for (const QString &asked : {QString(), QStringLiteral("A B"), QStringLiteral("A,B"),
                                 QStringLiteral("<HTML>"), QStringLiteral("ABCDEFGHIJKLM")})
        EXPECT_EQ(book.Record(asked, kNow), "Missing Symbols List.\r\n") << asked.toStdString();
}

TEST(ChartPainterTest, FiveYearChartShowsClearlyMoreBlack)
{
    for (const QString &symbol : {QStringLiteral("AAPL"), QStringLiteral("^DJI"), QStringLiteral("X")}) {
        SCOPED_TRACE(symbol.toStdString());
        const QImage oneDay = ChartPainter::Draw(ChartPainter::Span::OneDay, symbol, 1);
        const QImage fiveYear = ChartPainter::Draw(ChartPainter::Span::FiveYear, symbol, 1);
        ASSERT_EQ(oneDay.size(), QSize(196, 92));
        ASSERT_EQ(fiveYear.size(), QSize(196, 92));
        const int c1 = CountBlack(oneDay);
        const int c5 = CountBlack(fiveYear);
        // The picture is 196 pixels wide, and a line drawn across it blackens at least one pixel
        // in each column it passes, so 180 means it runs nearly from side to side.
        EXPECT_GE(c1, 180) << "the line should cross the chart";
        // A ratio and not a fixed number: if the one-day chart has 180 black pixels, the five-year
        // chart needs more than 360.
        EXPECT_GT(c5, 2 * c1);
        // Without antialiasing every other pixel is white or a grey of the grid, never near-black.
        for (const QImage &image : {oneDay, fiveYear}) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    // Equal red, green and blue make a grey, and the levels 1 to 127 are ruled
                    // out. CountBlack can therefore look for pure black without missing dark
                    // pixels at the edge of a line.
                    ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) &&
                                (qRed(p) == 0 || qRed(p) >= 128))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST_F(DemoServiceTest, AnswersEveryAddressOverHttp10AndCloses)
{
    struct Case
    {
        QByteArray target;
        QByteArray statusLine;
        QByteArray body; // empty: checked below by kind
    };
    // The single % in /c/5b/%/ is no escape, while %5E stands for ^. Both must be read correctly
    // for the answer to be the picture of ^DJI.
    const Case cases[] = {
        {"/d/quotes.csv?s=aapl&f=sl1d1t1c1ohgv&e=.csv", "HTTP/1.0 200 OK", {}},
        {"/t?s=AAPL", "HTTP/1.0 200 OK",
         ChartPainter::Png(ChartPainter::Span::OneDay, QStringLiteral("AAPL"), 42)},
        {"/t?s=%5EDJI", "HTTP/1.0 200 OK",
         ChartPainter::Png(ChartPainter::Span::OneDay, QStringLiteral("^DJI"), 42)},
        {"/c/5b/%/%5EDJI", "HTTP/1.0 200 OK",
         ChartPainter::Png(ChartPainter::Span::FiveYear, QStringLiteral("^DJI"), 42)},
        {"/c/5b/A/AAPL", "HTTP/1.0 200 OK",
         ChartPainter::Png(ChartPainter::Span::FiveYear, QStringLiteral("AAPL"), 42)},
        {"/versions/quotiva.txt", "HTTP/1.0 200 OK", "Quotiva,211,200"},
        {"/software_updates/211.htm", "HTTP/1.0 200 OK", {}},
        {"/download", "HTTP/1.0 200 OK", {}},
        {"/elsewhere", "HTTP/1.0 404 Not Found", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.constData());
        RawClient client(service.Port(), RawClient::Get(c.target));
        ASSERT_TRUE(client.AwaitClose());
        EXPECT_TRUE(client.received.startsWith(c.statusLine + "\r\n"))
            << client.received.left(80).constData();
        // Also fails when the header is missing, since ContentLength then gives -1.
        EXPECT_EQ(client.ContentLength(), client.Body().size());
        if (!c.body.isEmpty()) {
            EXPECT_EQ(client.Body(), c.body);
        }
    }
    // Only the start of the body is compared, because the price moves with every record asked for.
    // It also shows that "aapl" is answered in capitals.
    EXPECT_TRUE(Fetch("/d/quotes.csv?s=aapl&f=sl1d1t1c1ohgv&e=.csv").contains("\r\n\r\n\"AAPL\","));
    EXPECT_TRUE(Fetch("/elsewhere").contains("404"));
}

TEST_F(DemoServiceTest, RecordsEveryRequestHeadByteForByte)
{
    // The bare ^, the undecoded %20 and the double blanks would change if the head were parsed and
    // put together again, so they show that the received bytes themselves are kept.
    const QByteArray head = "GET /t?s=^DJI&x=%20 HTTP/1.0\r\nHost: somewhere\r\nX-Odd:  two  blanks\r\n\r\n";
    RawClient client(service.Port(), head + "trailing bytes");
    ASSERT_TRUE(client.AwaitClose());
    ASSERT_EQ(service.RequestHeads().size(), 1);
    // The record ends with the blank line: "trailing bytes" was sent along but is not part of the
    // head.
    EXPECT_EQ(service.RequestHeads().front(), head);
}

TEST_F(DemoServiceTest, ModesChangeTheAnswerOfTheirRouteOnly)
{
    const QByteArray raw = "HTTP/1.0 200 OK\r\n\r\nexactly this";
    struct Case
    {
        Mode mode;
        std::function<void(const RawClient &)> check;
    };
    const Case cases[] = {
        {Mode::HtmlError,
         [](const RawClient &c) {
             // The status still says 200, so a client can tell this error from its body only.
             EXPECT_TRUE(c.received.startsWith("HTTP/1.0 200 OK"));
             EXPECT_TRUE(c.Body().contains("<HTML>"));
         }},
        {Mode::NotFound,
         [](const RawClient &c) {
             EXPECT_TRUE(c.received.startsWith("HTTP/1.0 404 "));
             EXPECT_TRUE(c.Body().contains("404"));
         }},
        {Mode::CutOff,
         [](const RawClient &c) {
             EXPECT_GT(c.Body().size(), 0);
             // Content-Length announces the whole body and the connection closes before that many
             // bytes have come, which is how a client can notice the cut.
             EXPECT_LT(c.Body().size(), c.ContentLength());
         }},
        {Mode::NoPicture,
         [](const RawClient &c) {
             EXPECT_TRUE(c.received.startsWith("HTTP/1.0 200 OK"));
             // A good status and a body, but the bytes do not decode as an image.
             EXPECT_TRUE(QImage::fromData(c.Body()).isNull());
         }},
        {Mode::Raw, [&](const RawClient &c) { EXPECT_EQ(c.received, raw); }},
    };
    // Set once before the loop; the other modes do not use it, as their checks show.
    service.SetRawReply(raw);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        service.SetChartMode(c.mode);
        RawClient client(service.Port(), RawClient::Get("/c/5b/A/AAPL"));
        ASSERT_TRUE(client.AwaitClose());
        c.check(client);
        // The quotes route stays in its normal mode through every round, so a chart mode that
        // spread to it would show here.
        EXPECT_TRUE(Fetch("/d/quotes.csv?s=IBM&f=sl1d1t1c1ohgv&e=.csv").contains("\"IBM\","));
    }
}

TEST_F(DemoServiceTest, ResetModeEndsTheConnectionWithAResetInsteadOfAnOrderlyClose)
{
    struct Case
    {
        const char *name;
        Mode mode;
        // An orderly end gives 0, a reset gives -1 with the reason in errno.
        ssize_t read; // what the client's read returns at the end
        int error;
    };
    const Case cases[] = {
        {"reset", Mode::Reset, -1, ECONNRESET},
        {"closed without answer", Mode::Raw, 0, 0},
    };
    service.SetRawReply({});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.SetMode(Route::Quotes, c.mode);
        // A plain socket, whose read tells a reset from an orderly end.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(service.Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes the connection from the listen queue, so this blocking call does
        // not depend on the service having accepted it yet.
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        const QByteArray head = RawClient::Get("/d/quotes.csv?s=AAPL&f=sl1d1t1c1ohgv&e=.csv");
        ASSERT_EQ(::send(fd, head.constData(), size_t(head.size()), 0), head.size());

        ssize_t read = 1;
        int error = 0;
        EXPECT_TRUE(WaitFor([&] {
            char byte = 0;
            // MSG_DONTWAIT keeps the read from blocking, so that WaitFor can go on polling until
            // the service has acted.
            read = ::recv(fd, &byte, 1, MSG_DONTWAIT);
            // Saved at once, because later calls may overwrite errno.
            error = read < 0 ? errno : 0;
            // EAGAIN and EWOULDBLOCK only mean that nothing has come yet, so they must not count
            // as the end of the connection.
            return read <= 0 && error != EAGAIN && error != EWOULDBLOCK;
        }));
        ::close(fd);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(DemoServiceTest, HeldAnswersWaitAndSilentOnesNeverCome)
{
    service.SetMode(Route::Quotes, Mode::Held);
    service.SetMode(Route::Updates, Mode::Silent);
    RawClient held(service.Port(), RawClient::Get("/d/quotes.csv?s=AAPL&f=sl1d1t1c1ohgv&e=.csv"));
    // Held by pointer so that the test can destroy the client, and with it the connection, while
    // the service is still running.
    auto silent = std::make_unique<RawClient>(service.Port(), RawClient::Get("/versions/quotiva.txt"));
    // Two requests have arrived but only one counts as held: a silent request is recorded and then
    // left without an answer to release.
    ASSERT_TRUE(WaitFor([&] { return service.HeldCount() == 1 && service.RequestHeads().size() == 2; }));
    EXPECT_TRUE(held.received.isEmpty());
    // Neither connection has been closed, so both still count as open.
    EXPECT_EQ(service.OpenConnectionCount(), 2);

    service.ReleaseHeld();
    ASSERT_TRUE(held.AwaitClose());
    EXPECT_TRUE(held.Body().startsWith("\"AAPL\","));
    EXPECT_TRUE(silent->received.isEmpty());
    EXPECT_FALSE(silent->closed);

    // Only the client ends a silent connection.
    silent.reset();
    // Waits, since the service learns of the client's close only a little later.
    EXPECT_TRUE(WaitFor([&] { return service.OpenConnectionCount() == 0; }));

    // The quotes route is still in Held mode. With a delay set, the held answer goes out by itself
    // after 1 ms, so no ReleaseHeld is needed below.
    service.SetSlowDelayMs(1);
    RawClient slow(service.Port(), RawClient::Get("/d/quotes.csv?s=AAPL&f=sl1d1t1c1ohgv&e=.csv"));
    ASSERT_TRUE(slow.AwaitClose());
    EXPECT_TRUE(slow.Body().startsWith("\"AAPL\","));
    EXPECT_EQ(service.HeldCount(), 0);
}

TEST_F(DemoServiceTest, ControlAddressesSwitchARunningService)
{
    struct Case
    {
        QByteArray control;
        QByteArray answer;
    };
    const Case controls[] = {
        {"/_demo/mode?route=quotes&set=html", "OK\n"},
        {"/_demo/mode?route=charts&set=404", "OK\n"},
        {"/_demo/version?set=Quotiva%2C212%2C200", "OK\n"},
        {"/_demo/mode?route=nowhere&set=html", "Bad Request\n"},
        {"/_demo/mode?route=updates&set=sideways", "Bad Request\n"},
    };
    for (const Case &c : controls) {
        RawClient client(service.Port(), RawClient::Get(c.control));
        // A refused control request is answered and closed like an accepted one.
        ASSERT_TRUE(client.AwaitClose());
        EXPECT_EQ(client.Body(), c.answer) << c.control.constData();
    }
    EXPECT_EQ(service.ModeOf(Route::Quotes), Mode::HtmlError);
    // The route name "charts" covers both chart routes, so one request has changed this one and
    // the next.
    EXPECT_EQ(service.ModeOf(Route::OneDayChart), Mode::NotFound);
    EXPECT_EQ(service.ModeOf(Route::FiveYearChart), Mode::NotFound);
    // The request with the unknown mode "sideways" named this route and must have left it alone.
    EXPECT_EQ(service.ModeOf(Route::Updates), Mode::Normal);
    // The commas came as %2C and are decoded before the line is stored.
    EXPECT_TRUE(Fetch("/versions/quotiva.txt").endsWith("\r\n\r\nQuotiva,212,200"));
    // The requests received, without the control addresses.
    EXPECT_TRUE(Fetch("/_demo/requests").endsWith("\r\n\r\nGET /versions/quotiva.txt HTTP/1.0\n"));

    // Control addresses are never held themselves.
    Fetch("/_demo/mode?route=all&set=slow");
    // route=all has replaced the 404 mode that the charts were given above, so this request is
    // held instead of being refused.
    RawClient held(service.Port(), RawClient::Get("/t?s=AAPL"));
    ASSERT_TRUE(WaitFor([&] { return service.HeldCount() == 1; }));
    // Gets its answer although every route is set to slow; were it held as well, nothing would be
    // left to release the others.
    Fetch("/_demo/release");
    ASSERT_TRUE(held.AwaitClose());
    // A held answer is the normal one sent late, so the picture must match byte for byte.
    EXPECT_EQ(held.Body(), ChartPainter::Png(ChartPainter::Span::OneDay, QStringLiteral("AAPL"), 42));
}

TEST_F(DemoServiceTest, TellsTheRequestLinesItHasReceived)
{
    service.ClearRequestHeads();
    // Fetch returns only after the close, so the next request starts when this one is done and the
    // order of the two lines is fixed.
    Fetch("/d/quotes.csv?s=MSFT&f=sl1d1t1c1ohgv&e=.csv");
    Fetch("/t?s=MSFT");
    RawClient requests(service.Port(), RawClient::Get("/_demo/requests"));
    ASSERT_TRUE(requests.AwaitClose());
    // The control addresses are left out.
    EXPECT_EQ(requests.Body(), "GET /d/quotes.csv?s=MSFT&f=sl1d1t1c1ohgv&e=.csv HTTP/1.0\n"
                               "GET /t?s=MSFT HTTP/1.0\n");
}

} // namespace
