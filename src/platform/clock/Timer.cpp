#include "platform/clock/Timer.h"

#include "platform/clock/Clock.h"

Timer::Timer(Clock &clock) : mClock(clock) {}

Timer::~Timer()
{
    mClock.Forget(this);
}

void Timer::Mode(int mode)
{
    if (mode == mMode)
        return;
    const bool wasOff = mMode == 0;
    mMode = mode;
    if (mMode == 0) {
        mDueMs = -1;
        mClock.Schedule(this, -1);
    } else if (wasOff) {
        // Switching a timer on starts its countdown.
        Reschedule();
    }
}

void Timer::Period(int ms)
{
    if (ms == mPeriod)
        return;
    mPeriod = ms;
    if (mMode != 0)
        Reschedule();
}

void Timer::Reset()
{
    if (mMode != 0)
        Reschedule();
}

void Timer::Reschedule()
{
    // A period below one millisecond would spin the loop; it fires as often as the loop allows.
    const qint64 period = mPeriod < 1 ? 1 : mPeriod;
    mDueMs = mClock.MonotonicMs() + period;
    mClock.Schedule(this, mDueMs);
}

void Timer::Fired()
{
    if (mMode == 0)
        return;
    if (mMode == 1) {
        mMode = 0;
        mDueMs = -1;
        mClock.Schedule(this, -1);
    } else {
        Reschedule();
    }
    // The handler runs last: it may change this timer or destroy it.
    Event_Action();
}
