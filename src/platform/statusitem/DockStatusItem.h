#pragma once

#include "platform/statusitem/DockPlacement.h"
#include "platform/statusitem/StatusItemBackend.h"

#include <QPointer>
#include <QRect>
#include <memory>

class DeskWatcher;
class DockWindow;
class QMenu;

// The status item on an X11 desktop (XWayland included): a frameless window of type
// _NET_WM_WINDOW_TYPE_DOCK, exactly as wide as its picture and one bar high, shaped to the
// picture, on every desktop. It stands at the top-right of the area that the other docks and
// panels leave free on its monitor and reserves its band with _NET_WM_STRUT_PARTIAL, so that
// maximised windows stay clear of it; it moves and rewrites its strut whenever a panel comes,
// changes or goes, the screen changes size, or its monitor goes away (then it goes to the
// primary monitor), driven by the X events that DeskWatcher reports. A left click opens the menu
// under it.
class DockStatusItem : public StatusItemBackend
{
public:
    DockStatusItem();
    ~DockStatusItem() override;

    // False, showing nothing, when there is no X11 display to reach.
    bool Create() override;
    void SetImage(const QImage &image) override;
    void SetTitle(const QString &title) override;
    void SetHighlightMode(bool highlight) override;
    void DrawBackground(const QRectF &rect, bool highlight) override;
    void SetMenu(const std::shared_ptr<NSMenuMBS> &menu) override;
    double Left() const override;
    double Width() const override;
    double Bottom() const override;
    QRect ScreenArea() const override;

    DockWindow *window() const { return mWindow.get(); }
    bool created() const { return mCreated; }

private:
    void OpenMenu();
    // Reads the desktop anew and moves there.
    void Follow();
    // Puts the window where the free area and its width say, and reserves its band.
    void Replace();
    void WriteStrut();
    void MendSizeHints();

    std::unique_ptr<DockWindow> mWindow;
    std::unique_ptr<DeskWatcher> mWatcher;
    bool mCreated = false;
    std::shared_ptr<NSMenuMBS> mMenu;
    QPointer<QMenu> mOpenMenu;
    bool mHighlightMode = false;
    // A click that closes the open menu does not open it again.
    bool mIgnoreNextClick = false;
    DockPlacement mPlacement;
    DockPlacement::Result mPlace;
    // The device pixels the window covers, and the bottom of the band its strut reserves.
    QRect mDevice;
    int mOwnBand = 0;
};
