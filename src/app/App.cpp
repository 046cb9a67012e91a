#include "app/App.h"

#include "app/MenuBar1.h"
#include "app/Monitor.h"
#include "appstate/ClassLoginItemsHandler.h"
#include "appstate/PrefKeys.h"
#include "appstate/SimpleMessageDialog.h"
#include "appstate/SoftwareUpdateChecker.h"
#include "appstate/SoftwareUpdateHelper.h"
#include "platform/desktop/Desktop.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/statusitem/StatusItemBackend.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"
#include "windows/SingleWindow.h"
#include "windows/WindowAbout.h"
#include "windows/WindowEditSymbols.h"
#include "windows/WindowPreferences.h"

App &theApp()
{
    Q_ASSERT(dynamic_cast<App *>(&appState()));
    return static_cast<App &>(appState());
}

App::App(const Platform &platform) : MenuAppState(platform), mMenuBar(std::make_unique<MenuBar1>())
{
    Commands.ShowEditSymbolsWindow = [] { WindowEditSymbols().Show(); };
    Commands.ShowPreferencesWindow = [] { windowPreferences().Show(); };
    Commands.ShowAboutWindow = [] { ShowWindow(theWindowAbout()); };
    Commands.StartManualUpdateCheck = [] { SoftwareUpdateChecker::New()->DoTheCheck(); };
}

App::~App()
{
    // The long-lived objects go while theApp() still answers, in the reverse order of start-up;
    // the update checks still under way go with their requests.
    UpdateChecksUnderWay.clear();
    UpdateHelper.reset();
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
    UpdateHelper = std::make_unique<SoftwareUpdateHelper>(*platform().http);
}

void App::CheckAddToLoginItems()
{
    // Every start removes the program's entries and, unless "startatlogin" is "False", adds one
    // fresh entry for the bundle at its present place: any other text, the empty one included, adds.
    ClassLoginItemsHandler handler;
    handler.RemoveLoginItem();
    if (!text::Equals(PrefValue(PrefKey::startatlogin), QStringLiteral("False")))
        handler.AddLoginItem();
}

void App::CheckForUpdates()
{
    // The checker is made whatever the preference says; unstarted, it goes at the end of this step.
    const auto checker = SoftwareUpdateChecker::New();
    if (text::ToBoolean(PrefValue(QStringLiteral("autocheck"))))
        checker->DoTheSilentCheck();
}
