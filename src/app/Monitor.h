#pragma once

#include "platform/wake/WakeNotifierMBS.h"

// Fetches all quotes again after the system wakes from sleep.
class Monitor : public WakeNotifierMBS
{
public:
    using WakeNotifierMBS::WakeNotifierMBS;

protected:
    void Event_WakeUp() override;
};
