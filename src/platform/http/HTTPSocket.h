#pragma once

#include "platform/http/HttpEngine.h"

#include <QString>
#include <functional>

// The HTTP client object the program subclasses: one request at a time, whose outcome arrives as
// Event_PageReceived (whatever the HTTP status) or Event_Error. A new request on a socket ends the
// pending one. Destroying the socket ends its pending request; no event reaches a destroyed socket.
// A handler may destroy its own socket or start its next request. The engine must outlive its
// sockets.
class HTTPSocket
{
public:
    explicit HTTPSocket(HttpEngine &engine);
    virtual ~HTTPSocket();

    HTTPSocket(const HTTPSocket &) = delete;
    HTTPSocket &operator=(const HTTPSocket &) = delete;

    // Kept for the program's callers: the client never blocks the event loop, so this has no effect.
    void Yield(bool) {}

    // Asynchronous GET of url; the body is limited to 64 KiB. With timeoutSeconds > 0 (on the
    // engine's clock) a request without its whole reply by then fails with httperror::kTimedOut;
    // otherwise it has no time-out of its own. The outcome comes later on the event loop:
    // Event_PageReceived with the status, the reply headers as received and the body read as UTF-8,
    // or Event_Error with an httperror number.
    void Get(const QString &url, int timeoutSeconds = 0);
    // Download of url into the file at path, finished within timeoutSeconds (on the engine's clock;
    // <= 0: no time-out) or failed. done(true) only when a reply with a 2xx status came complete
    // within the time-out and its body (at most 4 MiB) has been written to the file; on every
    // failure, a non-2xx status included, done(false) and no file is left at path. The file is
    // made anew (see nofollow::WriteNew): whatever stood at path, a symbolic link included, is
    // removed, never written through. Runs asynchronously: the event loop is never held; done runs
    // later on the event loop. A download ended by a new request or by destroying the socket never
    // calls done.
    void GetToFile(const QString &url, const QString &path, int timeoutSeconds,
                   std::function<void(bool)> done);

    bool IsBusy() const { return mPending != 0; }

    static constexpr qint64 kPageBodyLimit = 64 * 1024;
    static constexpr qint64 kFileBodyLimit = 4 * 1024 * 1024;

protected:
    virtual void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                                    const QString &content);
    virtual void Event_Error(int code);

private:
    void EndPending();

    HttpEngine &mEngine;
    quint64 mPending = 0;
};
