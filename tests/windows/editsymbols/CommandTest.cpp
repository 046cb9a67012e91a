/*
 * Checks the Edit Symbols menu command against a started program: the first choice opens the
 * window, a second one brings the same window back with its unsaved edits, and a choice after
 * closing builds a new window from the preferences. Started adds one published quote to the
 * harness so that the command can be picked from the menu.
 */
#include "windows/editsymbols/EditSymbolsHarness.h"

#include <gtest/gtest.h>

using namespace editsymbols;

namespace {

// The program with its full menu, as the user finds it.
struct Started : EditSymbols
{
    Started()
        : EditSymbols({{"stocksymbols", "AAPL,BP"}, {"stocknames", "Apple,BP plc"}, {"selection", "AAPL"}})
    {
        h.Quote("AAPL");
        h.Publish();
    }
    bool Choose() { return h.Choose("Edit Symbols..."); }
};

TEST(EditSymbolsCommand, ShowsTheWindowAndBringsTheProgramToTheFront)
{
    Started s;
    ASSERT_FALSE(s.Open());
    ASSERT_TRUE(s.Choose());
    ASSERT_TRUE(s.Open());
    EXPECT_TRUE(OpenWindowEditSymbols()->isVisible());
    EXPECT_EQ(s.h.tp.desktop.activations, 2) << "once as the window opens, once by the command";
    EXPECT_EQ(s.Rows(), (QStringList{"AAPL|Apple", "BP|BP plc"}));
}

TEST(EditSymbolsCommand, ChosenAgainItShowsTheSameWindowWithItsEditsAndPlace)
{
    Started s;
    ASSERT_TRUE(s.Choose());
    // The word class is needed because a function of the same name hides the type.
    class WindowEditSymbols *first = OpenWindowEditSymbols();
    s.Add();
    s.Type("msft\tMicrosoft");
    first->SliderNumberInMain->setValue(1);
    // Moved away from the place where it opened, so that a window placed anew by the command would
    // be noticed.
    first->move(first->pos() - QPoint(300, 0));
    const QPoint moved = first->pos();
    first->showMinimized();

    ASSERT_TRUE(s.Choose());
    EXPECT_EQ(OpenWindowEditSymbols(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->pos(), moved);
    EXPECT_EQ(s.Edited(), "2,1");
    EXPECT_EQ(s.List().Cell(2, 0), "MSFT");
    EXPECT_EQ(first->StaticTextNumberInMain->text(), "1");
    EXPECT_EQ(s.h.tp.desktop.activations, 3) << "the window does not open again";
    EXPECT_EQ(s.h.Pref("stocksymbols"), "AAPL,BP");
}

TEST(EditSymbolsCommand, AfterClosingANewWindowOpensFromTheStoredPreferences)
{
    Started s;
    ASSERT_TRUE(s.Choose());
    // Never saved with Select, so BP or AAPL must both be back in the next window.
    s.Remove();
    s.Window().close();
    s.Settle();
    ASSERT_FALSE(s.Open());

    // The new window must be centred under the item's new place, not where the closed one stood.
    s.h.tp.statusItem->left = 500;
    ASSERT_TRUE(s.Choose());
    EXPECT_EQ(s.Rows(), (QStringList{"AAPL|Apple", "BP|BP plc"}));
    const int itemWidth = int(s.h.tp.statusItem->Width());
    EXPECT_EQ(OpenWindowEditSymbols()->pos().x(), placement::CentredLeft(500, itemWidth, 472));
}

} // namespace
