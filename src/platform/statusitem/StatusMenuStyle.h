#pragma once

#include <QColor>
#include <QProxyStyle>

class QStyleOptionMenuItem;

// Draws the items of a StatusMenu on top of the application style: the style keeps drawing the
// menu, the selection, check marks, separators and submenu arrows, and this one lays out an item's
// picture (at its true size, up to the 196 by 92 chart) and its title, whose TAB-separated cells
// go to the menu's tab stops. One instance serves every status menu.
class StatusMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static StatusMenuStyle *instance();

    // Where item content starts, from the item's left edge: right of the check-mark column.
    static constexpr int kContentIndent = 28;
    // Space between a picture and the title beside it, and above and below a picture.
    static constexpr int kPictureGap = 6;
    static constexpr int kPictureMargin = 3;
    static constexpr int kRightMargin = 16;
    static constexpr int kSubmenuArrowSpace = 16;

    // The least contrast of the text of an information line (a disabled item whose title is laid
    // out in TAB columns, such as a detail line) against the menu background.
    static constexpr double kInformationContrast = 4.5;

    // The colour of text on background, moved towards ink until their contrast ratio is at least
    // minimum (or it is ink): dim but readable.
    static QColor Readable(const QColor &text, const QColor &ink, const QColor &background, double minimum);
    // The contrast ratio of two colours (1 to 21), from their relative luminance in sRGB.
    static double Contrast(const QColor &a, const QColor &b);

    // A menu taller than the screen scrolls instead of splitting into columns.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    StatusMenuStyle();
};
