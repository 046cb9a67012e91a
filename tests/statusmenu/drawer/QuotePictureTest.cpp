/*
 * Draws quote pictures with DRAWPICTURE and judges the result by its pixels, alongside the widths
 * and texts the drawer keeps in its fields. Sample points are computed from SymbolWidth,
 * PriceWidth and PicWidth, so the tests first check that the image has that size. One drawer
 * serves all rows of a table, so a redraw must leave nothing of the row before. The highlight
 * settings reach the drawer through the app's preferences, not through arguments, and have to be
 * set before drawing.
 */
#include "PictureProbe.h"

#include "app/App.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "statusmenu/StockPriceGraphicCreator.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>
#include <optional>

using namespace probe;

namespace {

// Holds an app on the test platform, with an empty preferences dictionary, and the drawer under
// test. Tests that do not call Highlight therefore draw with both highlight keys absent.
class QuotePicture : public ::testing::Test
{
protected:
    QuotePicture() { app.PrefsDictionary = std::make_shared<Dictionary>(); }

    void Highlight(const QString &on, const QString &threshold)
    {
        app.PrefsDictionary->Value(QStringLiteral("symbolhighlight"), on);
        app.PrefsDictionary->Value(QStringLiteral("symbolhighlightthreshold"), threshold);
    }

    // Dereferences MyPic, so it may be called only after DRAWPICTURE has made a picture.
    const QImage &Image() const { return drawer.MyPic->image(); }

    // The members are declared in order of need: the app is built on the platform, and destruction
    // runs the other way round.
    TestPlatform tp;
    App app{tp.platform()};
    StockPriceGraphicCreator drawer;
};

// Which parts a colour case turns on. "Others" means price, change and percentage together; the
// layout cases switch them one by one.
enum class Shown { SymbolOnly, SymbolAndOthers, OthersOnly };

struct ColourCase
{
    const char *what;
    Shown shown;
    const char *change;
    // This is the value held against the threshold, while the direction of the colours follows the
    // change.
    const char *percent;
    bool grey;
    const char *highlight;
    const char *threshold;
    QColor symbolPart;               // the whole-picture fill, where it shows
    // Empty for symbol-only pictures, which have no price part; the test reads it only in the
    // other two arrangements.
    std::optional<QColor> pricePart; // the price part's fill
    QColor text;                     // the right-hand text, or the symbol text of a symbol-only picture
};

// The highlight needs a percentage strictly beyond the threshold in either direction: with 3, both
// +3.01% and -3.01% turn yellow, while +3.00% and -3.00% do not. The threshold is cut to a whole
// number first, so 2.5 acts as 2 and +2.40% is enough. "N/A" does not pass even a threshold of 0.
// The grey look suppresses the highlight, yet a symbol-only picture keeps its red or green.
// Without the symbol, the price part covers the fill that would be yellow.
const ColourCase kColourCases[] = {
    {"rise", Shown::SymbolAndOthers, "+1.25", "+0.85%", false, "True", "3", kGrey, kGreen, kWhite},
    {"fall", Shown::SymbolAndOthers, "-1.25", "-0.85%", false, "True", "3", kGrey, kRed, kWhite},
    {"no change", Shown::SymbolAndOthers, "0.00", "0.00%", false, "True", "3", kGrey, kLightGrey, kTextGrey},
    {"missing values", Shown::SymbolAndOthers, "N/A", "N/A", false, "True", "0", kGrey, kLightGrey,
     kTextGrey},
    {"just past the threshold", Shown::SymbolAndOthers, "+4.10", "+3.01%", false, "True", "3", kYellow,
     kGreen, kWhite},
    {"exactly the threshold", Shown::SymbolAndOthers, "+4.00", "+3.00%", false, "True", "3", kGrey, kGreen,
     kWhite},
    {"just past the threshold downwards", Shown::SymbolAndOthers, "-4.10", "-3.01%", false, "True", "3",
     kYellow, kRed, kWhite},
    {"exactly the threshold downwards", Shown::SymbolAndOthers, "-4.00", "-3.00%", false, "True", "3", kGrey,
     kRed, kWhite},
    {"threshold made whole", Shown::SymbolAndOthers, "+2.00", "+2.40%", false, "True", "2.5", kYellow, kGreen,
     kWhite},
    {"highlight switched off", Shown::SymbolAndOthers, "+9.00", "+9.00%", false, "False", "3", kGrey, kGreen,
     kWhite},
    {"grey look", Shown::SymbolAndOthers, "+9.00", "+9.00%", true, "True", "3", kGrey, kDarkGrey, kWhite},
    {"grey look without change", Shown::SymbolAndOthers, "0.00", "0.00%", true, "True", "3", kGrey, kDarkGrey,
     kTextGrey},
    {"symbol only, rise", Shown::SymbolOnly, "+1.25", "+0.85%", false, "True", "3", kGreen, {}, kWhite},
    {"symbol only, fall", Shown::SymbolOnly, "-1.25", "-0.85%", false, "True", "3", kRed, {}, kWhite},
    {"symbol only, no change", Shown::SymbolOnly, "0.00", "0.00%", false, "True", "3", kGrey, {}, kWhite},
    {"symbol only, highlighted",
     Shown::SymbolOnly,
     "+9.00",
     "+9.00%",
     false,
     "True",
     "3",
     kYellow,
     {},
     kWhite},
    {"symbol only, grey look keeps the direction",
     Shown::SymbolOnly,
     "-9.00",
     "-9.00%",
     true,
     "True",
     "3",
     kRed,
     {},
     kWhite},
    {"no symbol, rise", Shown::OthersOnly, "+1.25", "+0.85%", false, "True", "3", kGreen, kGreen, kWhite},
    {"no symbol, no change", Shown::OthersOnly, "0.00", "0.00%", false, "True", "3", kLightGrey, kLightGrey,
     kTextGrey},
    {"no symbol, the highlight does not show", Shown::OthersOnly, "+9.00", "+9.00%", false, "True", "3",
     kGreen, kGreen, kWhite},
};

TEST_F(QuotePicture, PartsTakeTheirColoursFromTheDirectionTheHighlightAndTheGreyLook)
{
    for (const ColourCase &c : kColourCases) {
        SCOPED_TRACE(c.what);
        Highlight(QString::fromLatin1(c.highlight), QString::fromLatin1(c.threshold));
        const bool symbol = c.shown != Shown::OthersOnly;
        const bool others = c.shown != Shown::SymbolOnly;
        drawer.DRAWPICTURE(QStringLiteral("AAPL"), QStringLiteral("125.50"), QString::fromLatin1(c.change),
                           QString::fromLatin1(c.percent), symbol, others, others, others, c.grey);
        const QImage &img = Image();
        // A fatal check, because the coordinates below are derived from this width and would
        // otherwise miss their parts.
        ASSERT_EQ(img.width(), drawer.PicWidth);
        ASSERT_EQ(img.height(), 16);
        const int w = drawer.PicWidth;
        const int sw = drawer.SymbolWidth;

        // Row 2 lies inside the outline and above every text.
        switch (c.shown) {
        case Shown::SymbolOnly:
            EXPECT_EQ(At(img, w / 2, 2), Rgb(c.symbolPart));
            // The region starts where the symbol text does and ends at column w - 3, clear of the
            // right outline. Rows 3 to 13 hold the text.
            EXPECT_TRUE(Shows(img, QRect(6, 3, w - 8, 11), c.text));
            break;
        case Shown::SymbolAndOthers:
            EXPECT_EQ(At(img, sw / 2, 2), Rgb(c.symbolPart));
            EXPECT_EQ(At(img, sw + drawer.PriceWidth / 2, 2), Rgb(*c.pricePart));
            EXPECT_EQ(At(img, sw, 8), Rgb(kDarkGrey)) << "the price part's outline";
            EXPECT_TRUE(Shows(img, QRect(6, 3, sw - 7, 11), kBlack)) << "the black symbol";
            // Starts 7 pixels into the price part, the smallest text offset in use, so neither the
            // outline nor the black symbol can be taken for the text.
            EXPECT_TRUE(Shows(img, QRect(sw + 7, 3, w - sw - 9, 11), c.text));
            break;
        case Shown::OthersOnly:
            // Here the price part begins at the left edge and fills the picture, so its colour is
            // expected at the centre and symbolPart is not sampled.
            EXPECT_EQ(At(img, w / 2, 2), Rgb(*c.pricePart));
            EXPECT_TRUE(Shows(img, QRect(5, 3, w - 7, 11), c.text));
            break;
        }
        if (c.text == kTextGrey) {
            // The tolerance of 30 also catches the softened edges of white letters, yet it stays
            // below the distance of 42 between white and the light grey fill (255 against 213), so
            // the fill itself does not trip the check.
            EXPECT_FALSE(Shows(img, QRect(1, 1, w - 2, 14), kWhite, 30))
                << "no white text without a direction";
        }
        if (c.symbolPart != kYellow) {
            // Counts over the whole picture, so a highlight showing through beside or beneath the
            // price part would be found as well.
            EXPECT_EQ(drawer.MyPic->CountColor(kYellow), 0);
        }
        // The whole picture's outline.
        EXPECT_EQ(At(img, w / 2, 0), Rgb(kDarkGrey));
        // The outline is sampled at the middle of the sides because the corners are rounded. Row
        // 15 is the last of the 16.
        EXPECT_EQ(At(img, w / 2, 15), Rgb(kDarkGrey));
        EXPECT_EQ(At(img, 0, 8), Rgb(kDarkGrey));
        EXPECT_EQ(At(img, w - 1, 8), Rgb(kDarkGrey));
    }
}

// One combination of shown parts, with the joined text and the starting place it must lead to.
struct LayoutCase
{
    bool symbol, price, change, percent;
    const char *changeText;
    // The change follows the price after a blank. The percentage stands in brackets after a
    // change, but bare when the change is off. The blank stays in front even when there is no
    // price, as in " +1.25".
    const char *rightHandText;
    int textOffset; // the right-hand text starts at SymbolWidth + offset, or at offset without the symbol
};

// With the symbol, the text starts 10 pixels into the price part, or 7 if the price is off.
// Without the symbol, it starts at 7 for a signed change and at 10 for an unsigned one. The last
// two rows show no right-hand text, so their offset of 0 is not used.
const LayoutCase kLayoutCases[] = {
    {true, true, true, true, "+1.25", "125.50 +1.25 (+0.85%)", 10},
    {true, true, false, false, "+1.25", "125.50", 10},
    {true, true, true, false, "-1.25", "125.50 -1.25", 10},
    {true, true, false, true, "+1.25", "125.50 +0.85%", 10},
    {true, false, true, false, "+1.25", " +1.25", 7},
    {true, false, false, true, "+1.25", " +0.85%", 7},
    {true, false, true, true, "0.00", " 0.00 (+0.85%)", 7},
    {false, true, true, true, "+1.25", "125.50 +1.25 (+0.85%)", 7},
    {false, true, true, true, "0.00", "125.50 0.00 (+0.85%)", 10},
    {false, false, true, false, "-1.25", " -1.25", 7},
    {false, false, true, false, "0.00", " 0.00", 10},
    {true, false, false, false, "+1.25", "", 0},
    {false, false, false, false, "+1.25", "", 0},
};

TEST_F(QuotePicture, WidthsAndTextPlacesFollowTheShownParts)
{
    for (const LayoutCase &c : kLayoutCases) {
        const QString rightHand = QString::fromLatin1(c.rightHandText);
        const QString change = QString::fromLatin1(c.changeText);
        SCOPED_TRACE(QStringLiteral("symbol %1 price %2 change %3 percent %4, change %5")
                         .arg(c.symbol)
                         .arg(c.price)
                         .arg(c.change)
                         .arg(c.percent)
                         .arg(change)
                         .toStdString());
        // The percentage stays at +0.85% even in rows whose change is 0.00, which shows that the
        // fill follows the change alone.
        drawer.DRAWPICTURE(QStringLiteral("AAPL"), QStringLiteral("125.50"), change, QStringLiteral("+0.85%"),
                           c.symbol, c.price, c.change, c.percent, false);

        EXPECT_EQ(drawer.Price, rightHand);
        // The symbol part is its measured text plus 10 pixels, the price part its text plus 20,
        // each made whole. Both are computed even when the part is not shown.
        EXPECT_EQ(drawer.SymbolWidth, text::ToInteger(Measured(QStringLiteral("AAPL")) + 10.0));
        EXPECT_EQ(drawer.PriceWidth, text::ToInteger(Measured(rightHand) + 20.0));
        const bool others = c.price || c.change || c.percent;
        // A part that stands alone gives the picture its own width. With everything off, the sum
        // applies just as it does when both parts are shown.
        const int expectedWidth = (c.symbol && !others)   ? drawer.SymbolWidth
                                  : (!c.symbol && others) ? drawer.PriceWidth
                                                          : drawer.SymbolWidth + drawer.PriceWidth;
        EXPECT_EQ(drawer.PicWidth, expectedWidth);
        ASSERT_EQ(drawer.MyPic->Width(), expectedWidth);
        ASSERT_EQ(drawer.m->Width(), expectedWidth);

        const QImage &img = Image();
        const bool isSigned = change.contains(QLatin1Char('+')) || change.contains(QLatin1Char('-'));
        // For example, "+1.25" expects green, "-1.25" red and "0.00" light grey.
        const QColor priceFill = change.startsWith(QLatin1Char('+')) ? kGreen : isSigned ? kRed : kLightGrey;
        if (c.symbol) {
            // Used as the width of a region that starts at column 1. Beside a price part it ends
            // at SymbolWidth - 1, just short of that part's outline; alone it ends just inside the
            // right outline.
            const int end = others ? drawer.SymbolWidth - 1 : drawer.PicWidth - 2;
            const Ink symbolInk =
                InkColumns(img, QRect(1, 3, end, 11), others ? kGrey : priceFill, others ? kBlack : kWhite);
            // A letter's ink need not begin exactly at the x it is drawn at, so the expected
            // column comes from drawing the same text at 6 in black on white. Coverage is relative
            // to the two colours, which makes the pictures comparable.
            const Ink reference = ReferenceInk(QStringLiteral("AAPL"), 6, true, drawer.PicWidth);
            EXPECT_EQ(symbolInk.left, reference.left) << "the symbol starts at x 6";
        }
        if (others) {
            const int x = c.symbol ? drawer.SymbolWidth + c.textOffset : c.textOffset;
            // Skips the outline in the first column of the part, which would otherwise be measured
            // against the fill as possible ink.
            const int from = c.symbol ? drawer.SymbolWidth + 2 : 2;
            const Ink priceInk = InkColumns(img, QRect(from, 3, drawer.PicWidth - 2 - from, 11), priceFill,
                                            isSigned ? kWhite : kTextGrey);
            const Ink reference = ReferenceInk(rightHand, x, true, drawer.PicWidth);
            // Without this, two texts that left no ink would both report -1 and pass as equal.
            ASSERT_GE(reference.left, 0);
            EXPECT_EQ(priceInk.left, reference.left) << "the right-hand text starts at x " << x;
            EXPECT_EQ(priceInk.right, reference.right);
        }
    }
}

// The symbol is measured and counted in the total width although it is not drawn. The empty price
// part still gets its fixed 20 pixels and is placed at column 0, not after the space of the
// symbol.
TEST_F(QuotePicture, AllPartsOffLeaveAPricePartOfTwentyPixelsAtTheLeft)
{
    drawer.DRAWPICTURE(QStringLiteral("AAPL"), QStringLiteral("125.50"), QStringLiteral("0.00"),
                       QStringLiteral("0.00%"), false, false, false, false, false);
    EXPECT_EQ(drawer.Price, QString());
    EXPECT_EQ(drawer.PriceWidth, 20);
    EXPECT_EQ(drawer.PicWidth, drawer.SymbolWidth + 20);
    EXPECT_EQ(At(Image(), 10, 2), Rgb(kLightGrey));
    // Column 19 is the last of the part's columns 0 to 19.
    EXPECT_EQ(At(Image(), 19, 8), Rgb(kDarkGrey)) << "the price part's right outline";
}

TEST_F(QuotePicture, BlanksInTheTextsAreRemovedBeforeMeasuringAndDrawing)
{
    drawer.DRAWPICTURE(QStringLiteral(" B RK "), QStringLiteral("1 25.50"), QStringLiteral("+ 1.25"),
                       QStringLiteral("+0.85 %"), true, true, true, true, false);
    EXPECT_EQ(drawer.Symb, QStringLiteral("BRK"));
    EXPECT_EQ(drawer.Change, QStringLiteral("+1.25"));
    EXPECT_EQ(drawer.PercentChange, QStringLiteral("+0.85%"));
    // Only blanks inside the given texts go; the ones that join price, change and percentage are
    // added afterwards and remain.
    EXPECT_EQ(drawer.Price, QStringLiteral("125.50 +1.25 (+0.85%)"));
    const QImage withBlanks = Image();

    // A second drawer gets the same texts without blanks. Equal widths and equal pixels show that
    // the blanks were gone before the text was measured as well as before it was drawn.
    StockPriceGraphicCreator plain;
    plain.DRAWPICTURE(QStringLiteral("BRK"), QStringLiteral("125.50"), QStringLiteral("+1.25"),
                      QStringLiteral("+0.85%"), true, true, true, true, false);
    EXPECT_EQ(drawer.SymbolWidth, plain.SymbolWidth);
    EXPECT_EQ(withBlanks, plain.MyPic->image());
}

TEST_F(QuotePicture, TheMaskHidesTheRoundedCorners)
{
    drawer.DRAWPICTURE(QStringLiteral("AAPL"), QStringLiteral("125.50"), QStringLiteral("+1.25"),
                       QStringLiteral("+0.85%"), true, true, true, true, false);
    const int w = drawer.PicWidth;
    const QImage &mask = drawer.m->image();
    ASSERT_EQ(mask.size(), QSize(w, 16));
    const QPoint corners[] = {{0, 0}, {w - 1, 0}, {0, 15}, {w - 1, 15}};
    // White in the mask hides a pixel and black shows it, as the alpha values further down
    // confirm.
    for (const QPoint &p : corners)
        EXPECT_EQ(At(mask, p.x(), p.y()), Rgb(kWhite)) << p.x() << "," << p.y();
    // The middles of the top and left sides must be black, or the mask would cut off the outline
    // along with the corners.
    EXPECT_EQ(At(mask, w / 2, 0), Rgb(kBlack));
    EXPECT_EQ(At(mask, w / 2, 8), Rgb(kBlack));
    EXPECT_EQ(At(mask, 0, 8), Rgb(kBlack));

    // Combines picture and mask as the status item does, so the mask is tested by its effect:
    // alpha 0 at the corners and 255 inside.
    const NSImageMBS shown(*drawer.MyPic, drawer.m.get());
    ASSERT_EQ(shown.image().size(), QSize(w, 16));
    for (const QPoint &p : corners)
        EXPECT_EQ(qAlpha(shown.image().pixel(p)), 0) << p.x() << "," << p.y();
    const QPoint middle(drawer.SymbolWidth + drawer.PriceWidth / 2, 2);
    EXPECT_EQ(qAlpha(shown.image().pixel(middle)), 255);
    // The mask may change only the transparency; the fill of a rise stays green. Row 2 is above
    // the text, so no letter can cover the sampled point.
    EXPECT_EQ(shown.image().pixel(middle) & RGB_MASK, Rgb(kGreen));
}

} // namespace
