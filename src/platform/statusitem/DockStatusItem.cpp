#include "platform/statusitem/DockStatusItem.h"

#include "platform/statusitem/DockWindow.h"
#include "platform/statusitem/StatusMenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Qt's xcb plugin: the dynamic property it reads a window's EWMH type from, and its dock type.
const char *const kWindowTypeProperty = "_q_xcb_wm_window_type";
const int kXcbDockType = 0x4;

xcb_connection_t *X11Connection()
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = gui->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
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
    if (!X11Connection())
        return false;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // The usable area now, before this item's own strut takes its band from it: the item sits
    // beside or below any panel already there and stays put when its width changes.
    mAvailable = screen->availableGeometry();
    mScreen = screen->geometry();
    mScale = screen->devicePixelRatio();

    const QRect place = Place(mAvailable, mWindow->ContentWidth());
    mWindow->setFixedSize(place.size());
    mWindow->move(place.topLeft());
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
    mWindow->show();
    mCreated = true;
    WriteStrut();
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
    return screen ? screen->availableGeometry() : QRect();
}

QRect DockStatusItem::Place(const QRect &available, int width)
{
    return QRect(available.x() + available.width() - width, available.y(), width, DockWindow::kBarHeight);
}

std::array<uint32_t, 12> DockStatusItem::TopStrut(const QRect &rect, const QRect &screen, double scale)
{
    // Qt keeps a screen's logical origin at its device origin and scales from there.
    const auto device = [scale](int logical, int origin) {
        return origin + qRound((logical - origin) * scale);
    };
    const int left = device(rect.x(), screen.x());
    const int right = device(rect.x() + rect.width(), screen.x());
    const int bottom = device(rect.y() + rect.height(), screen.y());
    // left, right, top, bottom, then the start and end of each band along its edge.
    return {0, 0, uint32_t(bottom), 0, 0, 0, 0, 0, uint32_t(left), uint32_t(right - 1), 0, 0};
}

void DockStatusItem::Replace()
{
    if (!mCreated)
        return;
    const QRect place = Place(mAvailable, mWindow->ContentWidth());
    if (place == mWindow->geometry())
        return;
    mWindow->setFixedSize(place.size());
    mWindow->move(place.topLeft());
    WriteStrut();
}

void DockStatusItem::WriteStrut()
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !mWindow->windowHandle())
        return;
    const auto window = xcb_window_t(mWindow->windowHandle()->winId());
    const std::array<uint32_t, 12> strut =
        TopStrut(Place(mAvailable, mWindow->ContentWidth()), mScreen, mScale);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, uint32_t(strut.size()), strut.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut.data());
    xcb_flush(connection);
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
