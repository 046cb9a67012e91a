#pragma once

#include <QtGlobal>

class Clock;

// A repeating or one-shot timer that raises Event_Action on the event loop.
//   Mode 0: off. Mode 1: fires once, then turns to 0. Mode 2: fires every Period.
//   Period: milliseconds between two Action events. Setting a different Period on a running
//   timer starts its countdown again from now; setting the same Period changes nothing.
//   Reset: starts the countdown of the current Period again from now.
// A new timer has Mode 0 and Period 1000.
class Timer
{
public:
    explicit Timer(Clock &clock);
    virtual ~Timer();

    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int Mode() const { return mMode; }
    void Mode(int mode);
    int Period() const { return mPeriod; }
    void Period(int ms);
    void Reset();

    // When the next Action is due on the clock's monotonic scale, or -1 when the timer is off.
    qint64 DueMs() const { return mDueMs; }
    Clock &clock() const { return mClock; }

protected:
    // The Action event.
    virtual void Event_Action() {}

private:
    friend class Clock;
    void Fired();
    void Reschedule();

    Clock &mClock;
    int mMode = 0;
    int mPeriod = 1000;
    qint64 mDueMs = -1;
};
