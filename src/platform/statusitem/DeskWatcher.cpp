/*
 * Keeps track of the desktop around one window over X11: screen size, monitors, work area, and the
 * edges that other windows reserve. The constructor interns the atoms, finds the window's root,
 * and subscribes to root property changes, RandR events and Qt's screen signals. Most of these
 * triggers pass through Schedule, which folds a burst into one changed signal that carries no
 * data; a listener calls Read for the new state. Read also renews the set of watched client
 * windows, so reserved-edge changes of other windows are noticed only after a first Read. Read
 * blocks while it waits for the X server's answers.
 */
#include "platform/statusitem/DeskWatcher.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc that the caller owns, so they must go back through
// free, not delete.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// A reply, or none; an error is dropped here, so it never reaches Qt's event handling.
template <typename T> Reply<T> Take(T *reply, xcb_generic_error_t *error)
{
    std::free(error);
    return Reply<T>(reply);
}

Reply<xcb_get_property_reply_t> GetProperty(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t *error = nullptr;
    return Take(xcb_get_property_reply(c, cookie, &error), error);
}

// Only sends the question; the returned cookie must later be redeemed with GetProperty. The count
// is in 32-bit units, as the protocol measures property lengths, so 4 asks for 16 bytes.
xcb_get_property_cookie_t AskCardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                       uint32_t count)
{
    return xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, count);
}

// The 32-bit values of a property reply (none for a missing property or another format).
std::vector<uint32_t> Values(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->format != 32)
        return {};
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
    // The length comes in bytes: a reply of 16 bytes yields 4 values. The values are copied, so
    // the vector outlives the reply.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
}

// Adds events to what this client already selects on window, leaving Qt's own selection whole.
void SelectMore(xcb_connection_t *c, xcb_window_t window, uint32_t events,
                const xcb_get_window_attributes_reply_t &attributes)
{
    if ((attributes.your_event_mask & events) == events)
        return;
    // Setting an event mask replaces this client's former one, so the bits already selected must
    // be sent again along with the new ones.
    const uint32_t mask = attributes.your_event_mask | events;
    // The window may be gone by now; its error is dropped with the request.
    xcb_discard_reply(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask).sequence);
}

} // namespace

DeskWatcher::DeskWatcher(xcb_connection_t *connection, xcb_window_t window)
    : mConnection(connection), mWindow(window)
{
    mClientList = atom("_NET_CLIENT_LIST");
    mWorkArea = atom("_NET_WORKAREA");
    mCurrentDesktop = atom("_NET_CURRENT_DESKTOP");
    mStrutPartial = atom("_NET_WM_STRUT_PARTIAL");
    mStrut = atom("_NET_WM_STRUT");

    xcb_generic_error_t *error = nullptr;
    // The root is taken from the window's own screen. If this fails, mRoot stays XCB_NONE and Read
    // returns a default state.
    if (auto geometry = Take(xcb_get_geometry_reply(c(), xcb_get_geometry(c(), mWindow), &error), error))
        mRoot = geometry->root;
    if (mRoot != XCB_NONE) {
        if (auto attributes = Take(
                xcb_get_window_attributes_reply(c(), xcb_get_window_attributes(c(), mRoot), &error), error))
            SelectMore(c(), mRoot, XCB_EVENT_MASK_PROPERTY_CHANGE, *attributes);
    }
    // This extension record belongs to xcb's own cache, which is why it is not wrapped in a Reply.
    if (const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c(), &xcb_randr_id);
        randr && randr->present) {
        mRandrEvent = randr->first_event;
        if (auto version =
                Take(xcb_randr_query_version_reply(c(), xcb_randr_query_version(c(), 1, 5), &error), error))
            mMonitors = version->major_version > 1 || version->minor_version >= 5;
    }
    xcb_flush(c());

    mPending.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, after the events already at
    // hand, so listeners never run inside the native event filter.
    mPending.setInterval(0);
    connect(&mPending, &QTimer::timeout, this, &DeskWatcher::changed);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Qt's screens follow RandR after it has handled the event that this filter sees first.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto watchScreen = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, &DeskWatcher::Schedule);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(gui, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen *screen) {
        watchScreen(screen);
        Schedule();
    });
    connect(gui, &QGuiApplication::screenRemoved, this, &DeskWatcher::Schedule);
    connect(gui, &QGuiApplication::primaryScreenChanged, this, &DeskWatcher::Schedule);
}

DeskWatcher::~DeskWatcher()
{
    // The application object may already be gone at shutdown.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

xcb_connection_t *DeskWatcher::c() const
{
    return mConnection;
}

// Waits for the server's answer. The 0 lets the server create a missing atom, so the number is
// already right if a window manager starts using the name later.
xcb_atom_t DeskWatcher::atom(const char *name)
{
    xcb_generic_error_t *error = nullptr;
    const auto reply = Take(
        xcb_intern_atom_reply(c(), xcb_intern_atom(c(), 0, uint16_t(qstrlen(name)), name), &error), error);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

DeskState DeskWatcher::Read()
{
    DeskState desk;
    if (mRoot == XCB_NONE)
        return desk;
    // Every question goes out before the first answer is read.
    const xcb_get_geometry_cookie_t rootCookie = xcb_get_geometry(c(), mRoot);
    xcb_randr_get_monitors_cookie_t monitorsCookie{};
    // The 1 asks for active monitors only.
    if (mMonitors)
        monitorsCookie = xcb_randr_get_monitors(c(), mRoot, 1);
    // Reads at most 4096 window ids; any beyond that are left out.
    const auto clientsCookie = xcb_get_property(c(), 0, mRoot, mClientList, XCB_ATOM_WINDOW, 0, 4096);
    const auto desktopCookie = AskCardinals(c(), mRoot, mCurrentDesktop, 1);
    // Four values for each desktop, for up to 64 desktops.
    const auto areaCookie = AskCardinals(c(), mRoot, mWorkArea, 4 * 64);

    xcb_generic_error_t *error = nullptr;
    if (auto geometry = Take(xcb_get_geometry_reply(c(), rootCookie, &error), error))
        desk.root = QSize(geometry->width, geometry->height);
    if (mMonitors) {
        if (auto monitors = Take(xcb_randr_get_monitors_reply(c(), monitorsCookie, &error), error)) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t &info = *it.data;
                if (info.width > 0 && info.height > 0)
                    desk.monitors.push_back(DeskMonitor{QString::number(info.name),
                                                        QRect(info.x, info.y, info.width, info.height),
                                                        info.primary != 0});
            }
        }
        // Without a primary monitor, the primary screen is the one Qt calls so.
        const bool primary = std::any_of(desk.monitors.begin(), desk.monitors.end(),
                                         [](const DeskMonitor &monitor) { return monitor.primary; });
        if (QScreen *screen = QGuiApplication::primaryScreen(); !primary && screen) {
            // Only the corner is compared, since Qt may report the size in scaled units. The break
            // keeps a single primary when mirrored monitors share a corner.
            for (DeskMonitor &monitor : desk.monitors)
                if (monitor.rect.topLeft() == screen->geometry().topLeft()) {
                    monitor.primary = true;
                    break;
                }
        }
    }
    std::vector<xcb_window_t> clients;
    if (auto reply = GetProperty(c(), clientsCookie); reply && reply->format == 32) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
        // The watcher's own window is skipped, so its own reservation never counts among
        // otherStruts.
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
            if (ids[i] != mWindow)
                clients.push_back(ids[i]);
    }
    const std::vector<uint32_t> desktop = Values(GetProperty(c(), desktopCookie).get());
    const std::vector<uint32_t> areas = Values(GetProperty(c(), areaCookie).get());
    if (areas.size() >= 4) {
        // The current desktop's area; a window manager that keeps one area for all gives one.
        size_t index = desktop.empty() ? 0 : desktop.front();
        // With 16 values, desktop 2 uses entries 8 to 11. With only 4 values, 4 * 2 + 3 = 11 is
        // out of range, so the first area is used.
        if (4 * index + 3 >= areas.size())
            index = 0;
        desk.workArea = QRect(int(areas[4 * index]), int(areas[4 * index + 1]), int(areas[4 * index + 2]),
                              int(areas[4 * index + 3]));
    }

    // Both forms are asked for all clients before any answer is awaited, so the wait is about one
    // round trip instead of two for each window.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> strutCookies;
    for (xcb_window_t client : clients)
        strutCookies.emplace_back(AskCardinals(c(), client, mStrutPartial, 12),
                                  AskCardinals(c(), client, mStrut, 4));
    for (const auto &[partialCookie, plainCookie] : strutCookies) {
        const std::vector<uint32_t> partial = Values(GetProperty(c(), partialCookie).get());
        const std::vector<uint32_t> plain = Values(GetProperty(c(), plainCookie).get());
        Strut strut{};
        // The partial form wins when a window sets both. Its order is left, right, top, bottom,
        // then a start and an end for each edge.
        if (partial.size() >= 12) {
            std::copy(partial.begin(), partial.begin() + 12, strut.begin());
        } else if (plain.size() >= 4) {
            // The old form reserves along whole edges.
            std::copy(plain.begin(), plain.begin() + 4, strut.begin());
            // The ends are inclusive and the starts stay 0: a 1920 by 1080 root gives 1079 for the
            // left and right edges and 1919 for top and bottom. The max keeps an unknown size from
            // wrapping to a huge unsigned value.
            const auto lastRow = uint32_t(std::max(0, desk.root.height() - 1));
            const auto lastColumn = uint32_t(std::max(0, desk.root.width() - 1));
            strut[5] = strut[7] = lastRow;
            strut[9] = strut[11] = lastColumn;
        } else {
            continue;
        }
        desk.otherStruts.push_back(strut);
    }
    Watch(clients);
    return desk;
}

// Asks for property events on clients not seen in the previous list. Replacing the whole set drops
// closed windows, so an id the server reuses later is subscribed afresh.
void DeskWatcher::Watch(const std::vector<xcb_window_t> &clients)
{
    std::set<xcb_window_t> now(clients.begin(), clients.end());
    std::vector<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> asked;
    for (xcb_window_t client : now)
        if (!mWatched.count(client))
            asked.emplace_back(client, xcb_get_window_attributes(c(), client));
    for (const auto &[client, cookie] : asked) {
        xcb_generic_error_t *error = nullptr;
        if (auto attributes = Take(xcb_get_window_attributes_reply(c(), cookie, &error), error))
            SelectMore(c(), client, XCB_EVENT_MASK_PROPERTY_CHANGE, *attributes);
    }
    // The selection requests wait for no answer, so without a flush they could linger in xcb's
    // output buffer.
    xcb_flush(c());
    mWatched = std::move(now);
}

void DeskWatcher::Schedule()
{
    // A running timer is not restarted: three events in a burst give one changed signal.
    if (!mPending.isActive())
        mPending.start();
}

bool DeskWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client: 0x9c becomes 0x1c, the number of
    // PropertyNotify.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == mRoot) {
            if (notify->atom == mClientList || notify->atom == mWorkArea || notify->atom == mCurrentDesktop)
                Schedule();
        } else if (notify->window == mWindow) {
            // Emitted at once, without the timer, and apart from changed.
            if (notify->atom == XCB_ATOM_WM_NORMAL_HINTS)
                emit sizeHintsChanged();
        } else if ((notify->atom == mStrutPartial || notify->atom == mStrut) &&
                   mWatched.count(notify->window)) {
            // Windows that left the client list may still send events; the mWatched test drops
            // those.
            Schedule();
        }
    } else if (mRandrEvent != 0 && (type == mRandrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                    type == mRandrEvent + XCB_RANDR_NOTIFY)) {
        Schedule();
    }
    // Qt handles every event as well.
    return false;
}
