#include "app/App.h"
#include "app/Monitor.h"
#include "demo-service/DemoQuoteService.h"
#include "support/FakePlatform.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A program whose preferences file points its quote service at a fixture on 127.0.0.1.
class Refresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.Listen());
        QFile prefs(tp.prefsFilePath());
        ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
        prefs.write("quoteserver\n" + service.BaseUrl().toUtf8() + "\nstocksymbols\nAAPL,BP,T\n");
        prefs.close();
        app = std::make_unique<App>(tp.platform());
        app->RaiseOpen();
        ASSERT_TRUE(WaitForRequests(3)) << "start-up fetches every symbol once";
    }

    bool WaitForRequests(int n)
    {
        return WaitFor([&] { return service.RequestHeads().size() >= n; }) &&
               service.RequestHeads().size() == n;
    }

    TestPlatform tp;
    DemoQuoteService service;
    std::unique_ptr<App> app;
};

TEST_F(Refresh, EveryActivationFetchesAllQuotesOnce)
{
    app->RaiseActivate();
    EXPECT_TRUE(WaitForRequests(6));
    app->RaiseActivate();
    EXPECT_TRUE(WaitForRequests(9));
}

TEST_F(Refresh, WakingFetchesAllQuotesOnlyWhileTheNotifierCallsEvents)
{
    ASSERT_TRUE(app->SleepWakeMonitor);
    // Without a system bus the notifier is not valid, so start-up left its events off.
    EXPECT_FALSE(app->SleepWakeMonitor->Valid());
    EXPECT_FALSE(app->SleepWakeMonitor->CallEvents());
    app->SleepWakeMonitor->NotifyWake();
    // An activation after it shows how many fetches the wake made: none.
    app->RaiseActivate();
    EXPECT_TRUE(WaitForRequests(6));

    app->SleepWakeMonitor->CallEvents(true);
    app->SleepWakeMonitor->NotifyWake();
    EXPECT_TRUE(WaitForRequests(9));
}

} // namespace
