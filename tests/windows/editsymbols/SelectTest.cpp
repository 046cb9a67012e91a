/*
 * Checks what the Select button does with an edited list: it drops blank rows and cuts long texts,
 * then either stores the result, closes the window and fetches quotes again, or shows a message
 * and leaves the window open. Stored gathers the four preferences for comparison before and after,
 * and SetRows puts a chosen list into the window without typing. Cancel and the close button are
 * covered as the ways out that store nothing. One test runs against a local quote service to
 * follow the requests and the menu after a save.
 */
#include "windows/editsymbols/EditSymbolsHarness.h"

#include "demo-service/DemoQuoteService.h"

#include <QFile>
#include <algorithm>

#include <gtest/gtest.h>

using namespace editsymbols;

namespace {

// The four keys Select stores, as "key=value".
QStringList Stored(const MenuHarness &h)
{
    QStringList stored;
    for (const char *key : {"stocksymbols", "stocknames", "selection", "symbolsinmain"})
        stored << QLatin1String(key) + QLatin1Char('=') + h.Pref(QLatin1String(key));
    return stored;
}

// Replaces the list with these rows ("symbol|name") and selects one (-1: none).
void SetRows(ListBox &list, const QStringList &rows, int selected)
{
    list.DeleteAllRows();
    for (const QString &row : rows) {
        // AddRow is given the symbol alone, so the name goes into the row just added, the last
        // one.
        list.AddRow(row.section(QLatin1Char('|'), 0, 0));
        list.Cell(list.ListCount() - 1, 1, row.section(QLatin1Char('|'), 1));
    }
    // Comes last, when the row it names exists.
    list.ListIndex(selected);
}

TEST(EditSymbolsSelect, CleansTheListUpStoresItAndClosesTheWindow)
{
    // Texts are cut to 12 letters for a symbol and 40 for a name, so 15 letters end at L and 41
    // become 40. The selection follows its row: in the first case row 3 becomes row 0 once three
    // blanks are gone.
    const struct
    {
        const char *name;
        QStringList rows;
        int selected;
        int slider;
        QStringList stored;
    } cases[] = {
        // (The reload after the save takes the first blank out of the symbol list, as every load does.)
        {"blank symbols of no, one and two spaces go with their names; three spaces stay",
         {"|empty", " |one", "  |two", "AAPL|Apple", "   |three"},
         3,
         8,
         {"stocksymbols=AAPL,  ", "stocknames=Apple,three", "selection=AAPL", "symbolsinmain=8"}},
        {"blank rows above the selected row",
         {"|", "BP|BP plc", " |", "T|AT&T"},
         3,
         0,
         {"stocksymbols=BP,T", "stocknames=BP plc,AT&T", "selection=T", "symbolsinmain=0"}},
        {"long texts are cut, empty names stay empty fields, duplicates stay",
         {"ABCDEFGHIJKLMNO|" + QString(41, QLatin1Char('n')), "T|", "T|AT&T"},
         0,
         12,
         {"stocksymbols=ABCDEFGHIJKL,T,T", "stocknames=" + QString(40, QLatin1Char('n')) + ",,AT&T",
          "selection=ABCDEFGHIJKL", "symbolsinmain=12"}},
        {"letters as they stand in the cells",
         {"aapl|apple"},
         0,
         3,
         {"stocksymbols=aapl", "stocknames=apple", "selection=aapl", "symbolsinmain=3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditSymbols e;
        SetRows(e.List(), c.rows, c.selected);
        e.Window().SliderNumberInMain->setValue(c.slider);
        // With the old file gone, what is read below can only have been written by Select.
        ASSERT_TRUE(QFile::remove(e.h.tp.prefsFilePath()));

        e.Select();

        EXPECT_TRUE(e.Messages().isEmpty());
        EXPECT_EQ(Stored(e.h), c.stored);
        const QString file = e.h.PrefsFileText();
        // The file has the key on one line and its value on the next. The line breaks on both
        // sides force whole lines to match, so a longer value would not pass.
        for (const QString &kv : c.stored)
            EXPECT_TRUE(file.contains(QLatin1Char('\n') + kv.section('=', 0, 0) + QLatin1Char('\n') +
                                      kv.section('=', 1) + QLatin1Char('\n')))
                << kv.toStdString();
        EXPECT_FALSE(e.Open()) << "Select closes the window";
    }
}

TEST(EditSymbolsSelect, AFailedSelectStoresNothingAndLeavesTheCleanedListOpen)
{
    // The list is cleaned before it is checked, and emptiness is tested before the selection. Two
    // blank rows with one selected thus give the message about entering a symbol, not the one
    // about selecting.
    const struct
    {
        const char *name;
        QStringList rows;
        int selected;
        QString message;
        QStringList left;
    } cases[] = {
        {"the selected row is blank",
         {"ABCDEFGHIJKLMNO|" + QString(41, QLatin1Char('n')), " |x", "T|"},
         1,
         "Please select a symbol.",
         {"ABCDEFGHIJKL|" + QString(40, QLatin1Char('n')), "T|"}},
        {"nothing selected", {"AAPL|Apple"}, -1, "Please select a symbol.", {"AAPL|Apple"}},
        {"every row blank, one of them selected", {"|a", "  |b"}, 0, "Please enter at least one symbol.", {}},
        {"no rows at all", {}, -1, "Please enter at least one symbol.", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditSymbols e;
        SetRows(e.List(), c.rows, c.selected);
        const QStringList before = Stored(e.h);
        const QByteArray file = ReadAll(e.h.tp.prefsFilePath());
        // An unchanged count shows that a refused Select opens no new sockets.
        const int requests = int(e.h.app.DataManager->Sockets().size());

        e.Select();

        EXPECT_EQ(e.Messages(), QStringList{c.message});
        EXPECT_EQ(e.Rows(), c.left);
        // A selected row lost in the clean-up is not replaced by its neighbour, unlike with the
        // remove button.
        EXPECT_EQ(e.List().SelCount(), 0);
        EXPECT_EQ(Stored(e.h), before);
        EXPECT_EQ(ReadAll(e.h.tp.prefsFilePath()), file);
        EXPECT_EQ(int(e.h.app.DataManager->Sockets().size()), requests);
        // Runs a deferred deletion if one was queued; without it a window about to go would still
        // count as open.
        e.Settle();
        EXPECT_TRUE(e.Open());
        EXPECT_TRUE(e.Window().isVisible());
    }
}

TEST(EditSymbolsSelect, ASecondSelectSucceedsOnceTheUserHasSelectedARow)
{
    EditSymbols e;
    // The selected row is the blank one between the others. After the first Select it is gone and
    // T has moved up to index 1, which is why the same index works below.
    SetRows(e.List(), {"AAPL|Apple", "|", "T|AT&T"}, 1);
    e.Select();
    EXPECT_EQ(e.Messages(), QStringList{"Please select a symbol."});
    e.List().ListIndex(1);
    e.Select();
    EXPECT_EQ(e.Messages().size(), 1);
    EXPECT_EQ(Stored(e.h), (QStringList{"stocksymbols=AAPL,T", "stocknames=Apple,AT&T", "selection=T",
                                        "symbolsinmain=10"}));
}

TEST(EditSymbolsSelect, SelectAfterRemovingEveryRowAsksForASymbol)
{
    EditSymbols e({{"stocksymbols", "AAPL,BP"}, {"stocknames", "Apple,BP plc"}});
    e.Remove();
    // The second click needs no new selection, as the first one selected the remaining row.
    e.Remove();
    ASSERT_EQ(e.List().ListCount(), 0);
    e.Select();
    EXPECT_EQ(e.Messages(), QStringList{"Please enter at least one symbol."});
    EXPECT_EQ(e.h.Pref("stocksymbols"), "AAPL,BP");
}

TEST(EditSymbolsSelect, RebuildsTheQuotesFetchesEverySymbolTwiceAndShowsLoading)
{
    DemoQuoteService service;
    ASSERT_TRUE(service.Listen());
    EditSymbols e({{"stocksymbols", "AAPL,BP"}, {"stocknames", "Apple,BP plc"}, {"selection", "BP"}},
                  service.BaseUrl());
    auto quoteRequests = [&service] {
        QStringList symbols;
        for (const QByteArray &head : service.RequestHeads()) {
            // The prefix is 20 characters long, so the symbol runs from there to the next '&'.
            if (head.startsWith("GET /d/quotes.csv?s="))
                symbols << QString::fromLatin1(head.mid(20, head.indexOf('&') - 20));
        }
        // Requests may arrive in either order, so they are compared sorted.
        std::sort(symbols.begin(), symbols.end());
        return symbols;
    };
    ASSERT_TRUE(WaitFor([&] { return !e.h.app.DataManager->GetDataset("BP").isEmpty(); }));
    e.h.Publish();
    ASSERT_EQ(e.h.Shown().entry(1).native->title, "Symbol: \t\tBP");
    // Forgets the start-up requests, which include BP; the checks below concern Select alone.
    service.ClearRequestHeads();
    int started = 0;
    // Counts the requests as their host is looked up and lets only the local address through.
    e.h.tp.http->SetResolverSeam([&started](const QString &host) {
        ++started;
        return host == QLatin1String("127.0.0.1");
    });

    // BP goes, MSFT comes in its place.
    e.Remove();
    e.Add();
    e.Type("msft\tMicrosoft");
    e.Select();

    EXPECT_EQ(e.h.Pref("stocksymbols"), "AAPL,MSFT");
    EXPECT_EQ(e.h.Pref("selection"), "MSFT");
    EXPECT_EQ(e.h.app.DataManager->Selection, "MSFT");
    // Read before the event loop runs again, so no new answer can have filled the table yet.
    EXPECT_TRUE(e.h.app.DataManager->GetDataset("AAPL").isEmpty()) << "the quote table is rebuilt";
    EXPECT_EQ(e.h.ShownRows(), QStringList{"Quit"});
    EXPECT_EQ(e.h.StatusImage(), e.h.StatusPictureOf("Loading..."));
    // Every symbol is asked for twice, both times on the new sockets: the second request on a
    // socket replaces the first, and none asks for BP.
    EXPECT_EQ(started, 4);
    EXPECT_TRUE(WaitFor([&] { return quoteRequests().size() >= 2; }));
    EXPECT_EQ(quoteRequests(), (QStringList{"AAPL", "MSFT"}));

    ASSERT_TRUE(WaitFor([&] { return !e.h.app.DataManager->GetDataset("MSFT").isEmpty(); }));
    // The test clock moves only when told to, so the update of the menu has to be prompted here.
    e.h.tp.clock.Advance(2000);
    const NSMenuMBS &menu = e.h.Shown();
    ASSERT_GE(e.h.IndexOfSymbol(menu, "MSFT"), 0);
    // 1 is the checked state of a menu item and belongs to the selection, MSFT; AAPL has 0.
    EXPECT_EQ(menu.entry(e.h.IndexOfSymbol(menu, "MSFT")).native->state, 1);
    EXPECT_EQ(menu.entry(e.h.IndexOfSymbol(menu, "AAPL")).native->state, 0);
    EXPECT_EQ(e.h.IndexOfSymbol(menu, "BP"), -1);
}

TEST(EditSymbolsSelect, CancelAndTheCloseButtonStoreNothingAndTheNextWindowLoadsAfresh)
{
    for (const char *how : {"Cancel", "the close button"}) {
        SCOPED_TRACE(how);
        EditSymbols e({{"stocksymbols", "AAPL,BP"}, {"stocknames", "Apple,BP plc"}, {"selection", "AAPL"}});
        const QStringList before = Stored(e.h);
        const QByteArray file = ReadAll(e.h.tp.prefsFilePath());
        e.Add();
        // The last Tab opens a fourth, empty row, so the window closes with finished and
        // unfinished edits.
        e.Type("msft\tMicrosoft\t");
        e.Window().SliderNumberInMain->setValue(2);
        if (QLatin1String(how) == QLatin1String("Cancel"))
            e.Cancel();
        else
            e.Window().windowHandle()->close();
        // The closed window is deleted later by the event loop; this does it now, so that Rows
        // below has to make a new one.
        e.Settle();

        EXPECT_FALSE(e.Open());
        EXPECT_EQ(Stored(e.h), before);
        EXPECT_EQ(ReadAll(e.h.tp.prefsFilePath()), file);
        EXPECT_TRUE(e.Messages().isEmpty());
        EXPECT_EQ(e.Rows(), (QStringList{"AAPL|Apple", "BP|BP plc"}));
        EXPECT_EQ(e.Window().SliderNumberInMain->value(), 10);
    }
}

} // namespace
