#pragma once

#include "app/App.h"

// Runs the private start-up steps of App one at a time, so that a test can bring up only the part
// of the program it looks at.
struct AppTestAccess
{
    static void SetUpSleepWakeMonitor(App &app) { app.SetUpSleepWakeMonitor(); }
    static void EstablishPrefsFile(App &app) { app.EstablishPrefsFile(); }
    static void ReadServiceSettings(App &app) { app.ReadServiceSettings(); }
    static void LoadPrefs(App &app) { app.LoadPrefs(); }
    static void EstablishDataManager(App &app) { app.EstablishDataManager(); }
    static void SetUpStatusItem(App &app) { app.SetUpStatusItem(); }
    static void SetUpUpdateHelper(App &app) { app.SetUpUpdateHelper(); }
    static void CheckAddToLoginItems(App &app) { app.CheckAddToLoginItems(); }
    static void CheckForUpdates(App &app) { app.CheckForUpdates(); }

    // Start-up steps 2 and 3 with the service addresses between them: the preferences file opened
    // or created, then loaded into PrefsDictionary.
    static void EstablishAndLoadPrefs(App &app)
    {
        app.EstablishPrefsFile();
        app.ReadServiceSettings();
        app.LoadPrefs();
    }
};
