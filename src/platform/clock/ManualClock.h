#pragma once

#include "platform/clock/Clock.h"

#include <QDateTime>
#include <vector>

// A clock that only moves when told to. Advance() fires every timer that falls due on the way,
// in the order of their due times, with "now" set to each due time while its handler runs.
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2012, 6, 1), QTime(12, 0)));
    ~ManualClock() override;

    QDateTime Now() const override;
    qint64 MonotonicMs() const override { return mMs; }

    // Moves time forward by ms, firing due timers. Returns the number of Action events raised.
    int Advance(qint64 ms);
    // Sets the wall-clock date and time without touching timers.
    void SetNow(const QDateTime &now);
    // The number of timers currently scheduled.
    int ScheduledCount() const { return int(mTimers.size()); }

protected:
    void Schedule(Timer *timer, qint64 dueMs) override;
    void Forget(Timer *timer) override;

private:
    struct Entry
    {
        Timer *timer;
        qint64 due;
        quint64 order;
    };
    std::vector<Entry> mTimers;
    quint64 mNextOrder = 0;
    qint64 mMs = 0;
    QDateTime mStart;
};
