#include "windows/Anchors.h"

#include <QWidget>

namespace {

// One direction of a control: its start and length for a window of extent, given its start and
// length for the design extent and which of the two edges of that direction it is anchored to.
std::pair<int, int> Span(int start, int length, int design, int extent, bool nearEdge, bool farEdge)
{
    const int grown = extent - design;
    if (nearEdge && farEdge)
        return {start, length + grown};
    if (farEdge)
        return {start + grown, length};
    return {start, length};
}

} // namespace

void Anchors::Add(QWidget *control, const QRect &geometry, int edges)
{
    mControls.push_back({control, geometry, edges});
    control->setGeometry(geometry);
}

void Anchors::Apply(const QSize &size) const
{
    for (const Anchored &a : mControls) {
        const auto [x, width] = Span(a.geometry.x(), a.geometry.width(), mDesign.width(), size.width(),
                                     a.edges & Left, a.edges & Right);
        const auto [y, height] = Span(a.geometry.y(), a.geometry.height(), mDesign.height(), size.height(),
                                      a.edges & Top, a.edges & Bottom);
        a.control->setGeometry(x, y, width, height);
    }
}
