#pragma once

// An application with the preferences the quote data manager reads, for the quote tests.
#include "app/App.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"
#include "quotes/QuoteDataListener.h"
#include "support/FakePlatform.h"

#include <QStringList>
#include <ostream>

#include <gtest/gtest.h>

// Failure messages show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Counts what the data manager reports, in place of the status menu.
struct RecordingListener : QuoteDataListener
{
    void IndicateConnectionError() override { ++connectionErrors; }
    void NoConnectionAvailable() override { ++noConnections; }
    void ConnectionRestored() override { ++restorations; }

    int connectionErrors = 0;
    int noConnections = 0;
    int restorations = 0;
};

class QuotesFixture : public ::testing::Test
{
protected:
    QuotesFixture()
    {
        app.PrefsDictionary = std::make_shared<Dictionary>();
        Pref("stocknames", "");
        Pref("selection", "AAPL");
        Pref("updatefrequency", "1");
        // A port where nothing listens: tests that fetch point this at their fixture server.
        UseQuoteServer(QStringLiteral("http://127.0.0.1:9"));
    }

    void Pref(const char *key, const char *value)
    {
        app.PrefsDictionary->Value(QLatin1String(key), QString::fromUtf8(value));
    }

    void UseQuoteServer(const QString &address)
    {
        ServiceSettings services;
        services.quoteserver = address;
        app.SetServices(services);
    }

    // A new manager for the given symbol list, held by the application as after start-up.
    ClassStockDataManager &Manager(const char *symbols)
    {
        Pref("stocksymbols", symbols);
        app.DataManager.reset();
        app.DataManager = std::make_unique<ClassStockDataManager>();
        return *app.DataManager;
    }

    // The quote table's keys in their order.
    QStringList Keys() const
    {
        QStringList keys;
        for (int i = 0; i < app.DataManager->QuoteTable().Count(); ++i)
            keys << app.DataManager->QuoteTable().Key(i);
        return keys;
    }

    TestPlatform tp;
    App app{tp.platform()};
};
