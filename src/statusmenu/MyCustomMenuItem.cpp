#include "statusmenu/MyCustomMenuItem.h"

#include "platform/desktop/Desktop.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/FinanceSites.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuUpdater.h"

namespace {

void OpenPage(const QString &address)
{
    menuAppState().platform().desktop->ShowURL(address);
}

// Runs a command target that start-up has filled in; an empty one does nothing.
void RunTarget(const std::function<void()> &target)
{
    if (target)
        target();
}

void UpdateQuotesNow(MenuAppState &app)
{
    // Every watched symbol is requested on the current sockets and again on the new sockets of
    // RESET; the publish then finds no data and keeps "Loading..." until the selection's reply.
    app.GETSTOCKDATA();
    app.ShowLoadingMessage();
    if (app.DataManager)
        app.DataManager->RESET();
    if (app.MyMenuUpdater)
        app.MyMenuUpdater->PUBLISH_MENU();
}

void SelectSymbol(MenuAppState &app, const QString &symbol)
{
    // Stored and written even when the symbol is already the selected one.
    app.PrefsDictionary->Value(QStringLiteral("selection"), symbol);
    app.SavePrefs(true);
    if (app.DataManager)
        app.DataManager->UpdateSelection();
    if (app.MyMenuUpdater)
        app.MyMenuUpdater->PUBLISH_MENU();
}

} // namespace

void MyCustomMenuItem::Event_Action()
{
    // A command may replace the menu that holds this item, so everything the command needs from
    // the item is read first and the item is not touched afterwards.
    const int command = tag();
    const QString symbol = MySymb;
    MenuAppState &app = menuAppState();

    switch (command) {
    case 0:
        ShowMoreInfo();
        break;
    case 1:
        UpdateQuotesNow(app);
        break;
    case 2:
        RunTarget(app.Commands.ShowEditSymbolsWindow);
        app.BringAppToFront();
        break;
    case 3:
        RunTarget(app.Commands.ShowPreferencesWindow);
        app.BringAppToFront();
        break;
    case 4:
        RunTarget(app.Commands.ShowAboutWindow);
        app.BringAppToFront();
        break;
    case 5:
        // The program comes to the front at once, before the check's reply arrives.
        RunTarget(app.Commands.StartManualUpdateCheck);
        app.BringAppToFront();
        break;
    case 8:
        OpenPage(app.Services().updateserver + QStringLiteral("/forum"));
        break;
    case 9:
        app.platform().desktop->Quit(0);
        break;
    case 20:
        OpenPage(finance::StockLookupAddress());
        break;
    case 21:
        OpenPage(finance::IndexLookupAddress());
        break;
    case 22:
        OpenPage(finance::CommodityLookupAddress());
        break;
    case 99:
        SelectSymbol(app, symbol);
        break;
    default:
        // 444 (the chart picture), 900 (submenu parents) and unknown tags run nothing.
        break;
    }
}

void MyCustomMenuItem::ShowMoreInfo()
{
    // The symbol the title shows at this moment, which follows the rotation; the stored selection
    // only when the data manager has none.
    const MenuAppState &app = menuAppState();
    QString symbol = app.DataManager ? app.DataManager->Selection : QString();
    if (symbol.isEmpty())
        symbol = app.PrefsDictionary->Lookup(QStringLiteral("selection"), QStringLiteral("AAPL"));
    const QString site =
        app.PrefsDictionary->Lookup(QStringLiteral("moreinfo"), QStringLiteral("Yahoo Finance"));
    const QString address = finance::QuotePageAddress(site, symbol);
    if (!address.isEmpty())
        OpenPage(address);
}
