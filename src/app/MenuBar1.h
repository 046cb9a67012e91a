#pragma once

#include "platform/desktop/MenuBar.h"

// The program's menu bar: the File menu with Quit and the Edit menu with the standard edit items.
class MenuBar1 : public MenuBar
{
public:
    MenuBar1();

private:
    void Untitled0();
    void Untitled1();
};
