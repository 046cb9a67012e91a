#pragma once

#include "QuoteBook.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

// The local demo quote service, and the tests' fixture server: a small HTTP/1.0 server on
// 127.0.0.1 that answers every address the program asks for.
//   /d/quotes.csv?s=SYM&...      one quote record of SYM (see QuoteBook)
//   /t?s=SYM                     the one-day chart of SYM, a PNG picture
//   /c/5b/X/SYM                  the five-year chart of SYM, a PNG picture
//   /versions/quotiva.txt        the version line, "Quotiva,211,200" unless set otherwise
//   /software_updates/211.htm    a small HTML page; /download likewise
//   anything else                a 404 page
// Every answer closes its connection. Each kind of address (Route) can be switched to another
// answer (Mode), in-process or by the control addresses of a running service:
//   /_demo/mode?route=R&set=M    R: quotes, oneday, fiveyear, charts, updates, other, all;
//                                M: normal, html, 404, slow, silent, cutoff, nopicture
//   /_demo/version?set=LINE      the version line (percent-encoded)
//   /_demo/release               sends every held answer
//   /_demo/requests              the request line of every request received so far, this one
//                                included, one a line
// It is written on QTcpServer rather than Qt HttpServer because tests need the request heads
// byte for byte as they arrived, and answers that Qt HttpServer does not give (a body cut off
// before its Content-Length, raw replies, a connection that is never answered).
class DemoQuoteService : public QObject
{
    Q_OBJECT
public:
    enum class Route { Quotes, OneDayChart, FiveYearChart, Updates, Other };
    enum class Mode {
        Normal,    // the route's own answer
        HtmlError, // status 200 with an HTML error page ("<HTML>" in the body)
        NotFound,  // status 404 with an HTML page naming 404
        Held,      // the route's own answer, held back (see SetSlowDelayMs)
        Silent,    // reads the request and never answers; the connection stays open
        CutOff,    // the route's own head and half its body, then the connection closes
        NoPicture, // status 200, a body that is no picture
        Raw,       // exactly the bytes given to SetRawReply, then the connection closes
    };

    explicit DemoQuoteService(quint32 seed = 1, QObject *parent = nullptr);
    ~DemoQuoteService() override;

    // Listens on 127.0.0.1 (port 0: a free port). Returns false when that is not possible.
    bool Listen(quint16 port = 0);
    quint16 Port() const;
    // "http://127.0.0.1:PORT"
    QString BaseUrl() const;

    void SetMode(Route route, Mode mode);
    // Sets the mode of both chart routes.
    void SetChartMode(Mode mode);
    Mode ModeOf(Route route) const;
    void SetRawReply(const QByteArray &bytes);
    void SetVersionLine(const QByteArray &line);
    // How long held answers wait; 0 (the default) holds them until ReleaseHeld.
    void SetSlowDelayMs(int ms);
    // The clock that dates the quote records (the local time of the computer by default).
    void SetNowSource(std::function<QDateTime()> now);

    // Answers held back and not yet sent (with no slow delay set).
    int HeldCount() const;
    void ReleaseHeld();

    // Every request head received, from the request line to the blank line, byte for byte.
    QList<QByteArray> RequestHeads() const { return mHeads; }
    void ClearRequestHeads() { mHeads.clear(); }
    // Connections accepted and not yet closed by either side.
    int OpenConnectionCount() const { return int(mConnections.size()); }

    // The route of a request path ("/t", "/c/5b/A/AAPL", ...).
    static Route RouteOf(const QByteArray &path);

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QByteArray bytes;
    };

    void Accept();
    void Read(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const QByteArray &head);
    QByteArray NormalAnswer(Route route, const QByteArray &path, const QByteArray &query);
    QByteArray Control(const QByteArray &path, const QByteArray &query);
    void Send(QTcpSocket *socket, const QByteArray &bytes);

    QTcpServer *mServer;
    QuoteBook mBook;
    quint32 mSeed;
    QHash<Route, Mode> mModes;
    QByteArray mRawReply;
    QByteArray mVersionLine = QByteArrayLiteral("Quotiva,211,200");
    int mSlowDelayMs = 0;
    std::function<QDateTime()> mNow;
    QList<Held> mHeld;
    QList<QByteArray> mHeads;
    QHash<QTcpSocket *, QByteArray> mPendingHeads;
    QSet<QTcpSocket *> mConnections;
};
