/*
 * Simulates time with a counter, mMs, and a list of due times; Advance steps the counter from one
 * due time to the next, and handlers may reschedule while it runs.
 */
#include "platform/clock/ManualClock.h"

#include "platform/clock/Timer.h"

#include <algorithm>

ManualClock::ManualClock(const QDateTime &start) : mStart(start) {}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::Now() const
{
    return mStart.addMSecs(mMs);
}

void ManualClock::SetNow(const QDateTime &now)
{
    // With mMs at 5000, setting 12:00:00 stores 11:59:55, to which Now adds the 5 seconds again.
    mStart = now.addMSecs(-mMs);
}

void ManualClock::Schedule(Timer *timer, qint64 dueMs)
{
    // Replaces an earlier due time, so a timer has one entry at most.
    Forget(timer);
    if (dueMs >= 0)
        mTimers.push_back({timer, dueMs, mNextOrder++});
}

void ManualClock::Forget(Timer *timer)
{
    mTimers.erase(
        std::remove_if(mTimers.begin(), mTimers.end(), [timer](const Entry &e) { return e.timer == timer; }),
        mTimers.end());
}

int ManualClock::Advance(qint64 ms)
{
    const qint64 target = mMs + (ms < 0 ? 0 : ms);
    int fired = 0;
    for (;;) {
        // The earliest due timer; among equal due times the one scheduled first.
        auto next = std::min_element(mTimers.begin(), mTimers.end(), [](const Entry &a, const Entry &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == mTimers.end() || next->due > target)
            break;
        Timer *timer = next->timer;
        mMs = std::max(mMs, next->due);
        // Erased before firing, since the handler may change mTimers and so invalidate next.
        mTimers.erase(next);
        ++fired;
        Fire(timer);
    }
    mMs = target;
    return fired;
}
