// Placeholder: replaced by the real menu updater.
#include "statusmenu/MenuUpdater.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MyCustomMenuItem.h"
#include "statusmenu/StockPriceGraphicCreator.h"

MenuUpdater::MenuUpdater() {}
MenuUpdater::~MenuUpdater() = default;
void MenuUpdater::NoConnectionAvailable() {}
void MenuUpdater::PUBLISH_MENU() {}
void MenuUpdater::IndicateConnectionError() {}
bool MenuUpdater::DataAvailable() { return false; }
void MenuUpdater::ShowLoadingMessage() {}
void MenuUpdater::RapidPublish() {}
void MenuUpdater::NormalPublish() {}
void MenuUpdater::RotatePublish() {}
void MenuUpdater::ShowQuitOnly() {}
ClassMenuUpdateTimer::ClassMenuUpdateTimer(Clock &clock) : Timer(clock) {}
void ClassMenuUpdateTimer::StartTimer() {}
void ClassMenuUpdateTimer::NormalPublish() {}
void ClassMenuUpdateTimer::RapidPublish() {}
void ClassMenuUpdateTimer::RotatePublish() {}
void ClassMenuUpdateTimer::Event_Action() {}
void MyCustomMenuItem::Event_Action() {}
void MyCustomMenuItem::ShowMoreInfo() {}
