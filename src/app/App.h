#pragma once

#include "app/EasyPrefs.h"
#include "app/ServiceSettings.h"
#include "platform/app/Application.h"

#include <QString>
#include <memory>
#include <vector>

class ClassMenuUpdateTimer;
class ClassStockDataManager;
class Dictionary;
class MenuBar1;
class MenuUpdater;
class Monitor;
class NSMenuItemMBS;
class NSMenuMBS;
class NSStatusItemMBS;

// The application object: one for the run. It brings the program up in Event_Open and owns every
// long-lived object; the rest of the program reaches it through theApp().
class App : public Application
{
public:
    explicit App(const Platform &platform);
    ~App() override;

    // The status item in the top bar.
    std::shared_ptr<NSStatusItemMBS> StockMenu;
    // The status menu being built or shown, and the item objects of that menu only.
    std::shared_ptr<NSMenuMBS> menu;
    std::vector<std::shared_ptr<NSMenuItemMBS>> items;
    // The preferences in memory; replaced by a new dictionary at every load, so fetch it through
    // theApp() at each use.
    std::shared_ptr<Dictionary> PrefsDictionary;
    std::unique_ptr<MenuUpdater> MyMenuUpdater;
    std::shared_ptr<NSMenuMBS> SymbolSelectSubMenu;
    std::unique_ptr<Monitor> SleepWakeMonitor;
    std::unique_ptr<ClassStockDataManager> DataManager;
    std::unique_ptr<ClassMenuUpdateTimer> MenuUpdateTimer;
    std::shared_ptr<NSMenuMBS> SymbolLookupSubmenu;

    void EstablishMenuUpdater();
    // Fetches every watched symbol's quote now; nothing while there is no data manager.
    void GETSTOCKDATA();
    // Writes every preference to the file; with reload, rebuilds and re-validates PrefsDictionary.
    void SavePrefs(bool reload);
    void BringAppToFront();
    // "Loading..." in the title and a menu holding only "Quit"; nothing while there is no menu
    // updater.
    void ShowLoadingMessage();
    void EstablishMenuUpdateTimer();

    // The text of one preference in the current PrefsDictionary; the empty text when the key is
    // absent or nothing is loaded yet.
    QString PrefValue(const QString &key) const;

    // The preferences file and its list of pairs.
    EasyPrefs &Prefs() { return mPrefs; }
    // The outside service addresses, read from the preferences file at start-up.
    const ServiceSettings &Services() const { return mServices; }
    void SetServices(const ServiceSettings &services) { mServices = services; }
    MenuBar1 *menuBar() const { return mMenuBar.get(); }

    // The preferences file's name in the Preferences folder.
    static QString PrefsFileName();
    // The running program's short version text, "2.1.1".
    static QString ShortVersion();

protected:
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

private:
    friend struct AppTestAccess; // tests run the start-up steps one by one
    void SetUpStatusItem();
    void EstablishPrefsFile();
    void LoadPrefs();
    void EstablishDataManager();
    void CheckForUpdates();
    void SetUpSleepWakeMonitor();
    void SetUpUpdateHelper();
    void CheckAddToLoginItems();
    void ReadServiceSettings();

    EasyPrefs mPrefs;
    ServiceSettings mServices;
    std::unique_ptr<MenuBar1> mMenuBar;
};

// The one application object of the run. Valid only while an App exists.
App &theApp();
// Whether an App exists.
bool hasApp();
