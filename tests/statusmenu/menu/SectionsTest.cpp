/*
 * Publishes menus under different preferences and replies and checks their upper two parts: the
 * detail lines of the selected symbol and the entries of the symbol list. Two helpers cut the
 * shown menu at "More Information..." and "Update Quotes Now", so the tests depend on those titles
 * and on the separator between the parts. Preferences go in when the harness is built, replies and
 * the selection follow after the start, and the publish comes last because it builds the menu
 * being read. Entry pictures are compared with pictures drawn anew from the data manager's texts.
 */
#include "statusmenu/common/MenuHarness.h"

#include <gtest/gtest.h>

using namespace menutest;

namespace {

const QString T = QStringLiteral("\t");

// The rows of the detail block: from the top of the menu to the separator after
// "More Information...".
QStringList DetailRows(const NSMenuMBS &menu)
{
    QStringList rows = Rows(menu);
    // The 2 takes in the title itself and the separator after it: found at row 12, the block ends
    // before row 14 and has 14 rows. If the title is missing, indexOf gives -1 and a single row is
    // left, which fails the comparison.
    const int end = int(rows.indexOf("More Information...")) + 2;
    return rows.mid(0, end);
}

// The symbol section: between the detail block and "Update Quotes Now".
struct Section
{
    QStringList mainSymbols; // MySymb of each main-menu entry, or the parent's title
    QStringList subSymbols;  // MySymb of each submenu entry
    bool closedBySeparator = false;
};

Section SymbolSection(const NSMenuMBS &menu)
{
    Section s;
    // Row numbers are used as entry indices below, so Rows has to give one row for each entry,
    // separators included.
    const QStringList rows = Rows(menu);
    const int first = int(rows.indexOf("More Information...")) + 2;
    const int update = int(rows.indexOf("Update Quotes Now"));
    for (int i = first; i < update; ++i) {
        const NSMenuMBS::Entry &e = menu.entry(i);
        if (e.native->separator) {
            // A later separator overwrites the result of an earlier one, so the flag ends up true
            // only if the last separator stands directly above "Update Quotes Now".
            s.closedBySeparator = i == update - 1;
            continue;
        }
        // Tag 900 marks the parent of the symbol submenu, which carries a title and no symbol of
        // its own.
        if (e.native->tag == 900) {
            s.mainSymbols << e.native->title;
            for (const NSMenuMBS::Entry &sub : e.native->submenu->entries())
                s.subSymbols << static_cast<const MyCustomMenuItem *>(sub.owner.get())->MySymb;
        } else {
            // The cast has no check at run time. It relies on all entries in this range, apart
            // from separators and the parent, being MyCustomMenuItem objects; an entry of another
            // type placed here would need its own branch first.
            s.mainSymbols << static_cast<const MyCustomMenuItem *>(e.owner.get())->MySymb;
        }
    }
    return s;
}

TEST(DetailBlock, LinesShowTheSelectedSymbolsTextsAtTheirTabStops)
{
    struct Case
    {
        const char *name;
        const char *selection;
        const char *record; // nullptr: no reply stored
        QStringList rows;
    };
    // The second blank line, the chart item with its empty title, the command and the separator,
    // which close the block whatever the selection is.
    const QStringList tail = {" ", "", "More Information...", "-"};
    // The percentage is not part of the record, so -0.43% is worked out, and the volume gains its
    // grouping commas. An unknown symbol gets ".00" for its numbers, "N/A" for the time and an
    // empty volume. With no stored data at all the labels stay and the values are empty, apart
    // from "Nil ()" and " -  ET".
    const Case cases[] = {
        {"a quote of today",
         "AAPL",
         "\"AAPL\",582.10,\"6/1/2012\",\"4:00pm\",-2.50,584.60,585.00,578.00,12345678\r\n",
         {"Name: " + T + T + T + "Apple", "Symbol: " + T + T + "AAPL", "Stock Price: " + T + T + "582.10",
          "Day's Change: " + T + "-2.50 (-0.43%)", "Quote Time: " + T + "Today - 4:00pm ET", " ",
          "Opening Price: " + T + "584.60", "Day's High: " + T + T + "585.00",
          "Day's Low: " + T + T + "578.00", "Volume: " + T + T + "12,345,678"}},
        {"a symbol the service does not know: the date is N/A",
         "BP",
         "Missing Symbols List.\r\n",
         {"Name: " + T + T + T + "British Petroleum", "Symbol: " + T + T + "BP",
          "Stock Price: " + T + T + ".00", "Day's Change: " + T + ".00 (.00%)", "Quote Time: " + T + "N/A",
          " ", "Opening Price: " + T + ".00", "Day's High: " + T + T + ".00", "Day's Low: " + T + T + ".00",
          "Volume: " + T + T}},
        {"a selection absent from the quote table",
         "ZZZ",
         nullptr,
         {"Name: " + T + T + T, "Symbol: " + T + T + "ZZZ", "Stock Price: " + T + T,
          "Day's Change: " + T + "Nil ()", "Quote Time: " + T + " -  ET", " ", "Opening Price: " + T,
          "Day's High: " + T + T, "Day's Low: " + T + T, "Volume: " + T + T}},
        {"an empty selection: no name line",
         "",
         nullptr,
         {"Symbol: " + T + T, "Stock Price: " + T + T, "Day's Change: " + T + "Nil ()",
          "Quote Time: " + T + " -  ET", " ", "Opening Price: " + T, "Day's High: " + T + T,
          "Day's Low: " + T + T, "Volume: " + T + T}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MenuHarness h;
        h.ChartsAtOnce();
        h.Start();
        // Skipping this call leaves the symbol without a reply, which differs from a reply that
        // says the symbol is missing.
        if (c.record)
            h.app.DataManager->IncomingContent(QString::fromLatin1(c.record),
                                               QString::fromLatin1(c.selection));
        // Set by hand because "ZZZ" and the empty selection are not in the symbol list and so
        // could not be reached by choosing an entry.
        h.app.DataManager->Selection = QString::fromLatin1(c.selection);
        h.Publish();

        // Ten lines and the tail of four give 14 rows; the empty selection has no name line and
        // gives 13.
        EXPECT_EQ(DetailRows(h.Shown()), c.rows + tail);
    }
}

TEST(DetailBlock, OnlyMoreInformationCanBeChosenAndOneObjectShowsBothBlankLines)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();
    const NSMenuMBS &menu = h.Shown();
    const int more = h.IndexOf(menu, "More Information...");
    // Five lines, a blank, four lines, a blank and the chart take rows 0 to 11. The fixed indices
    // 5, 10 and 11 used below depend on this count.
    ASSERT_EQ(more, 12);

    for (int i = 0; i < more; ++i) {
        EXPECT_FALSE(menu.entry(i).native->enabled) << i;
        // Detail lines must not be symbol entries, which are the MyCustomMenuItem objects of the
        // section below.
        EXPECT_EQ(dynamic_cast<const MyCustomMenuItem *>(menu.entry(i).owner.get()), nullptr) << i;
    }
    const NativeMenuItem &chart = *menu.entry(11).native;
    EXPECT_EQ(chart.tag, 444);
    EXPECT_TRUE(chart.title.isEmpty());
    EXPECT_EQ(chart.image, h.charts.immediate);
    EXPECT_TRUE(menu.entry(more).native->enabled);
    EXPECT_EQ(menu.entry(more).native->tag, 0);
    EXPECT_TRUE(menu.entry(more + 1).native->separator);

    // Two blank lines on screen from one object, held twice.
    EXPECT_EQ(menu.entry(5).owner, menu.entry(10).owner);
    // The menu makes a native item for each addition even when the owner is the same, so one
    // object can appear at two places.
    EXPECT_NE(menu.entry(5).native, menu.entry(10).native);
    EXPECT_EQ(std::count(h.app.items.begin(), h.app.items.end(), menu.entry(5).owner), 2);
}

TEST(SymbolEntries, SymbolsInMainSplitsTheEntriesBetweenMenuAndSubmenu)
{
    const QStringList all = QStringList{"AAPL", "BP", "CLH12.NYM", "GCM12.CMX", "HOU12.NYM", "RPMGX", "T"};
    struct Case
    {
        const char *symbolsinmain;
        QStringList main;
        QStringList sub;
    };
    // With seven symbols, a limit of 7 or more needs no submenu. A limit of 3 leaves three in the
    // menu and puts four under "Other Symbols". At 0 the parent is called "Symbols" and takes all
    // seven, while -1 shows neither entries nor parent.
    const Case cases[] = {
        {"10", all, {}},
        {"7", all, {}},
        {"3", all.mid(0, 3) + QStringList{"Other Symbols"}, all.mid(3)},
        {"0", {"Symbols"}, all},
        {"-1", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbolsinmain);
        MenuHarness h(Prefs{{"symbolsinmain", c.symbolsinmain}});
        h.ChartsAtOnce();
        h.Start();
        h.Quote("AAPL");
        h.Publish();

        const Section s = SymbolSection(h.Shown());
        EXPECT_EQ(s.mainSymbols, c.main);
        EXPECT_EQ(s.subSymbols, c.sub);
        // Checked for -1 too, where the separator remains although there is nothing above it to
        // close.
        EXPECT_TRUE(s.closedBySeparator);
        if (!c.sub.isEmpty()) {
            const NSMenuMBS &menu = h.Shown();
            // When a submenu is expected, the last main row is its parent, so its title finds the
            // entry that must carry the App's submenu object.
            EXPECT_EQ(menu.entry(h.IndexOf(menu, c.main.back())).native->submenu, h.app.SymbolSelectSubMenu);
        }
    }
}

TEST(SymbolEntries, EmptyFieldsOfTheSymbolListGiveEntriesWithEmptySymbols)
{
    // Three fields with an empty one in the middle, and fewer names than symbols. The empty field
    // keeps its place, so the entries after it do not shift to another symbol's position.
    MenuHarness h(Prefs{{"stocksymbols", "AAPL,,T"}, {"stocknames", "Apple"}});
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();
    EXPECT_EQ(SymbolSection(h.Shown()).mainSymbols, (QStringList{"AAPL", "", "T"}));
}

TEST(SymbolEntries, MenuShowNameDecidesBetweenTitleAndTooltip)
{
    struct Case
    {
        const char *menushowname;
        const char *name;
        const char *title;
        const char *toolTip;
    };
    // True, in either case, puts the name in the title and False puts it in the tooltip. Any other
    // value, such as "yes", shows it in neither, and a name of blanks alone counts as no name.
    const Case cases[] = {
        {"True", "Apple", "Apple", ""}, {"False", "Apple", "", "Apple"}, {"yes", "Apple", "", ""},
        {"True", " ", "", ""},          {"False", "  ", "", ""},         {"True", "", "", ""},
        {"true", "Apple", "Apple", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.menushowname) + "/" + c.name);
        MenuHarness h(Prefs{{"menushowname", c.menushowname},
                            {"stocknames", QString::fromLatin1(c.name) + ",British Petroleum"}});
        h.ChartsAtOnce();
        h.Start();
        h.Quote("AAPL");
        h.Publish();
        const NSMenuMBS &menu = h.Shown();
        const NativeMenuItem &entry = *menu.entry(h.IndexOfSymbol(menu, "AAPL")).native;
        EXPECT_EQ(entry.title, c.title);
        EXPECT_EQ(entry.toolTip, c.toolTip);
        EXPECT_EQ(entry.tag, 99);
        EXPECT_TRUE(entry.enabled);
    }
}

TEST(SymbolEntries, CheckMarkFollowsTheStoredSelectionNotTheTitle)
{
    // The third symbol differs from the first just in case. Both get a check mark because the
    // comparison with the stored selection AAPL ignores case.
    MenuHarness h(Prefs{{"stocksymbols", "AAPL,BP,aapl"}});
    h.ChartsAtOnce();
    h.Start();
    h.Quote("BP");
    h.app.DataManager->Selection = QStringLiteral("BP"); // as a rotation step would leave it
    h.Publish();
    const NSMenuMBS &menu = h.Shown();
    std::vector<int> states;
    for (const NSMenuMBS::Entry &e : menu.entries()) {
        if (e.native->tag == 99)
            states.push_back(e.native->state);
    }
    // In list order: AAPL checked, BP not, although BP is the symbol in the title, and aapl
    // checked.
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1}));
}

TEST(SymbolEntries, PicturesFollowTheMenuFlagsAndAreAlwaysInColour)
{
    struct Case
    {
        const char *price;
        const char *change;
        const char *percent;
    };
    const Case cases[] = {{"True", "True", "True"},
                          {"True", "False", "False"},
                          {"False", "False", "True"},
                          {"False", "False", "False"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + c.change + c.percent);
        // The grey look and a highlighting move belong to the title; the entries keep colour.
        MenuHarness h(Prefs{{"menushowprice", c.price},
                            {"menushowchange", c.change},
                            {"menupercentage", c.percent},
                            {"greyscale", "True"}});
        h.ChartsAtOnce();
        h.Start();
        h.Quote("AAPL", "582.10", "+30.00");
        h.Publish();
        const NSMenuMBS &menu = h.Shown();
        const auto &image = menu.entry(h.IndexOfSymbol(menu, "AAPL")).native->image;
        // A plain pointer into the shown menu, good until the next publish replaces that menu. It
        // can be null here and is not tested until the case without pictures has been left.
        const auto *bp = menu.entry(h.IndexOfSymbol(menu, "BP")).native->image.get();
        auto on = [](const char *f) { return QString::fromLatin1(f) == "True"; };
        // With all three parts switched off the entry has no picture at all, not an empty one, so
        // there is nothing to compare.
        if (!on(c.price) && !on(c.change) && !on(c.percent)) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        const ClassStockDataManager &d = *h.app.DataManager;
        // The texts come from the data manager, since the percentage is derived and was not given
        // to Quote. Drawing them again without the grey look makes any influence of the title's
        // settings show up as a different image.
        EXPECT_EQ(image->image(),
                  MenuHarness::QuotePictureOf("AAPL", d.GetStockPrice("AAPL"), d.GetDayChange("AAPL"),
                                              d.GetDayPercentageChange("AAPL"), true, on(c.price),
                                              on(c.change), on(c.percent), false));
        // A symbol without a reply yet still gets its entry and picture.
        ASSERT_NE(bp, nullptr);
        // Empty texts stand for the missing reply, so the expected picture follows the same flags
        // but has no values in it.
        EXPECT_EQ(bp->image(), MenuHarness::QuotePictureOf("BP", "", "", "", true, on(c.price), on(c.change),
                                                           on(c.percent), false));
    }
}

} // namespace
