// Where the status item stands as the desktop around it changes: panels that come, grow and go,
// panels that show only in the window manager's work area, monitors, scale factors.
#include "platform/statusitem/DockPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

const QSize kRoot(1280, 800);
const int kHeight = 22;

// A panel along the top edge over columns first..last, height pixels high.
Strut TopPanel(int height, int first = 0, int last = kRoot.width() - 1)
{
    Strut strut{};
    strut[2] = uint32_t(height);
    strut[8] = uint32_t(first);
    strut[9] = uint32_t(last);
    return strut;
}

// A panel along the right edge over rows first..last, width pixels wide.
Strut RightPanel(int width, int first, int last)
{
    Strut strut{};
    strut[1] = uint32_t(width);
    strut[6] = uint32_t(first);
    strut[7] = uint32_t(last);
    return strut;
}

// One moment of a desktop: the other clients' top panels, the top of the work area as the window
// manager publishes it (none: no work area), and where the item must then stand.
struct Moment
{
    std::vector<int> panels;
    std::optional<int> workAreaTop;
    int expectedTop;
};

DeskState Desk(const Moment &moment)
{
    DeskState desk;
    desk.root = kRoot;
    desk.monitors = {DeskMonitor{QStringLiteral("one"), QRect(QPoint(0, 0), kRoot), true}};
    for (int panel : moment.panels)
        desk.otherStruts.push_back(TopPanel(panel));
    if (moment.workAreaTop)
        desk.workArea = QRect(0, *moment.workAreaTop, kRoot.width(), kRoot.height() - *moment.workAreaTop);
    return desk;
}

TEST(DockPlacement, FollowsThePanelsAsTheyComeChangeAndGo)
{
    // Each moment follows the one before it; after each the item stands at the top it was given
    // and reserves its band down to its bottom, which the window manager's work area takes in
    // one or more moments later.
    const struct
    {
        const char *story;
        std::vector<Moment> moments;
    } stories[] = {
        {"a panel comes after the item, grows, and goes",
         {
             {{}, 0, 0},
             {{}, 22, 0},
             {{30}, 22, 30}, // the panel is there; the work area does not show it yet
             {{30}, 30, 30}, // the work area shows the panel but not yet the item's new band
             {{30}, 52, 30},
             {{40}, 52, 40},
             {{40}, 62, 40},
             {{}, 62, 0}, // the panel is gone; the work area still shows the item's old band
             {{}, 62, 0},
             {{}, 22, 0},
         }},
        {"a top bar that is no X11 client, there before the item",
         {
             {{}, 32, 32},
             {{}, 54, 32}, // the item's band covers the bar: the bar is remembered
             {{}, 54, 32},
             {{}, 70, 70}, // the bar grows past the item's band
             {{}, 92, 70},
         }},
        {"the item starts before the shell and its top bar",
         {
             {{}, std::nullopt, 0},
             {{}, 22, 0},
             {{}, 32, 32},
             {{}, 54, 32},
         }},
        {"a panel shrinks while the work area still shows it",
         {
             {{60}, 60, 60},
             {{60}, 82, 60},
             {{30}, 82, 30},
             {{30}, 60, 30}, // the panel's old band, with the item's new one: nothing hidden
             {{30}, 52, 30},
         }},
        {"a panel under a window manager without a work area",
         {
             {{30}, std::nullopt, 30},
             {{}, std::nullopt, 0},
         }},
    };
    for (const auto &story : stories) {
        DockPlacement placement;
        int ownBand = 0;
        for (size_t i = 0; i < story.moments.size(); ++i) {
            SCOPED_TRACE(std::string(story.story) + ", moment " + std::to_string(i + 1));
            const Moment &moment = story.moments[i];
            const DockPlacement::Result result = placement.Update(Desk(moment), ownBand, kHeight);
            EXPECT_EQ(result.free.top(), moment.expectedTop);
            EXPECT_EQ(result.free.right(), kRoot.width() - 1);
            EXPECT_EQ(result.free.bottom(), kRoot.height() - 1);
            ownBand = result.free.top() + kHeight;
        }
    }
}

TEST(DockPlacement, StandsLeftOfPanelsAtTheRightEdgeBesideIt)
{
    const QRect left(0, 0, 1280, 800);
    const QRect right(1280, 0, 1280, 800);
    const struct
    {
        const char *what;
        std::vector<Strut> struts;
        QRect workArea;
        QRect free;
    } cases[] = {
        {"a right panel over every row", {RightPanel(40, 0, 799)}, QRect(), QRect(0, 0, 1240, 800)},
        {"a right panel beside the item's rows", {RightPanel(40, 10, 200)}, QRect(), QRect(0, 0, 1240, 800)},
        {"a right panel below them", {RightPanel(40, 300, 799)}, QRect(), left},
        {"a right panel that shows only in the work area",
         {},
         QRect(0, 0, 1200, 800),
         QRect(0, 0, 1200, 800)},
        {"a top panel and a right one",
         {TopPanel(30), RightPanel(40, 0, 799)},
         QRect(),
         QRect(0, 30, 1240, 770)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DeskState desk;
        desk.root = kRoot;
        desk.monitors = {DeskMonitor{QStringLiteral("one"), left, true}};
        desk.otherStruts = c.struts;
        desk.workArea = c.workArea;
        DockPlacement placement;
        EXPECT_EQ(placement.Update(desk, 0, kHeight).free, c.free);
    }

    // Two monitors side by side, the item on the right one: a panel over the left monitor's top
    // edge leaves the right one free, although the single work area of the root shows its band.
    DeskState desk;
    desk.root = QSize(2560, 800);
    desk.monitors = {DeskMonitor{QStringLiteral("left"), left, false},
                     DeskMonitor{QStringLiteral("right"), right, true}};
    desk.otherStruts = {TopPanel(30, 0, 1279)};
    desk.workArea = QRect(0, 30, 2560, 770);
    DockPlacement placement;
    EXPECT_EQ(placement.Update(desk, 0, kHeight).free, right);
}

TEST(DockPlacement, StaysOnItsMonitorUntilTheMonitorsChange)
{
    const DeskMonitor a{QStringLiteral("a"), QRect(0, 0, 1280, 800), false};
    const DeskMonitor b{QStringLiteral("b"), QRect(1280, 0, 1920, 1080), true};
    const DeskMonitor c{QStringLiteral("c"), QRect(3200, 0, 1024, 768), false};
    const DeskMonitor smallerA{QStringLiteral("a"), QRect(0, 0, 1024, 768), false};
    const struct
    {
        const char *what;
        std::vector<DeskMonitor> monitors;
        QString current;
        bool sameSet;
        QRect expected;
    } cases[] = {
        {"no monitors: the root window", {}, QString(), false, QRect(QPoint(0, 0), kRoot)},
        {"the first time: the primary", {a, b}, QString(), false, b.rect},
        {"the same monitors: where it stood", {a, b}, QStringLiteral("a"), true, a.rect},
        {"its monitor resized", {smallerA, b}, QStringLiteral("a"), true, smallerA.rect},
        {"a monitor added: the primary", {a, b, c}, QStringLiteral("a"), false, b.rect},
        {"its monitor gone: the primary", {b, c}, QStringLiteral("a"), false, b.rect},
        {"no primary: the first", {a, c}, QStringLiteral("c"), false, a.rect},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(DockPlacement::ChooseMonitor(k.monitors, kRoot, k.current, k.sameSet).rect, k.expected);
    }

    // Through Update: the item follows its monitor's new size, and goes to the primary monitor
    // when its own is unplugged.
    DockPlacement placement;
    DeskState desk;
    desk.root = QSize(3200, 1080);
    desk.monitors = {a, b};
    EXPECT_EQ(placement.Update(desk, 0, kHeight).monitor.name, QStringLiteral("b"));
    desk.monitors = {a, DeskMonitor{QStringLiteral("b"), QRect(1280, 0, 1600, 900), true}};
    EXPECT_EQ(placement.Update(desk, 0, kHeight).free, QRect(1280, 0, 1600, 900));
    desk.monitors = {a};
    EXPECT_EQ(placement.Update(desk, 0, kHeight).free, a.rect);
}

TEST(DockPlacement, KeepsTheWindowInsideTheFreeAreaAtEveryScale)
{
    const double scales[] = {1.0, 1.25, 1.5, 1.75, 2.0};
    const int tops[] = {0, 30, 31, 41};
    const int widths[] = {105, 150, 196};
    const QPoint origins[] = {QPoint(0, 0), QPoint(1280, 0)};
    for (const double scale : scales) {
        for (const QPoint origin : origins) {
            for (const int top : tops) {
                for (const int width : widths) {
                    SCOPED_TRACE(testing::Message() << "scale " << scale << ", origin " << origin.x()
                                                    << ", top " << top << ", width " << width);
                    const QRect free(QPoint(origin.x(), top), QPoint(origin.x() + 1919 - 40, 1079));
                    const DockGeometry g = PlaceDock(free, QSize(width, kHeight), origin, scale);
                    EXPECT_EQ(g.logical.size(), QSize(width, kHeight));
                    EXPECT_EQ(g.device, DeviceRect(g.logical, origin, scale));
                    EXPECT_EQ(g.device.height(), qRound(kHeight * scale));
                    // Below the top and left of the right edge, by less than one logical pixel.
                    EXPECT_GE(g.device.top(), free.top());
                    EXPECT_LT(g.device.top() - free.top(), std::ceil(scale) + 1);
                    EXPECT_LE(g.device.right(), free.right());
                    EXPECT_LT(free.right() - g.device.right(), std::ceil(scale) + 1);
                    // The strut reserves exactly the window's rows and columns.
                    const Strut strut = TopStrut(g.device);
                    EXPECT_EQ(int(strut[2]), g.device.bottom() + 1);
                    EXPECT_EQ(int(strut[8]), g.device.left());
                    EXPECT_EQ(int(strut[9]), g.device.right());
                }
            }
        }
    }
}

} // namespace
