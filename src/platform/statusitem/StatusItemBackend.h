#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <memory>

class NSMenuMBS;

// What shows a status item on screen: the dock window on X11, or a fake in tests.
class StatusItemBackend
{
public:
    virtual ~StatusItemBackend() = default;

    // Puts the item on screen; false when it cannot be shown (no display to reach).
    virtual bool Create() = 0;
    // The picture shown; the item is exactly as wide as it. A null image shows the title text.
    virtual void SetImage(const QImage &image) = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual void SetHighlightMode(bool highlight) = 0;
    // The band of the bar drawn behind the picture, in item coordinates.
    virtual void DrawBackground(const QRectF &rect, bool highlight) = 0;
    // The menu that opens on a click.
    virtual void SetMenu(const std::shared_ptr<NSMenuMBS> &menu) = 0;
    // Left edge in screen coordinates and width, in pixels.
    virtual double Left() const = 0;
    virtual double Width() const = 0;
    // Bottom edge in screen coordinates: windows that open under the item start there.
    virtual double Bottom() const = 0;
    // The usable area of the screen that holds the item, in screen coordinates; windows that open
    // under the item are kept inside it. Empty when not known.
    virtual QRect ScreenArea() const = 0;
};
