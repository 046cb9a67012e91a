// How long the program holds the event loop at most, with the title rotating every second and a
// chart service that answers at once, then one that never answers. A 1 ms probe timer measures the
// longest gap between two of its ticks beyond its period. Budget: 50 ms. Beside each figure, how
// many menus the status item was given meanwhile.
#include "BenchSupport.h"
#include "app/App.h"
#include "demo-service/DemoQuoteService.h"
#include "platform/clock/RealClock.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/http/HttpEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Runs the loop for ms milliseconds and returns the longest hold seen, in milliseconds.
double LongestHold(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last - 1000000);
        last = now;
    });
    probe.start(1);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return double(worst) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    PrepareBenchmarkProcess();
    QApplication qapp(argc, argv);
    QTemporaryDir home;

    DemoQuoteService service;
    if (!service.Listen())
        return 1;
    QFile prefs(QDir(home.path()).filePath(App::PrefsFileName()));
    if (!prefs.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray base = service.BaseUrl().toUtf8();
    prefs.write("quoteserver\n" + base + "\nchartserver\n" + base +
                "\nsymbolrotation\nTrue\nsymbolrotationfrequency\n1\n");
    prefs.close();

    RealClock clock;
    HttpEngine http(clock);
    QuietDialogs dialogs;
    QuietDesktop desktop;
    SpecialFolders folders;
    folders.SetPreferences(home.path());
    folders.SetTemporaryBase(home.path());
    // Start-up keeps the login item in step: here in the benchmark's own folder, never the user's.
    folders.SetAutostart(QDir(home.path()).filePath(QStringLiteral("autostart")));
    Platform platform;
    platform.clock = &clock;
    platform.http = &http;
    platform.dialogs = &dialogs;
    platform.desktop = &desktop;
    platform.folders = &folders;
    platform.listenForWake = false;
    QuietStatusItem *item = nullptr;
    platform.newStatusItemBackend = [&item] {
        auto backend = std::make_unique<QuietStatusItem>();
        item = backend.get();
        return backend;
    };

    App app(platform);
    app.RaiseOpen();
    const double answering = LongestHold(8000);
    const int menusAnswering = item ? item->menus : 0;
    service.SetChartMode(DemoQuoteService::Mode::Silent);
    const double silent = LongestHold(25000);
    const int menusSilent = (item ? item->menus : 0) - menusAnswering;
    std::printf("longest hold of the event loop, chart service answering: %.1f ms (%d menus)\n", answering,
                menusAnswering);
    std::printf("longest hold of the event loop, chart service silent:    %.1f ms (%d menus)\n", silent,
                menusSilent);
    std::printf("budget: 50 ms -> %s\n", std::max(answering, silent) <= 50 ? "met" : "MISSED");
    return 0;
}
