#include "platform/statusitem/MenuTabStops.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

const QChar kTab(9);

struct LabelRun
{
    int width = 0; // of the text before the first TAB
    int tabs = 0;  // TABs in the run that follows it
};

LabelRun FirstRun(const QFontMetrics &metrics, const QString &title)
{
    const qsizetype first = title.indexOf(kTab);
    LabelRun run;
    run.width = metrics.horizontalAdvance(title.left(first));
    for (qsizetype i = first; i < title.size() && title.at(i) == kTab; ++i)
        ++run.tabs;
    return run;
}

} // namespace

MenuTabStops::MenuTabStops(const QFontMetrics &metrics, const QStringList &titles)
    : mMetrics(metrics), mInterval(std::max(1, metrics.averageCharWidth() * 8))
{
    std::vector<LabelRun> runs;
    for (const QString &title : titles) {
        if (title.contains(kTab))
            runs.push_back(FirstRun(metrics, title));
    }
    if (runs.empty())
        return;

    int most = 0;
    int widest = 0;
    for (const LabelRun &run : runs) {
        most = std::max(most, run.tabs);
        widest = std::max(widest, run.width);
    }
    // A label followed by n TABs must have (most - n) stops at or left of its end and the next one
    // right of it; then its last TAB lands on the last fitted stop, the value column.
    mStops.resize(most);
    mStops[most - 1] = widest + std::max(1, metrics.averageCharWidth() * 2);
    for (int k = most - 1; k >= 1; --k) {
        int atMost = INT_MAX; // stop k must not lie right of these labels' ends...
        int above = 0;        // ...and must lie right of these
        for (const LabelRun &run : runs) {
            if (run.tabs <= most - k)
                atMost = std::min(atMost, run.width);
            else
                above = std::max(above, run.width + 1);
        }
        int stop = atMost == INT_MAX ? std::max(above, mStops[k] - mInterval) : (above + atMost) / 2;
        if (atMost != INT_MAX && above > atMost)
            stop = above; // the labels overlap in this font: the wider ones go one column further
        mStops[k - 1] = std::clamp(stop, 1, mStops[k] - 1);
    }
}

int MenuTabStops::Next(int x) const
{
    for (int stop : mStops) {
        if (stop > x)
            return stop;
    }
    const int last = mStops.isEmpty() ? 0 : mStops.last();
    return last + ((std::max(x, last) - last) / mInterval + 1) * mInterval;
}

QVector<int> MenuTabStops::Columns(const QString &title) const
{
    QVector<int> columns;
    int pen = 0;
    const QStringList cells = title.split(kTab);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pen = Next(pen);
        columns.push_back(pen);
        pen += mMetrics.horizontalAdvance(cells.at(i));
    }
    return columns;
}

int MenuTabStops::Width(const QString &title) const
{
    const QVector<int> columns = Columns(title);
    const qsizetype lastTab = title.lastIndexOf(kTab);
    return columns.last() + mMetrics.horizontalAdvance(title.mid(lastTab + 1));
}
