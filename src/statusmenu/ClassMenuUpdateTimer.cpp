#include "statusmenu/ClassMenuUpdateTimer.h"

#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuPrefs.h"
#include "statusmenu/MenuUpdater.h"

#include <limits>

namespace {

using menuprefs::Pref;

// Milliseconds as a timer period: a product beyond the 32-bit range would wrap to a negative or
// tiny period and make the timer fire without pause, so it stops at the largest period instead.
int PeriodFromMs(qint64 ms)
{
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    return int(ms > kMax ? kMax : (ms < 0 ? 0 : ms));
}

} // namespace

ClassMenuUpdateTimer::ClassMenuUpdateTimer(Clock &clock) : Timer(clock) {}

void ClassMenuUpdateTimer::StartTimer()
{
    const qint64 minutes = text::ToInteger(text::Val(Pref("updatefrequency")));
    const int ms = PeriodFromMs(minutes * 60 * 1000);
    Period(ms);
    Mode(2);
    Reset();
    Interval = ms;
}

void ClassMenuUpdateTimer::NormalPublish()
{
    Period(Interval);
    RunMode = QStringLiteral("Normal");
    Reset();
}

void ClassMenuUpdateTimer::RapidPublish()
{
    Period(2000);
    RunMode = QStringLiteral("Rapid");
    Reset();
}

void ClassMenuUpdateTimer::RotatePublish()
{
    // Read again at every call, so a changed rotation period takes effect at the next publish;
    // fractional seconds count (2.5 gives 2500 ms).
    Period(text::ToInteger(text::Val(Pref("symbolrotationfrequency")) * 1000.0));
    RunMode = QStringLiteral("Rotate");
    Reset();
}

void ClassMenuUpdateTimer::Event_Action()
{
    // Both menu timers reach the one menu updater through the application object.
    MenuAppState &app = menuAppState();
    if (text::Equals(RunMode, QStringLiteral("Rotate")) && app.DataManager)
        app.DataManager->AdvanceTheSelection();
    if (app.MyMenuUpdater)
        app.MyMenuUpdater->PUBLISH_MENU();
}
