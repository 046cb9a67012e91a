#pragma once

#include "platform/statusitem/StatusItemBackend.h"

#include <QPointer>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

class DockWindow;
class QMenu;

// The status item on an X11 desktop (XWayland included): a frameless window of type
// _NET_WM_WINDOW_TYPE_DOCK at the top-right of the screen's usable area, exactly as wide as its
// picture and as high as the bar, which reserves its band with _NET_WM_STRUT_PARTIAL so that
// maximised windows stay clear of it. A left click opens the menu under it.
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

    // Where an item of width sits in the usable area: its top-right corner, one bar high.
    static QRect Place(const QRect &available, int width);
    // _NET_WM_STRUT_PARTIAL for a window at rect (logical pixels) on a screen whose geometry is
    // screen and whose scale is scale: the band from the top of the root window down to the
    // window's bottom, over the window's columns, in device pixels. _NET_WM_STRUT is its first
    // four values.
    static std::array<uint32_t, 12> TopStrut(const QRect &rect, const QRect &screen, double scale);

    DockWindow *window() const { return mWindow.get(); }
    bool created() const { return mCreated; }

private:
    void OpenMenu();
    void Replace();
    void WriteStrut();

    std::unique_ptr<DockWindow> mWindow;
    bool mCreated = false;
    std::shared_ptr<NSMenuMBS> mMenu;
    QPointer<QMenu> mOpenMenu;
    bool mHighlightMode = false;
    // A click that closes the open menu does not open it again.
    bool mIgnoreNextClick = false;
    QRect mAvailable;
    QRect mScreen;
    double mScale = 1.0;
};
