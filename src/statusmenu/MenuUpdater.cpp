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
// PUBLISH_MENU builds the whole menu and publishes it at once, title and menu alike, with the chart
// item holding a stand-in of the chart's size, and keeps the chart fetch; when its picture arrives,
// the chart item of that menu gets it. Every ResetMenu (another publish, a failure title, the
// loading title) begins a new generation and drops the fetch of the menu before, whose picture then
// never arrives: a chart reaches only the menu it was fetched for. So while every rebuild is
// overtaken before its chart arrives (a rotation period shorter than a silent chart service's two
// time-outs), every menu is complete and its chart item keeps the stand-in. A menu that is open
// when its chart arrives shows the chart the next time it opens (the status item builds what it
// shows when the menu opens). A chart that arrived is kept for its symbol until the quotes are
// fetched again, so a rebuild for that symbol in the meantime (the rotating title coming back to
// it, a symbol chosen again) shows it at once and fetches nothing; the first rebuild after a new
// fetch of the quotes forgets every kept chart. The kept charts never hold more pixels than 50
// charts of the usual size: a chart that does not fit is shown but not kept.

namespace {

using menuprefs::Flag;
using menuprefs::Pref;

constexpr int kChartWidth = 196;
constexpr int kChartHeight = 92;
constexpr qint64 kKeptChartPixels = 50 * qint64(kChartWidth) * kChartHeight;

// What the chart item shows until its chart arrives: a transparent picture of the chart's size, so
// the menu keeps its shape when the chart comes.
const std::shared_ptr<NSImageMBS> &ChartStandIn()
{
    static const std::shared_ptr<NSImageMBS> standIn = [] {
        QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return std::make_shared<NSImageMBS>(image);
    }();
    return standIn;
}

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
    UpdateMenuTitle();
    CreateStockDataItems();
    CreateStockSymbolListAndSubmenu();
    CreateUpdateQuoteItem();
    CreateRemainingItems();
    // The menu goes on show complete; its chart item gets the chart when it arrives.
    MenuAppState &app = menuAppState();
    if (app.StockMenu)
        app.StockMenu->Menu(app.menu);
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
    MenuAppState &app = menuAppState();
    app.menu = std::make_shared<NSMenuMBS>(QString());
    app.items.clear();
}

void MenuUpdater::StartChart(const QString &symbol, const std::shared_ptr<NSMenuItemMBS> &chartItem)
{
    ForgetOlderCharts();
    if (const auto kept = mKeptCharts.constFind(symbol); kept != mKeptCharts.constEnd()) {
        chartItem->image(*kept);
        return;
    }
    chartItem->image(ChartStandIn());
    mChartItem = chartItem;
    mChartSymbol = symbol;
    const quint64 generation = mGeneration;
    const quint64 fetch = mKeptFetch;
    std::shared_ptr<void> handle =
        mChartFetcher(symbol, [this, generation, fetch](std::shared_ptr<NSImageMBS> image) {
            ChartArrived(generation, fetch, image);
        });
    // A chart that came at once leaves nothing to wait for.
    if (mChartItem)
        mChartFetch = std::move(handle);
}

void MenuUpdater::ChartArrived(quint64 generation, quint64 fetch, const std::shared_ptr<NSImageMBS> &image)
{
    if (generation != mGeneration || !mChartItem)
        return; // the fetch of a menu that a newer one replaced
    const std::shared_ptr<NSMenuItemMBS> item = std::move(mChartItem);
    if (!image)
        return;
    item->image(image);
    // Kept only while the quotes it goes with are the newest, and while it fits.
    ForgetOlderCharts();
    const qint64 pixels = qint64(image->width()) * image->height();
    if (fetch == mKeptFetch && mKeptPixels + pixels <= kKeptChartPixels &&
        !mKeptCharts.contains(mChartSymbol)) {
        mKeptCharts.insert(mChartSymbol, image);
        mKeptPixels += pixels;
    }
    // The fetch has done its work. It may be the one calling: it touches nothing of itself after.
    mChartFetch.reset();
}

void MenuUpdater::ForgetOlderCharts()
{
    const ClassStockDataManager *data = menuAppState().DataManager.get();
    const quint64 fetch = data ? data->FetchCount() : 0;
    if (fetch == mKeptFetch)
        return;
    mKeptCharts.clear();
    mKeptPixels = 0;
    mKeptFetch = fetch;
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
