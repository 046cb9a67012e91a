/*
 * Checks that a check box breaks a long caption into lines that fit beside its indicator, while
 * Caption() still returns the text as it was set.
 */
#include "windows/WrappingCheckBox.h"

#include <QFontMetrics>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(WrappingCheckBox, BreaksItsCaptionAtBlanksToFitAndKeepsTheCaptionWhole)
{
    const QString caption = QStringLiteral("Highlight if greater than 20% change for the day");
    WrappingCheckBox box;
    box.resize(230, 39);
    box.SetCaption(caption);

    EXPECT_EQ(box.Caption(), caption);
    const QStringList lines = box.text().split(u'\n');
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(u' '), caption);
    // The indicator and the gap after it take part of the width, so each line must fit into less
    // than the 230 pixels of the box.
    const int room = box.width() - box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) -
                     box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box);
    for (const QString &line : lines)
        EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(line), room) << line.toStdString();

    // Made wide enough, the caption goes back onto one line.
    box.show();
    box.resize(2000, 39);
    EXPECT_EQ(box.text(), caption);
}

TEST(WrappingCheckBox, ShowsAnAmpersandAsItIs)
{
    WrappingCheckBox box;
    box.resize(400, 20);
    box.SetCaption(QStringLiteral("AT&T"));
    // Qt takes a single ampersand in a button text as a shortcut mark, so it must be doubled to
    // show.
    EXPECT_EQ(box.text(), "AT&&T");
    EXPECT_EQ(box.Caption(), "AT&T");
}

} // namespace
