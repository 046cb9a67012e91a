/*
 * Hangs an event filter on the window that compares frame and client geometry at each move, resize
 * and show; once they differ, it shifts the window sideways if needed and deletes itself.
 */
#include "windows/FrameOnScreen.h"

#include "windows/WindowPlacement.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Watches one window until its frame is known, corrects its place once, and goes.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget *window, const QRect &area) : QObject(window), mWindow(window), mArea(area)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                   event->type() == QEvent::Show))
            Check();
        return false;
    }

private:
    void Check()
    {
        const QRect frame = mWindow->frameGeometry();
        if (frame == mWindow->geometry())
            return; // not framed yet
        // Removed before the move, because moving the window sends another Move event to the
        // filter.
        mWindow->removeEventFilter(this);
        const int left = placement::KeptInside(frame.x(), frame.width(), mArea);
        if (left != frame.x())
            mWindow->move(left, frame.y());
        deleteLater();
    }

    QWidget *mWindow;
    QRect mArea;
};

} // namespace

void KeepFrameInside(QWidget *window, const QRect &area)
{
    // The window is the watch's parent, so a watch that never sees a frame is deleted with the
    // window.
    if (window && !area.isEmpty())
        new FrameWatch(window, area);
}
