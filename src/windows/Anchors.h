#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// Keeps controls at their distances from the window edges they are anchored to while the window
// is resized. A control anchored to two opposite edges stretches; one anchored to neither edge of
// a direction keeps its place in that direction.
class Anchors
{
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = Left | Top | Right | Bottom };

    // designSize: the window's size for which the controls' geometries are given.
    explicit Anchors(const QSize &designSize) : mDesign(designSize) {}

    // Places control at geometry (for the design size) and anchors it to edges.
    void Add(QWidget *control, const QRect &geometry, int edges);
    // Places every control for a window of size.
    void Apply(const QSize &size) const;

private:
    struct Anchored
    {
        QWidget *control;
        QRect geometry;
        int edges;
    };

    QSize mDesign;
    std::vector<Anchored> mControls;
};
