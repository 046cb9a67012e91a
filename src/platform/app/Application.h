#pragma once

#include "platform/app/Platform.h"

#include <QMetaObject>

// The base of the program's application object: raises Open once the event loop runs and
// Activate whenever the program becomes the active application.
class Application
{
public:
    explicit Application(const Platform &platform);
    virtual ~Application();

    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    const Platform &platform() const { return mPlatform; }

    // Raises Open as the first event of the loop, runs the loop and returns its exit code.
    int Run();

    // Raise the events directly (the loop does it on the real desktop).
    void RaiseOpen() { Event_Open(); }
    void RaiseActivate() { Event_Activate(); }
    void RaiseClose() { Event_Close(); }

protected:
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Close() {}

private:
    Platform mPlatform;
    QMetaObject::Connection mStateConnection;
};
