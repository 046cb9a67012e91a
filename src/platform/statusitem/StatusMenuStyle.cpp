#include "platform/statusitem/StatusMenuStyle.h"

#include "platform/statusitem/StatusMenu.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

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

MenuTabStops StopsFor(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    if (const auto *menu = qobject_cast<const StatusMenu *>(widget))
        return menu->TabStops(item.font);
    return MenuTabStops(QFontMetrics(item.font), {item.text});
}

} // namespace

StatusMenuStyle::StatusMenuStyle() = default;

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
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(item->font);
    painter->setPen(item->palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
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
