#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QVector>

// TAB stops of a status menu. A title is cells separated by TAB characters; each TAB moves the pen
// to the next stop right of it. The stops are fitted, in the menu's font, to the menu's titles:
// where a label is followed by fewer TABs because it is wider, as in "Symbol: \t\tAAPL" beside
// "Quote Time: \t4:00pm", the stops fall between the label widths, so the values meet in one
// column whatever the font. Stops are measured from the start of the text.
class MenuTabStops
{
public:
    MenuTabStops() = default;
    MenuTabStops(const QFontMetrics &metrics, const QStringList &titles);

    // The first stop right of x: a fitted stop, or beyond them one every interval.
    int Next(int x) const;
    // Where each cell of title starts (one more entry than the title has TABs).
    QVector<int> Columns(const QString &title) const;
    // The width of title laid out at the stops.
    int Width(const QString &title) const;

    const QVector<int> &Stops() const { return mStops; }

private:
    QFontMetrics mMetrics{QFont()};
    QVector<int> mStops;
    int mInterval = 1;
};
