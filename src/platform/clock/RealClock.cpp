/*
 * Backs each scheduled Timer with a single-shot QTimer, created on first use and reused until
 * Forget; repetition comes from the Timer scheduling itself again.
 */
#include "platform/clock/RealClock.h"

#include "platform/clock/Timer.h"

#include <QTimer>

#include <limits>

RealClock::RealClock()
{
    mElapsed.start();
}

RealClock::~RealClock()
{
    qDeleteAll(mTimers);
}

QDateTime RealClock::Now() const
{
    return QDateTime::currentDateTime();
}

qint64 RealClock::MonotonicMs() const
{
    return mElapsed.elapsed();
}

void RealClock::Schedule(Timer *timer, qint64 dueMs)
{
    QTimer *qt = mTimers.value(timer);
    if (dueMs < 0) {
        if (qt)
            qt->stop();
        return;
    }
    if (!qt) {
        qt = new QTimer;
        qt->setSingleShot(true);
        qt->setTimerType(Qt::PreciseTimer);
        // The lambda holds a bare pointer, so Forget must run before the Timer is gone.
        QObject::connect(qt, &QTimer::timeout, qt, [timer] { Clock::Fire(timer); });
        mTimers.insert(timer, qt);
    }
    // An overdue timer waits 0 ms, not a negative time: due at 900 with the clock at 950 gives
    // -50, raised to 0.
    const qint64 wait = dueMs - MonotonicMs();
    qt->start(int(qBound<qint64>(0, wait, qint64(std::numeric_limits<int>::max()))));
}

void RealClock::Forget(Timer *timer)
{
    if (QTimer *qt = mTimers.take(timer)) {
        qt->stop();
        // The timer may be destroyed from inside its own timeout handler.
        qt->deleteLater();
    }
}
