#pragma once

#include "platform/statusitem/DockPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <set>

#include <xcb/xcb.h>

// Reads what the X server says about the desktop around the status item's window and reports
// when it changes. It watches, on Qt's own connection and without polling:
// - the root window's _NET_CLIENT_LIST, _NET_WORKAREA and _NET_CURRENT_DESKTOP (a panel mapped
//   or gone, a window manager that recomputes its work area, another desktop);
// - the struts of every client in _NET_CLIENT_LIST (a panel that grows or shrinks);
// - RandR's screen changes, which Qt selects on the root window, and Qt's screens that follow
//   them (a screen resized, a monitor added or removed);
// - the size hints of the item's own window, which Qt rewrites (sizeHintsChanged).
// A burst of events makes one changed() once the event loop is idle again.
class DeskWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    DeskWatcher(xcb_connection_t *connection, xcb_window_t window);
    ~DeskWatcher() override;

    // The desktop as the server describes it now (round trips to the server). Also watches the
    // struts of clients that have come since the last read.
    DeskState Read();

    xcb_atom_t atom(const char *name);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();
    void sizeHintsChanged();

private:
    xcb_connection_t *c() const;
    void Schedule();
    void Watch(const std::vector<xcb_window_t> &clients);

    xcb_connection_t *mConnection;
    xcb_window_t mWindow;
    xcb_window_t mRoot = XCB_NONE;
    uint8_t mRandrEvent = 0;
    bool mMonitors = false;
    xcb_atom_t mClientList;
    xcb_atom_t mWorkArea;
    xcb_atom_t mCurrentDesktop;
    xcb_atom_t mStrutPartial;
    xcb_atom_t mStrut;
    std::set<xcb_window_t> mWatched;
    QTimer mPending;
};
