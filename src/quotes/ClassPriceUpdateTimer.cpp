#include "quotes/ClassPriceUpdateTimer.h"

#include "platform/text/Text.h"
#include "quotes/QuoteAppState.h"

#include <algorithm>
#include <limits>

ClassPriceUpdateTimer::ClassPriceUpdateTimer(Clock &clock) : Timer(clock) {}

void ClassPriceUpdateTimer::RapidCheck()
{
    Period(kRapidPeriodMs);
}

void ClassPriceUpdateTimer::NormalCheck()
{
    Period(Interval);
}

void ClassPriceUpdateTimer::StartTimer()
{
    // Whole minutes, the fraction dropped. The product is taken in 64 bits and held at the largest
    // 32-bit period, so a very large preference means "very rarely", never a wrapped negative period.
    const qint64 minutes =
        text::ToInteger(text::Val(quoteAppState().PrefValue(QStringLiteral("updatefrequency"))));
    const qint64 product = minutes * 60 * 1000;
    const auto ms = qint32(
        std::clamp<qint64>(product, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    Period(ms);
    Reset();
    Mode(2);
    Interval = ms;
}

void ClassPriceUpdateTimer::Event_Action()
{
    quoteAppState().GETSTOCKDATA();
}
