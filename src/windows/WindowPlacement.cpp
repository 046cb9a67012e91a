#include "windows/WindowPlacement.h"

#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Text.h"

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

} // namespace placement
