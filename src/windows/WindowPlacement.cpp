#include "windows/WindowPlacement.h"

#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Text.h"

#include <QEvent>
#include <QWidget>

namespace placement {

int CentredLeft(double itemLeft, double itemWidth, int windowWidth)
{
    const int l = text::ToInteger(itemLeft);
    const int r = text::ToInteger(double(l) + itemWidth);
    const int m = text::ToInteger(double(l + r) / 2.0);
    return text::ToInteger(double(m) - double(windowWidth) / 2.0);
}

int KeptInside(int left, int windowWidth, const QRect &area)
{
    if (area.isEmpty())
        return left;
    const int rightmost = area.x() + area.width() - windowWidth;
    if (left > rightmost)
        left = rightmost;
    // A window wider than the area keeps its left edge on the area's left edge.
    if (left < area.x() && rightmost < area.x())
        left = area.x();
    return left;
}

QPoint UnderStatusItem(const NSStatusItemMBS &item, int windowWidth)
{
    const int centred = CentredLeft(item.Left(), item.Width(), windowWidth);
    return QPoint(KeptInside(centred, windowWidth, item.ScreenArea()), text::ToInteger(item.Bottom()));
}

namespace {

// Watches a window until it has its frame, corrects its place once, and goes.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget &window, const QRect &area) : QObject(&window), mWindow(window), mArea(area)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (object == &mWindow && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
            Check();
        return false;
    }

private:
    void Check()
    {
        // Until the window manager has framed the window, its frame is its contents.
        const QRect frame = mWindow.frameGeometry();
        if (!mWindow.isVisible() || frame == mWindow.geometry())
            return;
        mWindow.removeEventFilter(this);
        deleteLater();
        // Moved by its contents' place, which every platform reads alike (a moved frame's top can
        // be taken as the contents' top).
        const int shift = KeptInside(frame.x(), frame.width(), mArea) - frame.x();
        if (shift != 0)
            mWindow.setGeometry(mWindow.geometry().translated(shift, 0));
    }

    QWidget &mWindow;
    QRect mArea;
};

} // namespace

void KeepFrameInside(QWidget &window, const QRect &area)
{
    if (!area.isEmpty())
        new FrameWatcher(window, area);
}

void PlaceUnderStatusItem(QWidget &window, const NSStatusItemMBS &item)
{
    window.move(UnderStatusItem(item, window.width()));
    KeepFrameInside(window, item.ScreenArea());
}

} // namespace placement
