#include "statusmenu/MenuAppState.h"

#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"

MenuAppState &menuAppState()
{
    // The application object is always made whole (App), so it is always this layer's view too.
    Q_ASSERT(dynamic_cast<MenuAppState *>(&appState()));
    return static_cast<MenuAppState &>(appState());
}

MenuAppState::MenuAppState(const Platform &platform) : QuoteAppState(platform) {}

MenuAppState::~MenuAppState()
{
    QuoteListener = nullptr;
    MenuUpdateTimer.reset();
    MyMenuUpdater.reset();
}

void MenuAppState::ShowLoadingMessage()
{
    if (MyMenuUpdater)
        MyMenuUpdater->ShowLoadingMessage();
}
