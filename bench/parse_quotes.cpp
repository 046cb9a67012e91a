// Parsing one quote reply into its symbol's data set (budget: 2 microseconds).
#include "BenchSupport.h"
#include "app/App.h"
#include "platform/clock/ManualClock.h"
#include "platform/http/HttpEngine.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// The symbol list of a new preferences file, or a list of 50 symbols with the reply's symbol last.
struct Watchlist
{
    QString symbols;
    QString names;
};

Watchlist NewFileList()
{
    return {QStringLiteral("AAPL,BP,CLH12.NYM,GCM12.CMX,HOU12.NYM,RPMGX,T"),
            QStringLiteral("Apple,British Petroleum,Crude Oil - March 2012,Gold - June 2012,"
                           "Heating Oil - September 2012,T. Rowe Price Mid-Cap Growth Fund,AT&T")};
}

Watchlist FiftySymbols()
{
    QStringList symbols, names;
    for (int i = 1; i < 50; ++i) {
        symbols << QStringLiteral("SYM%1").arg(i);
        names << QStringLiteral("Company number %1").arg(i);
    }
    symbols << QStringLiteral("AAPL");
    names << QStringLiteral("Apple");
    return {symbols.join(QLatin1Char(',')), names.join(QLatin1Char(','))};
}

void ParseReply(benchmark::State &state, const Watchlist &list, const QDateTime &now)
{
    ManualClock clock(now);
    HttpEngine http(clock);
    Platform platform;
    platform.clock = &clock;
    platform.http = &http;
    platform.listenForWake = false;
    App app(platform);
    app.PrefsDictionary = std::make_shared<Dictionary>();
    app.PrefsDictionary->Value(QStringLiteral("stocksymbols"), list.symbols);
    app.PrefsDictionary->Value(QStringLiteral("stocknames"), list.names);
    app.PrefsDictionary->Value(QStringLiteral("selection"), QStringLiteral("AAPL"));
    app.PrefsDictionary->Value(QStringLiteral("updatefrequency"), QStringLiteral("1"));
    ClassStockDataManager manager;

    const QString reply =
        QStringLiteral("\"AAPL\",582.10,\"6/1/2012\",\"4:00pm\",-2.50,584.60,585.00,578.00,12345678\r\n");
    const QString symbol = QStringLiteral("AAPL");
    for (auto _ : state) {
        manager.ParseStockData(reply, symbol);
        benchmark::DoNotOptimize(manager.QuoteTable());
    }
    if (manager.GetStockName(symbol) != QStringLiteral("Apple"))
        state.SkipWithError("the reply was not parsed");
}

// A quote of today, the usual case while markets are open.
void BM_ParseStockData_Today(benchmark::State &state)
{
    ParseReply(state, NewFileList(), QDateTime(QDate(2012, 6, 1), QTime(16, 30)));
}
BENCHMARK(BM_ParseStockData_Today);

// A quote of the last trading day seen over a weekend: the date is shown as its weekday.
void BM_ParseStockData_Weekday(benchmark::State &state)
{
    ParseReply(state, NewFileList(), QDateTime(QDate(2012, 6, 3), QTime(12, 0)));
}
BENCHMARK(BM_ParseStockData_Weekday);

// A quote older than four days: the date goes through the user's short date format.
void BM_ParseStockData_ShortDate(benchmark::State &state)
{
    ParseReply(state, NewFileList(), QDateTime(QDate(2012, 6, 8), QTime(12, 0)));
}
BENCHMARK(BM_ParseStockData_ShortDate);

// The name is looked up in a list of 50 symbols, the reply's symbol being the last.
void BM_ParseStockData_FiftySymbols(benchmark::State &state)
{
    ParseReply(state, FiftySymbols(), QDateTime(QDate(2012, 6, 1), QTime(16, 30)));
}
BENCHMARK(BM_ParseStockData_FiftySymbols);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
