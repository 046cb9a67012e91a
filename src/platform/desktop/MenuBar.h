#pragma once

#include <QString>
#include <memory>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;

// The program's menu bar object: menus of standard items whose actions are the toolkit's defaults
// (quit; undo, cut, copy, paste, delete and select all in the focused text field). Linux desktops
// have no global menu bar, so it is not drawn; its actions serve the program's windows through
// Attach().
class MenuBar
{
public:
    enum class Kind { Quit, Undo, Cut, Copy, Paste, Clear, SelectAll, Separator };

    MenuBar();
    virtual ~MenuBar();

    // Adds a menu; returns its index.
    int AddMenu(const QString &name, const QString &text);
    // Adds an item to menu index; shortcut in portable text form ("Ctrl+Q"), may be empty.
    void AddItem(int menu, const QString &name, const QString &text, const QString &shortcut, Kind kind);

    int MenuCount() const;
    QMenu *menuAt(int i) const;
    QMenuBar *widget() const { return mBar.get(); }
    // Makes the shortcuts of every item work in a window of the program.
    void Attach(class QWidget *window) const;

private:
    std::unique_ptr<QMenuBar> mBar;
    std::vector<QMenu *> mMenus; // owned by the bar
};
