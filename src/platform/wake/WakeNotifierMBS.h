#pragma once

#include <memory>

class QObject;

// Tells the program when the system has woken from sleep, from logind's PrepareForSleep(false)
// signal on the system D-Bus. Valid() is false where there is no system bus or no logind.
class WakeNotifierMBS
{
public:
    // listen == false makes a notifier that never hooks into the system (Valid() false).
    explicit WakeNotifierMBS(bool listen = true);
    virtual ~WakeNotifierMBS();

    bool Valid() const { return mValid; }
    void CallEvents(bool on) { mCallEvents = on; }
    bool CallEvents() const { return mCallEvents; }

    // Reports a wake: raises WakeUp when CallEvents is on.
    void NotifyWake();

protected:
    // The WakeUp event.
    virtual void Event_WakeUp() {}

private:
    bool mValid = false;
    bool mCallEvents = false;
    std::unique_ptr<QObject> mListener;
};
