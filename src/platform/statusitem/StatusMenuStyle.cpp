#include "platform/statusitem/StatusMenuStyle.h"

#include "platform/statusitem/StatusMenu.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace {

// Items whose content this style lays out; the application style draws the others whole.
bool IsContentItem(const QStyleOptionMenuItem &item)
{
    return item.menuItemType == QStyleOptionMenuItem::Normal ||
           item.menuItemType == QStyleOptionMenuItem::DefaultItem ||
           item.menuItemType == QStyleOptionMenuItem::SubMenu;
}

QSize PictureSize(const QStyleOptionMenuItem &item)
{
    if (item.icon.isNull())
        return QSize();
    const QList<QSize> sizes = item.icon.availableSizes();
    return sizes.isEmpty() ? QSize() : sizes.first();
}

// The item as the application style sees it: no text and no picture, so it draws only the
// background, the selection, the check mark and the submenu arrow.
QStyleOptionMenuItem Frame(const QStyleOptionMenuItem &item)
{
    QStyleOptionMenuItem frame = item;
    frame.text.clear();
    frame.icon = QIcon();
    return frame;
}

double Luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

MenuTabStops StopsFor(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    if (const auto *menu = qobject_cast<const StatusMenu *>(widget))
        return menu->TabStops(item.font);
    return MenuTabStops(QFontMetrics(item.font), {item.text});
}

} // namespace

StatusMenuStyle::StatusMenuStyle() = default;

double StatusMenuStyle::Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor StatusMenuStyle::Readable(const QColor &text, const QColor &ink, const QColor &background,
                                 double minimum)
{
    if (Contrast(text, background) >= minimum)
        return text;
    // The least step towards ink that reaches the contrast, to a sixty-fourth.
    const int steps = 64;
    for (int i = 1; i < steps; ++i) {
        const QColor mixed = Mix(text, ink, double(i) / steps);
        if (Contrast(mixed, background) >= minimum)
            return mixed;
    }
    return ink;
}

int StatusMenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

StatusMenuStyle *StatusMenuStyle::instance()
{
    // Owned by the application, so it outlives every menu that uses it.
    static QPointer<StatusMenuStyle> style;
    if (!style) {
        style = new StatusMenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QSize StatusMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                        const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item || !IsContentItem(*item))
        return QProxyStyle::sizeFromContents(type, option, size, widget);

    const QFontMetrics metrics(item->font);
    const QSize picture = PictureSize(*item);
    const int textWidth = item->text.isEmpty() ? 0 : StopsFor(*item, widget).Width(item->text);
    int contentWidth = picture.width() + textWidth;
    if (!picture.isEmpty() && textWidth > 0)
        contentWidth += kPictureGap;

    // The application style gives the height and the least width of a one-line item.
    const QStyleOptionMenuItem frame = Frame(*item);
    const QSize line = QProxyStyle::sizeFromContents(type, &frame, QSize(0, metrics.height()), widget);
    int width = kContentIndent + contentWidth + kRightMargin;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += kSubmenuArrowSpace;
    const int height =
        picture.isEmpty() ? line.height() : std::max(line.height(), picture.height() + 2 * kPictureMargin);
    return QSize(std::max(width, line.width()), height);
}

void StatusMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || !IsContentItem(*item)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const QStyleOptionMenuItem frame = Frame(*item);
    QProxyStyle::drawControl(element, &frame, painter, widget);

    const QRect rect = item->rect;
    int x = rect.x() + kContentIndent;
    const QSize picture = PictureSize(*item);
    if (!picture.isEmpty()) {
        // Pictures carry information (the chart sits in an item that cannot be chosen), so they
        // show undimmed at their true size.
        const QRect target(QPoint(x, rect.y() + (rect.height() - picture.height()) / 2), picture);
        painter->drawPixmap(target, item->icon.pixmap(picture, 1.0));
        x += picture.width() + kPictureGap;
    }
    if (item->text.isEmpty())
        return;

    const bool enabled = item->state & State_Enabled;
    const bool selected = enabled && (item->state & State_Selected);
    const QPalette &palette = item->palette;
    QColor pen = palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text);
    if (!enabled) {
        pen = palette.color(QPalette::Disabled, QPalette::Text);
        // An information line cannot be chosen but is what the menu is read for: it keeps a
        // dimmed colour that stays readable on the menu, whichever of the window and base colours
        // the application style paints it with. Other disabled items keep the usual look.
        if (item->text.contains(QChar(9))) {
            const QColor ink = palette.color(QPalette::Normal, QPalette::Text);
            pen = Readable(pen, ink, palette.color(QPalette::Normal, QPalette::Base), kInformationContrast);
            pen = Readable(pen, ink, palette.color(QPalette::Normal, QPalette::Window), kInformationContrast);
        }
    }
    painter->save();
    painter->setFont(item->font);
    painter->setPen(pen);
    const QVector<int> columns = StopsFor(*item, widget).Columns(item->text);
    const QStringList cells = item->text.split(QChar(9));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells.at(i).isEmpty())
            continue;
        const QRect cell(x + columns.at(i), rect.y(), rect.right() - x - columns.at(i) + 1, rect.height());
        // The title is drawn as given: no "&" mnemonics, which a quote name such as "AT&T" holds.
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells.at(i));
    }
    painter->restore();
}
