/*
 * Reads and writes properties through one shared native item, which a menu also holds once this
 * object is added, so a later setter changes the entry already in that menu. A set-up call swaps
 * in a fresh native item and leaves the earlier one to its menus. A StatusMenu copies the values
 * when built, so later changes do not reach it.
 */
#include "platform/statusitem/NSMenuItemMBS.h"

NSMenuItemMBS::NSMenuItemMBS() = default;

NSMenuItemMBS::~NSMenuItemMBS() = default;

void NSMenuItemMBS::CreateMenuItem(const QString &title, const QString &keyEquivalent)
{
    // Tag, state, image and submenu fall back to their defaults here, so set them after this call.
    mNative = std::make_shared<NativeMenuItem>();
    mNative->title = title;
    mNative->keyEquivalent = keyEquivalent;
}

void NSMenuItemMBS::CreateSeparator()
{
    mNative = std::make_shared<NativeMenuItem>();
    mNative->separator = true;
    mNative->enabled = false;
}

NativeMenuItem &NSMenuItemMBS::EnsureNative()
{
    // Setting a property before any set-up call makes a plain item first.
    if (!mNative)
        CreateMenuItem();
    return *mNative;
}

void NSMenuItemMBS::Title(const QString &title)
{
    EnsureNative().title = title;
}

QString NSMenuItemMBS::Title() const
{
    return mNative ? mNative->title : QString();
}

void NSMenuItemMBS::Enabled(bool enabled)
{
    EnsureNative().enabled = enabled;
}

bool NSMenuItemMBS::Enabled() const
{
    // Reading never creates the native item; before set-up the getters answer with its defaults.
    return mNative ? mNative->enabled : true;
}

void NSMenuItemMBS::tag(int tag)
{
    EnsureNative().tag = tag;
}

int NSMenuItemMBS::tag() const
{
    return mNative ? mNative->tag : 0;
}

void NSMenuItemMBS::state(int state)
{
    // StatusMenu shows a check mark for 1 only.
    EnsureNative().state = state;
}

int NSMenuItemMBS::state() const
{
    return mNative ? mNative->state : 0;
}

void NSMenuItemMBS::toolTip(const QString &tip)
{
    EnsureNative().toolTip = tip;
}

QString NSMenuItemMBS::toolTip() const
{
    return mNative ? mNative->toolTip : QString();
}

void NSMenuItemMBS::image(const std::shared_ptr<NSImageMBS> &image)
{
    EnsureNative().image = image;
}

std::shared_ptr<NSImageMBS> NSMenuItemMBS::image() const
{
    return mNative ? mNative->image : nullptr;
}

void NSMenuItemMBS::submenu(const std::shared_ptr<NSMenuMBS> &menu)
{
    EnsureNative().submenu = menu;
}

std::shared_ptr<NSMenuMBS> NSMenuItemMBS::submenu() const
{
    return mNative ? mNative->submenu : nullptr;
}
