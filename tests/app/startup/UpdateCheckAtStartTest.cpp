#include "appstate/SoftwareUpdateHelper.h"
#include "appstate/updates/UpdateHarness.h"
#include "quotes/ClassStockDataManager.h"

using namespace updatetest;

namespace {

// Runs the whole start-up against the demo service.
App &Open(UpdateHarness &h)
{
    h.app = std::make_unique<App>(h.tp.platform());
    h.app->RaiseOpen();
    return *h.app;
}

TEST(UpdateCheckAtStart, TheLastStepChecksSilentlyWhenAutocheckIsOn)
{
    struct Case
    {
        QByteArray autocheck; // empty: no pair in the file, the default "True"
        bool checks;
    };
    const Case cases[] = {{"", true}, {"True", true}, {"true", true}, {"False", false}, {"yes", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.autocheck.constData());
        UpdateHarness h(QString(), c.autocheck.isEmpty() ? QByteArray() : "autocheck\n" + c.autocheck + "\n");
        App &app = Open(h);

        ASSERT_TRUE(app.UpdateHelper);
        EXPECT_EQ(app.UpdateChecksUnderWay.size(), c.checks ? 1u : 0u);
        // The quotes asked for in the same start-up have come back.
        ASSERT_TRUE(WaitFor([&] { return !app.DataManager->GetDataset(QStringLiteral("AAPL")).isEmpty(); }));
        ASSERT_TRUE(h.AwaitHandled());
        EXPECT_EQ(h.Requests("/versions/quotiva.txt"), c.checks ? 1 : 0);
        if (c.checks) {
            EXPECT_TRUE(WaitFor([&] { return h.Requests("/software_updates/211.htm") == 1; }));
        }
        // The service offers the running version: a silent check says nothing.
        EXPECT_TRUE(h.tp.dialogs.shown.empty());
    }
}

TEST(UpdateCheckAtStart, DontCheckAutomaticallyEndsTheCheckAtLaterStarts)
{
    UpdateHarness h;
    h.service.SetVersionLine("Quotiva,212,200");
    h.tp.dialogs.answers = {DialogButton::Alternate};
    Open(h);
    ASSERT_TRUE(h.AwaitHandled());
    ASSERT_EQ(h.tp.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.tp.dialogs.shown.front().Icon, 3);
    EXPECT_EQ(h.tp.dialogs.shown.front().AlternateActionButton.Caption,
              QStringLiteral("Don't Check Automatically"));
    EXPECT_TRUE(ReadAll(h.tp.prefsFilePath()).contains("\nautocheck\nFalse\n"));
    h.app.reset();

    // The next start makes no check, although the service still offers a newer version.
    App &again = Open(h);
    EXPECT_TRUE(again.UpdateChecksUnderWay.empty());
    ASSERT_TRUE(WaitFor([&] { return !again.DataManager->GetDataset(QStringLiteral("AAPL")).isEmpty(); }));
    EXPECT_EQ(h.Requests("/versions/quotiva.txt"), 1);
    EXPECT_EQ(h.tp.dialogs.shown.size(), 1u);
}

} // namespace
