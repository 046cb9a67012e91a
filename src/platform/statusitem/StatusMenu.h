#pragma once

#include "platform/statusitem/MenuTabStops.h"

#include <QFont>
#include <QImage>
#include <QMenu>
#include <memory>

class NSMenuMBS;

// The status item's menu on screen, built from a menu model. It keeps the model alive while it
// lives, so a menu that is open when the program publishes a new one stays whole. Choosing an
// enabled item calls the model's Choose on the event loop, after the menu has closed.
//
// Its items are drawn by StatusMenuStyle: pictures at their true size, titles with TAB characters
// in columns at the menu's tab stops, check marks, dimmed disabled items.
class StatusMenu : public QMenu
{
    Q_OBJECT

public:
    explicit StatusMenu(std::shared_ptr<NSMenuMBS> model, QWidget *parent = nullptr);
    ~StatusMenu() override;

    const std::shared_ptr<NSMenuMBS> &model() const { return mModel; }

    // What an item shows: its title as the program gave it (TABs and "&" as they are), its picture.
    static QString Title(const QAction *action);
    static QImage Picture(const QAction *action);

    // The tab stops of this menu's titles in font.
    MenuTabStops TabStops(const QFont &font) const;
    // Where each TAB-separated cell of the item's title starts, measured from the text start.
    QVector<int> TextColumns(const QAction *action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;

private:
    void Fill();

    std::shared_ptr<NSMenuMBS> mModel;
    mutable QString mStopsFontKey;
    mutable MenuTabStops mStops;
};

// Builds the menu for model (an empty menu for none). Submenus are built with it.
std::unique_ptr<QMenu> BuildStatusMenu(const std::shared_ptr<NSMenuMBS> &model);
