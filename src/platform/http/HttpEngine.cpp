/*
 * Runs HTTP requests on the Qt event loop through one libcurl multi handle. Start registers a
 * request and hands it to libcurl, whose callbacks say which sockets and which delay to wait for;
 * the notifiers and curlTimer then lead back into Drive. Drive lets libcurl work and collects
 * ended transfers, and Finish frees their handles and queues Deliver, which calls the completion.
 * Early failures and time-outs also go through Finish, so a completion never runs inside Start.
 * Cancel takes a request out of the map, and a delivery still queued for it then finds nothing.
 */
#include "platform/http/HttpEngine.h"

#include "platform/clock/Timer.h"

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace {

// Runs a function once, after a delay on the engine's clock.
class OneShot : public Timer
{
public:
    OneShot(Clock &clock, int ms, std::function<void()> action) : Timer(clock), mAction(std::move(action))
    {
        Period(ms);
        Mode(1);
    }

protected:
    void Event_Action() override
    {
        // The action may destroy this timer: it runs from a copy.
        const std::function<void()> action = mAction;
        action();
    }

private:
    std::function<void()> mAction;
};

// replyBegan: a status line had come before the request ended.
int ErrorNumber(CURLcode code, bool overBound, bool replyBegan)
{
    switch (code) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
        return httperror::kNameResolution;
    case CURLE_URL_MALFORMAT:
        return httperror::kInvalidUrl;
    case CURLE_OPERATION_TIMEDOUT:
        return httperror::kTimedOut;
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
        return httperror::kLostConnection;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        // The same broken connection counts differently by progress: after a status such as 200
        // the reply was cut short, while with status 0 no reply had begun.
        return replyBegan ? httperror::kCutShort : httperror::kLostConnection;
    case CURLE_PARTIAL_FILE:
        return httperror::kCutShort;
    case CURLE_FILESIZE_EXCEEDED:
        return httperror::kOverBound;
    case CURLE_WRITE_ERROR:
        // A refusal by WriteCallback also ends as a write error; the flag it sets tells the body
        // bound from other causes.
        return overBound ? httperror::kOverBound : httperror::kDriver;
    default:
        return httperror::kDriver;
    }
}

// The host of an http:// address, or false when the address is not one curl can use.
bool HttpHost(const QByteArray &url, QString *host)
{
    CURLU *u = curl_url();
    if (!u)
        return false;
    char *scheme = nullptr;
    char *name = nullptr;
    const bool ok = curl_url_set(u, CURLUPART_URL, url.constData(), CURLU_PATH_AS_IS) == CURLUE_OK &&
                    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    std::strcmp(scheme, "http") == 0 &&
                    curl_url_get(u, CURLUPART_HOST, &name, 0) == CURLUE_OK && name[0] != '\0';
    if (ok)
        *host = QString::fromUtf8(name);
    curl_free(scheme);
    curl_free(name);
    curl_url_cleanup(u);
    return ok;
}

} // namespace

struct HttpEngine::Impl
{
    // Owned by the requests map until Deliver or Cancel takes it out. Its libcurl handles go
    // earlier, in Release, so a finished request waits for delivery with only its outcome and its
    // completion.
    struct Request
    {
        quint64 id = 0;
        qint64 maxBody = 0;
        CURL *easy = nullptr;
        // libcurl keeps only the pointer to this list, so it must outlive the easy handle.
        curl_slist *headers = nullptr;
        bool overBound = false;
        std::unique_ptr<OneShot> timeout;
        Completion done;
        // Set once the request has ended and its completion waits for the event loop.
        bool finished = false;
        int error = 0;
        Reply reply;
    };
    // The notifiers for one socket; null stands for a direction libcurl is not waiting on.
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    explicit Impl(Clock &c);
    ~Impl();

    Request *Find(quint64 id);
    bool Configure(Request *r, const QByteArray &url);
    void Release(Request *r);
    void Finish(Request *r, int error);
    void Deliver(quint64 id);
    void Drive(curl_socket_t s, int events);
    void CollectFinished();
    void WatchSocket(curl_socket_t s, int what);
    void SetNotifier(QSocketNotifier *&n, curl_socket_t s, QSocketNotifier::Type type, bool wanted);

    static int SocketCallback(CURL *, curl_socket_t s, int what, void *userp, void *);
    static int TimerCallback(CURLM *, long timeoutMs, void *userp);
    static size_t WriteCallback(char *data, size_t size, size_t count, void *userp);

    Clock &clock;
    // Receiver of the queued completions and parent of the socket notifiers: whatever is still
    // queued for it when the engine goes away is dropped with it.
    QObject context;
    // Serves libcurl's own delays in real time; the time-outs of requests run on clock instead.
    QTimer curlTimer;
    CURLM *multi = nullptr;
    QHash<curl_socket_t, Watch> watches;
    std::map<quint64, std::unique_ptr<Request>> requests;
    // Starts at 1, which leaves 0 free to mean "no request", as HTTPSocket uses it.
    quint64 nextId = 1;
    // Asked about the host before a transfer is set up; false ends the request as a failed name
    // resolution, and an empty seam lets every host through.
    ResolverSeam seam;
};

HttpEngine::Impl::Impl(Clock &c) : clock(c)
{
    static std::once_flag once;
    // The global set-up is per process, however many engines are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::SocketCallback);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::TimerCallback);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    curlTimer.setSingleShot(true);
    QObject::connect(&curlTimer, &QTimer::timeout, &context, [this] { Drive(CURL_SOCKET_TIMEOUT, 0); });
}

HttpEngine::Impl::~Impl()
{
    // Easy handles have to leave the multi handle before it is cleaned up. The completions of
    // these requests are not called.
    for (auto &entry : requests)
        Release(entry.second.get());
    requests.clear();
    curl_multi_cleanup(multi);
    // Stopped after the clean-up, since libcurl can still call TimerCallback until the multi
    // handle is gone.
    curlTimer.stop();
}

HttpEngine::Impl::Request *HttpEngine::Impl::Find(quint64 id)
{
    const auto it = requests.find(id);
    return it == requests.end() ? nullptr : it->second.get();
}

bool HttpEngine::Impl::Configure(Request *r, const QByteArray &url)
{
    r->easy = curl_easy_init();
    if (!r->easy)
        return false;
    CURL *e = r->easy;
    for (const char *header : {"Accept: */*", "Accept-Language: en"})
        r->headers = curl_slist_append(r->headers, header);
    // libcurl copies the string, so url need not outlive this call.
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    // CollectFinished gets the request back from this pointer. It stays valid because the map owns
    // the request through a unique_ptr and never moves the object itself.
    curl_easy_setopt(e, CURLOPT_PRIVATE, r);
    // Keeps libcurl from using signals, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
    // A redirect is not followed: a 302 arrives as an ordinary reply with its headers.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // The target goes as written: no removal of "." and ".." segments.
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::WriteCallback);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r);
    // A declared length past the bound fails before the body is read; an undeclared one is
    // caught by the write callback.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r->maxBody));
    // Adding the handle makes libcurl ask for a timer through TimerCallback, and that timer's
    // expiry drives the first step. On failure the caller runs Finish, which frees whatever was
    // set up here.
    return r->headers && curl_multi_add_handle(multi, e) == CURLM_OK;
}

void HttpEngine::Impl::Release(Request *r)
{
    // Release can run twice for one request, when Cancel follows Finish before delivery. The
    // second call must find nothing, hence the pointers set to null below.
    r->timeout.reset();
    if (r->easy) {
        curl_multi_remove_handle(multi, r->easy);
        curl_easy_cleanup(r->easy);
        r->easy = nullptr;
    }
    // Freed only after the easy handle that refers to it.
    curl_slist_free_all(r->headers);
    r->headers = nullptr;
}

void HttpEngine::Impl::Finish(Request *r, int error)
{
    // The first outcome stands, and only one delivery is queued.
    if (r->finished)
        return;
    Release(r);
    r->finished = true;
    r->error = error;
    // A failed request keeps only its address: status 0, no headers and no part of a body.
    if (error != 0)
        r->reply = Reply{r->reply.url, 0, {}, {}};
    const quint64 id = r->id;
    // Queued even when Start itself fails, so the caller has stored the id before the completion
    // runs. The id is passed instead of the pointer because Cancel may destroy the request in the
    // meantime.
    QMetaObject::invokeMethod(
        &context, [this, id] { Deliver(id); }, Qt::QueuedConnection);
}

void HttpEngine::Impl::Deliver(quint64 id)
{
    const auto it = requests.find(id);
    if (it == requests.end() || !it->second->finished)
        return;
    // Taken out of the map before the call, so the completion can change the map freely, while r
    // keeps the running function alive until it returns.
    const std::unique_ptr<Request> r = std::move(it->second);
    requests.erase(it);
    // The completion may destroy its socket, start new requests or cancel others.
    if (r->done)
        r->done(r->error, r->reply);
}

void HttpEngine::Impl::Drive(curl_socket_t s, int events)
{
    int running = 0;
    curl_multi_socket_action(multi, s, events, &running);
    // libcurl reports ended transfers only through its message queue, so it is read after every
    // action.
    CollectFinished();
}

void HttpEngine::Impl::CollectFinished()
{
    int left = 0;
    while (CURLMsg *msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CURL *easy = msg->easy_handle;
        // Copied now, because Finish removes the easy handle and msg is not valid after that.
        const CURLcode result = msg->data.result;
        Request *r = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &r);
        if (!r)
            continue;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_OK) {
            r->reply.status = int(status);
            curl_header *prev = nullptr;
            while (curl_header *h = curl_easy_nextheader(easy, CURLH_HEADER, -1, prev)) {
                // Name and value are copied, since libcurl's own go away with the handle.
                r->reply.headers.append({QByteArray(h->name), QByteArray(h->value)});
                prev = h;
            }
        }
        Finish(r, ErrorNumber(result, r->overBound, status != 0));
    }
}

void HttpEngine::Impl::WatchSocket(curl_socket_t s, int what)
{
    if (what == CURL_POLL_REMOVE) {
        // The entry goes with the socket: the system may give the same number to a later one,
        // which must start with fresh notifiers.
        Watch w = watches.take(s);
        SetNotifier(w.read, s, QSocketNotifier::Read, false);
        SetNotifier(w.write, s, QSocketNotifier::Write, false);
        return;
    }
    Watch &w = watches[s];
    // Both directions are set on each call, so a change from CURL_POLL_INOUT to CURL_POLL_IN drops
    // the write notifier and keeps the read one.
    SetNotifier(w.read, s, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    SetNotifier(w.write, s, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void HttpEngine::Impl::SetNotifier(QSocketNotifier *&n, curl_socket_t s, QSocketNotifier::Type type,
                                   bool wanted)
{
    if (wanted) {
        if (!n) {
            n = new QSocketNotifier(qintptr(s), type, &context);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            QObject::connect(n, &QSocketNotifier::activated, &context,
                             [this, s, events] { Drive(s, events); });
        }
        n->setEnabled(true);
    } else if (n) {
        // The notifier may be the one whose signal is being handled right now.
        n->setEnabled(false);
        n->deleteLater();
        n = nullptr;
    }
}

int HttpEngine::Impl::SocketCallback(CURL *, curl_socket_t s, int what, void *userp, void *)
{
    static_cast<Impl *>(userp)->WatchSocket(s, what);
    return 0;
}

int HttpEngine::Impl::TimerCallback(CURLM *, long timeoutMs, void *userp)
{
    auto *d = static_cast<Impl *>(userp);
    // A negative delay means that no timer is wanted. A delay of 0 still goes through the event
    // loop, because libcurl must not be entered again from inside its own callback.
    if (timeoutMs < 0)
        d->curlTimer.stop();
    else
        d->curlTimer.start(int(qMin<long>(timeoutMs, std::numeric_limits<int>::max())));
    return 0;
}

size_t HttpEngine::Impl::WriteCallback(char *data, size_t size, size_t count, void *userp)
{
    auto *r = static_cast<Request *>(userp);
    const size_t length = size * count;
    // Compared with the room left: with a bound of 65536 and 65000 bytes held, a piece of 536
    // bytes fits and one of 537 fails the whole transfer. Nothing of the refused piece is stored.
    if (qint64(length) > r->maxBody - r->reply.body.size()) {
        r->overBound = true;
        return CURL_WRITEFUNC_ERROR;
    }
    r->reply.body.append(data, qsizetype(length));
    return length;
}

HttpEngine::HttpEngine(Clock &clock) : d(std::make_unique<Impl>(clock)) {}

HttpEngine::~HttpEngine() = default;

quint64 HttpEngine::Start(const QString &url, qint64 maxBody, int timeoutMs, Completion done)
{
    auto owned = std::make_unique<Impl::Request>();
    Impl::Request *r = owned.get();
    r->id = d->nextId++;
    // A negative bound counts as 0, under which the first byte of a body fails the request.
    r->maxBody = qMax<qint64>(0, maxBody);
    r->done = std::move(done);
    r->reply.url = url;
    // Registered before the checks, so that a request refused below is delivered like any other.
    d->requests.emplace(r->id, std::move(owned));

    const QByteArray wire = EncodeTarget(url);
    QString host;
    if (!HttpHost(wire, &host))
        d->Finish(r, httperror::kInvalidUrl);
    else if (d->seam && !d->seam(host))
        d->Finish(r, httperror::kNameResolution);
    else if (!d->Configure(r, wire))
        d->Finish(r, httperror::kDriver);
    else if (timeoutMs > 0)
        r->timeout = std::make_unique<OneShot>(d->clock, timeoutMs, [this, id = r->id] {
            if (Impl::Request *pending = d->Find(id))
                d->Finish(pending, httperror::kTimedOut);
        });
    return r->id;
}

void HttpEngine::Cancel(quint64 id)
{
    const auto it = d->requests.find(id);
    if (it == d->requests.end())
        return;
    // The completion is dropped uncalled.
    const std::unique_ptr<Impl::Request> r = std::move(it->second);
    d->requests.erase(it);
    d->Release(r.get());
}

void HttpEngine::SetResolverSeam(ResolverSeam seam)
{
    d->seam = std::move(seam);
}

// Works on the UTF-8 bytes: "a b#é" becomes "a%20b%23%C3%A9". A "%" passes unchanged, so an
// address that is already encoded is not encoded twice.
QByteArray HttpEngine::EncodeTarget(const QString &url)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = url.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Unsigned, because a plain char may be negative from 0x80 up, which would spoil the
        // comparisons and the index into hex.
        const auto c = static_cast<unsigned char>(ch);
        // A "#" would begin a fragment, which libcurl cuts off the target.
        if (c <= 0x20 || c >= 0x7F || c == '#') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}
