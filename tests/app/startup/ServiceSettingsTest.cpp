#include "app/App.h"
#include "platform/text/Dictionary.h"
#include "support/AppTestAccess.h"
#include "support/FakePlatform.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ServiceSettings, CompiledAddressesServeWhenTheFileNamesNone)
{
    TestPlatform tp;
    App app(tp.platform());
    AppTestAccess::EstablishAndLoadPrefs(app);
    EXPECT_EQ(app.Services().quoteserver, QStringLiteral("http://download.finance.yahoo.com"));
    EXPECT_EQ(app.Services().chartserver, QStringLiteral("http://chart.finance.yahoo.com"));
    EXPECT_TRUE(app.Services().updateserver.endsWith(QLatin1String(".invalid")));
    EXPECT_EQ(app.Services().UpdateSiteName(), QStringLiteral("www.quotiva.invalid"));
    EXPECT_FALSE(ReadAll(tp.prefsFilePath()).contains("quoteserver"));
}

TEST(ServiceSettings, PairsInTheFileReplaceTheAddressesAndAreKeptAsWritten)
{
    TestPlatform tp;
    WriteAll(tp.prefsFilePath(), "QuoteServer\nhttp://127.0.0.1:8080/\n"
                                 "chartserver\nftp://127.0.0.1/charts\n"
                                 "updateserver\nhttp://127.0.0.1:9000\n"
                                 "updatesite\nexample.test\n");
    App app(tp.platform());
    AppTestAccess::EstablishAndLoadPrefs(app);

    EXPECT_EQ(app.Services().quoteserver, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(app.Services().chartserver, QStringLiteral("http://chart.finance.yahoo.com"))
        << "an address that is not plain http keeps the compiled default";
    EXPECT_EQ(app.Services().updateserver, QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(app.Services().UpdateSiteName(), QStringLiteral("example.test"));

    // The program never writes these pairs: they stay as the user wrote them, at their place.
    const QByteArray file = ReadAll(tp.prefsFilePath());
    EXPECT_TRUE(file.startsWith("QuoteServer\nhttp://127.0.0.1:8080/\nchartserver\nftp://127.0.0.1/charts\n"))
        << file.constData();
    EXPECT_FALSE(app.PrefsDictionary->HasKey(QStringLiteral("quoteserver")));
}

} // namespace
