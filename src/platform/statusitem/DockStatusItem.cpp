#include "platform/statusitem/DockStatusItem.h"

#include "platform/statusitem/DeskWatcher.h"
#include "platform/statusitem/DockWindow.h"
#include "platform/statusitem/StatusMenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Qt's xcb plugin: the dynamic property it reads a window's EWMH type from, and its dock type.
const char *const kWindowTypeProperty = "_q_xcb_wm_window_type";
const int kXcbDockType = 0x4;
// _NET_WM_DESKTOP's value for a window on every desktop.
const uint32_t kAllDesktops = 0xFFFFFFFF;
// WM_SIZE_HINTS: its length in 32-bit values, where its flags and increments stand, and the flags
// of the increment and of the base size that increments count from.
const uint32_t kSizeHintsLength = 18;
const int kSizeHintsIncrement = 9;
const uint32_t kResizeIncrementFlag = 1 << 6;
const uint32_t kBaseSizeFlag = 1 << 8;

xcb_connection_t *X11Connection()
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = gui->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SetCardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                  const uint32_t *values, uint32_t count)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, count,
                        values);
}

// The scale of Qt's screen at a monitor's origin (Qt keeps a screen's logical origin at its device
// origin), else of the window's screen.
double ScaleAt(const QPoint &origin, const QWidget &window)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().topLeft() == origin)
            return screen->devicePixelRatio();
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

DockStatusItem::DockStatusItem() : mWindow(std::make_unique<DockWindow>())
{
    QObject::connect(mWindow.get(), &DockWindow::clicked, mWindow.get(), [this] {
        if (mIgnoreNextClick) {
            mIgnoreNextClick = false;
            return;
        }
        OpenMenu();
    });
}

DockStatusItem::~DockStatusItem()
{
    if (mOpenMenu) {
        QObject::disconnect(mOpenMenu, nullptr, mWindow.get(), nullptr);
        delete mOpenMenu.data();
    }
}

bool DockStatusItem::Create()
{
    if (mCreated)
        return true;
    xcb_connection_t *connection = X11Connection();
    if (!connection || !QGuiApplication::primaryScreen())
        return false;
    mWindow->setFixedSize(mWindow->ContentWidth(), DockWindow::kBarHeight);
    // Makes the native window, without showing it yet.
    mWindow->winId();
    QWindow *handle = mWindow->windowHandle();
    if (!handle)
        return false;
    // WORKAROUND: Qt 6 ignores Qt::WA_X11NetWmWindowTypeDock. The xcb plugin writes the window
    // type from a dynamic property of the window whenever window flags are applied, and
    // QWindow::setFlags does nothing for unchanged flags, so the flags go twice.
    handle->setProperty(kWindowTypeProperty, kXcbDockType);
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
    handle->setFlags(flags);

    const auto id = xcb_window_t(handle->winId());
    mWatcher = std::make_unique<DeskWatcher>(connection, id);
    // On every desktop: window managers read both when the window is mapped. Qt adds its own
    // states to _NET_WM_STATE and keeps this one.
    SetCardinals(connection, id, mWatcher->atom("_NET_WM_DESKTOP"), &kAllDesktops, 1);
    const xcb_atom_t sticky = mWatcher->atom("_NET_WM_STATE_STICKY");
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, mWatcher->atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
                        32, 1, &sticky);
    QObject::connect(mWatcher.get(), &DeskWatcher::changed, mWindow.get(), [this] { Follow(); });
    QObject::connect(
        mWatcher.get(), &DeskWatcher::sizeHintsChanged, mWindow.get(), [this] { MendSizeHints(); },
        Qt::QueuedConnection);

    Follow();
    mWindow->show();
    mCreated = true;
    return true;
}

void DockStatusItem::SetImage(const QImage &image)
{
    mWindow->SetPicture(image);
    Replace();
}

void DockStatusItem::SetTitle(const QString &title)
{
    mWindow->SetTitle(title);
    Replace();
}

void DockStatusItem::SetHighlightMode(bool highlight)
{
    mHighlightMode = highlight;
    mWindow->SetPressed(mHighlightMode && mOpenMenu);
}

void DockStatusItem::DrawBackground(const QRectF &rect, bool highlight)
{
    mWindow->SetBackground(rect, highlight);
}

void DockStatusItem::SetMenu(const std::shared_ptr<NSMenuMBS> &menu)
{
    // A menu that is open keeps the model it was built from until it closes.
    mMenu = menu;
}

double DockStatusItem::Left() const
{
    return mCreated ? mWindow->mapToGlobal(QPoint(0, 0)).x() : 0.0;
}

double DockStatusItem::Width() const
{
    return mCreated ? mWindow->width() : mWindow->ContentWidth();
}

double DockStatusItem::Bottom() const
{
    return mCreated ? mWindow->mapToGlobal(QPoint(0, mWindow->height())).y() : double(DockWindow::kBarHeight);
}

QRect DockStatusItem::ScreenArea() const
{
    if (!mCreated)
        return {};
    QScreen *screen = mWindow->screen();
    if (!screen)
        return {};
    // Qt learns of the item's band from the window manager's work area, a moment after the
    // item has moved: the area never reaches above the item's bottom.
    QRect area = screen->availableGeometry();
    area.setTop(std::max(area.top(), int(Bottom())));
    return area;
}

void DockStatusItem::Follow()
{
    if (!mWatcher)
        return;
    const double scale = ScaleAt(mPlace.monitor.rect.topLeft(), *mWindow);
    mPlace = mPlacement.Update(mWatcher->Read(), mOwnBand, qRound(DockWindow::kBarHeight * scale));
    Replace();
}

void DockStatusItem::Replace()
{
    if (!mWatcher)
        return;
    const QPoint origin = mPlace.monitor.rect.topLeft();
    const DockGeometry geometry =
        PlaceDock(mPlace.free, QSize(mWindow->ContentWidth(), DockWindow::kBarHeight), origin,
                  ScaleAt(origin, *mWindow));
    if (geometry.logical != mWindow->geometry()) {
        mWindow->setFixedSize(geometry.logical.size());
        mWindow->move(geometry.logical.topLeft());
    }
    if (geometry.device != mDevice) {
        mDevice = geometry.device;
        WriteStrut();
    }
}

void DockStatusItem::WriteStrut()
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !mWatcher)
        return;
    const auto window = xcb_window_t(mWindow->windowHandle()->winId());
    const Strut strut = TopStrut(mDevice);
    SetCardinals(connection, window, mWatcher->atom("_NET_WM_STRUT_PARTIAL"), strut.data(),
                 uint32_t(strut.size()));
    SetCardinals(connection, window, mWatcher->atom("_NET_WM_STRUT"), strut.data(), 4);
    xcb_flush(connection);
    mOwnBand = int(strut[2]);
}

void DockStatusItem::MendSizeHints()
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !mWatcher || !mWindow->windowHandle())
        return;
    // WORKAROUND: with a fractional scale factor Qt's xcb plugin gives every window a resize
    // increment (QPlatformWindow::windowSizeIncrement turns an unset increment into one logical
    // pixel, which rounds to 2 device pixels at 1.5), and window managers round the size to it:
    // at 1.5 the 33 device pixels of the bar became 32, one less than the strut. The window has a
    // fixed size, so the hints go without increment and base size, and the window asks again for
    // the size it had asked for.
    const auto window = xcb_window_t(mWindow->windowHandle()->winId());
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsLength),
                               &error);
    std::free(error);
    if (reply && reply->format == 32 &&
        uint32_t(xcb_get_property_value_length(reply)) == 4 * kSizeHintsLength) {
        std::array<uint32_t, kSizeHintsLength> hints{};
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof(hints));
        const bool increment = (hints[0] & kResizeIncrementFlag) &&
                               (hints[kSizeHintsIncrement] > 1 || hints[kSizeHintsIncrement + 1] > 1);
        if (increment && !mDevice.isEmpty()) {
            hints[0] &= ~(kResizeIncrementFlag | kBaseSizeFlag);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                                XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintsLength, hints.data());
            const uint32_t geometry[] = {uint32_t(mDevice.x()), uint32_t(mDevice.y()),
                                         uint32_t(mDevice.width()), uint32_t(mDevice.height())};
            xcb_configure_window(connection, window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 geometry);
            xcb_flush(connection);
        }
    }
    std::free(reply);
}

void DockStatusItem::OpenMenu()
{
    if (mOpenMenu || !mMenu)
        return;
    QMenu *menu = BuildStatusMenu(mMenu).release();
    mOpenMenu = menu;
    QObject::connect(menu, &QMenu::aboutToHide, mWindow.get(), [this, menu] {
        mWindow->SetPressed(false);
        // A press on the item closes its open menu; Qt then hands the same press to the item,
        // which must not open the menu again at once.
        if (mWindow->rect().contains(mWindow->mapFromGlobal(QCursor::pos()))) {
            mIgnoreNextClick = true;
            QTimer::singleShot(0, mWindow.get(), [this] { mIgnoreNextClick = false; });
        }
        menu->deleteLater();
    });
    mWindow->SetPressed(mHighlightMode);
    // Under the item's bottom-left corner, in screen coordinates.
    menu->popup(mWindow->mapToGlobal(QPoint(0, mWindow->height())));
}
