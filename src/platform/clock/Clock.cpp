/*
 * Gives derived clocks a way to Timer::Fired, since friendship is not inherited.
 */
#include "platform/clock/Clock.h"

#include "platform/clock/Timer.h"

void Clock::Fire(Timer *timer)
{
    timer->Fired();
}
