// A full publish of the status menu with 50 symbols, the chart fetch excluded (budget: 2 ms), and
// the resident size over a long run of publishes (budget: after 10,000 publishes within 5 MiB of
// the size after 100).
#include "BenchSupport.h"
#include "app/App.h"
#include "platform/clock/ManualClock.h"
#include "platform/desktop/Desktop.h"
#include "platform/http/HttpEngine.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/statusitem/StatusItemBackend.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuUpdater.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

// The program with 50 watched symbols, each with a quote, and charts that arrive at once.
class FiftySymbolMenu
{
public:
    // The initializer list follows the declaration order of the members: clock, then http, which
    // takes the clock, then app, whose platform points at both and at desktop. The body then fills
    // in preferences, manager, updater, status item, chart fetcher and quotes, so that Publish
    // finds all of them in place.
    FiftySymbolMenu() : http(clock), app(MakePlatform())
    {
        QStringList symbols, names;
        // Symbol and name are paired by position, so both lists must grow together.
        for (int i = 0; i < 50; ++i) {
            symbols << QStringLiteral("SYM%1").arg(i);
            names << QStringLiteral("Company number %1").arg(i);
        }
        const std::pair<const char *, QString> prefs[] = {
            {"stocksymbols", symbols.join(',')},
            {"stocknames", names.join(',')},
            {"selection", "SYM0"},
            {"updatefrequency", "1"},
            {"symbolrotation", "False"},
            {"symbolrotationfrequency", "5"},
            {"symbolsinmain", "12"},
            {"showsymbol", "True"},
            {"showprice", "True"},
            {"showchange", "True"},
            {"percentage", "True"},
            {"greyscale", "False"},
            {"menushowprice", "True"},
            {"menushowchange", "True"},
            {"menupercentage", "True"},
            {"menushowname", "True"},
            {"symbolhighlight", "True"},
            {"symbolhighlightthreshold", "3"},
            {"moreinfo", "Yahoo Finance"},
        };
        app.PrefsDictionary = std::make_shared<Dictionary>();
        for (const auto &kv : prefs)
            app.PrefsDictionary->Value(QString::fromLatin1(kv.first), kv.second);

        app.DataManager = std::make_unique<ClassStockDataManager>();
        app.EstablishMenuUpdateTimer();
        app.EstablishMenuUpdater();
        auto backend = std::make_unique<QuietStatusItem>();
        // The plain pointer is taken before the move, because backend is null once the status item
        // owns the object.
        statusItem = backend.get();
        app.StockMenu = std::make_shared<NSStatusItemMBS>(std::move(backend));
        app.StockMenu->CreateMenu();

        QImage chart(196, 92, QImage::Format_ARGB32_Premultiplied);
        chart.fill(Qt::white);
        auto picture = std::make_shared<NSImageMBS>(chart);
        // The fetcher calls done before it returns, with one shared white picture each time, so no
        // request is made; the null handle stands for a fetch that has nothing left to hold.
        app.MyMenuUpdater->SetChartFetcher([picture](const QString &, MenuUpdater::ChartDone done) {
            done(picture);
            return std::shared_ptr<void>();
        });
        // Even indexes fall and odd ones rise: SYM0 gets price 40.10 and change -0.75, SYM49 gets
        // 89.10 and +1.25.
        for (int i = 0; i < 50; ++i) {
            const QString sym = QStringLiteral("SYM%1").arg(i);
            app.DataManager->IncomingContent(
                QStringLiteral("\"%1\",%2.10,\"6/1/2012\",\"4:00pm\",%3,50.00,60.00,40.00,1234567\r\n")
                    .arg(sym)
                    .arg(40 + i)
                    .arg(i % 2 ? QStringLiteral("+1.25") : QStringLiteral("-0.75")),
                sym);
        }
    }

    void Publish() { app.MyMenuUpdater->PUBLISH_MENU(); }

    // These must stay declared before app: they are built before it and destroyed after it, and
    // app's platform holds their addresses.
    ManualClock clock;
    HttpEngine http;
    QuietDesktop desktop;
    App app;
    // Not owned: the object belongs to app.StockMenu and is gone when that is.
    QuietStatusItem *statusItem = nullptr;

private:
    // Runs while app is still being built, so it may touch only the members declared above app.
    Platform MakePlatform()
    {
        Platform p;
        p.clock = &clock;
        p.http = &http;
        p.desktop = &desktop;
        p.listenForWake = false;
        return p;
    }
};

// The second field of statm counts resident pages: 5000 pages of 4096 bytes give 20000 KiB. The
// result is -1 when the file cannot be opened or has no second field.
long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void BM_PublishMenu_50Symbols(benchmark::State &state)
{
    // Built outside the timed loop, so only the publishes count.
    FiftySymbolMenu menu;
    for (auto _ : state)
        menu.Publish();
    // 14 detail entries, 12 entries and "Other Symbols" with 38, a separator, 16 commands.
    if (menu.app.items.size() != 14 + 12 + 1 + 38 + 1 + 16 || menu.statusItem->menus < 1)
        state.SkipWithError("the menu was not published in full");
}
BENCHMARK(BM_PublishMenu_50Symbols)->Unit(benchmark::kMicrosecond);

void BM_PublishMenu_ResidentSize(benchmark::State &state)
{
    for (auto _ : state) {
        FiftySymbolMenu menu;
        for (int i = 0; i < 100; ++i)
            menu.Publish();
        const long after100 = ResidentKiB();
        // Counting on from 100 brings the total to 10,000 publishes; what the first 100 allocate
        // is already in the baseline.
        for (int i = 100; i < 10000; ++i)
            menu.Publish();
        const long after10000 = ResidentKiB();
        state.counters["rss_after_100_KiB"] = double(after100);
        state.counters["rss_after_10000_KiB"] = double(after10000);
        state.counters["growth_KiB"] = double(after10000 - after100);
        if (after10000 - after100 > 5 * 1024)
            state.SkipWithError("resident size grew by more than 5 MiB");
    }
}
// One iteration is a whole run of 10,000 publishes; without the fixed count the library would
// choose how often to repeat it.
BENCHMARK(BM_PublishMenu_ResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
