/*
 * Keeps the caption as given and builds the shown text from it, breaking at blanks. A new caption,
 * a resize and a font or style change all rewrap from the kept caption, so breaks made for an
 * earlier width never pile up.
 */
#include "windows/WrappingCheckBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

WrappingCheckBox::WrappingCheckBox(QWidget *parent) : QCheckBox(parent) {}

void WrappingCheckBox::SetCaption(const QString &caption)
{
    mCaption = caption;
    Rewrap();
}

void WrappingCheckBox::resizeEvent(QResizeEvent *event)
{
    QCheckBox::resizeEvent(event);
    Rewrap();
}

void WrappingCheckBox::changeEvent(QEvent *event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Rewrap();
}

void WrappingCheckBox::Rewrap()
{
    const int room = width() - style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) -
                     style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    const QFontMetrics metrics(font());
    QStringList lines;
    QString line;
    for (const QString &word : mCaption.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // An empty line takes its word even when that is wider than the room, so an overlong word
        // stands on a line alone.
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    // The caption shows as given: an '&' in it is no shortcut key.
    setText(lines.join(u'\n').replace(u'&', QLatin1String("&&")));
}
