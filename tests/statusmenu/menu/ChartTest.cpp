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

TEST(ChartPicture, NewMenuWaitsForTheChartWhileTheTitleIsPublishedAtOnce)
{
    MenuHarness h;
    h.Start();
    const std::shared_ptr<NSMenuMBS> loading = h.app.StockMenu->Menu();
    h.Quote("AAPL");
    h.Publish();

    // Title now; the menu is built but the status item keeps the previous one.
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));
    EXPECT_EQ(h.app.StockMenu->Menu(), loading);
    ASSERT_EQ(h.charts.fetches.size(), 1u);
    EXPECT_EQ(h.charts.fetches[0].symbol, "AAPL");
    const NativeMenuItem *chart = ChartItem(*h.app.menu);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->image, nullptr);
    EXPECT_EQ(Rows(*h.app.menu).back(), "Quit");
    // The previous menu still answers: its "Quit" quits.
    EXPECT_TRUE(h.Choose("Quit"));
    EXPECT_EQ(h.tp.desktop.quitCodes, std::vector<int>{0});

    const auto picture = ChartImage(qRgb(10, 20, 30));
    h.charts.fetches[0].done(picture);
    EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
    EXPECT_EQ(ChartItem(h.Shown())->image, picture);
}

TEST(ChartPicture, RebuildOvertakenByANewerFaceIsNeverShown)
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
        // The older fetch is dropped; its late picture changes nothing.
        EXPECT_TRUE(h.charts.fetches[0].handle.expired());
        const std::shared_ptr<NSMenuMBS> shownBefore = h.app.StockMenu->Menu();
        const int changes = h.tp.statusItem->menuChanges;
        h.charts.fetches[0].done(ChartImage(qRgb(1, 1, 1)));
        EXPECT_EQ(h.app.StockMenu->Menu(), shownBefore);
        EXPECT_EQ(h.tp.statusItem->menuChanges, changes);

        if (overtaker == "publish") {
            ASSERT_EQ(h.charts.fetches.size(), 2u);
            const auto second = ChartImage(qRgb(2, 2, 2));
            h.charts.fetches[1].done(second);
            EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
            EXPECT_EQ(ChartItem(h.Shown())->image, second);
            EXPECT_TRUE(h.Shown().entry(2).native->title.endsWith("600.00"));
        } else {
            EXPECT_EQ(h.app.StockMenu->Menu(), h.app.menu);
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

TEST(ChartPicture, SilentChartServiceKeepsThePreviousMenuUntilBothChartsTimeOut)
{
    DemoQuoteService service;
    ASSERT_TRUE(service.Listen());
    service.SetChartMode(DemoQuoteService::Mode::Silent);
    MenuHarness h(Prefs(), service.BaseUrl());
    h.tp.folders.SetResources(QStringLiteral(QUOTIVA_RESOURCES_DIR));
    ForgetBundlePictures();
    h.Start(/*withCharts=*/false);
    const std::shared_ptr<NSMenuMBS> loading = h.app.StockMenu->Menu();
    h.Quote("AAPL");
    h.Publish();
    EXPECT_EQ(h.StatusImage(), h.TitlePictureOf("AAPL"));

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
    EXPECT_EQ(h.app.StockMenu->Menu(), loading);
    EXPECT_FALSE(asked("GET /c/5b/"));

    // The one-day chart times out; the five-year chart is asked for next and times out too.
    h.tp.clock.Advance(1);
    ASSERT_TRUE(WaitFor([&] { return asked("GET /c/5b/A/AAPL "); }));
    EXPECT_EQ(h.app.StockMenu->Menu(), loading);
    h.tp.clock.Advance(10000);
    ASSERT_TRUE(WaitFor([&] { return h.app.StockMenu->Menu() == h.app.menu; }));

    const NativeMenuItem *chart = ChartItem(h.Shown());
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->image, nullptr);
    ASSERT_NE(no_chart(), nullptr);
    EXPECT_EQ(chart->image->image(), NSImageMBS(*no_chart()).image());
    EXPECT_EQ(h.ShownRows().back(), "Quit");
}

} // namespace
