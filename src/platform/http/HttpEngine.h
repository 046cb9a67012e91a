#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class Clock;

// Socket error numbers reported by HTTPSocket::Event_Error and by HttpEngine completions.
//   100  anything not listed below (an answer that is no HTTP reply, for instance)
//   102  the connection was refused, reset or closed before any reply came
//   103  the host name could not be resolved (or the resolver seam refused it)
//   104  the request timed out: the engine's own time-out, or curl's for making the connection
//   105  a reply came but was cut short: its body ended before its Content-Length, or the
//        connection broke off during it
//   106  the address is not a usable http:// address
//   107  a reply came but its body passed its bound
namespace httperror {
inline constexpr int kDriver = 100;
inline constexpr int kLostConnection = 102;
inline constexpr int kNameResolution = 103;
inline constexpr int kTimedOut = 104;
inline constexpr int kCutShort = 105;
inline constexpr int kInvalidUrl = 106;
inline constexpr int kOverBound = 107;
} // namespace httperror

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The program's HTTP client engine: libcurl's multi interface driven by the Qt event loop (socket
// notifiers and one timer). Every request goes out as HTTP/1.0 with "Accept: */*",
// "Accept-Language: en", a Host header and no User-Agent; redirects are not followed and loopback
// addresses never go through a proxy. Time-outs run on the given Clock, which must outlive the
// engine. One engine serves the whole program; it runs no threads of its own.
class HttpEngine
{
public:
    struct Reply
    {
        QString url;
        int status = 0;
        HttpHeaders headers;
        QByteArray body;
    };
    // Completion of a request: error == 0 and the reply (whatever its HTTP status), or an
    // httperror number and an empty reply.
    using Completion = std::function<void(int error, const Reply &reply)>;
    // Test seam for host-name lookup: given a host, returns false when it must count as unresolvable
    // (error 103 without asking any resolver). The default seam lets curl resolve every host.
    using ResolverSeam = std::function<bool(const QString &host)>;

    explicit HttpEngine(Clock &clock);
    // Ends every pending request; no completion runs afterwards.
    ~HttpEngine();

    HttpEngine(const HttpEngine &) = delete;
    HttpEngine &operator=(const HttpEngine &) = delete;

    // Starts a GET. The body is read up to maxBody bytes; past that the request fails with
    // kOverBound. timeoutMs <= 0 means no time-out of the engine's own (then the request waits
    // as long as the server keeps it open); a request still running timeoutMs after Start fails
    // with kTimedOut. Returns a request id (> 0); the completion runs later on the event loop, never
    // inside Start, also when the address is refused at once.
    quint64 Start(const QString &url, qint64 maxBody, int timeoutMs, Completion done);
    // Ends a pending request; its completion never runs. Unknown or finished ids are ignored.
    void Cancel(quint64 id);

    void SetResolverSeam(ResolverSeam seam);

    // The address as it goes on the wire: raw blanks, control characters, non-ASCII bytes (UTF-8)
    // and "#" are percent-encoded; every other character, "^", "&" and "%" included, stays as
    // written. So a "#" in a symbol is sent as part of the target (as "%23"), never taken for the
    // start of a fragment that would cut the rest off. Works alike on a whole address and on a
    // request target.
    static QByteArray EncodeTarget(const QString &url);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
