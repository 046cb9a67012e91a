#include "app/App.h"

#include "app/MenuBar1.h"
#include "app/Monitor.h"
#include "appstate/SimpleMessageDialog.h"
#include "platform/desktop/Desktop.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/statusitem/StatusItemBackend.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"
#include "windows/WindowEditSymbols.h"

namespace {
App *gApp = nullptr;
}

App &theApp()
{
    Q_ASSERT(gApp);
    return *gApp;
}

bool hasApp()
{
    return gApp != nullptr;
}

App::App(const Platform &platform) : MenuAppState(platform), mMenuBar(std::make_unique<MenuBar1>())
{
    gApp = this;
    Commands.ShowEditSymbolsWindow = [] { WindowEditSymbols().Show(); };
}

App::~App()
{
    // The long-lived objects go while theApp() still answers, in the reverse order of start-up.
    MenuUpdateTimer.reset();
    QuoteListener = nullptr;
    MyMenuUpdater.reset();
    DataManager.reset();
    SleepWakeMonitor.reset();
    items.clear();
    menu.reset();
    SymbolSelectSubMenu.reset();
    SymbolLookupSubmenu.reset();
    StockMenu.reset();
    if (gApp == this)
        gApp = nullptr;
}

void App::Event_Open()
{
    SetUpSleepWakeMonitor();
    EstablishPrefsFile();
    ReadServiceSettings();
    LoadPrefs();
    EstablishDataManager();
    EstablishMenuUpdateTimer();
    EstablishMenuUpdater();
    SetUpStatusItem();
    ShowLoadingMessage();
    DataManager->RETRIEVE_ALL_STOCK_DATA();
    MyMenuUpdater->PUBLISH_MENU();
    SetUpUpdateHelper();
    CheckAddToLoginItems();
    CheckForUpdates();
}

void App::Event_Activate()
{
    GETSTOCKDATA();
}

void App::Event_Close()
{
    // Nothing of the program's own runs at quit: the preferences file stays as the last save left it.
}

void App::SetUpSleepWakeMonitor()
{
    SleepWakeMonitor = std::make_unique<Monitor>(platform().listenForWake);
    if (SleepWakeMonitor->Valid())
        SleepWakeMonitor->CallEvents(true);
}

void App::EstablishDataManager()
{
    // Stored only once its constructor has returned.
    auto manager = std::make_unique<ClassStockDataManager>();
    DataManager = std::move(manager);
}

void App::EstablishMenuUpdateTimer()
{
    MenuUpdateTimer = std::make_unique<ClassMenuUpdateTimer>(*platform().clock);
    MenuUpdateTimer->StartTimer();
}

void App::EstablishMenuUpdater()
{
    auto updater = std::make_unique<MenuUpdater>();
    MyMenuUpdater = std::move(updater);
    // The quote data reports the service's failures to the menu from now on.
    QuoteListener = MyMenuUpdater.get();
}

void App::SetUpStatusItem()
{
    StockMenu = std::make_shared<NSStatusItemMBS>(platform().newStatusItemBackend());
    if (!StockMenu->CreateMenu()) {
        SimpleMessageDialog(
            QStringLiteral("Quotiva is compatible only with version 10.3 of OS X and more recent versions."),
            QStringLiteral("Quotiva must now close."));
        platform().desktop->Quit(0);
    }
    // The start-up goes on against the item that failed; the quit takes effect after this handler.
    StockMenu->HighlightMode(true);
}

void App::SetUpUpdateHelper()
{
    // The update page requester joins here once software updates are built.
}

void App::CheckAddToLoginItems()
{
    // The login item is brought in line with "startatlogin" here once login items are built.
}

void App::CheckForUpdates()
{
    // The automatic update check runs here once software updates are built.
}
