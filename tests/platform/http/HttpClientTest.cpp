// The HTTP client against the demo service on 127.0.0.1: what goes on the wire, what comes back,
// the error numbers, the body bounds, the time-out on the manual clock, and the lifetime rules.
#include "demo-service/ChartPainter.h"
#include "demo-service/DemoQuoteService.h"
#include "platform/clock/ManualClock.h"
#include "platform/folders/NoFollowFiles.h"
#include "platform/http/HTTPSocket.h"
#include "platform/http/HttpEngine.h"
#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using Route = DemoQuoteService::Route;
using Mode = DemoQuoteService::Mode;

// The "^" is part of the test: it must reach the wire unencoded.
const char kQuoteTarget[] = "/d/quotes.csv?s=^DJI&f=sl1d1t1c1ohgv&e=.csv";

// One record for both outcomes. With `page` true the address, status, headers and content are
// filled in; otherwise only `code` means anything.
struct Event
{
    bool page = false;
    QString url;
    int status = 0;
    HttpHeaders headers;
    QString content;
    int code = 0;
};

// Turns the two virtual outcome handlers into a list that tests can inspect. Each event is stored
// before the hook runs, so a hook can decide by the number of events so far.
class RecordingSocket : public HTTPSocket
{
public:
    using HTTPSocket::HTTPSocket;

    std::vector<Event> events;
    // Runs after an event is recorded; it may destroy the socket.
    std::function<void()> onEvent;

protected:
    void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                            const QString &content) override
    {
        // The values are matched to Event's fields by position, so reordering that struct means
        // changing both handlers.
        events.push_back({true, url, status, headers, content, 0});
        Notify();
    }
    void Event_Error(int code) override
    {
        events.push_back({false, {}, 0, {}, {}, code});
        Notify();
    }

private:
    void Notify()
    {
        // The hook may delete this socket and `onEvent` with it, so a local copy is run to keep
        // the function alive until it returns. Nothing after the call may touch a member.
        const std::function<void()> hook = onEvent;
        if (hook)
            hook();
    }
};

// Compares names without regard to case, as HTTP requires, and returns the first match. A missing
// header gives an empty value, which toInt() turns into 0.
QByteArray Header(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QByteArray RequestLine(const QByteArray &head)
{
    return head.left(head.indexOf("\r\n"));
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(service.Listen()); }

    QString Url(const QByteArray &target) const { return service.BaseUrl() + QString::fromUtf8(target); }

    // Waits for the socket's first event and checks that no second one came with it.
    Event Await(RecordingSocket &socket)
    {
        EXPECT_TRUE(WaitFor([&] { return !socket.events.empty(); }));
        EXPECT_LE(socket.events.size(), 1u);
        // After a failed wait this hands back a blank event, so the caller's checks fail instead
        // of reading the front of an empty vector.
        return socket.events.empty() ? Event{} : socket.events.front();
    }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 ClosedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        // The system picked the port during listen(); it has to be read before close(), after
        // which the server no longer reports it.
        const quint16 port = server.serverPort();
        server.close();
        return port;
    }

    // The download tests pass the same 7 to ChartPainter to recompute the expected picture, so the
    // two must change together.
    DemoQuoteService service{7};
    ManualClock clock;
    // Built from the clock, so it has to be declared after it; it is then also destroyed before
    // it.
    HttpEngine engine{clock};
};

TEST_F(HttpClientTest, RequestGoesOutAsHttp10WithOnlyHostAcceptAndAcceptLanguage)
{
    RecordingSocket socket(engine);
    socket.Get(Url(kQuoteTarget));
    // Only the wait matters here: once the reply has arrived, the service must have recorded the
    // request.
    Await(socket);

    ASSERT_EQ(service.RequestHeads().size(), 1);
    // Compares the whole head byte for byte, so an added header, a different order or a changed
    // HTTP version fails. The port belongs in Host because the service is not on port 80.
    const QByteArray expected = QByteArray("GET ") + kQuoteTarget + " HTTP/1.0\r\n" +
                                "Host: 127.0.0.1:" + QByteArray::number(service.Port()) + "\r\n" +
                                "Accept: */*\r\n"
                                "Accept-Language: en\r\n"
                                "\r\n";
    EXPECT_EQ(service.RequestHeads().front(), expected);
}

// Spaces, control characters, "#" and the UTF-8 bytes of non-ASCII text are percent-encoded, and
// everything else passes unchanged. For example, "ü" is the bytes C3 BC and goes out as %C3%BC,
// while a "%" stays as it is, so %5E does not become %255E.
TEST_F(HttpClientTest, TargetIsEncodedOnlyWhereItMustBe)
{
    struct Case
    {
        QString stored;
        QByteArray wire;
    };
    const Case cases[] = {
        {QString::fromLatin1(kQuoteTarget), kQuoteTarget},
        {QStringLiteral("/d/quotes.csv?s=A B&f=sl1d1t1c1ohgv&e=.csv"),
         "/d/quotes.csv?s=A%20B&f=sl1d1t1c1ohgv&e=.csv"},
        {QStringLiteral("/t?s=%5EDJI"), "/t?s=%5EDJI"},
        {QStringLiteral("/c/5b/%/%5EDJI"), "/c/5b/%/%5EDJI"},
        {QStringLiteral("/t?s=Z\u00fcrich\u20ac"), "/t?s=Z%C3%BCrich%E2%82%AC"},
        {QStringLiteral("/t?s=A\tB\r\n\x7f"), "/t?s=A%09B%0D%0A%7F"},
        {QStringLiteral("/t?s=a|b{c}\"<>`\\[]'~"), "/t?s=a|b{c}\"<>`\\[]'~"},
        {QStringLiteral("/a/../b/./c"), "/a/../b/./c"},
        // A "#" goes as part of the target, not as the start of a fragment that is never sent.
        {QStringLiteral("/d/quotes.csv?s=X#Y&f=sl1d1t1c1ohgv&e=.csv"),
         "/d/quotes.csv?s=X%23Y&f=sl1d1t1c1ohgv&e=.csv"},
        {QStringLiteral("/c/5b/#/#A##"), "/c/5b/%23/%23A%23%23"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wire.constData());
        EXPECT_EQ(HttpEngine::EncodeTarget(c.stored), c.wire);
        // The same encoding is applied to a full address, where scheme, host and port must come
        // through unaltered.
        EXPECT_EQ(HttpEngine::EncodeTarget(service.BaseUrl() + c.stored),
                  service.BaseUrl().toUtf8() + c.wire);

        // Heads pile up in the service across requests, so they are cleared to let each row expect
        // exactly one.
        service.ClearRequestHeads();
        RecordingSocket socket(engine);
        socket.Get(service.BaseUrl() + c.stored);
        const Event e = Await(socket);
        // Most of these targets have nothing to serve, but a 404 still arrives as a page, so any
        // page event shows that the request got through.
        EXPECT_TRUE(e.page) << "error " << e.code;
        ASSERT_EQ(service.RequestHeads().size(), 1);
        // Checks what was really sent. A URL class on the way could still collapse "/a/../b/./c"
        // or encode the quotes and braces a second time.
        EXPECT_EQ(RequestLine(service.RequestHeads().front()), "GET " + c.wire + " HTTP/1.0");
    }
}

// Any complete HTTP reply is a page whatever its status, including 404 and 302. A number is
// reported only when no whole, acceptable reply came.
TEST_F(HttpClientTest, RepliesArriveAsPagesOrErrorNumbers)
{
    // The largest body that is still accepted; rows that go past the bound add a single byte. The
    // Content-Length of 65537 is written out by hand below and has to stay above the limit if that
    // changes.
    const QByteArray atBound(HTTPSocket::kPageBodyLimit, 'x');
    struct Case
    {
        const char *name;
        Route route;
        Mode mode;
        QByteArray target;
        QByteArray raw;
        int status; // 0: an error is expected
        int code;
        QString content; // the whole body, or (starting with "~") a part of it
    };
    const Case cases[] = {
        {"quote",
         Route::Quotes,
         Mode::Normal,
         "/d/quotes.csv?s=aapl&f=sl1d1t1c1ohgv&e=.csv",
         {},
         200,
         0,
         QStringLiteral("~\"AAPL\",")},
        {"version file",
         Route::Updates,
         Mode::Normal,
         "/versions/quotiva.txt",
         {},
         200,
         0,
         QStringLiteral("Quotiva,211,200")},
        {"html error page",
         Route::Quotes,
         Mode::HtmlError,
         kQuoteTarget,
         {},
         200,
         0,
         QStringLiteral("~<HTML>")},
        {"404 page",
         Route::Updates,
         Mode::NotFound,
         "/versions/quotiva.txt",
         {},
         404,
         0,
         QStringLiteral("~404")},
        {"unknown address", Route::Other, Mode::Normal, "/nothing/here", {}, 404, 0, QStringLiteral("~404")},
        {"redirect not followed",
         Route::Quotes,
         Mode::Raw,
         kQuoteTarget,
         "HTTP/1.0 302 Found\r\nLocation: /versions/quotiva.txt\r\nContent-Length: 0\r\n\r\n",
         302,
         0,
         {}},
        {"utf-8 body", Route::Quotes, Mode::Raw, kQuoteTarget,
         "HTTP/1.0 200 OK\r\n\r\nZ\xc3\xbcrich \xe2\x82\xac", 200, 0, QStringLiteral("Z\u00fcrich \u20ac")},
        {"body at the bound", Route::Quotes, Mode::Raw, kQuoteTarget, "HTTP/1.0 200 OK\r\n\r\n" + atBound,
         200, 0, QString::fromLatin1(atBound)},
        {"cut off mid-body", Route::Quotes, Mode::CutOff, kQuoteTarget, {}, 0, httperror::kCutShort, {}},
        {"closed without answer",
         Route::Quotes,
         Mode::Raw,
         kQuoteTarget,
         {},
         0,
         httperror::kLostConnection,
         {}},
        {"reset without answer",
         Route::Quotes,
         Mode::Reset,
         kQuoteTarget,
         {},
         0,
         httperror::kLostConnection,
         {}},
        {"undeclared body past the bound",
         Route::Quotes,
         Mode::Raw,
         kQuoteTarget,
         "HTTP/1.0 200 OK\r\n\r\n" + atBound + 'x',
         0,
         httperror::kOverBound,
         {}},
        {"declared body past the bound",
         Route::Quotes,
         Mode::Raw,
         kQuoteTarget,
         "HTTP/1.0 200 OK\r\nContent-Length: 65537\r\n\r\n" + atBound + 'x',
         0,
         httperror::kOverBound,
         {}},
        {"not an HTTP reply",
         Route::Quotes,
         Mode::Raw,
         kQuoteTarget,
         "hello\r\n\r\n",
         0,
         httperror::kDriver,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Modes persist in the service, so both routes are reset before the row's own mode is set;
        // otherwise one row's failure would leak into the next.
        service.SetMode(Route::Quotes, Mode::Normal);
        service.SetMode(Route::Updates, Mode::Normal);
        service.SetMode(c.route, c.mode);
        // Matters only to rows in Raw mode. There an empty reply means that the connection closes
        // without a byte being sent, the "closed without answer" case.
        service.SetRawReply(c.raw);
        RecordingSocket socket(engine);
        socket.Get(Url(c.target));
        // Get only starts the request. The outcome must come later through the event loop, so a
        // caller can finish its own work before a handler runs.
        EXPECT_TRUE(socket.IsBusy());
        EXPECT_TRUE(socket.events.empty()) << "the outcome came inside Get";

        const Event e = Await(socket);
        EXPECT_FALSE(socket.IsBusy());
        if (c.status == 0) {
            EXPECT_FALSE(e.page);
            EXPECT_EQ(e.code, c.code);
            continue;
        }
        ASSERT_TRUE(e.page) << "error " << e.code;
        EXPECT_EQ(e.status, c.status);
        // The reported address is the one asked for, also for the 302 row, where the Location
        // header must not replace it.
        EXPECT_EQ(e.url, Url(c.target));
        // A leading "~" asks for a substring, and mid(1) drops that marker: "~404" looks for "404"
        // anywhere in the body. Without it the body must match exactly, so the redirect row
        // demands an empty one.
        if (c.content.startsWith(u'~')) {
            EXPECT_TRUE(e.content.contains(c.content.mid(1))) << e.content.left(200).toStdString();
        } else {
            EXPECT_EQ(e.content, c.content);
        }
        // Raw rows write their own headers, some with no length at all. Elsewhere the content is
        // encoded back to UTF-8 first, because the header counts bytes and not characters.
        if (c.mode != Mode::Raw) {
            EXPECT_EQ(Header(e.headers, "Content-Length").toInt(), e.content.toUtf8().size());
        }
    }
    // No redirect was followed: every case asked once.
    EXPECT_EQ(service.RequestHeads().size(), int(std::size(cases)));
}

TEST_F(HttpClientTest, FailuresBeforeAnyReplyHaveTheirNumbers)
{
    QStringList asked;
    // Stands in for name lookup: returning false makes the host unresolvable without asking a real
    // resolver, and the list records which hosts were asked about.
    engine.SetResolverSeam([&](const QString &host) {
        asked << host;
        return host != QLatin1String("quotes.invalid");
    });
    struct Case
    {
        QString url;
        int code;
    };
    // The second row resolves but finds no listener, which counts as a lost connection. The https
    // row names the port the service listens on, so its failure comes from the scheme and not from
    // an unreachable server.
    const Case cases[] = {
        {QStringLiteral("http://quotes.invalid/d/quotes.csv?s=AAPL"), httperror::kNameResolution},
        {QStringLiteral("http://127.0.0.1:%1/versions/quotiva.txt").arg(ClosedPort()),
         httperror::kLostConnection},
        {QString(), httperror::kInvalidUrl},
        {QStringLiteral("quotes.csv"), httperror::kInvalidUrl},
        {QStringLiteral("http://"), httperror::kInvalidUrl},
        {QStringLiteral("ftp://127.0.0.1/quotes.csv"), httperror::kInvalidUrl},
        {QStringLiteral("https://127.0.0.1:%1/versions/quotiva.txt").arg(service.Port()),
         httperror::kInvalidUrl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        RecordingSocket socket(engine);
        socket.Get(c.url);
        // Even an address that can be rejected at once must not report its error from within Get.
        EXPECT_TRUE(socket.events.empty()) << "the outcome came inside Get";
        const Event e = Await(socket);
        EXPECT_FALSE(e.page);
        EXPECT_EQ(e.code, c.code);
    }
    EXPECT_TRUE(service.RequestHeads().isEmpty());

    // A host the seam lets through is reached.
    RecordingSocket socket(engine);
    socket.Get(Url("/versions/quotiva.txt"));
    EXPECT_EQ(Await(socket).status, 200);
    // The seam is asked for every usable address, and only for those.
    const QString loopback = QStringLiteral("127.0.0.1");
    // The unresolvable host is asked about once, the closed port once and the final request once,
    // which makes three entries. The five unusable addresses are turned down before the seam is
    // reached.
    EXPECT_EQ(asked, QStringList({QStringLiteral("quotes.invalid"), loopback, loopback}));
}

TEST_F(HttpClientTest, NewRequestEndsThePendingOne)
{
    // A held request reaches the service but gets no answer until ReleaseHeld(), which keeps the
    // first one pending for as long as the test needs.
    service.SetChartMode(Mode::Held);
    RecordingSocket socket(engine);
    socket.Get(Url("/t?s=AAPL"));
    // Makes sure the first request is really at the server before it is replaced; otherwise the
    // test might only cover one that was never sent.
    ASSERT_TRUE(WaitFor([&] { return service.HeldCount() == 1; }));

    socket.Get(Url("/versions/quotiva.txt"));
    const Event e = Await(socket);
    // The replaced request ends silently: the first event belongs to the new address, with no
    // error for the old one ahead of it.
    EXPECT_EQ(e.url, Url("/versions/quotiva.txt"));
    // The first connection is gone, so its answer can reach no one.
    EXPECT_TRUE(WaitFor([&] { return service.OpenConnectionCount() == 0; }));
    service.ReleaseHeld();

    // A full round trip on another socket keeps the event loop turning, giving a stray event for
    // the first socket time to show up before the count is checked.
    RecordingSocket later(engine);
    later.Get(Url("/versions/quotiva.txt"));
    Await(later);
    EXPECT_EQ(socket.events.size(), 1u);
}

TEST_F(HttpClientTest, DestroyedSocketReceivesNothing)
{
    // A request waiting for its server, and one whose outcome already waits for the event loop.
    struct Case
    {
        QString url;
        bool reachesServer;
    };
    const Case cases[] = {{Url("/t?s=AAPL"), true}, {QStringLiteral("not an address"), false}};
    service.SetChartMode(Mode::Held);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Lives outside the socket, so it can still be read after the socket is gone.
        bool reached = false;
        auto socket = std::make_unique<RecordingSocket>(engine);
        socket->onEvent = [&] { reached = true; };
        socket->Get(c.url);
        // The unusable address never gets to the server, so waiting for a held request would fail
        // there; its error is still queued when the socket is destroyed.
        if (c.reachesServer) {
            ASSERT_TRUE(WaitFor([&] { return service.HeldCount() == 1; }));
        }
        socket.reset();
        EXPECT_TRUE(WaitFor([&] { return service.OpenConnectionCount() == 0; }));
        service.ReleaseHeld();

        // Proves two things at once: the engine still works after losing a socket in mid-request,
        // and the loop has run long enough for a late event to have set `reached`.
        RecordingSocket later(engine);
        later.Get(Url("/versions/quotiva.txt"));
        EXPECT_EQ(Await(later).status, 200);
        EXPECT_FALSE(reached);
    }
}

TEST_F(HttpClientTest, HandlerMayDestroyOrReuseItsSocket)
{
    bool destroyed = false;
    // A raw pointer, because the handler deletes the socket itself; a smart pointer in this scope
    // would delete it a second time.
    auto *doomed = new RecordingSocket(engine);
    doomed->onEvent = [&] {
        delete doomed;
        // Still valid after the delete: the running closure is the copy that Notify() holds, and
        // its references point into this test's frame.
        destroyed = true;
    };
    doomed->Get(Url("/versions/quotiva.txt"));

    RecordingSocket reused(engine);
    reused.onEvent = [&] {
        // Only the first event starts another request; without this condition each reply would
        // trigger the next without end. Starting it here requires the finished request to be off
        // the socket before the handler is called.
        if (reused.events.size() == 1)
            reused.Get(Url("/software_updates/211.htm"));
    };
    reused.Get(Url("/versions/quotiva.txt"));

    // Both sockets share one engine and are in flight together, so deleting one must not disturb
    // the other.
    EXPECT_TRUE(WaitFor([&] { return destroyed && reused.events.size() == 2; }));
    EXPECT_EQ(reused.events.back().url, Url("/software_updates/211.htm"));
    EXPECT_EQ(reused.events.back().status, 200);
}

TEST_F(HttpClientTest, EngineGoingAwayEndsEveryRequest)
{
    service.SetChartMode(Mode::Held);
    // Declared outside the block because the callbacks refer to it and it is read after the engine
    // has gone.
    int completions = 0;
    {
        // A separate engine in its own scope, so it can be destroyed while the service, the clock
        // and the event loop live on.
        HttpEngine doomed(clock);
        doomed.Start(Url("/t?s=AAPL"), 1024, 5000, [&](int, const HttpEngine::Reply &) { ++completions; });
        ASSERT_TRUE(WaitFor([&] { return service.HeldCount() == 1; }));
        // Its outcome is queued on the event loop when the engine goes.
        doomed.Start(QStringLiteral("not an address"), 1024, 0,
                     [&](int, const HttpEngine::Reply &) { ++completions; });
    }
    // The clock outlives this engine, so a time-out left scheduled would later fire into an object
    // that no longer exists.
    EXPECT_EQ(clock.ScheduledCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return service.OpenConnectionCount() == 0; }));
    // Gives an outcome that is still queued the chance to run, so a count of 0 means it was
    // dropped and not merely late.
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 0);
}

class GetToFileTest : public HttpClientTest
{
protected:
    void SetUp() override
    {
        // The base fixture starts the service; without this call there would be nothing to
        // download from.
        HttpClientTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("OneDayImage.png"));
        // Whatever was there before must never pass for the download.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Reaches the disk when `stale` goes out of scope at the end of SetUp, before the test
        // body runs.
        stale.write("stale");
    }

    // A file that cannot be opened reads as empty, so a missing download fails the comparison with
    // the expected picture.
    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};

// Success depends on a complete reply with status 200 within the file bound, not on what the body
// contains: the row that is no picture passes, while a complete 404 page does not.
TEST_F(GetToFileTest, FileHoldsTheWholeBodyOrIsGone)
{
    const QByteArray atBound(HTTPSocket::kFileBodyLimit, 'x');
    struct Case
    {
        const char *name;
        Mode mode;
        QByteArray raw;
        bool ok;
    };
    const Case cases[] = {
        {"chart", Mode::Normal, {}, true},
        {"not a picture, status 200", Mode::NoPicture, {}, true},
        {"body at the bound", Mode::Raw, "HTTP/1.0 200 OK\r\n\r\n" + atBound, true},
        {"404 page", Mode::NotFound, {}, false},
        {"cut off", Mode::CutOff, {}, false},
        {"past the bound", Mode::Raw, "HTTP/1.0 200 OK\r\n\r\n" + atBound + 'x', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.SetChartMode(c.mode);
        service.SetRawReply(c.raw);
        RecordingSocket socket(engine);
        std::vector<bool> results;
        // The callback gets only success or failure. The 10 is in seconds, as the time-out test
        // below shows by counting it off on the clock.
        socket.GetToFile(Url("/t?s=AAPL"), path, 10, [&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(socket.IsBusy());
        EXPECT_TRUE(results.empty()) << "done ran inside GetToFile";
        ASSERT_TRUE(WaitFor([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<bool>{c.ok});
        EXPECT_FALSE(socket.IsBusy());
        // A download reports through its callback alone and must not raise page or error events as
        // well.
        EXPECT_TRUE(socket.events.empty());
        // On failure the name must be empty. The earlier rows have left a file there, so this also
        // shows that an older download does not survive a failed one.
        EXPECT_EQ(QFile::exists(path), c.ok);
        if (c.mode == Mode::Normal) {
            // The service paints the chart from its seed and the symbol in the address, so the
            // same inputs give the same bytes to compare with.
            EXPECT_EQ(Contents(path),
                      ChartPainter::Png(ChartPainter::Span::OneDay, QStringLiteral("AAPL"), 7));
            EXPECT_EQ(QImage(path).size(), QSize(196, 92));
        }
    }
}

// Plants something at the target path before each download. A successful download must leave a
// fresh regular file there and a failed one nothing, and neither may alter what a link led to.
TEST_F(GetToFileTest, WhatStandsAtThePathIsReplacedNeverWrittenThrough)
{
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    struct Case
    {
        const char *name;
        std::function<bool()> plant;
        Mode mode;
    };
    const Case cases[] = {
        {"link to a file", [&] { return QFile::link(outside, path); }, Mode::Normal},
        {"link to nothing yet", [&] { return QFile::link(missing, path); }, Mode::Normal},
        {"hard link to a file",
         [&] {
             return ::link(QFile::encodeName(outside).constData(), QFile::encodeName(path).constData()) == 0;
         },
         Mode::Normal},
        {"folder", [&] { return QDir().mkpath(path + QStringLiteral("/inside")); }, Mode::Normal},
        {"link to a file, failed download", [&] { return QFile::link(outside, path); }, Mode::NotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(outside, "precious");
        // Frees the path of the fixture's stale file or the last row's result; creating a link
        // fails if the name is already taken.
        ASSERT_TRUE(nofollow::Remove(path));
        ASSERT_TRUE(c.plant());
        service.SetChartMode(c.mode);
        RecordingSocket socket(engine);
        std::vector<bool> results;
        socket.GetToFile(Url("/t?s=AAPL"), path, 10, [&](bool ok) { results.push_back(ok); });
        ASSERT_TRUE(WaitFor([&] { return !results.empty(); }));

        const bool ok = c.mode == Mode::Normal;
        EXPECT_EQ(results, std::vector<bool>{ok});
        // For the hard link this shows that the old name was dropped and a new file created:
        // truncating and rewriting in place would have changed this text too.
        EXPECT_EQ(ReadAll(outside), "precious");
        EXPECT_FALSE(QFileInfo::exists(missing));
        const QFileInfo written(path);
        // exists() follows links and is false for a dangling one, so isSymLink() is needed to
        // notice a link left behind after a failure.
        EXPECT_EQ(written.exists() || written.isSymLink(), ok);
        if (ok) {
            EXPECT_TRUE(written.isFile() && !written.isSymLink());
            EXPECT_EQ(Contents(path),
                      ChartPainter::Png(ChartPainter::Span::OneDay, QStringLiteral("AAPL"), 7));
            // Neither the group nor others may read or write the download; execute bits are not
            // part of this check.
            EXPECT_EQ(written.permissions() &
                          (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                      QFile::Permissions());
        }
    }
}

// The time-out is given in seconds and the clock moves in milliseconds, so 10 must hold at 9999
// and expire at 10000. Real time plays no part in it.
TEST_F(GetToFileTest, TimeOutRunsOnTheClockForPagesAndDownloads)
{
    // A page request with a time-out of its own, and a download.
    for (const bool download : {false, true}) {
        SCOPED_TRACE(download ? "download" : "page");
        // The service takes the request and never replies, so only the time-out can end it.
        service.SetChartMode(Mode::Silent);
        service.ClearRequestHeads();
        RecordingSocket socket(engine);
        std::vector<bool> results;
        if (download)
            socket.GetToFile(Url("/t?s=AAPL"), path, 10, [&](bool ok) { results.push_back(ok); });
        else
            socket.Get(Url("/t?s=AAPL"), 10);
        // True as soon as either kind of request has finished: a download fills `results` and a
        // page request fills the socket's events.
        const auto ended = [&] { return !results.empty() || !socket.events.empty(); };
        ASSERT_TRUE(WaitFor([&] { return service.RequestHeads().size() == 1; }));

        clock.Advance(9999);
        // Delivers anything already queued, so an outcome that came too early would be caught by
        // the next check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(ended());
        // Exactly one entry is pending, the time-out of this request; it has to be gone again
        // after the end, as checked below.
        EXPECT_EQ(clock.ScheduledCount(), 1);

        clock.Advance(1);
        // The outcome may still have to pass through the event loop after the clock has moved,
        // hence a wait and not a direct check.
        ASSERT_TRUE(WaitFor(ended));
        if (download) {
            EXPECT_EQ(results, std::vector<bool>{false});
            // The file in question is the stale one from SetUp: a download that timed out must
            // remove it too, though no reply ever came.
            EXPECT_FALSE(QFile::exists(path));
        } else {
            ASSERT_EQ(socket.events.size(), 1u);
            EXPECT_FALSE(socket.events.front().page);
            EXPECT_EQ(socket.events.front().code, httperror::kTimedOut);
        }
        EXPECT_EQ(clock.ScheduledCount(), 0);
        // The silent server's connection was given up.
        EXPECT_TRUE(WaitFor([&] { return service.OpenConnectionCount() == 0; }));
    }
}

} // namespace
