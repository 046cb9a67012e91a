// The status item's dock window: where it goes, the band it reserves, and what happens where there
// is no X11 display (the tests run on the offscreen platform).
#include "platform/statusitem/DockStatusItem.h"
#include "platform/statusitem/DockWindow.h"
#include "platform/statusitem/NSMenuMBS.h"

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DockStatusItem, SitsAtTheTopRightOfTheUsableArea)
{
    const struct
    {
        QRect available;
        int width;
        QRect expected;
    } cases[] = {
        {QRect(0, 0, 1280, 800), 105, QRect(1175, 0, 105, 22)},
        {QRect(0, 30, 1280, 770), 150, QRect(1130, 30, 150, 22)}, // below a panel at the top
        {QRect(0, 0, 1240, 800), 150, QRect(1090, 0, 150, 22)},   // beside a panel at the right
        {QRect(1280, 0, 1920, 1080), 60, QRect(3140, 0, 60, 22)}, // a second screen
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceDock(c.available, QSize(c.width, DockWindow::kBarHeight), c.available.topLeft(), 1.0)
                      .logical,
                  c.expected);
}

TEST(DockStatusItem, ReservesTheBandDownToItsBottomInDevicePixels)
{
    using Strut = std::array<uint32_t, 12>;
    const struct
    {
        QRect rect;
        QRect screen;
        double scale;
        Strut expected;
    } cases[] = {
        {QRect(1175, 0, 105, 22), QRect(0, 0, 1280, 800), 1.0, {0, 0, 22, 0, 0, 0, 0, 0, 1175, 1279, 0, 0}},
        {QRect(1130, 30, 150, 22), QRect(0, 0, 1280, 800), 1.0, {0, 0, 52, 0, 0, 0, 0, 0, 1130, 1279, 0, 0}},
        {QRect(535, 0, 105, 22), QRect(0, 0, 640, 400), 2.0, {0, 0, 44, 0, 0, 0, 0, 0, 1070, 1279, 0, 0}},
        {QRect(1380, 0, 100, 22), QRect(1280, 0, 960, 540), 2.0, {0, 0, 44, 0, 0, 0, 0, 0, 1480, 1679, 0, 0}},
        // Qt scales a window's position and size each on its own and rounds each: at 1.5 the
        // width 157.5 becomes 158; at 1.25 the top 2.5 becomes 3 and the height 27.5 becomes 28.
        {QRect(1174, 0, 105, 22), QRect(0, 0, 1280, 800), 1.5, {0, 0, 33, 0, 0, 0, 0, 0, 1761, 1918, 0, 0}},
        {QRect(1175, 2, 105, 22), QRect(0, 0, 1280, 800), 1.25, {0, 0, 31, 0, 0, 0, 0, 0, 1469, 1599, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TopStrut(DeviceRect(c.rect, c.screen.topLeft(), c.scale)), c.expected);
}

TEST(DockStatusItem, ShowsNothingWithoutAnX11Display)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    DockStatusItem item;
    QImage picture(150, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::green);
    // Everything may be set before and after the failed creation.
    item.SetImage(picture);
    item.SetTitle(QString());
    item.SetHighlightMode(true);
    item.DrawBackground(QRectF(0, 0, 150, 22), false);
    item.SetMenu(std::make_shared<NSMenuMBS>());

    EXPECT_FALSE(item.Create());
    EXPECT_FALSE(item.created());
    EXPECT_FALSE(item.window()->isVisible());
    for (const QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && widget->property("quotivaDock").toBool());
    EXPECT_EQ(item.Left(), 0.0);
    EXPECT_EQ(item.Width(), 150.0);

    item.SetImage(QImage());
    item.SetTitle(QStringLiteral("Loading..."));
    EXPECT_GT(item.Width(), 0.0);
}

TEST(DockStatusItem, IsAsWideAsItsPictureAndMarkedForActivation)
{
    DockWindow window;
    EXPECT_TRUE(window.property("quotivaDock").toBool());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quotiva"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);

    const QSize sizes[] = {QSize(150, 16), QSize(63, 16), QSize(1, 16)};
    for (const QSize size : sizes) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        window.SetPicture(picture);
        EXPECT_EQ(window.ContentWidth(), size.width());
    }
    // Without a picture the title shows, and a longer title needs more room.
    window.SetPicture(QImage());
    window.SetTitle(QStringLiteral("No"));
    const int shortWidth = window.ContentWidth();
    window.SetTitle(QStringLiteral("No Connection"));
    EXPECT_GT(window.ContentWidth(), shortWidth);
}

TEST(DockStatusItem, PaintsThePictureCentredInTheBar)
{
    DockWindow window;
    QImage picture(40, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(39, 15, Qt::blue);
    window.SetPicture(picture);
    window.resize(window.ContentWidth(), DockWindow::kBarHeight);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(40, 22) * shot.devicePixelRatio());
    if (shot.devicePixelRatio() != 1.0)
        GTEST_SKIP() << "scaled screen";
    EXPECT_EQ(shot.pixelColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(39, 18), QColor(Qt::blue));
    // Transparent picture pixels show the bar, which is the same above and below the picture.
    EXPECT_EQ(shot.pixelColor(20, 10), shot.pixelColor(20, 0));
    EXPECT_EQ(shot.pixelColor(20, 21), shot.pixelColor(20, 0));
}

TEST(DockStatusItem, TakesTheShapeOfItsPicture)
{
    // A rounded picture: its corner pixels and its last column are transparent.
    QImage picture(40, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::green);
    for (const QPoint corner : {QPoint(0, 0), QPoint(0, 15)})
        picture.setPixelColor(corner, Qt::transparent);
    for (int y = 0; y < 16; ++y)
        picture.setPixelColor(39, y, QColor(0, 0, 0, 60)); // faint: below the threshold
    DockWindow window;
    window.SetPicture(picture);
    const QRegion shape = window.mask();
    EXPECT_EQ(shape, DockWindow::PictureShape(picture));
    const int top = (DockWindow::kBarHeight - 16) / 2;
    EXPECT_EQ(shape.boundingRect(), QRect(0, top, 39, 16));
    EXPECT_TRUE(shape.contains(QPoint(1, top)));
    EXPECT_TRUE(shape.contains(QPoint(20, top + 8)));
    EXPECT_FALSE(shape.contains(QPoint(0, top)));
    EXPECT_FALSE(shape.contains(QPoint(0, top + 15)));
    EXPECT_FALSE(shape.contains(QPoint(20, top - 1))); // the bar above the picture
    EXPECT_FALSE(shape.contains(QPoint(20, top + 16)));

    // The title text shows in the whole bar.
    window.SetPicture(QImage());
    window.SetTitle(QStringLiteral("Loading..."));
    EXPECT_TRUE(window.mask().isEmpty());
}

} // namespace
