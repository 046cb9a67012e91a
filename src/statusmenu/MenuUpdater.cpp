#include "statusmenu/MenuUpdater.h"

#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "quotes/StockGraphRetriever.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuPrefs.h"
#include "statusmenu/MyCustomMenuItem.h"
#include "statusmenu/StockPriceGraphicCreator.h"

// How a full rebuild meets the chart picture. The chart service is asked for two pictures one
// after the other, each with 10 seconds to answer, and the event loop must not wait for them. So
// PUBLISH_MENU builds the whole menu at once (the title picture is published at once, the chart
// item is made with its tag and App.menu/App.items are filled) and keeps the chart fetch. When its
// picture arrives, the chart item gets it and the status item takes the new menu; until then the
// status item goes on showing its previous menu. Every ResetMenu (another publish, a failure title,
// the loading title) begins a new generation and drops the fetch of the rebuild in progress, whose
// menu is then never shown: a face is never replaced by an older one. So while every rebuild is
// overtaken before its chart arrives (a rotation period shorter than a silent chart service's two
// time-outs), the title goes on changing and the status item keeps the menu it showed last.

namespace {

using menuprefs::Flag;
using menuprefs::Pref;

std::shared_ptr<void> FetchWithRetriever(const QString &symbol, MenuUpdater::ChartDone done)
{
    auto retriever = std::make_shared<StockGraphRetriever>();
    retriever->Constructor(symbol);
    retriever->GetImage(std::move(done));
    return retriever;
}

} // namespace

MenuUpdater::MenuUpdater() : mChartFetcher(FetchWithRetriever)
{
    GraphicCreator = std::make_unique<StockPriceGraphicCreator>();
    MyTimer = std::make_unique<ClassMenuUpdateTimer>(*menuAppState().platform().clock);
    MyTimer->StartTimer();
    if (text::ToBoolean(Pref("symbolrotation")))
        RotatePublish();
    else
        RapidPublish();
}

MenuUpdater::~MenuUpdater()
{
    // The fetch goes first: its completion refers to this updater.
    mChartFetch.reset();
}

void MenuUpdater::SetChartFetcher(ChartFetcher fetcher)
{
    mChartFetcher = std::move(fetcher);
}

void MenuUpdater::PUBLISH_MENU()
{
    GraphicCreator = std::make_unique<StockPriceGraphicCreator>();
    if (!DataAvailable()) {
        // The face stays as it is ("Loading..." or a failure title) and the next try is in 2 s.
        RapidPublish();
        return;
    }
    // The countdown starts again here, so the time spent rebuilding counts towards the next period.
    if (Flag("symbolrotation"))
        RotatePublish();
    else
        NormalPublish();

    ResetMenu();
    mBuilding = true;
    UpdateMenuTitle();
    CreateStockDataItems();
    CreateStockSymbolListAndSubmenu();
    CreateUpdateQuoteItem();
    CreateRemainingItems();
    mBuilding = false;
    // A chart that came at once is shown now that the menu is complete.
    if (mChartArrived)
        ShowBuiltMenu();
}

bool MenuUpdater::DataAvailable()
{
    // Switches the timer on at every call: the way back after a failure title stopped it.
    MyTimer->Mode(2);
    const MenuAppState &app = menuAppState();
    if (!app.DataManager)
        return false;
    const QString sel = app.DataManager->GetSelection();
    // "Nil" (a selection absent from the quote table) counts as data.
    return !app.DataManager->GetDataset(sel).isEmpty();
}

void MenuUpdater::UpdateMenuTitle()
{
    const MenuAppState &app = menuAppState();
    const ClassStockDataManager &data = *app.DataManager;
    const QString sel = data.GetSelection();
    StockPriceGraphicCreator &drawer = *GraphicCreator;
    drawer.DRAWPICTURE(sel, data.GetStockPrice(sel), data.GetDayChange(sel), data.GetDayPercentageChange(sel),
                       Flag("showsymbol"), Flag("showprice"), Flag("showchange"), Flag("percentage"),
                       Flag("greyscale"));
    if (!app.StockMenu)
        return;
    NSStatusItemMBS &item = *app.StockMenu;
    item.Title(QString());
    item.image(drawer.MyPic ? std::make_shared<NSImageMBS>(*drawer.MyPic, drawer.m.get()) : nullptr);
    item.HighlightMode(false);
    item.DrawStatusBarBackground(0, 0, drawer.PicWidth, 22, false);
}

void MenuUpdater::ResetMenu()
{
    ++mGeneration;
    mChartFetch.reset();
    mChartItem.reset();
    mBuiltMenu.reset();
    mChartArrived = false;
    MenuAppState &app = menuAppState();
    app.menu = std::make_shared<NSMenuMBS>(QString());
    app.items.clear();
}

void MenuUpdater::StartChart(const QString &symbol, const std::shared_ptr<NSMenuItemMBS> &chartItem)
{
    mChartItem = chartItem;
    mBuiltMenu = menuAppState().menu;
    const quint64 generation = mGeneration;
    mChartFetch = mChartFetcher(
        symbol, [this, generation](std::shared_ptr<NSImageMBS> image) { ChartArrived(generation, image); });
}

void MenuUpdater::ChartArrived(quint64 generation, const std::shared_ptr<NSImageMBS> &image)
{
    if (generation != mGeneration || !mChartItem)
        return; // an overtaken rebuild
    mChartItem->image(image);
    mChartArrived = true;
    if (!mBuilding)
        ShowBuiltMenu();
}

void MenuUpdater::ShowBuiltMenu()
{
    const std::shared_ptr<NSMenuMBS> menu = std::move(mBuiltMenu);
    mChartItem.reset();
    mChartArrived = false;
    MenuAppState &app = menuAppState();
    if (menu && app.StockMenu)
        app.StockMenu->Menu(menu);
}

void MenuUpdater::ShowQuitOnly()
{
    ResetMenu();
    MenuAppState &app = menuAppState();
    auto quit = std::make_shared<MyCustomMenuItem>();
    quit->CreateMenuItem(QString(), QString());
    quit->Title(QStringLiteral("Quit"));
    quit->tag(9);
    app.menu->addItem(quit);
    app.items.push_back(quit);
    if (app.StockMenu)
        app.StockMenu->Menu(app.menu);
}

void MenuUpdater::ShowLoadingMessage()
{
    GraphicCreator->ShowStatusMessage(QStringLiteral("Loading..."));
    ShowQuitOnly();
}

void MenuUpdater::NoConnectionAvailable()
{
    ShowFailureTitle(QStringLiteral("No Connection"));
}

void MenuUpdater::IndicateConnectionError()
{
    ShowFailureTitle(QStringLiteral("Connection Error"));
}

void MenuUpdater::ConnectionRestored()
{
    // Without this the failure title would wait for the application's timer or a user's command.
    PUBLISH_MENU();
}

void MenuUpdater::ShowFailureTitle(const QString &message)
{
    ResetMenu();
    // A drawer for this title only; the title's own drawer stays.
    StockPriceGraphicCreator().ShowStatusMessage(message);
    CreateUpdateQuoteItem();
    CreateRemainingItems();
    // Nothing republishes until a publish from elsewhere switches the timer on again.
    MyTimer->Mode(0);
    MenuAppState &app = menuAppState();
    if (app.StockMenu)
        app.StockMenu->Menu(app.menu);
}

void MenuUpdater::RapidPublish()
{
    MyTimer->RapidPublish();
}

void MenuUpdater::NormalPublish()
{
    MyTimer->NormalPublish();
}

void MenuUpdater::RotatePublish()
{
    MyTimer->RotatePublish();
}
