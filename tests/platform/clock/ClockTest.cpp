/*
 * Checks timers against a clock that moves only when a test advances it, so firing times are exact
 * and no test has to wait. A timer enters the clock's schedule when its mode is set, and its
 * action writes the clock's time to a log that the test then compares. The clock and the log must
 * outlive the timers, so they are declared first.
 */
#include "platform/clock/ManualClock.h"
#include "platform/clock/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class RecordingTimer : public Timer
{
public:
    RecordingTimer(Clock &clock, std::vector<qint64> &log) : Timer(clock), mLog(log) {}
    // May be left empty; runs after the time has been logged.
    std::function<void()> onAction;

protected:
    void Event_Action() override
    {
        mLog.push_back(clock().MonotonicMs());
        if (onAction)
            onAction();
    }

private:
    std::vector<qint64> &mLog;
};

TEST(ManualClock, RepeatingTimerFiresEveryPeriod)
{
    ManualClock clock;
    std::vector<qint64> log;
    RecordingTimer t(clock, log);
    t.Period(1000);
    t.Mode(2);
    // Returns the number of firings: 1000, 2000 and 3000 fit into 3500.
    EXPECT_EQ(clock.Advance(3500), 3);
    EXPECT_EQ(log, (std::vector<qint64>{1000, 2000, 3000}));
}

TEST(ManualClock, SingleShotTurnsOff)
{
    ManualClock clock;
    std::vector<qint64> log;
    RecordingTimer t(clock, log);
    t.Period(500);
    t.Mode(1);
    clock.Advance(2000);
    EXPECT_EQ(log, (std::vector<qint64>{500}));
    // Firing sets the mode back to 0, so 2000 ms give one entry instead of four.
    EXPECT_EQ(t.Mode(), 0);
}

TEST(ManualClock, ResetAndPeriodChangeRestartTheCountdown)
{
    ManualClock clock;
    std::vector<qint64> log;
    RecordingTimer t(clock, log);
    t.Period(1000);
    t.Mode(2);
    clock.Advance(700);
    t.Reset(); // next at 1700
    clock.Advance(900);
    t.Period(1000); // same period: no change
    // Runs from 1600 to 1800. A restart at 1600 would have moved the firing at 1700 to 2600.
    clock.Advance(200);
    EXPECT_EQ(log, (std::vector<qint64>{1700}));
    t.Period(5000); // different period: from now (1800)
    clock.Advance(5000);
    EXPECT_EQ(log, (std::vector<qint64>{1700, 6800}));
}

TEST(ManualClock, TimersFireInDueOrderAndMayStopEachOther)
{
    ManualClock clock;
    std::vector<qint64> log;
    RecordingTimer a(clock, log), b(clock, log);
    a.Period(300);
    b.Period(200);
    a.Mode(2);
    b.Mode(2);
    // Runs at 200, before a is due at 300, so the log holds no time of a.
    b.onAction = [&] { a.Mode(0); };
    clock.Advance(1000);
    EXPECT_EQ(log, (std::vector<qint64>{200, 400, 600, 800, 1000}));
}

TEST(ManualClock, NowMovesWithTime)
{
    const QDateTime start(QDate(2012, 6, 1), QTime(9, 0));
    ManualClock clock(start);
    clock.Advance(90 * 1000);
    EXPECT_EQ(clock.Now(), start.addSecs(90));
}

TEST(ManualClock, DestroyedTimerIsForgotten)
{
    ManualClock clock;
    std::vector<qint64> log;
    {
        RecordingTimer t(clock, log);
        t.Mode(2);
        EXPECT_EQ(clock.ScheduledCount(), 1);
    }
    EXPECT_EQ(clock.ScheduledCount(), 0);
    EXPECT_EQ(clock.Advance(5000), 0);
}

} // namespace
