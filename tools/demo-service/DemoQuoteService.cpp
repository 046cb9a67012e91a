/*
 * Answers HTTP requests on a loopback socket, driven by the event loop. Accept registers each
 * connection, Read gathers bytes until the blank line that ends a head, Answer lets the mode of
 * the route decide what to reply, and Send writes the reply and closes. Paths under /_demo/ go to
 * Control instead, which works on the same state as the public setters. A socket has an entry in
 * mPendingHeads only until its head is complete, which is how one request per connection is kept.
 */
#include "DemoQuoteService.h"

#include "ChartPainter.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A request head longer than this is refused: the connection closes unanswered.
constexpr qsizetype kHeadLimit = 16 * 1024;

QByteArray Response(int status, const QByteArray &type, const QByteArray &body)
{
    QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    return "HTTP/1.0 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray HtmlPage(const QByteArray &title, const QByteArray &text)
{
    return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><H1>" + title + "</H1><P>" + text +
           "</P></BODY></HTML>\n";
}

QByteArray NotFoundAnswer()
{
    return Response(404, "text/html", HtmlPage("404 Not Found", "The requested address was not found."));
}

// The value of key in a query ("s=AAPL&f=..."), percent-decoded; empty when missing.
QByteArray QueryValue(const QByteArray &query, const QByteArray &key)
{
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // The first match wins and a pair without an equals sign is passed over. Only percent
        // sequences are decoded, so a plus sign stays a plus.
        if (eq >= 0 && pair.left(eq) == key)
            return QByteArray::fromPercentEncoding(pair.mid(eq + 1));
    }
    return {};
}

// The head with its body halved: the Content-Length promises more than is sent.
QByteArray CutOff(const QByteArray &answer)
{
    const qsizetype split = answer.indexOf("\r\n\r\n");
    if (split < 0)
        return answer.left(answer.size() / 2);
    // The head goes out whole, so the client still reads the full length: of a 100-byte head and a
    // 20-byte body, 110 bytes are left.
    const qsizetype bodyStart = split + 4;
    return answer.left(bodyStart + (answer.size() - bodyStart) / 2);
}

const QHash<QByteArray, DemoQuoteService::Mode> &ModeNames()
{
    using Mode = DemoQuoteService::Mode;
    // Control compares iterators from separate calls, so every call must return this same object.
    // Raw has no name here, because its bytes can be given only in-process.
    static const QHash<QByteArray, Mode> names = {
        {"normal", Mode::Normal},       {"html", Mode::HtmlError}, {"404", Mode::NotFound},
        {"slow", Mode::Held},           {"silent", Mode::Silent},  {"cutoff", Mode::CutOff},
        {"nopicture", Mode::NoPicture},
    };
    return names;
}

QList<DemoQuoteService::Route> RoutesNamed(const QByteArray &name)
{
    using Route = DemoQuoteService::Route;
    if (name == "quotes")
        return {Route::Quotes};
    if (name == "oneday")
        return {Route::OneDayChart};
    if (name == "fiveyear")
        return {Route::FiveYearChart};
    if (name == "charts")
        return {Route::OneDayChart, Route::FiveYearChart};
    if (name == "updates")
        return {Route::Updates};
    if (name == "other")
        return {Route::Other};
    if (name == "all")
        return {Route::Quotes, Route::OneDayChart, Route::FiveYearChart, Route::Updates, Route::Other};
    // An empty list stands for an unknown name, which Control answers with status 400.
    return {};
}

} // namespace

DemoQuoteService::DemoQuoteService(quint32 seed, QObject *parent)
    : QObject(parent), mServer(new QTcpServer(this)), mBook(seed), mSeed(seed),
      mNow([] { return QDateTime::currentDateTime(); })
{
    connect(mServer, &QTcpServer::newConnection, this, &DemoQuoteService::Accept);
}

DemoQuoteService::~DemoQuoteService()
{
    // The sockets are children of the server; they go first, without reporting back.
    const QList<QTcpSocket *> sockets = mServer->findChildren<QTcpSocket *>();
    // Destroying an open socket emits disconnected, and the handler from Accept would then call
    // deleteLater on a socket already being destroyed.
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
    // Deleted here while the members still exist; the QObject destructor would delete it only
    // after they are gone.
    delete mServer;
}

bool DemoQuoteService::Listen(quint16 port)
{
    return mServer->listen(QHostAddress::LocalHost, port);
}

quint16 DemoQuoteService::Port() const
{
    return mServer->serverPort();
}

QString DemoQuoteService::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void DemoQuoteService::SetMode(Route route, Mode mode)
{
    mModes.insert(route, mode);
}

void DemoQuoteService::SetChartMode(Mode mode)
{
    SetMode(Route::OneDayChart, mode);
    SetMode(Route::FiveYearChart, mode);
}

DemoQuoteService::Mode DemoQuoteService::ModeOf(Route route) const
{
    return mModes.value(route, Mode::Normal);
}

void DemoQuoteService::SetRawReply(const QByteArray &bytes)
{
    mRawReply = bytes;
}

void DemoQuoteService::SetVersionLine(const QByteArray &line)
{
    mVersionLine = line;
}

void DemoQuoteService::SetSlowDelayMs(int ms)
{
    // A negative delay counts as 0. Answer reads the value when a request comes in, so a change
    // does not touch answers already waiting.
    mSlowDelayMs = qMax(0, ms);
}

void DemoQuoteService::SetNowSource(std::function<QDateTime()> now)
{
    mNow = std::move(now);
}

// Answers waiting on a timer are not counted. An entry whose client has gone stays counted until
// ReleaseHeld.
int DemoQuoteService::HeldCount() const
{
    return int(mHeld.size());
}

void DemoQuoteService::ReleaseHeld()
{
    // The list is emptied before anything is sent, so an answer held meanwhile goes into a fresh
    // list and the loop is not disturbed.
    const QList<Held> held = std::exchange(mHeld, {});
    for (const Held &h : held) {
        // The pointer is null once the client has disconnected and its socket has been deleted.
        if (h.socket)
            Send(h.socket, h.bytes);
    }
}

DemoQuoteService::Route DemoQuoteService::RouteOf(const QByteArray &path)
{
    // The path comes without its query. The five-year address is matched by its beginning because
    // the symbol is part of the path.
    if (path == "/d/quotes.csv")
        return Route::Quotes;
    if (path == "/t")
        return Route::OneDayChart;
    if (path.startsWith("/c/5b/"))
        return Route::FiveYearChart;
    if (path == "/versions/quotiva.txt" || path == "/software_updates/211.htm" || path == "/download")
        return Route::Updates;
    return Route::Other;
}

void DemoQuoteService::Accept()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket *socket = mServer->nextPendingConnection()) {
        mConnections.insert(socket);
        // The empty entry must exist before Read runs, which takes a missing one to mean that the
        // request was already dealt with.
        mPendingHeads.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            mConnections.remove(socket);
            mPendingHeads.remove(socket);
            // The socket is still emitting its signal here, so it may only be deleted later.
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would raise no signal of their own, so
        // they are fetched now.
        Read(socket);
    }
}

void DemoQuoteService::Read(QTcpSocket *socket)
{
    const auto it = mPendingHeads.find(socket);
    if (it == mPendingHeads.end()) {
        // One request per connection: whatever follows it is not read.
        socket->readAll();
        return;
    }
    it->append(socket->readAll());
    qsizetype end = it->indexOf("\r\n\r\n");
    qsizetype endLength = 4;
    // Heads with bare line feeds are accepted too.
    if (end < 0) {
        end = it->indexOf("\n\n");
        endLength = 2;
    }
    if (end < 0) {
        if (it->size() > kHeadLimit) {
            // Without its entry, whatever this socket still delivers is thrown away.
            mPendingHeads.erase(it);
            socket->disconnectFromHost();
        }
        return;
    }
    // The blank line is kept: for "GET /t HTTP/1.0" and two line feeds, end is 15 and 17 bytes are
    // taken.
    const QByteArray head = it->left(end + endLength);
    // The entry goes before Answer, which may close the connection and so run the handler that
    // removes it as well.
    mPendingHeads.erase(it);
    // Recorded before answering, so that /_demo/requests lists itself.
    mHeads.append(head);
    Answer(socket, head);
}

void DemoQuoteService::Answer(QTcpSocket *socket, const QByteArray &head)
{
    // Trimming drops the carriage return. There must be exactly three parts, so a doubled space
    // makes a fourth, empty one and leads to status 400.
    const QList<QByteArray> requestLine = head.left(head.indexOf('\n')).trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        Send(socket, Response(400, "text/plain", "Bad Request\n"));
        return;
    }
    const QByteArray &target = requestLine[1];
    const qsizetype mark = target.indexOf('?');
    const QByteArray path = mark < 0 ? target : target.left(mark);
    const QByteArray query = mark < 0 ? QByteArray() : target.mid(mark + 1);

    // Tested before the modes, so a service with every route silent can still be switched back.
    if (path.startsWith("/_demo/")) {
        Send(socket, Control(path, query));
        return;
    }
    const Route route = RouteOf(path);
    switch (ModeOf(route)) {
    case Mode::Normal:
        Send(socket, NormalAnswer(route, path, query));
        break;
    case Mode::HtmlError:
        Send(socket, Response(200, "text/html",
                              HtmlPage("Service Unavailable", "The service is not available right now.")));
        break;
    case Mode::NotFound:
        Send(socket, NotFoundAnswer());
        break;
    case Mode::Held: {
        // Built now rather than on release, so a quote record carries the time of the request. The
        // socket is the timer's context, so deleting it cancels the sending.
        const QByteArray answer = NormalAnswer(route, path, query);
        if (mSlowDelayMs > 0)
            QTimer::singleShot(mSlowDelayMs, socket, [this, socket, answer] { Send(socket, answer); });
        else
            mHeld.append({socket, answer});
        break;
    }
    case Mode::Silent:
        break;
    case Mode::CutOff:
        Send(socket, CutOff(NormalAnswer(route, path, query)));
        break;
    case Mode::NoPicture:
        Send(socket, Response(200, "image/png", "This is no picture.\n"));
        break;
    case Mode::Raw:
        Send(socket, mRawReply);
        break;
    }
}

QByteArray DemoQuoteService::NormalAnswer(Route route, const QByteArray &path, const QByteArray &query)
{
    switch (route) {
    case Route::Quotes: {
        const QString symbol = QString::fromUtf8(QueryValue(query, "s"));
        return Response(200, "text/csv", mBook.Record(symbol, mNow()));
    }
    case Route::OneDayChart: {
        const QString symbol = QString::fromUtf8(QueryValue(query, "s"));
        return Response(200, "image/png", ChartPainter::Png(ChartPainter::Span::OneDay, symbol, mSeed));
    }
    case Route::FiveYearChart: {
        // "/c/5b/" + first character + "/" + symbol
        const QByteArray rest = path.mid(6);
        // For "/c/5b/A/AAPL" rest is "A/AAPL", slash is 1 and the symbol starts at 2. The part
        // before the slash is not compared with the symbol; a missing slash or an empty symbol
        // gives the 404 page.
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0 || slash + 1 >= rest.size())
            return NotFoundAnswer();
        const QString symbol = QString::fromUtf8(QByteArray::fromPercentEncoding(rest.mid(slash + 1)));
        return Response(200, "image/png", ChartPainter::Png(ChartPainter::Span::FiveYear, symbol, mSeed));
    }
    case Route::Updates:
        if (path == "/versions/quotiva.txt")
            return Response(200, "text/plain", mVersionLine);
        if (path == "/software_updates/211.htm")
            return Response(200, "text/html", HtmlPage("Quotiva 2.1.1", "Thank you for using Quotiva."));
        return Response(200, "text/html",
                        HtmlPage("Download Quotiva", "The demo service has no download to offer."));
    case Route::Other:
        break;
    }
    return NotFoundAnswer();
}

QByteArray DemoQuoteService::Control(const QByteArray &path, const QByteArray &query)
{
    const QByteArray value = QueryValue(query, "set");
    if (path == "/_demo/mode") {
        const QList<Route> routes = RoutesNamed(QueryValue(query, "route"));
        const auto mode = ModeNames().constFind(value);
        // Both names are checked before any mode is set, so a bad request changes nothing.
        if (routes.isEmpty() || mode == ModeNames().constEnd())
            return Response(400, "text/plain", "Bad Request\n");
        for (const Route route : routes)
            SetMode(route, *mode);
        return Response(200, "text/plain", "OK\n");
    }
    if (path == "/_demo/version" && !value.isEmpty()) {
        SetVersionLine(value);
        return Response(200, "text/plain", "OK\n");
    }
    if (path == "/_demo/release") {
        ReleaseHeld();
        return Response(200, "text/plain", "OK\n");
    }
    if (path == "/_demo/requests") {
        QByteArray lines;
        for (const QByteArray &head : mHeads)
            lines += head.left(head.indexOf('\n')).trimmed() + '\n';
        return Response(200, "text/plain", lines);
    }
    // Reached by unknown control addresses and by a version request without a value.
    return Response(400, "text/plain", "Bad Request\n");
}

void DemoQuoteService::Send(QTcpSocket *socket, const QByteArray &bytes)
{
    // The client may have closed while its answer was held; the bytes are then dropped.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(bytes);
    // Closes once everything written has gone out.
    socket->disconnectFromHost();
}
