#pragma once

#include <functional>
#include <memory>

class Clock;
class HttpEngine;
class Dialogs;
class Desktop;
class SpecialFolders;
class StatusItemBackend;
class SystemInformationMBS;

// The services the program runs on, wired by main() for the real desktop and by tests with fakes.
struct Platform
{
    Clock *clock = nullptr;
    HttpEngine *http = nullptr;
    Dialogs *dialogs = nullptr;
    Desktop *desktop = nullptr;
    SpecialFolders *folders = nullptr;
    // What the program is told of the system it runs on; tests give the answers of other systems.
    const SystemInformationMBS *system = nullptr;
    // Makes the backend of the status item.
    std::function<std::unique_ptr<StatusItemBackend>()> newStatusItemBackend;
    // Whether the wake notifier listens on the system bus.
    bool listenForWake = true;
};
