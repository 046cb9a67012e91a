#pragma once

#include <QPointer>
#include <QWidget>

// The one window of a kind: made on first use, the same window while it stays open, and gone once
// the user closes it (the window deletes itself on close), so the next use builds a new one.
template <class Window> class SingleWindow
{
public:
    // The open window, or a new one.
    Window &Get()
    {
        if (!mWindow)
            mWindow = new Window;
        return *mWindow;
    }
    // The open window, or nullptr.
    Window *Existing() const { return mWindow.data(); }

private:
    QPointer<Window> mWindow;
};

// Shows a window, also one that is already open or minimised, and raises it above the others.
void ShowWindow(QWidget &window);
