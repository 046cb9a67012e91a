#pragma once

#include "platform/statusitem/NSMenuMBS.h"

#include <QString>
#include <memory>

// A menu item object. Set it up with CreateMenuItem or CreateSeparator, then set its properties;
// each set-up call gives the object a new native item, so one object may be set up and added to a
// menu again, showing twice. The setters change the current native item.
class NSMenuItemMBS
{
public:
    NSMenuItemMBS();
    virtual ~NSMenuItemMBS();

    void CreateMenuItem(const QString &title = QString(), const QString &keyEquivalent = QString());
    void CreateSeparator();

    void Title(const QString &title);
    QString Title() const;
    void Enabled(bool enabled);
    bool Enabled() const;
    void tag(int tag);
    int tag() const;
    void state(int state);
    int state() const;
    void toolTip(const QString &tip);
    QString toolTip() const;
    void image(const std::shared_ptr<NSImageMBS> &image);
    std::shared_ptr<NSImageMBS> image() const;
    void submenu(const std::shared_ptr<NSMenuMBS> &menu);
    std::shared_ptr<NSMenuMBS> submenu() const;

    const std::shared_ptr<NativeMenuItem> &native() const { return mNative; }

    // Raises the Action event (the kit calls it when the user chooses an enabled item).
    void RaiseAction() { Event_Action(); }

protected:
    // The Action event: the user chose this item.
    virtual void Event_Action() {}

private:
    NativeMenuItem &EnsureNative();

    std::shared_ptr<NativeMenuItem> mNative;
};
