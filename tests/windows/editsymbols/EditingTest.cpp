/*
 * Exercises the editing of the symbol list before anything is stored: which keys a cell takes,
 * when typed text reaches the list, how Tab walks the cells, and how rows are added, removed,
 * selected, sorted and moved. The tests work on the live window through the harness, partly with
 * key and mouse events and partly by calling the list directly. Typed text lives in the cell
 * editor until the editing ends, so checks on Cell and Rows depend on whether an editor has been
 * closed first.
 */
#include "windows/editsymbols/EditSymbolsHarness.h"

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace editsymbols;

namespace {

// Three rows with the first selected, so ListIndex starts at 0.
const Prefs kThree{{"stocksymbols", "AAPL,BP,T"}, {"stocknames", "Apple,BP plc,AT&T"}, {"selection", "AAPL"}};

TEST(EditSymbolsEditing, TheKeyFilterKeepsSeparatorsOutOfSymbolsAndCommasOutOfNames)
{
    // The comma is refused in both columns, the next three keys in symbols only, and the last two
    // are taken in both.
    const struct
    {
        QChar key;
        bool typedInSymbol;
        bool typedInName;
    } cases[] = {
        {QLatin1Char(','), false, false}, {QChar(34), false, true},       {QChar(39), false, true},
        {QChar(32), false, true},         {QLatin1Char('-'), true, true}, {QLatin1Char('^'), true, true},
    };
    for (const auto &c : cases) {
        for (int column : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 in column %2").arg(c.key).arg(column).toStdString());
            EditSymbols e(kThree);
            // Emptied before the editor opens, so that its text at the end is nothing but what was
            // typed.
            e.List().Cell(1, column, QString());
            e.List().EditCell(1, column);
            // The letters on both sides show that a refused key is dropped alone: the editor stays
            // open and takes the next key, giving "AB".
            e.Type(QStringLiteral("A") + c.key + QStringLiteral("B"));
            ASSERT_NE(e.Editor(), nullptr);
            const bool typed = column == 0 ? c.typedInSymbol : c.typedInName;
            EXPECT_EQ(e.Editor()->text(), typed ? QStringLiteral("A") + c.key + QStringLiteral("B") : "AB");
        }
    }
}

TEST(EditSymbolsEditing, ASymbolIsUpperCasedWhenItsEditingEndsAndANameStaysAsTyped)
{
    EditSymbols e(kThree);
    e.List().EditCell(1, 0);
    e.Editor()->clear();
    e.Type("msft");
    EXPECT_EQ(e.List().Cell(1, 0), "BP") << "stored only when the editing ends";
    e.Key(Qt::Key_Return);
    EXPECT_EQ(e.Edited(), "none");
    EXPECT_EQ(e.List().Cell(1, 0), "MSFT");

    e.List().EditCell(1, 1);
    e.Editor()->clear();
    e.Type("microsoft corp.");
    // No Return or Tab is sent here; the name must be stored by the change of cell alone.
    e.List().EditCell(2, 0); // opening another cell ends this one
    EXPECT_EQ(e.List().Cell(1, 1), "microsoft corp.");
    EXPECT_EQ(e.Edited(), "2,0");

    // Ending without a change upper-cases too; a row never edited keeps its letters.
    e.List().Cell(2, 0, "t");
    e.List().Cell(0, 0, "aapl");
    e.List().EditCell(2, 0);
    // Escape ends the editing like Return does as far as the letters go: "t" becomes "T". Row 0
    // was set by code and not opened in this state, so it keeps "aapl".
    e.Key(Qt::Key_Escape);
    EXPECT_EQ(e.List().Cell(2, 0), "T");
    EXPECT_EQ(e.List().Cell(0, 0), "aapl");
}

TEST(EditSymbolsEditing, TabGoesToTheNameThenToTheNextRowAndPastTheLastRowAddsOne)
{
    EditSymbols e(kThree);
    e.List().EditCell(1, 0);
    // From the symbol in row 1, Tab visits 1,1 then 2,0 and 2,1. Row 2 is the last of three, so
    // the fourth Tab has to create row 3.
    const struct
    {
        const char *typed;
        const char *edited;
    } path[] = {
        {"\t", "1,1"},
        {"\t", "2,0"},
        {"\t", "2,1"},
        {"\t", "3,0"},
    };
    for (const auto &step : path) {
        e.Type(QLatin1String(step.typed));
        EXPECT_EQ(e.Edited(), step.edited);
    }
    EXPECT_EQ(e.List().ListCount(), 4);
    EXPECT_EQ(e.List().ListIndex(), 3) << "the new row is selected";
    // The first Tab stores the symbol, upper-cased, and opens the name. The second passes the last
    // row again and adds a fifth, empty row, which Rows shows as "|".
    e.Type("ibm\tIBM\t");
    EXPECT_EQ(e.Rows(), (QStringList{"AAPL|Apple", "BP|BP plc", "T|AT&T", "IBM|IBM", "|"}));
    EXPECT_EQ(e.List().ListIndex(), 4);
    EXPECT_TRUE(e.Messages().isEmpty());
}

TEST(EditSymbolsEditing, TabPastTheLastOfFiftyRowsShowsTheLimitAndEditsThatRowsSymbol)
{
    // Row 3 is selected while row 49 is edited, so the last check can tell that the refused Tab
    // left the selection alone.
    EditSymbols e(NumberedSymbols(50, 3));
    e.List().EditCell(49, 1);
    e.Type("\t");
    EXPECT_EQ(e.Messages(), QStringList{"A maximum of 50 symbols may be entered."});
    EXPECT_EQ(e.List().ListCount(), 50);
    EXPECT_EQ(e.Edited(), "49,0");
    EXPECT_EQ(e.List().ListIndex(), 3);
}

TEST(EditSymbolsEditing, TheAddButtonAppendsSelectsAndEditsARowUpToFifty)
{
    // 49 rows leave room for exactly one more: the first Add reaches 50, the second only shows the
    // message.
    EditSymbols e(NumberedSymbols(49, 3));
    e.Add();
    EXPECT_EQ(e.List().ListCount(), 50);
    EXPECT_EQ(e.List().ListIndex(), 49);
    EXPECT_EQ(e.Edited(), "49,0");
    EXPECT_EQ(e.List().Cell(49, 0), "");
    EXPECT_TRUE(e.Messages().isEmpty());

    e.Add();
    EXPECT_EQ(e.Messages(), QStringList{"A maximum of 50 symbols may be entered."});
    EXPECT_EQ(e.List().ListCount(), 50);
    EXPECT_EQ(e.List().ListIndex(), 49);
}

// The selection keeps its index unless that falls off the end, and then goes to the new last row.
// Removing row 2 of three selects 1, removing row 1 selects 1 again, now T, and removing the only
// row leaves -1.
TEST(EditSymbolsEditing, TheRemoveButtonRemovesTheSelectedRowAndSelectsItsNeighbour)
{
    const struct
    {
        const char *name;
        Prefs prefs;
        int selected; // -1: none
        QStringList rows;
        int selectedAfter;
    } cases[] = {
        {"the last row", kThree, 2, {"AAPL|Apple", "BP|BP plc"}, 1},
        {"a middle row", kThree, 1, {"AAPL|Apple", "T|AT&T"}, 1},
        {"the first row", kThree, 0, {"BP|BP plc", "T|AT&T"}, 0},
        {"the only row", {{"stocksymbols", "AAPL"}, {"stocknames", "Apple"}}, 0, {}, -1},
        {"no row selected", kThree, -1, {"AAPL|Apple", "BP|BP plc", "T|AT&T"}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditSymbols e(c.prefs);
        // Code may clear the selection with -1, which a user cannot do with mouse or keyboard.
        e.List().ListIndex(c.selected);
        e.Remove();
        EXPECT_EQ(e.Rows(), c.rows);
        EXPECT_EQ(e.List().ListIndex(), c.selectedAfter);
        EXPECT_EQ(e.List().SelCount(), c.selectedAfter < 0 ? 0 : 1);
    }
}

TEST(EditSymbolsEditing, TheUserCannotClearTheSelection)
{
    EditSymbols e(kThree);
    ListBox &list = e.List();
    // Item views take mouse events on their viewport, and visualItemRect gives its coordinates.
    QWidget *rows = list.viewport();
    const QPoint belowTheRows(50, list.visualItemRect(list.topLevelItem(2)).bottom() + 40);
    const QPoint onBP = list.visualItemRect(list.topLevelItem(1)).center();

    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, belowTheRows);
    EXPECT_EQ(list.ListIndex(), 0);
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, onBP);
    EXPECT_EQ(list.ListIndex(), 1);
    // In a plain Qt list a Ctrl-click on the selected row, like Ctrl+Space below, would deselect
    // it.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, onBP);
    EXPECT_EQ(list.ListIndex(), 1);
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.SelCount(), 1);
}

TEST(EditSymbolsEditing, AHeadingClickSortsTheRowsByThatColumnIgnoringCase)
{
    // The letters are mixed so that a case-sensitive sort would fail: it would put AT&T before
    // Alcoa by name, and aa after T by symbol.
    EditSymbols e({{"stocksymbols", "BP,T,AAPL,aa"},
                   {"stocknames", "british Petroleum,AT&T,Apple,Alcoa"},
                   {"selection", "T"}});
    QHeaderView &heading = *e.List().header();
    auto clickHeading = [&heading](int column) {
        QTest::mouseClick(heading.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(heading.sectionViewportPosition(column) + 5, heading.height() / 2));
    };
    clickHeading(1);
    EXPECT_EQ(e.Rows(), (QStringList{"aa|Alcoa", "AAPL|Apple", "T|AT&T", "BP|british Petroleum"}));
    EXPECT_EQ(e.List().Cell(e.List().ListIndex(), 0), "T") << "the selection stays with its row";
    // A second click on the same heading reverses the order; the click on the other heading
    // afterwards starts ascending again.
    clickHeading(1);
    EXPECT_EQ(e.Rows(), (QStringList{"BP|british Petroleum", "T|AT&T", "AAPL|Apple", "aa|Alcoa"}));
    clickHeading(0);
    EXPECT_EQ(e.Rows(), (QStringList{"aa|Alcoa", "AAPL|Apple", "BP|british Petroleum", "T|AT&T"}));

    // Sorted once: a row added later stays at the end.
    e.Add();
    // Sorted, AB would stand at 2, between AAPL and BP. The Tab ends the editing, so the cell
    // already holds the text when it is read.
    e.Type("AB\t");
    EXPECT_EQ(e.List().Cell(4, 0), "AB");
}

TEST(EditSymbolsEditing, ARowDroppedOnTheListMovesBetweenTheRows)
{
    EditSymbols e({{"stocksymbols", "A,B,C,D"}, {"selection", "A"}});
    ListBox &list = e.List();
    // Points 2 pixels inside a row's top or bottom edge. The upper half of row n means the gap
    // before it, n, and the lower half the gap after it, n + 1, so four rows have the gaps 0 to 4.
    auto upper = [&list](int row) {
        const QRect r = list.visualItemRect(list.topLevelItem(row));
        return QPoint(r.center().x(), r.top() + 2);
    };
    auto lower = [&list](int row) {
        const QRect r = list.visualItemRect(list.topLevelItem(row));
        return QPoint(r.center().x(), r.bottom() - 2);
    };
    EXPECT_EQ(list.DropRow(upper(0)), 0);
    EXPECT_EQ(list.DropRow(lower(0)), 1);
    EXPECT_EQ(list.DropRow(upper(3)), 3);
    EXPECT_EQ(list.DropRow(lower(3)), 4);
    // Near the bottom of the viewport, below the last row: a drop there goes to the end.
    EXPECT_EQ(list.DropRow(QPoint(10, list.viewport()->height() - 5)), 4);

    // Each move works on the order the one before left, so the lines cannot be rearranged. The
    // target is a gap counted before the row is taken out.
    const struct
    {
        int from;
        int to;
        const char *order;
    } moves[] = {
        {0, 4, "BCDA"}, // to the end
        {3, 0, "ABCD"}, // to the top
        {1, 3, "ACBD"}, // down past one row
        {2, 2, "ACBD"}, // before itself: stays
        {2, 3, "ACBD"}, // after itself: stays
        {3, 1, "ADCB"}, // up
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.order);
        list.MoveRow(m.from, m.to);
        QString order;
        for (int i = 0; i < list.ListCount(); ++i)
            order += list.Cell(i, 0);
        EXPECT_EQ(order, m.order);
        // Taking the row out shifts the later ones up by one. B moved from 1 to gap 3 of ABCD
        // therefore lands at 3 - 1 = 2, giving ACBD.
        EXPECT_EQ(list.ListIndex(), m.to > m.from ? m.to - 1 : m.to) << "the moved row is selected";
    }
}

} // namespace
