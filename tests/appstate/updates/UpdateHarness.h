#pragma once

// An application that has loaded its preferences and made its update helper, with the demo
// service as its update server (and quote and chart services), for the software-update checks.

#include "app/App.h"
#include "appstate/SoftwareUpdateChecker.h"
#include "demo-service/DemoQuoteService.h"
#include "platform/text/Dictionary.h"
#include "support/AppTestAccess.h"
#include "support/FakePlatform.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace updatetest {

using Mode = DemoQuoteService::Mode;
using Route = DemoQuoteService::Route;

// A host name that the test platform cannot resolve.
inline const char kUnresolvable[] = "http://updates.quotiva.invalid";

class UpdateHarness
{
public:
    // updateServer: the update server's address, the demo service's when empty; extraPrefs: more
    // pairs of the preferences file.
    explicit UpdateHarness(const QString &updateServer = QString(),
                           const QByteArray &extraPrefs = QByteArray())
    {
        EXPECT_TRUE(service.Listen());
        EXPECT_EQ(AppState::ShortVersion(), QStringLiteral("2.1.1")) << "the cases are written for 2.1.1";
        const QByteArray base = service.BaseUrl().toUtf8();
        const QByteArray update = updateServer.isEmpty() ? base : updateServer.toUtf8();
        WriteAll(tp.prefsFilePath(), "quoteserver\n" + base + "\nchartserver\n" + base + "\nupdateserver\n" +
                                         update + "\n" + extraPrefs);
    }

    // Loads the preferences and makes the update helper, as start-up does before its checks.
    App &Load()
    {
        app = std::make_unique<App>(tp.platform());
        AppTestAccess::EstablishAndLoadPrefs(*app);
        AppTestAccess::SetUpUpdateHelper(*app);
        return *app;
    }

    void Check(bool silent)
    {
        const auto checker = SoftwareUpdateChecker::New();
        if (silent)
            checker->DoTheSilentCheck();
        else
            checker->DoTheCheck();
    }

    // Waits until every check under way has been handled.
    bool AwaitHandled()
    {
        return WaitFor([this] { return app->UpdateChecksUnderWay.empty(); });
    }

    // The request lines that reached the service, "GET /path HTTP/1.0".
    QByteArrayList RequestLines() const
    {
        QByteArrayList lines;
        for (const QByteArray &head : service.RequestHeads())
            lines << head.left(head.indexOf("\r\n"));
        return lines;
    }
    int Requests(const QByteArray &path) const
    {
        return int(RequestLines().count("GET " + path + " HTTP/1.0"));
    }

    QString DownloadPage() const { return service.BaseUrl() + QStringLiteral("/download"); }

    TestPlatform tp;
    DemoQuoteService service;
    std::unique_ptr<App> app;
};

} // namespace updatetest
