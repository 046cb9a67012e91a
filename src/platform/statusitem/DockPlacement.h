#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

// An X11 strut: the twelve values of _NET_WM_STRUT_PARTIAL (left, right, top, bottom, then the
// start and end of each band along its edge), in device pixels from the root window's edges.
using Strut = std::array<uint32_t, 12>;

// One monitor as RandR describes it, in device pixels (root window coordinates).
struct DeskMonitor
{
    QString name;
    QRect rect;
    bool primary = false;
};

// What the desktop says about the room around the status item, read from the X server: all in
// device pixels, root window coordinates.
struct DeskState
{
    QSize root;
    // Empty when the server tells no monitors: the root window is then the one screen.
    std::vector<DeskMonitor> monitors;
    // The struts of the other clients of the window manager (_NET_CLIENT_LIST), this item's own
    // window left out.
    std::vector<Strut> otherStruts;
    // The window manager's usable area of the current desktop (_NET_WORKAREA); empty when it
    // publishes none. It takes every reservation into account: this item's own band, the other
    // clients' struts and panels that are no X11 client (GNOME Shell's top bar, a Wayland panel
    // seen through XWayland).
    QRect workArea;
};

// Where the status item belongs on the desktop: the monitor that holds it and the area the other
// docks and panels leave free there, without the item's own band.
//
// The other clients' struts are read directly. A panel that is no X11 client shows only in the
// work area, which also holds the item's own band, so the work area alone cannot tell what lies
// beneath that band. This class therefore remembers the top edge of a reservation that no strut
// explains (the hidden band): it learns it whenever the work area reaches below every strut in
// force and keeps it while the item's own band covers it.
//
// Window managers update the work area some time after a strut changes, so a work area may still
// show a strut that has just changed or gone, the item's own included, and the item's own band
// can hide for a while what the window manager still holds of another panel. So every top edge of
// a strut seen on the monitor counts as explained, and a work area whose top is one of them is
// never taken for a hidden panel (a panel that is no X11 client and happens to be exactly that
// high is the price).
class DockPlacement
{
public:
    struct Result
    {
        DeskMonitor monitor;
        QRect free;
    };

    // The monitor for the item and its free area. ownBand is the bottom edge of the band that the
    // item's strut reserves now, from the top of the root window (0 while it reserves none);
    // height is the item's height: a panel at the right edge counts where it reaches the rows
    // that the item takes at the top of the free area.
    Result Update(const DeskState &desk, int ownBand, int height);

    // The monitor that holds the item: the one it stood on while the set of monitors stays the
    // same, else the primary monitor (else the first).
    static DeskMonitor ChooseMonitor(const std::vector<DeskMonitor> &monitors, const QSize &root,
                                     const QString &current, bool sameSet);

private:
    QString mMonitorName;
    QRect mMonitorRect;
    std::vector<QString> mMonitorNames;
    int mHiddenTop = 0;
    std::set<int> mExplained;
};

// Where Qt must put the item's window, in logical pixels, so that it stands in the top-right
// corner of free (device pixels) without reaching outside it, and the device pixels the window
// then covers. Qt maps a top-level window's position and size to device pixels separately, each
// scaled by the screen's factor and rounded, the position measured from the screen's origin,
// which it keeps at the same place in both spaces.
struct DockGeometry
{
    QRect logical;
    QRect device;
};
DockGeometry PlaceDock(const QRect &free, const QSize &logicalSize, const QPoint &screenOrigin, double scale);

// The device pixels that Qt gives a window at logical, on a screen whose origin is screenOrigin.
QRect DeviceRect(const QRect &logical, const QPoint &screenOrigin, double scale);

// _NET_WM_STRUT_PARTIAL for a dock window covering device (device pixels): the band from the top
// of the root window down to the window's bottom, over the window's columns. _NET_WM_STRUT is its
// first four values.
Strut TopStrut(const QRect &device);
