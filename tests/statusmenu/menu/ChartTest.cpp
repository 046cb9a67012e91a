#include "statusmenu/common/MenuHarness.h"

#include "appstate/BundlePictures.h"
#include "demo-service/DemoQuoteService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace menutest;

namespace {

const NativeMenuItem *ChartItem(const NSMenuMBS &menu)
{
    for (const NSMenuMBS::Entry &e : menu.entries()) {
        if (e.native->tag == 444)
            return e.native.get();
    }
    return nullptr;
}

// The chart item of the shown menu holds the stand-in: a transparent picture of the chart's size.
bool ShowsStandIn(MenuHarness &h)
{
    const NativeMenuItem *chart = ChartItem(h.Shown());
    if (!chart || !chart->image)
        return false;
    const QImage image = chart->image->image();
    if (image.size() != QSize(196, 92))
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// The full menu of a symbol: its detail lines, the chart item and every command down to "Quit".
void ExpectFullMenuOf(MenuHarness &h, const QString &symbol)
{
    const NSMenuMBS &menu = h.Shown();
    EXPECT_EQ(menu.entry(1).native->title, "Symbol: \t\t" + symbol);
    EXPECT_NE(ChartItem(menu), nullptr);
    for (const char *command : {"Update Quotes Now", "Edit Symbols...", "Preferences...", "Quit"}) {
        const int i = h.IndexOf(menu, QLatin1String(command));
        EXPECT_TRUE(i >= 0 && menu.entry(i).native->enabled) << command;
    }
    EXPECT_EQ(h.ShownRows().back(), "Quit");
}

TEST(ChartPicture, NewMenuIsPublishedAtOnceAndItsChartItemGetsTheChartWhenItArrives)
{
    MenuHarness h;
    h.Start();
    h.Quote("AAPL");
    const int changes = h.tp.statusItem->menuChanges;
    h.Publish();

    // Title and menu now; the chart item holds the stand-in while the chart is fetched.
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));
    EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
    EXPECT_EQ(h.tp.statusItem->menuChanges, changes + 1);
    ExpectFullMenuOf(h, "AAPL");
    EXPECT_TRUE(ShowsStandIn(h));
    ASSERT_EQ(h.charts.fetches.size(), 1u);
    EXPECT_EQ(h.charts.fetches[0].symbol, "AAPL");

    // The chart goes into the item of the menu on show; the status item keeps that menu.
    const std::shared_ptr<NSMenuMBS> shown = h.app.StockMenu->Menu();
    const auto picture = ChartImage(qRgb(10, 20, 30));
    h.charts.fetches[0].done(picture);
    EXPECT_EQ(h.app.StockMenu->Menu(), shown);
    EXPECT_EQ(h.tp.statusItem->menuChanges, changes + 1);
    EXPECT_EQ(ChartItem(h.Shown())->image, picture);
    EXPECT_TRUE(h.charts.fetches[0].handle.expired()) << "the finished fetch is let go";
}

TEST(ChartPicture, ChartOfAMenuThatANewerFaceReplacedReachesNoMenu)
{
    for (const char *overtakerName : {"publish", "connection error", "no connection", "loading"}) {
        SCOPED_TRACE(overtakerName);
        MenuHarness h;
        h.Start();
        h.Quote("AAPL");
        h.Publish();
        ASSERT_EQ(h.charts.fetches.size(), 1u);
        const QString overtaker = QString::fromLatin1(overtakerName);

        if (overtaker == "publish") {
            h.Quote("AAPL", "600.00", "+20.00");
            h.Publish();
        } else if (overtaker == "connection error") {
            h.app.MyMenuUpdater->IndicateConnectionError();
        } else if (overtaker == "no connection") {
            h.app.MyMenuUpdater->NoConnectionAvailable();
        } else {
            h.app.ShowLoadingMessage();
        }
        // The newer face is on show at once; the older fetch is dropped, its late picture changes
        // nothing.
        EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
        EXPECT_TRUE(h.charts.fetches[0].handle.expired());
        const int changes = h.tp.statusItem->menuChanges;
        h.charts.fetches[0].done(ChartImage(qRgb(1, 1, 1)));
        EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
        EXPECT_EQ(h.tp.statusItem->menuChanges, changes);

        if (overtaker == "publish") {
            EXPECT_TRUE(ShowsStandIn(h));
            EXPECT_TRUE(h.Shown().entry(2).native->title.endsWith("600.00"));
            ASSERT_EQ(h.charts.fetches.size(), 2u) << "the dropped chart was not kept either";
            const auto second = ChartImage(qRgb(2, 2, 2));
            h.charts.fetches[1].done(second);
            EXPECT_EQ(ChartItem(h.Shown())->image, second);
        } else {
            EXPECT_EQ(ChartItem(h.Shown()), nullptr);
        }
        EXPECT_EQ(h.ShownRows().back(), "Quit");
    }
}

TEST(ChartPicture, ChartThatArrivesAtOnceShowsTheCompleteMenu)
{
    MenuHarness h;
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    const int changes = h.tp.statusItem->menuChanges;
    h.Publish();
    EXPECT_EQ(h.tp.statusItem->menuChanges, changes + 1);
    EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
    EXPECT_EQ(h.ShownRows().back(), "Quit");
    EXPECT_EQ(ChartItem(h.Shown())->image, h.charts.immediate);
}

TEST(ChartPicture, RotationFasterThanTheChartsKeepsEveryMenuComplete)
{
    // Rotation every 5 seconds and charts that never arrive: every rebuild is replaced before its
    // chart could come, and still every menu on show is complete.
    MenuHarness h(Prefs{{"symbolrotation", "True"}, {"symbolrotationfrequency", "5"}});
    h.Start();
    for (const char *symbol : {"AAPL", "BP", "CLH12.NYM", "GCM12.CMX", "HOU12.NYM", "RPMGX", "T"})
        h.Quote(QLatin1String(symbol));
    h.Publish();

    for (int tick = 1; tick <= 9; ++tick) {
        SCOPED_TRACE(tick);
        h.tp.clock.Advance(5000);
        ExpectFullMenuOf(h, h.app.DataManager->Selection);
        EXPECT_TRUE(ShowsStandIn(h));
        ASSERT_EQ(h.charts.fetches.size(), size_t(tick + 1));
        EXPECT_TRUE(h.charts.fetches[size_t(tick - 1)].handle.expired());
        EXPECT_FALSE(h.charts.fetches.back().handle.expired());
    }
    // The user can reach the Preferences window, where rotation is switched off.
    EXPECT_TRUE(h.Choose("Preferences..."));
}

TEST(ChartPicture, ChartIsKeptForItsSymbolUntilTheQuotesAreFetchedAgain)
{
    const struct
    {
        const char *name;
        QSize size;
        bool kept;
    } cases[] = {
        {"a chart of the usual size", QSize(196, 92), true},
        {"a chart too large to keep", QSize(1000, 1000), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MenuHarness h(Prefs{{"symbolrotation", "True"},
                            {"symbolrotationfrequency", "5"},
                            {"stocksymbols", "AAPL,BP"},
                            {"stocknames", "Apple,BP"}});
        h.Start();
        h.Quote("AAPL");
        h.Quote("BP");
        QImage picture(c.size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgb(10, 20, 30));
        const auto apple = std::make_shared<NSImageMBS>(picture);
        h.Publish();
        ASSERT_EQ(h.charts.fetches.size(), 1u);
        h.charts.fetches[0].done(apple);

        // BP has a chart of its own to fetch; back on AAPL, its chart shows at once when kept.
        h.tp.clock.Advance(5000);
        ASSERT_EQ(h.charts.fetches.size(), 2u);
        EXPECT_EQ(h.charts.fetches[1].symbol, "BP");
        h.charts.fetches[1].done(ChartImage(qRgb(40, 50, 60)));
        h.tp.clock.Advance(5000);
        ASSERT_EQ(h.app.DataManager->Selection, "AAPL");
        EXPECT_EQ(h.charts.fetches.size(), c.kept ? 2u : 3u);
        EXPECT_EQ(ChartItem(h.Shown())->image == apple, c.kept);
        EXPECT_EQ(ShowsStandIn(h), !c.kept);

        // The quotes are fetched again (their outcomes wait for the event loop, which this test
        // never runs): the next rebuild of AAPL fetches its chart anew, and a chart that a fetch
        // begun before brings is shown but not kept.
        const size_t before = h.charts.fetches.size();
        h.app.GETSTOCKDATA();
        h.Publish();
        ASSERT_EQ(h.charts.fetches.size(), before + 1);
        EXPECT_TRUE(ShowsStandIn(h));
        h.app.GETSTOCKDATA();
        h.charts.fetches.back().done(apple);
        EXPECT_EQ(ChartItem(h.Shown())->image, apple);
        h.Publish();
        EXPECT_EQ(h.charts.fetches.size(), before + 2);
    }
}

TEST(ChartPicture, SilentChartServiceLeavesTheStandInUntilBothChartsTimeOut)
{
    DemoQuoteService service;
    ASSERT_TRUE(service.Listen());
    service.SetChartMode(DemoQuoteService::Mode::Silent);
    MenuHarness h(Prefs(), service.BaseUrl());
    h.tp.folders.SetResources(QStringLiteral(QUOTIVA_RESOURCES_DIR));
    ForgetBundlePictures();
    h.Start(/*withCharts=*/false);
    h.Quote("AAPL");
    h.Publish();
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));
    EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
    ExpectFullMenuOf(h, "AAPL");

    auto asked = [&service](const char *start) {
        for (const QByteArray &head : service.RequestHeads()) {
            if (head.startsWith(start))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitFor([&] { return asked("GET /t?s=AAPL "); }));
    h.tp.clock.Advance(9999);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsStandIn(h));
    EXPECT_FALSE(asked("GET /c/5b/"));

    // The one-day chart times out; the five-year chart is asked for next and times out too.
    h.tp.clock.Advance(1);
    ASSERT_TRUE(WaitFor([&] { return asked("GET /c/5b/A/AAPL "); }));
    EXPECT_TRUE(ShowsStandIn(h));
    h.tp.clock.Advance(10000);
    ASSERT_NE(no_chart(), nullptr);
    const QImage noChart = NSImageMBS(*no_chart()).image();
    ASSERT_TRUE(WaitFor([&] {
        const NativeMenuItem *chart = ChartItem(h.Shown());
        return chart && chart->image && chart->image->image() == noChart;
    }));
    EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
    EXPECT_EQ(h.ShownRows().back(), "Quit");
}

} // namespace
