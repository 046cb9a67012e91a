#pragma once

#include "statusmenu/MenuAppState.h"

#include <memory>

class MenuBar1;
class Monitor;

// The application object: one for the run. It brings the program up in Event_Open, constructs
// every long-lived object and wires the layers together; the rest of the program reaches it
// through the accessor of its own layer (appState(), quoteAppState(), menuAppState()).
class App : public MenuAppState
{
public:
    explicit App(const Platform &platform);
    ~App() override;

    std::unique_ptr<Monitor> SleepWakeMonitor;

    void EstablishMenuUpdater();
    void EstablishMenuUpdateTimer();

    MenuBar1 *menuBar() const { return mMenuBar.get(); }

protected:
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

private:
    friend struct AppTestAccess; // tests run the start-up steps one by one
    void SetUpStatusItem();
    void EstablishDataManager();
    void CheckForUpdates();
    void SetUpSleepWakeMonitor();
    void SetUpUpdateHelper();
    void CheckAddToLoginItems();

    std::unique_ptr<MenuBar1> mMenuBar;
};

// The one application object of the run. Valid only while an App exists.
App &theApp();
