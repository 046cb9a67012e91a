/*
 * Fills the menu bar during construction, the File menu before the Edit menu. Each menu has its
 * own method, which calls AddMenu once and hands the number it returns to every AddItem of that
 * menu, so a menu has to be added before its items.
 */
#include "app/MenuBar1.h"

MenuBar1::MenuBar1()
{
    Untitled0();
    Untitled1();
}

void MenuBar1::Untitled0()
{
    const int file = AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddItem(file, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Ctrl+Q"), Kind::Quit);
}

void MenuBar1::Untitled1()
{
    const int edit = AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    // The letters marked with & differ within this menu: U, t, C, P, D and A.
    AddItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"), Kind::Undo);
    AddItem(edit, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), QString(), Kind::Separator);
    AddItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"), Kind::Cut);
    AddItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"), Kind::Copy);
    AddItem(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"),
            Kind::Paste);
    AddItem(edit, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString(), Kind::Clear);
    AddItem(edit, QStringLiteral("UntitledMenu0"), QStringLiteral("-"), QString(), Kind::Separator);
    AddItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Ctrl+A"),
            Kind::SelectAll);
}
