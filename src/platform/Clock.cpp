/*
 * Hands the firing to the timer's own Fired; timer must not be null.
 */
#include "platform/Clock.h"

#include "platform/Timer.h"

void Clock::Fire(Timer *timer)
{
    timer->Fired();
}
