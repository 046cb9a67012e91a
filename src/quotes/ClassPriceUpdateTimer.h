#pragma once

#include "platform/clock/Timer.h"

// The quote polling timer: every updatefrequency minutes, or every 5 seconds while the quote
// service cannot be reached, it fetches all quotes.
class ClassPriceUpdateTimer : public Timer
{
public:
    explicit ClassPriceUpdateTimer(Clock &clock);

    void RapidCheck();
    void NormalCheck();
    void StartTimer();

    // The normal polling period in milliseconds, computed by StartTimer.
    qint32 Interval = 0;

protected:
    void Event_Action() override;

private:
    // The period while the quote service cannot be reached.
    static constexpr int kRapidPeriodMs = 5000;
};
