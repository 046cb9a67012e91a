#pragma once

#include "platform/desktop/Desktop.h"

// The desktop on Qt: the browser through QDesktopServices (xdg-open, no shell), activation of the
// program's own windows, and leaving the event loop.
class QtDesktop : public Desktop
{
public:
    void ShowURL(const QString &url) override;
    void ActivateApp() override;
    void Quit(int exitCode) override;
};
