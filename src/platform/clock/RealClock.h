#pragma once

#include "platform/clock/Clock.h"

#include <QElapsedTimer>
#include <QHash>

class QTimer;

// The system clock: timers run on QTimer in the Qt event loop.
class RealClock : public Clock
{
public:
    RealClock();
    ~RealClock() override;

    QDateTime Now() const override;
    qint64 MonotonicMs() const override;

protected:
    void Schedule(Timer *timer, qint64 dueMs) override;
    void Forget(Timer *timer) override;

private:
    QElapsedTimer mElapsed;
    QHash<Timer *, QTimer *> mTimers;
};
