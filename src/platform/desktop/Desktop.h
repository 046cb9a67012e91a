#pragma once

#include <QString>

// The desktop services the program uses beyond its own windows.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // Opens a web address in the user's browser; failures are ignored.
    virtual void ShowURL(const QString &url) = 0;
    // Makes the program the active application and raises its top-level windows.
    virtual void ActivateApp() = 0;
    // Leaves the event loop with the exit code, after the current handler has returned.
    virtual void Quit(int exitCode) = 0;
};
