#pragma once

#include "quotes/QuoteAppState.h"
#include "statusmenu/CommandTargets.h"

#include <memory>

class ClassMenuUpdateTimer;
class MenuUpdater;

// The application as the status menu and the windows see it: the quote data's view, the menu
// updater and the application's menu timer, and the targets of the window and update commands.
class MenuAppState : public QuoteAppState
{
public:
    explicit MenuAppState(const Platform &platform);
    ~MenuAppState() override;

    std::unique_ptr<MenuUpdater> MyMenuUpdater;
    std::unique_ptr<ClassMenuUpdateTimer> MenuUpdateTimer;
    CommandTargets Commands;

    // "Loading..." in the title and a menu holding only "Quit"; nothing while there is no menu
    // updater.
    void ShowLoadingMessage();
};

// The one application object of the run, as the status menu sees it. Valid only while one exists.
MenuAppState &menuAppState();
