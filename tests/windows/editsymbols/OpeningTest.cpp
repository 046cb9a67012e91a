/*
 * Checks what the window shows as it opens: rows and selection from the stored preferences, the
 * slider with its number and row shading, and its place on the screen. The harness starts the
 * program with given preferences and makes the window on first use. Shading is judged from a
 * rendered picture of the list, since the shaded rows must be seen in both columns. Changes to the
 * slider are also checked against the preferences file, which has to stay as it was.
 */
#include "windows/editsymbols/EditSymbolsHarness.h"

#include <QHeaderView>
#include <QLabel>

#include <gtest/gtest.h>

using namespace editsymbols;

namespace {

// Names are paired with symbols by position: a missing one leaves the cell empty and a surplus one
// is ignored. With several matches the last wins, so "Bp" against AAPL, bp, BP, T selects row 2
// and not 1.
TEST(EditSymbolsOpening, LoadsTheSymbolsWithTheirNamesAndSelectsTheStoredSelection)
{
    const struct
    {
        const char *name;
        const char *symbols;
        const char *names;
        const char *selection;
        QStringList rows;
        int selected;
    } cases[] = {
        {"fewer names than symbols", "AAPL,BP,T", "Apple,BP plc", "BP", {"AAPL|Apple", "BP|BP plc", "T|"}, 1},
        {"more names than symbols",
         "AAPL,BP,T",
         "Apple,BP plc,AT&T,Extra",
         "T",
         {"AAPL|Apple", "BP|BP plc", "T|AT&T"},
         2},
        {"the selection matched ignoring case", "AAPL,BP,T", "", "bp", {"AAPL|", "BP|", "T|"}, 1},
        {"the later of two matches", "AAPL,bp,BP,T", "a,b,c,d", "Bp", {"AAPL|a", "bp|b", "BP|c", "T|d"}, 2},
        {"no match selects the first row", "AAPL,BP", "Apple,BP plc", "MSFT", {"AAPL|Apple", "BP|BP plc"}, 0},
        {"shown as stored, not upper-cased or cut",
         "aapl,ABCDEFGHIJKLMNO",
         "apple,x",
         "AAPL",
         {"aapl|apple", "ABCDEFGHIJKLMNO|x"},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditSymbols e({{"stocksymbols", c.symbols}, {"stocknames", c.names}, {"selection", c.selection}});
        EXPECT_EQ(e.Rows(), c.rows);
        EXPECT_EQ(e.List().ListIndex(), c.selected);
        // One row is selected even when the stored selection matches nothing.
        EXPECT_EQ(e.List().SelCount(), 1);
    }
}

TEST(EditSymbolsOpening, ALongStoredListLoadsWholeAndIsStoredAgain)
{
    // 60 rows are above the 50 at which adding stops, yet neither loading nor Select cuts or
    // refuses them.
    EditSymbols e(NumberedSymbols(60, 55));
    EXPECT_EQ(e.List().ListCount(), 60);
    EXPECT_EQ(e.List().ListIndex(), 55);
    const QString stored = e.h.Pref("stocksymbols");
    e.Select();
    EXPECT_TRUE(e.Messages().isEmpty());
    EXPECT_EQ(e.h.Pref("stocksymbols"), stored);
    EXPECT_EQ(e.h.Pref("selection"), "S55");
}

// The colour of each row's background in both columns, as drawn: "s" shaded, "w" white, "?" other.
QString Shading(ListBox &list)
{
    // The viewport leaves out the heading, so the row rectangles below fit the picture without an
    // offset.
    const QImage image = list.viewport()->grab().toImage();
    QString shades;
    for (int row = 0; row < list.ListCount(); ++row) {
        const QRect cells = list.visualItemRect(list.topLevelItem(row));
        const int y = cells.center().y();
        // Right of the texts of both columns.
        const QRgb symbol = image.pixel(list.header()->sectionSize(0) - 3, y);
        // Sampled 3 pixels inside the right edge; the two columns must agree or the row counts as
        // "?".
        const QRgb name = image.pixel(list.viewport()->width() - 3, y);
        if (symbol != name)
            shades += QLatin1Char('?');
        else if (symbol == qRgb(239, 239, 247))
            shades += QLatin1Char('s');
        else if (symbol == qRgb(255, 255, 255))
            shades += QLatin1Char('w');
        else
            shades += QLatin1Char('?');
    }
    return shades;
}

TEST(EditSymbolsOpening, TheSliderShowsTheStoredNumberAndShadesThatManyLeadingRows)
{
    const struct
    {
        const char *stored;
        int value;
        const char *shading; // the selected last row is left out
    } cases[] = {
        {"0", 0, "wwwwwwwwwwwww"},
        {"3", 3, "ssswwwwwwwwww"},
        {"12", 12, "ssssssssssssw"},
        {"many", 0, "wwwwwwwwwwwww"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // 14 rows with the last one selected leave 13 to compare, one more than the slider's
        // highest value, so an unshaded row remains even at 12.
        Prefs prefs = NumberedSymbols(14, 13);
        EditSymbols e(prefs);
        // Loaded values are bounded (0 to 12) at every load; a text that is no number stays and reads as 0.
        e.h.Pref("symbolsinmain", c.stored);
        // The preference was set after start-up, so a window made earlier would still show the old
        // number. Window() then has to build one that reads it.
        e.Discard();
        class WindowEditSymbols &w = e.Window();
        EXPECT_EQ(w.SliderNumberInMain->value(), c.value);
        EXPECT_EQ(w.StaticTextNumberInMain->text(), QString::number(c.value));
        EXPECT_EQ(Shading(e.List()).left(13), c.shading);
    }
}

TEST(EditSymbolsOpening, MovingTheSliderMovesTheShadingAndTheNumberAndStoresNothing)
{
    EditSymbols e(NumberedSymbols(14, 13));
    class WindowEditSymbols &w = e.Window();
    // The bytes are kept to prove that moving the slider writes nothing to the file.
    const QByteArray file = ReadAll(e.h.tp.prefsFilePath());
    for (int value : {12, 0, 5}) {
        SCOPED_TRACE(value);
        w.SliderNumberInMain->setValue(value);
        EXPECT_EQ(w.StaticTextNumberInMain->text(), QString::number(value));
        EXPECT_EQ(Shading(e.List()).left(13),
                  QString(value, QLatin1Char('s')) + QString(13 - value, QLatin1Char('w')));
    }
    // The preferences given here name no number, so this is the value the program uses by itself.
    EXPECT_EQ(e.h.Pref("symbolsinmain"), "10");
    EXPECT_EQ(ReadAll(e.h.tp.prefsFilePath()), file);

    // The shading stays on the first rows when the rows change places; the selected row S13 stands
    // at 8 afterwards.
    e.List().SortByColumn(0);
    // The second sort reverses the first. As text, S9 down to S2 come before S13, which gives
    // eight rows ahead of it and puts it at index 8.
    e.List().SortByColumn(0);
    EXPECT_EQ(e.List().Cell(0, 0), "S9");
    EXPECT_EQ(e.List().ListIndex(), 8);
    // The slider is still at 5: five shaded rows, three white, the selected row in its own colour,
    // then five white.
    EXPECT_EQ(Shading(e.List()), "ssssswww?wwwww");
}

TEST(EditSymbolsOpening, OpensUnderTheStatusItemAndInsideItsScreen)
{
    const struct
    {
        const char *name;
        double left;
        int width;
        QRect area;
        QPoint expected;
    } cases[] = {
        {"a wide screen keeps the centred place", 900, 60, QRect(0, 0, 2560, 1440), QPoint(694, 22)},
        {"at the right edge, moved left just enough", 1136, 144, QRect(0, 0, 1280, 800), QPoint(808, 22)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditSymbols e;
        FakeStatusItemBackend &item = *e.h.tp.statusItem;
        // Set before the window is made, because its place is worked out at that time. With a
        // width of 472, the first case gives 900 + 30 - 236 = 694. The second would give 1136 + 72
        // - 236 = 972 and end at 1444, beyond 1280, so it becomes 1280 - 472 = 808.
        item.left = c.left;
        item.image = QImage(c.width, 16, QImage::Format_ARGB32);
        item.screenArea = c.area;
        // Made but not yet shown, so this is the place without a frame.
        class WindowEditSymbols &w = WindowEditSymbols();
        EXPECT_EQ(w.pos(), c.expected);
        EXPECT_EQ(e.h.tp.desktop.activations, 1) << "the window brings the program to the front as it opens";

        // Shown with a frame round it, the frame stands inside the screen too.
        w.Show();
        const QRect frame = w.frameGeometry();
        EXPECT_LE(frame.right(), c.area.right());
        // The frame may push the window left by its own extra width at most.
        EXPECT_GE(frame.left(), c.expected.x() - (frame.width() - w.width()));
        EXPECT_LE(frame.left(), c.expected.x());
    }
}

} // namespace
