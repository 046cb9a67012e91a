#include "platform/statusitem/DockPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Strut values by name.
enum StrutField {
    kLeft,
    kRight,
    kTop,
    kBottom,
    kLeftStartY,
    kLeftEndY,
    kRightStartY,
    kRightEndY,
    kTopStartX,
    kTopEndX,
    kBottomStartX,
    kBottomEndX
};

bool Overlaps(int start, int end, int from, int to)
{
    return start <= to && end >= from;
}

std::vector<QString> Names(const std::vector<DeskMonitor> &monitors)
{
    std::vector<QString> names;
    for (const DeskMonitor &monitor : monitors)
        names.push_back(monitor.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

DeskMonitor DockPlacement::ChooseMonitor(const std::vector<DeskMonitor> &monitors, const QSize &root,
                                         const QString &current, bool sameSet)
{
    if (monitors.empty())
        return DeskMonitor{QString(), QRect(QPoint(0, 0), root), true};
    if (sameSet) {
        for (const DeskMonitor &monitor : monitors)
            if (monitor.name == current)
                return monitor;
    }
    for (const DeskMonitor &monitor : monitors)
        if (monitor.primary)
            return monitor;
    return monitors.front();
}

DockPlacement::Result DockPlacement::Update(const DeskState &desk, int ownBand, int height)
{
    const std::vector<QString> names = Names(desk.monitors);
    const bool first = mMonitorRect.isNull();
    const DeskMonitor monitor =
        ChooseMonitor(desk.monitors, desk.root, mMonitorName, !first && names == mMonitorNames);
    const QRect screen = monitor.rect;
    if (first || monitor.name != mMonitorName || screen.topLeft() != mMonitorRect.topLeft()) {
        // What was learnt about another monitor says nothing about this one.
        mHiddenTop = screen.top();
        mExplained.clear();
    }
    mMonitorName = monitor.name;
    mMonitorRect = screen;
    mMonitorNames = names;

    // The other clients' struts: the lowest top band over the monitor's columns.
    int strutTop = screen.top();
    for (const Strut &strut : desk.otherStruts) {
        const int top = int(strut[kTop]);
        if (top > 0)
            mExplained.insert(top);
        if (top > screen.top() &&
            Overlaps(int(strut[kTopStartX]), int(strut[kTopEndX]), screen.left(), screen.right()))
            strutTop = std::max(strutTop, top);
    }
    if (ownBand > 0)
        mExplained.insert(ownBand);

    const QRect area = desk.workArea;
    const bool areaHere = !area.isEmpty() && area.intersects(screen);
    if (areaHere) {
        const int areaTop = std::max(area.top(), screen.top());
        const int known = std::max(strutTop, ownBand);
        if (areaTop > known && !mExplained.count(areaTop))
            mHiddenTop = areaTop; // reserved by something that is no X11 client
        else
            mHiddenTop = std::min(mHiddenTop, areaTop);
    } else if (area.isEmpty()) {
        mHiddenTop = screen.top();
    }
    // A band that the struts reserve anyway needs no memory; should it outlast the struts, the
    // work area shows it again.
    if (strutTop >= mHiddenTop)
        mHiddenTop = screen.top();
    const int top = std::min(std::max(strutTop, mHiddenTop), screen.bottom());

    // The leftmost right band beside the rows the item takes, and the work area's right edge.
    int right = screen.right() + 1;
    const int bottom = top + std::max(1, height) - 1;
    for (const Strut &strut : desk.otherStruts) {
        const int edge = desk.root.width() - int(strut[kRight]);
        if (strut[kRight] > 0 && edge > screen.left() && edge < right &&
            Overlaps(int(strut[kRightStartY]), int(strut[kRightEndY]), top, bottom))
            right = edge;
    }
    if (areaHere && area.right() >= screen.left())
        right = std::min(right, area.right() + 1);
    return Result{monitor, QRect(QPoint(screen.left(), top), QPoint(right - 1, screen.bottom()))};
}

QRect DeviceRect(const QRect &logical, const QPoint &screenOrigin, double scale)
{
    const QPoint position = screenOrigin + QPoint(qRound((logical.x() - screenOrigin.x()) * scale),
                                                  qRound((logical.y() - screenOrigin.y()) * scale));
    return QRect(position, QSize(qRound(logical.width() * scale), qRound(logical.height() * scale)));
}

DockGeometry PlaceDock(const QRect &free, const QSize &logicalSize, const QPoint &screenOrigin, double scale)
{
    const int deviceWidth = qRound(logicalSize.width() * scale);
    // The first logical row whose device row is at or below the free area's top, and the last
    // logical column that keeps the window's device pixels left of its right edge.
    const int y = screenOrigin.y() + int(std::ceil((free.top() - screenOrigin.y()) / scale - 1e-9));
    const int x = screenOrigin.x() +
                  int(std::floor((free.right() + 1 - deviceWidth - screenOrigin.x()) / scale + 1e-9));
    const QRect logical(QPoint(x, y), logicalSize);
    return DockGeometry{logical, DeviceRect(logical, screenOrigin, scale)};
}

Strut TopStrut(const QRect &device)
{
    Strut strut{};
    strut[kTop] = uint32_t(std::max(0, device.bottom() + 1));
    strut[kTopStartX] = uint32_t(std::max(0, device.left()));
    strut[kTopEndX] = uint32_t(std::max(0, device.right()));
    return strut;
}
