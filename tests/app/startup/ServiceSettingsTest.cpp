/*
 * Checks how the service addresses are settled: compiled defaults first, then the pairs of the
 * preferences file that can be used. Two tests load a prepared file through the application object
 * and read the resulting addresses, one gives pairs to the settings directly to go through the
 * reasons for turning one down, and one reads what start-up prints. A pair that is turned down
 * costs only its own address; the others still count.
 */
#include "appstate/ServiceSettings.h"
#include "app/App.h"
#include "appstate/EasyPrefs.h"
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
    // The ending ".invalid" is reserved and never resolves, so the compiled update address reaches
    // no real host.
    EXPECT_TRUE(app.Services().updateserver.endsWith(QLatin1String(".invalid")));
    EXPECT_EQ(app.Services().UpdateSiteName(), QStringLiteral("www.quotiva.invalid"));
    // The defaults stay out of the file, so it doesn't pin an address the user never chose.
    EXPECT_FALSE(ReadAll(tp.prefsFilePath()).contains("quoteserver"));
}

TEST(ServiceSettings, PairsInTheFileReplaceTheAddressesAndAreKeptAsWritten)
{
    TestPlatform tp;
    // The mixed-case key shows that keys match whatever their case, and the slash at the end of
    // the first address must be gone from the setting but not from the file.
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
    // The pair is in the file yet not among the program's own preferences, so it is kept apart
    // from the values the program manages.
    EXPECT_FALSE(app.PrefsDictionary->HasKey(QStringLiteral("quoteserver")));
}

TEST(ServiceSettings, PairThatCannotBeUsedIsToldWithTheReasonAndTheAddressUsedInstead)
{
    // Taken from a default object, so the cases hold whatever address is compiled in.
    const QString quoteDefault = ServiceSettings().quoteserver;
    struct Case
    {
        QByteArray value;
        QString said; // the reason in the line, or empty: the pair is used and nothing is said
    };
    const Case cases[] = {
        {"https://quotes.example.test", QStringLiteral("the program speaks plain HTTP only, not https")},
        {"ftp://127.0.0.1/quotes", QStringLiteral("the program speaks plain HTTP only, not ftp")},
        {"127.0.0.1:8080", QStringLiteral("it is no http:// address with a host")},
        {"http://", QStringLiteral("it is no http:// address with a host")},
        {"quotes", QStringLiteral("it is no http:// address with a host")},
        {"", QStringLiteral("it is empty")},
        {"  ", QStringLiteral("it is empty")},
        {"http://127.0.0.1:8080/", QString()},
        {"HTTP://Quotes.Example.Test", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.constData());
        EasyPrefs prefs;
        prefs.SetPrefString(QStringLiteral("QuoteServer"), QString::fromUtf8(c.value));
        QStringList notUsed;
        const ServiceSettings services = ServiceSettings::FromPrefs(prefs, &notUsed);
        if (c.said.isEmpty()) {
            EXPECT_EQ(notUsed, QStringList());
            // Being unlike the default is enough here; the exact form of an accepted address is
            // checked in the test above.
            EXPECT_NE(services.quoteserver, quoteDefault);
            continue;
        }
        EXPECT_EQ(services.quoteserver, quoteDefault);
        ASSERT_EQ(notUsed.size(), 1);
        // The value is quoted without its outer blanks, so "  " appears as "". The three arguments
        // are filled in by one call, which leaves a percent sign inside a value alone.
        EXPECT_EQ(
            notUsed.front(),
            QStringLiteral("Quotiva does not use the pair quoteserver \"%1\" of the preferences file: %2; it "
                           "uses %3 instead.")
                .arg(QString::fromUtf8(c.value).trimmed(), c.said, quoteDefault));
    }
    // A file without service pairs: nothing to say.
    QStringList notUsed;
    ServiceSettings::FromPrefs(EasyPrefs(), &notUsed);
    EXPECT_EQ(notUsed, QStringList());
}

TEST(ServiceSettings, StartUpSaysOnStandardErrorWhichPairsItDoesNotUse)
{
    TestPlatform tp;
    WriteAll(tp.prefsFilePath(), "quoteserver\nhttps://127.0.0.1:8443\n"
                                 "chartserver\nhttp://127.0.0.1:9000\n"
                                 "updateserver\nwww.example.test\n");
    App app(tp.platform());
    // Capturing starts once the application object exists, so the text compared is that of loading
    // the preferences alone.
    testing::internal::CaptureStderr();
    AppTestAccess::EstablishAndLoadPrefs(app);
    const std::string said = testing::internal::GetCapturedStderr();

    const QString defaults = QStringLiteral(
        "Quotiva does not use the pair quoteserver \"https://127.0.0.1:8443\" of the preferences file: the "
        "program "
        "speaks plain HTTP only, not https; it uses http://download.finance.yahoo.com instead.\n"
        "Quotiva does not use the pair updateserver \"www.example.test\" of the preferences file: it is no "
        "http:// "
        "address with a host; it uses %1 instead.\n");
    // The whole output is compared: one line for each pair turned down, quoteserver before
    // updateserver, and none for the chartserver pair, which is used.
    EXPECT_EQ(QString::fromStdString(said), defaults.arg(ServiceSettings().updateserver));
    EXPECT_EQ(app.Services().chartserver, QStringLiteral("http://127.0.0.1:9000"));
}

} // namespace
