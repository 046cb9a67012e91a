/*
 * Checks the drawing, decoding and masking of pictures by reading back single pixels. The drawing
 * tests go through a Picture's graphics() and then examine the same picture's image(), so they
 * compare pixels rather than calls. The file tests write real files into a temporary folder and
 * open them, while the decoding tests pass bytes directly together with a list of accepted formats
 * and a pixel bound. The last test combines two pictures into a masked NSImageMBS and looks at the
 * resulting alpha.
 */
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "support/PictureBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Drops the alpha byte, which pixel() sets to 255 for opaque images; without the mask no pixel
// would equal constants such as kWhite, whose top byte is zero. The point must lie inside the
// image.
QRgb Rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

// These have no alpha bits, so compare them only with values that went through Rgb(). QColor(QRgb)
// ignores alpha, so QColor(kRed) is still opaque.
const QRgb kWhite = 0xFFFFFF;
const QRgb kRed = 0xD34126;

TEST(Picture, StartsWhiteAtItsSize)
{
    Picture p(30, 16, 16);
    EXPECT_EQ(p.Width(), 30);
    EXPECT_EQ(p.Height(), 16);
    EXPECT_EQ(p.CountColor(Qt::white), 30 * 16);
}

TEST(Picture, RoundedFillKeepsItsColourInsideAndLeavesTheCornersAlone)
{
    Picture p(40, 16);
    p.graphics().ForeColor(QColor(kRed));
    p.graphics().FillRoundRect(0, 0, 40, 16, 10, 10);
    const QImage &img = p.image();
    EXPECT_EQ(Rgb(img, 0, 0), kWhite);
    EXPECT_EQ(Rgb(img, 39, 15), kWhite);
    // The first four points are the middles of the top, bottom, left and right edges; (5,5) is the
    // first pixel diagonally past a 5 by 5 corner block.
    for (const QPoint &inside : {QPoint(20, 0), QPoint(20, 15), QPoint(0, 8), QPoint(39, 8), QPoint(5, 5)})
        EXPECT_EQ(Rgb(img, inside.x(), inside.y()), kRed) << inside.x() << "," << inside.y();
    // The straight edges and the inside are exact; only the corner arcs blend.
    EXPECT_GE(p.CountColor(QColor(kRed)), 40 * 16 - 4 * 25);
}

TEST(Picture, RoundedOutlineIsOnePixelInsideTheRectangle)
{
    Picture p(40, 16);
    p.graphics().ForeColor(QColor(kRed));
    // Starting at column 10 with width 30, the outline's right side falls on column 39 (10 + 30 -
    // 1), and its bottom on row 15.
    p.graphics().DrawRoundRect(10, 0, 30, 16, 10, 10);
    const QImage &img = p.image();
    for (const QPoint &edge : {QPoint(25, 0), QPoint(25, 15), QPoint(10, 8), QPoint(39, 8)})
        EXPECT_EQ(Rgb(img, edge.x(), edge.y()), kRed) << edge.x() << "," << edge.y();
    // The first four points lie one pixel inward from each side, which proves the line is one
    // pixel thick; (9,8) lies just outside the left side.
    for (const QPoint &off : {QPoint(25, 1), QPoint(25, 14), QPoint(11, 8), QPoint(38, 8), QPoint(9, 8)})
        EXPECT_EQ(Rgb(img, off.x(), off.y()), kWhite) << off.x() << "," << off.y();
    EXPECT_EQ(Rgb(img, 10, 0), kWhite) << "the corner is rounded";
}

TEST(Picture, TextIsSizedInPixelsAndSitsOnItsBaseline)
{
    Picture p(200, 40);
    Graphics &g = p.graphics();
    g.TextSize(11);
    const double regular = g.StringWidth(QStringLiteral("Connection Error"));
    g.Bold(true);
    const double bold = g.StringWidth(QStringLiteral("Connection Error"));
    // Bold is still on, so this width must be compared with the bold one, not the regular one. The
    // tolerance leaves room for glyph widths that do not scale exactly.
    g.TextSize(22);
    const double twice = g.StringWidth(QStringLiteral("Connection Error"));
    EXPECT_GT(regular, 60);
    EXPECT_GT(bold, regular);
    EXPECT_NEAR(twice / bold, 2.0, 0.15);

    g.TextSize(11);
    g.ForeColor(Qt::black);
    // A baseline of y = 12 means the last inked row is 11, the row just above it. Bold has not
    // been switched off, so these are bold capitals.
    g.DrawString(QStringLiteral("HH"), 5, 12);
    // Minus one means no ink found yet. Rows are scanned downwards, so the first hit fixes top and
    // the latest hit fixes bottom, while left needs a minimum across rows. If nothing is drawn,
    // bottom stays -1 and the baseline check fails.
    int top = -1, bottom = -1, left = -1;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (qGray(p.image().pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                if (left < 0 || x < left)
                    left = x;
            }
    EXPECT_EQ(bottom, 11) << "capitals stand on the baseline";
    EXPECT_GE(top, 2);
    // Ink from row 4 to row 11 is 8 rows high; the lower limit of 2 allows up to 10.
    EXPECT_LE(top, 4) << "about 8 pixels high at size 11";
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 7);
}

// Pictures keep what they have drawn once and copy it the next time; a kept drawing must never
// stand in for one of another colour, size or place.
TEST(Picture, RepeatedDrawingsFollowTheirColourSizeAndPlace)
{
    const QRgb kGreen = 0x23AD2C;
    // Each call draws on a new Picture, so a drawing can only be reused if it is kept outside the
    // single picture. The returned pointer lives until the end of the full expression, which keeps
    // image() valid while Rgb() reads it.
    auto fill = [](double x, double width, QRgb color) {
        auto p = std::make_unique<Picture>(60, 16);
        p->graphics().ForeColor(QColor(color));
        p->graphics().FillRoundRect(x, 0, width, 16, 10, 10);
        return p;
    };
    // The second round repeats the same calls, so it meets whatever the first one left behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "drawn anew" : "drawn again");
        EXPECT_EQ(Rgb(fill(0, 30, kRed)->image(), 15, 8), kRed);
        EXPECT_EQ(Rgb(fill(0, 30, kGreen)->image(), 15, 8), kGreen);
        // Column 35 lies outside a fill 30 wide but inside one 40 wide, so this pair of checks
        // fails if a kept drawing ignores the width.
        EXPECT_EQ(Rgb(fill(0, 30, kRed)->image(), 35, 8), kWhite);
        EXPECT_EQ(Rgb(fill(0, 40, kRed)->image(), 35, 8), kRed);
        EXPECT_EQ(Rgb(fill(20, 30, kRed)->image(), 10, 8), kWhite);
        EXPECT_EQ(Rgb(fill(20, 30, kRed)->image(), 45, 8), kRed);
        // Starting at 0.5, the fill covers half of column 0 and blends red with white. The check
        // after it draws at 0 again, so the blended version must not replace the one at the whole
        // position.
        const QRgb half = Rgb(fill(0.5, 30, kRed)->image(), 0, 8);
        EXPECT_NE(half, kRed) << "half a pixel in, the left column is only half covered";
        EXPECT_NE(half, kWhite);
        EXPECT_EQ(Rgb(fill(0, 30, kRed)->image(), 0, 8), kRed);
    }

    // Scans column by column and returns the leftmost column with ink and the colour found there,
    // or -1 if there is none. The grey limit of 160 also admits text in kRed, whose grey value is
    // 110.
    auto inkStart = [](double x, QRgb color) {
        Picture p(60, 16);
        p.graphics().ForeColor(QColor(color));
        p.graphics().DrawString(QStringLiteral("IBM"), x, 12);
        for (int col = 0; col < p.Width(); ++col)
            for (int y = 0; y < p.Height(); ++y)
                if (qGray(p.image().pixel(col, y)) < 160)
                    return std::make_pair(col, p.image().pixel(col, y) & RGB_MASK);
        return std::make_pair(-1, QRgb(0));
    };
    const auto at3 = inkStart(3, 0x000000);
    const auto at20 = inkStart(20, 0x000000);
    ASSERT_GE(at3.first, 0);
    // Moving the text by whole pixels, from 3 to 20, must move its ink by exactly 17 columns.
    EXPECT_EQ(at20.first - at3.first, 17);
    const auto red = inkStart(3, kRed);
    EXPECT_EQ(red.first, at3.first);
    // Black or grey ink has nearly equal red and green. Full kRed has a gap of 146 (211 - 65), and
    // blending with white narrows it, hence the lower limit of 40.
    EXPECT_GT(qRed(red.second), qGreen(red.second) + 40) << "drawn in red, not in the black kept before";
}

TEST(Picture, DrawingsOutsideTheNumbersLeaveThePictureAlone)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Besides NaN and the infinities, 1e12 is finite but far beyond the range of int, so a check
    // for finiteness alone would not cover it.
    const double places[][2] = {{nan, 0}, {0, nan}, {inf, 0}, {-inf, 0}, {1e12, 0}, {-1e12, -1e12}};
    for (const auto &place : places) {
        Picture p(20, 16);
        Graphics &g = p.graphics();
        g.ForeColor(QColor(kRed));
        g.FillRoundRect(place[0], place[1], 10, 10, 10, 10);
        g.DrawRoundRect(place[0], place[1], 10, 10, 10, 10);
        g.DrawString(QStringLiteral("AAPL"), place[0], place[1]);
        // The same pairs now serve as width and height. Each has a side that is zero, NaN or
        // negative, so there is nothing to fill.
        g.FillRoundRect(0, 0, place[0], place[1], 10, 10);
        EXPECT_EQ(p.CountColor(Qt::white), 20 * 16) << place[0] << "," << place[1];
    }
}

TEST(Picture, CountsExactColoursWhateverTheirTransparency)
{
    // The format must not be premultiplied: premultiplying would turn the colour of the fully
    // transparent pixel 4 into black and spoil the counts.
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    image.setPixel(2, 0, qRgba(1, 0, 0, 255));
    image.setPixel(3, 0, qRgba(0, 0, 0, 128));
    image.setPixel(4, 0, qRgba(10, 20, 30, 0));
    const auto picture = Picture::FromImage(image);
    ASSERT_TRUE(picture);
    // Pixels 0, 1 and 3 are black with alpha 0, 255 and 128. Pixel 2 differs by one step of red
    // and must not count.
    EXPECT_EQ(picture->CountColor(Qt::black), 3);
    EXPECT_EQ(picture->CountColor(QColor(1, 0, 0)), 1);
    EXPECT_EQ(picture->CountColor(QColor(10, 20, 30)), 1) << "a transparent pixel keeps its colour";
    EXPECT_EQ(picture->CountColor(Qt::white), 0);
}

// GoogleTest builds a new fixture for each test, so each has its own folder, removed when dir is
// destroyed.
class PictureFile : public ::testing::Test
{
protected:
    // Returns the full path of the written file. The data is flushed when f is destroyed on
    // return, so the file is complete before the caller opens it. A failed open is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // A portable bitmap: a header and one bit per pixel, so large pictures stay small files.
    QString Bitmap(const QString &name, int width, int height)
    {
        QByteArray bytes =
            QByteArrayLiteral("P4\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
        // Rows are padded to whole bytes: 4096 pixels take 512 bytes, so 4096 rows make 2 MiB. The
        // cast comes before the multiplication so that the product is computed in qsizetype.
        bytes.append(QByteArray(qsizetype((width + 7) / 8) * height, '\0'));
        return Write(name, bytes);
    }

    QTemporaryDir dir;
};

TEST_F(PictureFile, DecodesByContentWhateverTheName)
{
    QImage image(23, 20, QImage::Format_RGB32);
    image.fill(QColor(kRed));
    // The format is named because QImage could not derive PNG from the .pct suffix.
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("PicAdd.pct")), "PNG"));
    const auto picture = Picture::Open(dir.filePath(QStringLiteral("PicAdd.pct")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().size(), QSize(23, 20));
    EXPECT_EQ(picture->CountColor(QColor(kRed)), 23 * 20);
}

TEST_F(PictureFile, GivesNoPictureForWhatIsNone)
{
    EXPECT_FALSE(Picture::Open(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(Picture::Open(QString()));
    EXPECT_FALSE(Picture::Open(Write(QStringLiteral("text.png"), "<html>no chart here</html>")));
    EXPECT_FALSE(Picture::Open(Write(QStringLiteral("empty.png"), QByteArray())));
    QByteArray truncated;
    {
        QImage image(50, 50, QImage::Format_RGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("whole.png")), "PNG"));
        QFile f(dir.filePath(QStringLiteral("whole.png")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold a readable size
        // but no pixel data; the failure must come from decoding, not from the header.
        truncated = f.read(40);
    }
    EXPECT_FALSE(Picture::Open(Write(QStringLiteral("truncated.png"), truncated)));
    EXPECT_FALSE(Picture::Open(dir.path())) << "a folder";
}

TEST_F(PictureFile, RefusesPicturesAboveThePixelBound)
{
    static_assert(Picture::kMaxPixels == 4096LL * 4096LL);
    // The bound is inclusive: 4096 by 4096 is exactly kMaxPixels, and one more row is refused.
    const auto atBound = Picture::Open(Bitmap(QStringLiteral("at.pbm"), 4096, 4096));
    ASSERT_TRUE(atBound);
    EXPECT_EQ(atBound->image().size(), QSize(4096, 4096));
    EXPECT_FALSE(Picture::Open(Bitmap(QStringLiteral("above.pbm"), 4096, 4097)));
}

TEST(PictureDecode, TakesOnlyTheNamedFormatsByContentAndBoundsTheDecodedSize)
{
    QImage chart(196, 92, QImage::Format_RGB32);
    chart.fill(QColor(kRed));
    // One column too wide: 1025 * 1024 is 1,049,600 pixels, 1,024 above kBound.
    QImage wide(1025, 1024, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QList<QByteArray> charts = {"png", "gif", "jpeg"};
    constexpr qint64 kBound = 1024 * 1024;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QList<QByteArray> formats;
        QSize decoded; // invalid: no picture
    };
    // For a GIF the size that counts is its logical screen, not its first frame: a 12 by 7 frame
    // on a 196 by 92 screen gives a 196 by 92 picture. The BMP and PPM rows hold images that are
    // valid but not in the accepted list.
    const Case cases[] = {
        {"png", Encoded(chart, "PNG"), charts, QSize(196, 92)},
        {"jpeg", Encoded(chart, "JPEG"), charts, QSize(196, 92)},
        {"gif", TinyGif(QSize(196, 92), QSize(12, 7)), charts, QSize(196, 92)},
        {"gif whose screen is at the bound", TinyGif(QSize(1024, 1024), QSize(12, 7)), charts,
         QSize(1024, 1024)},
        {"gif whose screen passes the bound behind a small first frame",
         TinyGif(QSize(4096, 4096), QSize(12, 7)), charts, QSize()},
        {"gif whose screen passes the bound by one row", TinyGif(QSize(1024, 1025), QSize(12, 7)), charts,
         QSize()},
        {"png whose header passes the bound", Encoded(wide, "PNG"), charts, QSize()},
        {"png where only gif is taken", Encoded(chart, "PNG"), {"gif"}, QSize()},
        {"bmp", Encoded(chart, "BMP"), charts, QSize()},
        {"ppm", Encoded(chart, "PPM"), charts, QSize()},
        {"png signature and nothing else", QByteArray("\x89PNG\r\n\x1a\n"), charts, QSize()},
        {"gif signature and nothing else", QByteArray("GIF89a"), charts, QSize()},
        {"html page", QByteArray("<html>no chart here</html>"), charts, QSize()},
        {"nothing", QByteArray(), charts, QSize()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Picture::Decode(c.bytes, c.formats, kBound);
        // A default QSize is invalid, so one comparison covers both outcomes. A mismatch ends the
        // whole test, and later cases do not run.
        ASSERT_EQ(picture != nullptr, c.decoded.isValid());
        if (picture) {
            EXPECT_EQ(picture->image().size(), c.decoded);
        }
    }
}

TEST(PictureDecode, TellsTheFormatBySignatureAlone)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_EQ(Picture::FormatOf(Encoded(image, "PNG")), "png");
    EXPECT_EQ(Picture::FormatOf(Encoded(image, "JPEG")), "jpeg");
    EXPECT_EQ(Picture::FormatOf(QByteArray("GIF87a")), "gif");
    EXPECT_EQ(Picture::FormatOf(TinyGif(QSize(4, 4), QSize(4, 4))), "gif");
    // A signature cut short, such as GIF8 without its version, must give an empty name, just like
    // an unlisted format.
    for (const QByteArray &other :
         {Encoded(image, "BMP"), QByteArray("GIF8"), QByteArray("\x89PNG"), QByteArray()})
        EXPECT_EQ(Picture::FormatOf(other), QByteArray()) << other.left(8).toHex().constData();
}

TEST(NSImage, ShowsThePictureWhereTheMaskIsBlackAndNowhereElse)
{
    Picture picture(4, 2);
    picture.graphics().ForeColor(QColor(kRed));
    picture.graphics().FillRect(0, 0, 4, 2);
    // A new picture is white, so the mask pixels not set below stay white and hide what is under
    // them.
    Picture mask(3, 2); // one column narrower than the picture
    mask.image().setPixel(0, 0, qRgb(0, 0, 0));
    mask.image().setPixel(1, 0, qRgb(128, 128, 128));
    mask.image().setPixel(0, 1, qRgb(0, 0, 0));

    const NSImageMBS masked(picture, &mask);
    const QImage &img = masked.image();
    ASSERT_EQ(img.size(), QSize(4, 2));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(img.pixel(0, 0), qRgba(0xD3, 0x41, 0x26, 255));
    // Alpha is the inverse of the mask's grey: 255 - 128 = 127, with one step allowed for
    // rounding.
    EXPECT_NEAR(qAlpha(img.pixel(1, 0)), 127, 1) << "grey covers partly";
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 0) << "white hides";
    EXPECT_EQ(qAlpha(img.pixel(3, 0)), 0) << "beyond the mask nothing shows";
    EXPECT_EQ(img.pixel(0, 1), qRgba(0xD3, 0x41, 0x26, 255));
    EXPECT_EQ(qAlpha(img.pixel(2, 1)), 0);

    // Without a mask the picture is fully opaque, including column 3, which the narrower mask hid
    // above.
    const NSImageMBS whole(picture);
    EXPECT_EQ(whole.image().format(), QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(whole.image().pixel(x, 1), qRgba(0xD3, 0x41, 0x26, 255));
}

} // namespace
