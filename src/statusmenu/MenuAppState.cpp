#include "statusmenu/MenuAppState.h"

#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"

namespace {
MenuAppState *gMenuAppState = nullptr;
}

MenuAppState &menuAppState()
{
    Q_ASSERT(gMenuAppState);
    return *gMenuAppState;
}

MenuAppState::MenuAppState(const Platform &platform) : QuoteAppState(platform)
{
    gMenuAppState = this;
}

MenuAppState::~MenuAppState()
{
    QuoteListener = nullptr;
    MenuUpdateTimer.reset();
    MyMenuUpdater.reset();
    if (gMenuAppState == this)
        gMenuAppState = nullptr;
}

void MenuAppState::ShowLoadingMessage()
{
    if (MyMenuUpdater)
        MyMenuUpdater->ShowLoadingMessage();
}
