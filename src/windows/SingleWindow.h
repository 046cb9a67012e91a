#pragma once

#include <QPointer>
#include <QWidget>

// One window of a kind at a time: made on first use, the same window while it is open (with
// whatever the user has changed in it), and gone once closed, so that the next use makes a new one
// that starts again from the stored preferences. T is a top-level widget whose constructor runs
// its opening steps and that deletes itself when closed (Qt::WA_DeleteOnClose).
template <class T> class SingleWindow
{
public:
    // The open window, or a new one.
    T &Get()
    {
        if (!mWindow)
            mWindow = new T();
        return *mWindow;
    }
    // The open window, or nullptr; makes none.
    T *Existing() const { return mWindow.data(); }

private:
    QPointer<T> mWindow;
};
