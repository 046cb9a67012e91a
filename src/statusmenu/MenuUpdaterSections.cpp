// The sections of the full status menu: the detail block of the selected symbol, the symbol
// entries and the command items.
#include "statusmenu/MenuUpdater.h"

#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuPrefs.h"
#include "statusmenu/MyCustomMenuItem.h"
#include "statusmenu/StockPriceGraphicCreator.h"

namespace {

using menuprefs::Flag;
using menuprefs::Pref;

const QString kComma = QStringLiteral(",");

// Adds item to menu and keeps the object with the menu's items.
void Add(NSMenuMBS &menu, const std::shared_ptr<NSMenuItemMBS> &item)
{
    menu.addItem(item);
    menuAppState().items.push_back(item);
}

void AddSeparator(const std::shared_ptr<NSMenuItemMBS> &separator)
{
    separator->CreateSeparator();
    Add(*menuAppState().menu, separator);
}

void AddNewSeparator()
{
    AddSeparator(std::make_shared<NSMenuItemMBS>());
}

// A disabled text line: the label, count TAB characters, then the value.
void AddDetailLine(const QString &label, int tabs, const QString &value)
{
    auto line = std::make_shared<NSMenuItemMBS>();
    line->CreateMenuItem(QString(), QString());
    line->Title(label + QString(tabs, QChar(9)) + value);
    line->Enabled(false);
    Add(*menuAppState().menu, line);
}

// The blank-line object is set up anew each time, so it shows once for every addition.
void AddBlankLine(const std::shared_ptr<NSMenuItemMBS> &blank)
{
    blank->CreateMenuItem(QString(), QString());
    blank->Title(QStringLiteral(" "));
    blank->Enabled(false);
    Add(*menuAppState().menu, blank);
}

std::shared_ptr<MyCustomMenuItem> NewCommand(const QString &title, int tag)
{
    auto item = std::make_shared<MyCustomMenuItem>();
    item->CreateMenuItem(QString(), QString());
    item->Title(title);
    item->tag(tag);
    return item;
}

void AddCommand(NSMenuMBS &menu, const QString &title, int tag)
{
    Add(menu, NewCommand(title, tag));
}

bool IsBlankName(const QString &name)
{
    return name.isEmpty() || name == QStringLiteral(" ") || name == QStringLiteral("  ");
}

} // namespace

void MenuUpdater::CreateStockDataItems()
{
    const ClassStockDataManager &data = *menuAppState().DataManager;
    const QString sel = data.GetSelection();

    if (!sel.isEmpty())
        AddDetailLine(QStringLiteral("Name: "), 3, data.GetStockName(sel));
    AddDetailLine(QStringLiteral("Symbol: "), 2, sel);
    AddDetailLine(QStringLiteral("Stock Price: "), 2, data.GetStockPrice(sel));
    AddDetailLine(QStringLiteral("Day's Change: "), 1,
                  data.GetDayChange(sel) + QStringLiteral(" (") + data.GetDayPercentageChange(sel) +
                      QStringLiteral(")"));
    const QString date = data.GetQuotationDate(sel);
    const QString time = data.GetQuotationTime(sel);
    AddDetailLine(QStringLiteral("Quote Time: "), 1,
                  text::InStr(date, QStringLiteral("N/A")) > 0
                      ? time
                      : date + QStringLiteral(" - ") + time + QStringLiteral(" ET"));

    auto blank = std::make_shared<NSMenuItemMBS>();
    AddBlankLine(blank);
    AddDetailLine(QStringLiteral("Opening Price: "), 1, data.GetOpen(sel));
    AddDetailLine(QStringLiteral("Day's High: "), 2, data.GetDayHigh(sel));
    AddDetailLine(QStringLiteral("Day's Low: "), 2, data.GetDayLow(sel));
    AddDetailLine(QStringLiteral("Volume: "), 2, data.GetVolume(sel));
    AddBlankLine(blank);

    // The chart item holds a stand-in until its chart arrives (see MenuUpdater.cpp).
    auto chart = std::make_shared<NSMenuItemMBS>();
    chart->CreateMenuItem(QString(), QString());
    chart->Title(QString());
    chart->Enabled(false);
    chart->tag(444);
    Add(*menuAppState().menu, chart);

    AddCommand(*menuAppState().menu, QStringLiteral("More Information..."), 0);
    AddNewSeparator();

    // Started once the block is complete; the chart may arrive at once.
    StartChart(sel, chart);
}

void MenuUpdater::CreateStockSymbolListAndSubmenu()
{
    // Nothing changes the preferences while the section is built, so they are read once for it.
    // Splitting at every comma keeps empty fields, as field counting does.
    mEntryPrefs.symbols = Pref("stocksymbols").split(kComma);
    mEntryPrefs.names = Pref("stocknames").split(kComma);
    mEntryPrefs.selection = Pref("selection");
    mEntryPrefs.showName = Pref("menushowname");
    mEntryPrefs.showPrice = Flag("menushowprice");
    mEntryPrefs.showChange = Flag("menushowchange");
    mEntryPrefs.showPercent = Flag("menupercentage");

    const int count = int(mEntryPrefs.symbols.size());
    const int k = text::ToInteger(text::Val(Pref("symbolsinmain")));
    if (k == 0) {
        CreateStockSymbolSubmenu(1);
    } else if (k > 0 && count <= k) {
        CreateStockSymbolList();
    } else if (k > 0) {
        CreateStockSymbolList();
        CreateStockSymbolSubmenu(k + 1);
    }
    AddNewSeparator();
}

void MenuUpdater::CreateStockSymbolList()
{
    const int count = int(mEntryPrefs.symbols.size());
    const int k = text::ToInteger(text::Val(Pref("symbolsinmain")));
    const int n = count < k ? count : k;
    for (int i = 1; i <= n; ++i)
        CreateStockSymbolEntry(i, *menuAppState().menu);
}

void MenuUpdater::CreateStockSymbolSubmenu(int first)
{
    MenuAppState &app = menuAppState();
    const int count = int(mEntryPrefs.symbols.size());
    app.SymbolSelectSubMenu = std::make_shared<NSMenuMBS>(QString());
    auto parent = std::make_shared<MyCustomMenuItem>();
    parent->CreateMenuItem(QString(), QString());
    parent->tag(900);
    parent->Title(first == 1 ? QStringLiteral("Symbols") : QStringLiteral("Other Symbols"));
    Add(*app.menu, parent);
    for (int i = first; i <= count; ++i)
        CreateStockSymbolEntry(i, *app.SymbolSelectSubMenu);
    parent->submenu(app.SymbolSelectSubMenu);
}

void MenuUpdater::CreateStockSymbolEntry(int index, NSMenuMBS &target)
{
    const MenuAppState &app = menuAppState();
    const EntryPrefs &prefs = mEntryPrefs;
    // Field index, counted from 1; a name list shorter than the symbol list gives "".
    const QString sym = prefs.symbols.value(index - 1);
    const QString name = prefs.names.value(index - 1);

    auto entry = std::make_shared<MyCustomMenuItem>();
    entry->CreateMenuItem(QString(), QString());
    entry->MySymb = sym;
    if (!IsBlankName(name)) {
        if (text::Equals(prefs.showName, QStringLiteral("True"))) {
            entry->toolTip(QString());
            entry->Title(name);
        } else if (text::Equals(prefs.showName, QStringLiteral("False"))) {
            entry->toolTip(name);
        }
    }
    entry->tag(99);
    // The mark follows the stored selection, not the rotating one of the title.
    if (text::Equals(sym, prefs.selection))
        entry->state(1);

    if (prefs.showPrice || prefs.showChange || prefs.showPercent) {
        const ClassStockDataManager &data = *app.DataManager;
        StockPriceGraphicCreator &drawer = *GraphicCreator;
        // Entry pictures are always in colour: the grey look is the title's alone.
        drawer.DRAWPICTURE(sym, data.GetStockPrice(sym), data.GetDayChange(sym),
                           data.GetDayPercentageChange(sym), true, prefs.showPrice, prefs.showChange,
                           prefs.showPercent, false);
        if (drawer.MyPic)
            entry->image(std::make_shared<NSImageMBS>(*drawer.MyPic, drawer.m.get()));
    }
    Add(target, entry);
}

void MenuUpdater::CreateUpdateQuoteItem()
{
    AddCommand(*menuAppState().menu, QStringLiteral("Update Quotes Now"), 1);
    AddNewSeparator();
}

void MenuUpdater::CreateRemainingItems()
{
    NSMenuMBS &menu = *menuAppState().menu;
    // One separator object for all four separators below.
    auto separator = std::make_shared<NSMenuItemMBS>();
    AddCommand(menu, QStringLiteral("Edit Symbols..."), 2);
    CreateSymbolLookupSubmenu();
    AddSeparator(separator);
    AddCommand(menu, QStringLiteral("Preferences..."), 3);
    AddSeparator(separator);
    AddCommand(menu, QStringLiteral("About Quotiva"), 4);
    AddCommand(menu, QStringLiteral("Software Update..."), 5);
    AddSeparator(separator);
    AddCommand(menu, QStringLiteral("Help..."), 8);
    AddSeparator(separator);
    AddCommand(menu, QStringLiteral("Quit"), 9);
}

void MenuUpdater::CreateSymbolLookupSubmenu()
{
    MenuAppState &app = menuAppState();
    app.SymbolLookupSubmenu = std::make_shared<NSMenuMBS>(QString());
    const auto parent = NewCommand(QStringLiteral("Lookup Symbols"), 900);
    Add(*app.menu, parent);
    AddCommand(*app.SymbolLookupSubmenu, QStringLiteral("Stocks..."), 20);
    AddCommand(*app.SymbolLookupSubmenu, QStringLiteral("Indices..."), 21);
    AddCommand(*app.SymbolLookupSubmenu, QStringLiteral("Commodities..."), 22);
    parent->submenu(app.SymbolLookupSubmenu);
}
