#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The one window of class W: made on first use, the same window (with whatever the user changed in
// it) while it is open, and a new one once it has been closed. A closed window is discarded: it is
// forgotten at once and deleted at the next pass of the event loop.
template <class W> class SingleWindow : public QObject
{
public:
    // The open window, or a new W made with no arguments.
    W &Get()
    {
        if (!Existing()) {
            W *window = new W;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->installEventFilter(this);
            mWindow = window;
            mWatched = window;
            mClosing = false;
        }
        return *static_cast<W *>(mWindow.data());
    }

    // The open window, or nullptr when there is none.
    W *Existing()
    {
        // A close the window refused leaves it shown; an accepted one has hidden it.
        if (mWindow && mClosing) {
            mClosing = false;
            if (mWindow->isHidden()) {
                mWindow = nullptr;
                mWatched = nullptr;
            }
        }
        return static_cast<W *>(mWindow.data());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared by address only: the filter also sees the events of a window being destroyed.
        if (watched == mWatched && event->type() == QEvent::Close)
            mClosing = true;
        return false;
    }

private:
    QPointer<QWidget> mWindow;
    const QObject *mWatched = nullptr;
    bool mClosing = false;
};

// Shows a window, also one that is already open or minimised, raises it above the others and gives
// it the keyboard focus.
void ShowWindow(QWidget &window);
