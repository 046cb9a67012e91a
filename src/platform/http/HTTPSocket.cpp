/*
 * Gives each socket one request at a time on a shared engine, with mPending holding the engine's
 * id for it, or 0 when idle. Get and GetToFile first cancel what is pending, then start anew; the
 * destructor cancels too, because the completions capture the socket itself.
 */
#include "platform/http/HTTPSocket.h"

#include "platform/folders/NoFollowFiles.h"

#include <limits>

namespace {

// The engine's time-out in milliseconds for one of seconds (<= 0: none).
int TimeoutMs(int seconds)
{
    const qint64 ms = qint64(seconds) * 1000;
    // Clamped because 2147484 seconds make 2147484000 ms, past the int maximum of 2147483647.
    return int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
}

} // namespace

HTTPSocket::HTTPSocket(HttpEngine &engine) : mEngine(engine) {}

HTTPSocket::~HTTPSocket()
{
    EndPending();
}

void HTTPSocket::Get(const QString &url, int timeoutSeconds)
{
    EndPending();
    const int ms = TimeoutMs(timeoutSeconds);
    mPending = mEngine.Start(url, kPageBodyLimit, ms, [this](int error, const HttpEngine::Reply &reply) {
        // Cleared before the event: a handler may start the next request, whose id must stay, or
        // destroy the socket, after which no member may be touched.
        mPending = 0;
        if (error != 0)
            Event_Error(error);
        else
            Event_PageReceived(reply.url, reply.status, reply.headers, QString::fromUtf8(reply.body));
    });
}

void HTTPSocket::GetToFile(const QString &url, const QString &path, int timeoutSeconds,
                           std::function<void(bool)> done)
{
    EndPending();
    mPending = mEngine.Start(url, kFileBodyLimit, TimeoutMs(timeoutSeconds),
                             [this, path, done = std::move(done)](int error, const HttpEngine::Reply &reply) {
                                 // Cleared first, as in Get, since done may reuse or destroy the
                                 // socket.
                                 mPending = 0;
                                 // Written as a new file: a link planted at path is removed, never
                                 // written through.
                                 const bool ok = error == 0 && reply.status >= 200 && reply.status < 300 &&
                                                 nofollow::WriteNew(path, reply.body);
                                 // A file that did not come whole is not to be read.
                                 if (!ok)
                                     nofollow::Remove(path);
                                 if (done)
                                     done(ok);
                             });
}

void HTTPSocket::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &) {}

void HTTPSocket::Event_Error(int) {}

void HTTPSocket::EndPending()
{
    if (mPending != 0)
        mEngine.Cancel(mPending);
    mPending = 0;
}
