#pragma once

#include <functional>

// What the status menu's window and update commands open. The windows and the update check sit
// above the status menu, so start-up fills these in; an empty target does nothing. Each window is
// a single instance, made on first use and shown again later; the update check is the manual one,
// which reports its outcome even when no newer version exists and keeps itself alive until its
// reply has been handled.
struct CommandTargets
{
    std::function<void()> ShowEditSymbolsWindow;
    std::function<void()> ShowPreferencesWindow;
    std::function<void()> ShowAboutWindow;
    std::function<void()> StartManualUpdateCheck;
};
