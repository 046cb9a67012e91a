#pragma once

#include "appstate/EasyPrefs.h"
#include "appstate/ServiceSettings.h"
#include "platform/app/Application.h"

#include <QString>
#include <memory>
#include <vector>

class Dictionary;
class NSMenuItemMBS;
class NSMenuMBS;
class NSStatusItemMBS;
class SoftwareUpdateChecker;
class SoftwareUpdateHelper;

// What the layers above read of the application: the preferences in memory and their file, the
// service addresses, the platform services, and the status item with the menu being built.
//
// The application object is one object seen layer by layer: AppState here, the quote data's view
// of it (QuoteAppState) above, the status menu's (MenuAppState) above that, and App, which starts
// the program and wires every part, at the top. Each layer reaches it through its own accessor
// and sees only what it and the layers below it hold.
class AppState : public Application
{
public:
    explicit AppState(const Platform &platform);
    ~AppState() override;

    // The status item in the top bar.
    std::shared_ptr<NSStatusItemMBS> StockMenu;
    // The status menu being built or shown, and the item objects of that menu only.
    std::shared_ptr<NSMenuMBS> menu;
    std::vector<std::shared_ptr<NSMenuItemMBS>> items;
    // The preferences in memory; replaced by a new dictionary at every load, so fetch it through
    // the application at each use.
    std::shared_ptr<Dictionary> PrefsDictionary;
    std::shared_ptr<NSMenuMBS> SymbolSelectSubMenu;
    std::shared_ptr<NSMenuMBS> SymbolLookupSubmenu;
    // The requester of the update page, one for the run (made at start-up), which every update
    // check uses.
    std::unique_ptr<SoftwareUpdateHelper> UpdateHelper;
    // The update checks whose reply or error has not been handled yet: a started check holds
    // itself here, since its starter keeps no reference to it (SoftwareUpdateChecker).
    std::vector<std::shared_ptr<SoftwareUpdateChecker>> UpdateChecksUnderWay;

    // Writes every preference to the file; with reload, rebuilds and re-validates PrefsDictionary.
    void SavePrefs(bool reload);
    void BringAppToFront();

    // The text of one preference in the current PrefsDictionary; the empty text when the key is
    // absent or nothing is loaded yet.
    QString PrefValue(const QString &key) const;

    // The preferences file and its list of pairs.
    EasyPrefs &Prefs() { return mPrefs; }
    // The outside service addresses, read from the preferences file at start-up.
    const ServiceSettings &Services() const { return mServices; }
    void SetServices(const ServiceSettings &services) { mServices = services; }

    // The preferences file's name in the Preferences folder.
    static QString PrefsFileName();
    // The running program's short version text, "2.1.1", and its three parts.
    static QString ShortVersion();
    static int MajorVersion();
    static int MinorVersion();
    static int BugVersion();

protected:
    // Start-up: opens or creates the preferences file, reads the service addresses from it (a line
    // on standard error for each service pair that cannot be used), and loads and validates the
    // preferences into PrefsDictionary.
    void EstablishPrefsFile();
    void ReadServiceSettings();
    void LoadPrefs();

private:
    friend struct AppTestAccess; // tests run the start-up steps one by one

    EasyPrefs mPrefs;
    ServiceSettings mServices;
};

// The one application object of the run, as the lower layers see it; the accessors of the layers
// above (quoteAppState(), menuAppState(), theApp()) return the same object. Valid only while one
// exists.
AppState &appState();
// Whether an application object exists.
bool hasAppState();
