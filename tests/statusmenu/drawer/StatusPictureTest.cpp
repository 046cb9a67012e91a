/*
 * Draws short status texts through ShowStatusMessage and checks both the pixels of the resulting
 * picture and what the status item was told. The fixture builds an App on a fake platform and
 * gives its StockMenu a backend that logs calls before passing them to the fake, so order and
 * final state can both be read. Expected sizes and text edges come from the measuring and
 * reference helpers, not from fixed numbers. A second test draws a quote first and then a status
 * text, to show that the quote's settings survive.
 */
#include "PictureProbe.h"

#include "app/App.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "statusmenu/StockPriceGraphicCreator.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace probe;

namespace {

// Remembers the order in which the status item was told things.
class RecordingBackend : public FakeStatusItemBackend
{
public:
    void SetTitle(const QString &t) override
    {
        // The call is logged before it is forwarded; the forwarding matters because the tests also
        // read the state the fake keeps, such as title and highlight.
        calls << QStringLiteral("Title");
        FakeStatusItemBackend::SetTitle(t);
    }
    void SetImage(const QImage &img) override
    {
        calls << QStringLiteral("image");
        FakeStatusItemBackend::SetImage(img);
    }
    void SetHighlightMode(bool on) override
    {
        calls << QStringLiteral("HighlightMode");
        FakeStatusItemBackend::SetHighlightMode(on);
    }
    void DrawBackground(const QRectF &rect, bool hl) override
    {
        calls << QStringLiteral("DrawStatusBarBackground");
        FakeStatusItemBackend::DrawBackground(rect, hl);
    }

    // Grows with each logged call, so a test clears it just before the action whose order it
    // compares.
    QStringList calls;
};

class StatusPicture : public ::testing::Test
{
protected:
    StatusPicture()
    {
        app.PrefsDictionary = std::make_shared<Dictionary>();
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer has to be taken before the move below empties the unique_ptr. It does
        // not own the backend and is usable only while the status item keeps it.
        item = backend.get();
        app.StockMenu = std::make_shared<NSStatusItemMBS>(std::move(backend));
    }

    // Declared before app because members are built in this order and app takes its platform from
    // here.
    TestPlatform tp;
    App app{tp.platform()};
    RecordingBackend *item = nullptr;
    StockPriceGraphicCreator drawer;
};

TEST_F(StatusPicture, IsTheBoldMeasuredWidthPlusFifteenWithRegularTextOnGrey)
{
    const char *messages[] = {"Loading...", "No Connection", "Connection Error", "W"};
    for (const char *m : messages) {
        const QString message = QString::fromLatin1(m);
        SCOPED_TRACE(m);
        // Starts from a title and a highlight that differ from the expected end state, so the
        // later checks can fail if either is left untouched. The clear drops the calls made by
        // this set-up.
        app.StockMenu->Title(QStringLiteral("old"));
        app.StockMenu->HighlightMode(true);
        item->calls.clear();

        drawer.ShowStatusMessage(message);

        // A text whose measured width converts to 60 must give a picture 75 wide, and the probes
        // below then look at column 37.
        const int w = text::ToInteger(Measured(message)) + 15;
        ASSERT_EQ(drawer.MyPic->Width(), w);
        ASSERT_EQ(drawer.MyPic->Height(), 16);
        const QImage &img = drawer.MyPic->image();
        // Row 2 lies above the text area, which starts at row 3, so it shows plain fill even in
        // the middle column. Rows 0 and 15 and the last column belong to the darker edge.
        EXPECT_EQ(At(img, w / 2, 2), Rgb(kGrey));
        EXPECT_EQ(At(img, w / 2, 0), Rgb(kDarkGrey));
        EXPECT_EQ(At(img, w / 2, 15), Rgb(kDarkGrey));
        EXPECT_EQ(At(img, w - 1, 8), Rgb(kDarkGrey));

        // The text is black, starts at x 9 and is drawn without bold, so it ends where the regular
        // text ends, short of the bold width it was measured with.
        const Ink ink = InkColumns(img, QRect(2, 3, w - 4, 11), kGrey, kBlack);
        const Ink regular = ReferenceInk(message, 9, false, w);
        EXPECT_TRUE(Shows(img, QRect(2, 3, w - 4, 11), kBlack));
        EXPECT_EQ(ink.left, regular.left);
        EXPECT_EQ(ink.right, regular.right);
        if (message.size() > 1) {
            EXPECT_LT(ink.right, ReferenceInk(message, 9, true, w).right);
        }

        // On the status item, in this order.
        EXPECT_EQ(item->calls,
                  (QStringList{QStringLiteral("Title"), QStringLiteral("image"),
                               QStringLiteral("HighlightMode"), QStringLiteral("DrawStatusBarBackground")}));
        EXPECT_EQ(item->title, QString());
        EXPECT_FALSE(item->highlight);
        EXPECT_EQ(item->background, QRectF(0, 0, w, 22));
        EXPECT_FALSE(item->backgroundHighlight);
        ASSERT_TRUE(app.StockMenu->image());
        const QImage &shown = app.StockMenu->image()->image();
        ASSERT_EQ(shown.size(), QSize(w, 16));
        EXPECT_EQ(shown, item->image);
        for (const QPoint &p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, 15), QPoint(w - 1, 15)})
            EXPECT_EQ(qAlpha(shown.pixel(p)), 0) << p.x() << "," << p.y();
        // The corners are transparent but the body is opaque. The alpha bits are masked off next
        // so that just the colour is compared.
        EXPECT_EQ(qAlpha(shown.pixel(w / 2, 2)), 255);
        EXPECT_EQ(shown.pixel(w / 2, 2) & RGB_MASK, Rgb(kGrey));
    }
}

TEST_F(StatusPicture, LeavesTheQuotePictureSettingsAlone)
{
    drawer.DRAWPICTURE(QStringLiteral("AAPL"), QStringLiteral("125.50"), QStringLiteral("+1.25"),
                       QStringLiteral("+0.85%"), true, true, false, true, false);
    const int picWidth = drawer.PicWidth;
    const QString price = drawer.Price;

    drawer.ShowStatusMessage(QStringLiteral("Connection Error"));

    EXPECT_EQ(drawer.PicWidth, picWidth);
    EXPECT_EQ(drawer.Price, price);
    EXPECT_EQ(drawer.Symb, QStringLiteral("AAPL"));
    EXPECT_TRUE(drawer.ShowSymbol);
    EXPECT_TRUE(drawer.ShowPrice);
    EXPECT_FALSE(drawer.ShowChange);
    EXPECT_TRUE(drawer.ShowPercentChange);
    // PicWidth still describes the quote, while MyPic is now the status picture; m has to match
    // the latter.
    EXPECT_EQ(drawer.m->Width(), drawer.MyPic->Width());
}

} // namespace
