// Quote record parsing: a reply of the quote service into its symbol's data set, read back through
// the ten element getters.
//
// Input: the requested symbol, the preference stocksymbols and the preference stocknames, one line
// each, then the reply (the rest of the input).
#include "FuzzSupport.h"

#include "platform/app/Platform.h"
#include "platform/clock/ManualClock.h"
#include "platform/http/HttpEngine.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "quotes/QuoteAppState.h"

#include <memory>

namespace {

struct Program
{
    // Sunday 3 June 2012 at noon: quotes of that day show as "Today", of the last four days as
    // their weekday, older ones as a date.
    ManualClock clock{QDateTime(QDate(2012, 6, 3), QTime(12, 0))};
    HttpEngine http{clock};
    std::unique_ptr<QuoteAppState> app;

    Program()
    {
        // No request may leave the process: every host counts as unresolvable.
        http.SetResolverSeam([](const QString &) { return false; });
        Platform platform;
        platform.clock = &clock;
        platform.http = &http;
        platform.listenForWake = false;
        app = std::make_unique<QuoteAppState>(platform);
        app->PrefsDictionary = std::make_shared<Dictionary>();
    }
};

Program *program = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    program = new Program;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = fuzz::Lines(data, size, 4);
    const QString &symbol = parts.at(0);
    Dictionary &prefs = *program->app->PrefsDictionary;
    prefs.Value(QStringLiteral("stocksymbols"), QStringLiteral("AAPL"));
    prefs.Value(QStringLiteral("stocknames"), QStringLiteral("Apple"));
    prefs.Value(QStringLiteral("selection"), QStringLiteral("AAPL"));
    prefs.Value(QStringLiteral("updatefrequency"), QStringLiteral("1"));
    // A manager of its own for every input, so one input's data sets do not meet the next one's.
    ClassStockDataManager manager;
    prefs.Value(QStringLiteral("stocksymbols"), parts.at(1));
    prefs.Value(QStringLiteral("stocknames"), parts.at(2));

    manager.ParseStockData(parts.at(3), symbol);

    using Getter = QString (ClassStockDataManager::*)(const QString &) const;
    const Getter getters[] = {
        &ClassStockDataManager::GetDayChange,     &ClassStockDataManager::GetDayHigh,
        &ClassStockDataManager::GetDayLow,        &ClassStockDataManager::GetDayPercentageChange,
        &ClassStockDataManager::GetOpen,          &ClassStockDataManager::GetQuotationDate,
        &ClassStockDataManager::GetQuotationTime, &ClassStockDataManager::GetStockPrice,
        &ClassStockDataManager::GetStockName,     &ClassStockDataManager::GetVolume,
    };
    const bool tabFree = !fuzz::Bytes(data, size).contains('\t');
    const Dictionary &table = manager.QuoteTable();
    QStringList keys{symbol};
    for (int i = 0; i < table.Count(); ++i)
        keys << table.Key(i);
    for (const QString &key : keys) {
        const QString dataset = manager.GetDataset(key);
        // Ten fields whatever the reply, as long as no text of it brings a TAB of its own.
        if (tabFree && dataset != QLatin1String("Nil") && !dataset.isEmpty()) {
            FUZZ_CHECK(text::CountFields(dataset, QStringLiteral("\t")) == 10);
        }
        // A symbol without entry: "Nil" as its change, nothing in the other nine.
        for (int i = 0; i < 10; ++i) {
            const QString field = (manager.*getters[i])(key);
            if (dataset == QLatin1String("Nil")) {
                FUZZ_CHECK(field == (i == 0 ? QStringLiteral("Nil") : QString()));
            }
        }
    }
    return 0;
}
