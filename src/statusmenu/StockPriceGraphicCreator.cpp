/*
 * Composes, measures and paints the quote picture in one fixed sequence. DRAWPICTURE stores its
 * arguments in fields, and the steps after it take no arguments: they read those fields and leave
 * their results in others, so each depends on the ones before it. The price text is built first,
 * then measured, then the canvas is made at the measured width and painted from back to front. The
 * caller finds the result in MyPic and the mask in m. ShowStatusMessage is a separate path that
 * reuses the same picture fields and also hands its picture to the status item.
 */
#include "statusmenu/StockPriceGraphicCreator.h"

#include "appstate/AppState.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Text.h"

namespace {

// The picture geometry: every picture is 16 pixels high, every fill and outline a rounded
// rectangle with corner arcs of 10 by 10, every text 11 pixels with its baseline at y 12.
constexpr int kHeight = 16;
constexpr int kDepth = 16;
constexpr double kArc = 10;
constexpr int kTextSize = 11;
constexpr double kBaseline = 12;
constexpr int kTestPicWidth = 100;

const QColor kGreen(0x23, 0xAD, 0x2C);
const QColor kRed(0xD3, 0x41, 0x26);
const QColor kGrey(0xC0, 0xC0, 0xC0);
const QColor kLightGrey(0xD5, 0xD5, 0xD5);
const QColor kDarkGrey(0x7D, 0x7D, 0x7D);
const QColor kTextGrey(0x54, 0x54, 0x54);
const QColor kYellow(0xF3, 0xEE, 0x03);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

QString WithoutBlanks(const QString &s)
{
    QString result = s;
    result.remove(QLatin1Char(' '));
    return result;
}

// Looks for the sign anywhere in the text and not at the number, so an unsigned "0.00" is neither
// rising nor falling and gets the neutral colours.
bool Rising(const QString &change)
{
    return change.contains(QLatin1Char('+'));
}

bool Falling(const QString &change)
{
    return change.contains(QLatin1Char('-'));
}

// The price part's fill: dark grey in the grey look, else by the direction of the change.
QColor PricePartColor(bool useGrey, const QString &change)
{
    if (useGrey)
        return kDarkGrey;
    return Rising(change) ? kGreen : Falling(change) ? kRed : kLightGrey;
}

std::shared_ptr<Picture> NewPicture(int width, bool bold)
{
    auto picture = std::make_shared<Picture>(width, kHeight, kDepth);
    picture->graphics().Bold(bold);
    picture->graphics().TextSize(kTextSize);
    return picture;
}

// The mask of a rounded picture: black inside the rounded rectangle, white outside it.
std::shared_ptr<Picture> RoundedMask(int width)
{
    auto mask = std::make_shared<Picture>(width, kHeight, kDepth);
    mask->graphics().ForeColor(kBlack);
    mask->graphics().FillRoundRect(0, 0, width, kHeight, kArc, kArc);
    return mask;
}

// Without an application state the answer is empty, which leaves the yellow highlight off.
QString Pref(const QString &key)
{
    return hasAppState() ? appState().PrefValue(key) : QString();
}

} // namespace

StockPriceGraphicCreator::StockPriceGraphicCreator() = default;

StockPriceGraphicCreator::~StockPriceGraphicCreator() = default;

// Blanks are taken out of the inputs first, so the only blanks in the drawn price text are the
// separators AdjustPrice puts in. The order of the calls below matters: widths need the final
// text, the canvas needs the widths, and later painting covers earlier painting.
bool StockPriceGraphicCreator::DRAWPICTURE(const QString &symbol, const QString &price, const QString &change,
                                           const QString &percentChange, bool showSymbol, bool showPrice,
                                           bool showChange, bool showPercentChange, bool useGrey)
{
    Symb = WithoutBlanks(symbol);
    Price = WithoutBlanks(price);
    Change = WithoutBlanks(change);
    PercentChange = WithoutBlanks(percentChange);
    ShowSymbol = showSymbol;
    ShowPrice = showPrice;
    ShowChange = showChange;
    ShowPercentChange = showPercentChange;
    UseGrey = useGrey;

    AdjustPrice();
    DetermineStringWidths();
    CreateMyPic();
    DrawGreyBackground();
    DrawColoredBackground();
    DrawDarkGreyBorder();
    DrawString();
    DrawMask();
    return true;
}

// Replaces Price with the whole text of the price part, so it must run once for each fresh Price.
// With 189.50, +1.20 and +0.64% all shown the text is "189.50 +1.20 (+0.64%)"; with the percentage
// alone it is " +0.64%", with a leading blank.
void StockPriceGraphicCreator::AdjustPrice()
{
    QString text;
    if (ShowPrice)
        text = Price;
    if (ShowChange)
        text += QLatin1Char(' ') + Change;
    if (ShowPercentChange && ShowChange)
        text += QStringLiteral(" (") + PercentChange + QLatin1Char(')');
    if (ShowPercentChange && !ShowChange)
        text += QLatin1Char(' ') + PercentChange;
    Price = text;
}

// Measures in the same bold type and size that CreateMyPic gives the canvas. The extra pixels are
// the margins around the text: a symbol 30 wide gives a part of 40, a price text 50 wide gives a
// part of 70.
void StockPriceGraphicCreator::DetermineStringWidths()
{
    TestPic = NewPicture(kTestPicWidth, true);
    SymbolWidth = text::ToInteger(TestPic->graphics().StringWidth(Symb) + 10.0);
    PriceWidth = text::ToInteger(TestPic->graphics().StringWidth(Price) + 20.0);
}

// Both widths are measured whether or not their part is shown, so the switches decide here which
// of them count. With every part off the sum is used as well, which keeps the width above zero.
void StockPriceGraphicCreator::DeterminePicWidth()
{
    const bool others = ShowPrice || ShowChange || ShowPercentChange;
    if (ShowSymbol && !others)
        PicWidth = SymbolWidth;
    else if (!ShowSymbol && others)
        PicWidth = PriceWidth;
    else
        PicWidth = SymbolWidth + PriceWidth;
}

void StockPriceGraphicCreator::CreateMyPic()
{
    DeterminePicWidth();
    MyPic = NewPicture(PicWidth, true);
    MyPic->Transparent(1);
}

// Fills the full width first. When a price part follows, it is painted over this fill, so only the
// symbol part keeps the colour chosen here.
void StockPriceGraphicCreator::DrawGreyBackground()
{
    if (!MyPic)
        return;
    Graphics &g = MyPic->graphics();
    const bool others = ShowPrice || ShowChange || ShowPercentChange;
    if (ShowSymbol && !others)
        g.ForeColor(Rising(Change) ? kGreen : Falling(Change) ? kRed : kGrey);
    else if (ShowSymbol)
        g.ForeColor(kGrey);
    else
        // The price part drawn next covers this fill; in its colour the antialiased corners stay
        // clean, and a picture with every part switched off shows one colour.
        g.ForeColor(PricePartColor(UseGrey, Change));

    // The threshold itself does not count: with 5, a move of 5 or -5 keeps the normal colour and
    // 5.2 or -5.2 turns yellow. The percentage is tested even when it is not shown.
    if (!UseGrey && text::Equals(Pref(QStringLiteral("symbolhighlight")), QStringLiteral("True"))) {
        const int threshold = text::ToInteger(text::Val(Pref(QStringLiteral("symbolhighlightthreshold"))));
        const double move = text::Val(PercentChange);
        if (move > threshold || move < -threshold)
            g.ForeColor(kYellow);
    }
    g.FillRoundRect(0, 0, PicWidth, kHeight, kArc, kArc);
}

void StockPriceGraphicCreator::DrawColoredBackground()
{
    if (!MyPic)
        return;
    ColoredBackGroundColor = PricePartColor(UseGrey, Change);
    // In a picture of the symbol alone, SymbolWidth equals PicWidth, so the price part starts at
    // the right edge and nothing of it is seen.
    const double x = ShowSymbol ? SymbolWidth : 0;
    Graphics &g = MyPic->graphics();
    g.ForeColor(ColoredBackGroundColor);
    g.FillRoundRect(x, 0, PriceWidth, kHeight, kArc, kArc);
    g.ForeColor(kDarkGrey);
    g.DrawRoundRect(x, 0, PriceWidth, kHeight, kArc, kArc);
}

// Comes after both fills, because the price part's fill reaches the picture's right edge and would
// cover the outline there.
void StockPriceGraphicCreator::DrawDarkGreyBorder()
{
    if (!MyPic)
        return;
    Graphics &g = MyPic->graphics();
    g.ForeColor(kDarkGrey);
    g.DrawRoundRect(0, 0, PicWidth, kHeight, kArc, kArc);
}

void StockPriceGraphicCreator::DrawString()
{
    if (!MyPic)
        return;
    Graphics &g = MyPic->graphics();
    g.TextSize(kTextSize);
    const bool others = ShowPrice || ShowChange || ShowPercentChange;
    const bool isSigned = Rising(Change) || Falling(Change);
    if (ShowSymbol && !others) {
        g.ForeColor(kWhite);
        // PicWidth equals SymbolWidth in this case, so the halves cancel and the text starts at x
        // 6.
        g.DrawString(Symb, text::ToInteger(PicWidth / 2.0 - SymbolWidth / 2.0 + 6), kBaseline);
    } else if (ShowSymbol) {
        g.ForeColor(kBlack);
        g.DrawString(Symb, 6, kBaseline);
        g.ForeColor(isSigned ? kWhite : kTextGrey);
        // Without the price the text begins with the blank from AdjustPrice, so it starts 3 pixels
        // further left.
        g.DrawString(Price, ShowPrice ? SymbolWidth + 10 : SymbolWidth + 7, kBaseline);
    } else if (isSigned) {
        g.ForeColor(kWhite);
        g.DrawString(Price, 7, kBaseline);
    } else {
        g.ForeColor(kTextGrey);
        g.DrawString(Price, 10, kBaseline);
    }
}

void StockPriceGraphicCreator::DrawMask()
{
    m = RoundedMask(PicWidth);
}

// Replaces TestPic, MyPic and m, but PicWidth and the other quote fields keep the values of the
// last quote picture.
void StockPriceGraphicCreator::ShowStatusMessage(const QString &message)
{
    TestPic = NewPicture(kTestPicWidth, true);
    // The 15 extra pixels leave 9 before the text, where it is drawn, and 6 after it.
    const int w = text::ToInteger(TestPic->graphics().StringWidth(message)) + 15;

    MyPic = NewPicture(w, false);
    Graphics &g = MyPic->graphics();
    g.ForeColor(kGrey);
    g.FillRoundRect(0, 0, w, kHeight, kArc, kArc);
    g.ForeColor(kDarkGrey);
    g.DrawRoundRect(0, 0, w, kHeight, kArc, kArc);
    g.ForeColor(kBlack);
    g.DrawString(message, 9, kBaseline);

    m = RoundedMask(w);

    // Without a status item the picture and its mask are still made and stay in the fields.
    if (!hasAppState() || !appState().StockMenu)
        return;
    NSStatusItemMBS &item = *appState().StockMenu;
    item.Title(QString());
    item.image(std::make_shared<NSImageMBS>(*MyPic, m.get()));
    item.HighlightMode(false);
    item.DrawStatusBarBackground(0, 0, w, 22, false);
}
