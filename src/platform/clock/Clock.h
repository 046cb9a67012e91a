#pragma once

#include <QDateTime>

class Timer;

// The source of "now" and the scheduler behind every Timer. The program runs on the real clock;
// tests run on a ManualClock and move time themselves.
class Clock
{
public:
    virtual ~Clock() = default;

    // The current local date and time.
    virtual QDateTime Now() const = 0;
    // Milliseconds on a monotonic scale; only differences have a meaning.
    virtual qint64 MonotonicMs() const = 0;

protected:
    friend class Timer;
    // Called by a Timer whenever its due time changes; dueMs < 0 means it is not due at all.
    virtual void Schedule(Timer *timer, qint64 dueMs) = 0;
    // Called by a Timer when it is destroyed: the clock must forget it.
    virtual void Forget(Timer *timer) = 0;
    // Lets a clock fire a timer it has scheduled.
    static void Fire(Timer *timer);
};
