#pragma once

#include "platform/statusitem/NSMenuItemMBS.h"

#include <QString>

// Every status-menu item that runs a command; its tag selects the command.
class MyCustomMenuItem : public NSMenuItemMBS
{
public:
    // The quote symbol of a symbol entry; empty on every other item.
    QString MySymb;

protected:
    void Event_Action() override;
    void ShowMoreInfo();
};
