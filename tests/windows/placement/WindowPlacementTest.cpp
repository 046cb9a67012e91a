#include "windows/WindowPlacement.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, CentredLeftFollowsTheMiddleOfTheStatusItem)
{
    const struct
    {
        double left;
        double width;
        int window;
        int expected;
    } cases[] = {
        {900, 60, 472, 694},     // the worked example: L 900, R 960, M 930
        {900.9, 60.6, 472, 694}, // L 900, R 960 (900 + 60.6 cut), M 930
        {1136, 144, 472, 972},   // an item at the right edge of a 1280-pixel screen
        {1136, 144, 454, 981},   // the Preferences window's width: 1208 - 227
        {901, 60, 473, 694},     // M 931; 931 - 236.5 cut to 694
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(placement::CentredLeft(c.left, c.width, c.window), c.expected);
    }
}

TEST(WindowPlacement, KeptInsideMovesLeftJustEnoughAndNeverRight)
{
    const QRect screen(0, 22, 1280, 778);
    const struct
    {
        int left;
        int width;
        QRect area;
        int expected;
    } cases[] = {
        {694, 472, screen, 694},                      // inside already: unchanged
        {972, 472, screen, 808},                      // beyond the right edge: ends at 1280
        {-50, 472, screen, -50},                      // never moved to the right
        {100, 1500, screen, 0},                       // wider than the screen: starts at its left edge
        {1900, 472, QRect(1280, 0, 1024, 768), 1832}, // ... ending at its right edge
        {972, 472, QRect(), 972},                     // no screen known: unchanged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(placement::KeptInside(c.left, c.width, c.area), c.expected);
    }
}

TEST(WindowPlacement, UnderStatusItemStandsOnTheScreenJustBelowTheItem)
{
    auto backend = std::make_unique<FakeStatusItemBackend>();
    FakeStatusItemBackend &fake = *backend;
    NSStatusItemMBS item(std::move(backend));
    fake.image = QImage(144, 16, QImage::Format_ARGB32);
    fake.left = 1136;
    fake.bottom = 52; // below a 30-pixel panel
    fake.screenArea = QRect(0, 30, 1280, 770);

    EXPECT_EQ(placement::UnderStatusItem(item, 472), QPoint(808, 52));

    // A wide screen with the item in the middle keeps the centred place.
    fake.image = QImage(60, 16, QImage::Format_ARGB32);
    fake.left = 900;
    fake.bottom = 22;
    fake.screenArea = QRect(0, 0, 2560, 1440);
    EXPECT_EQ(placement::UnderStatusItem(item, 472), QPoint(694, 22));
}

} // namespace
