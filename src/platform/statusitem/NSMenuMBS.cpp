#include "platform/statusitem/NSMenuMBS.h"

#include "platform/statusitem/NSMenuItemMBS.h"

NSMenuMBS::NSMenuMBS(const QString &title) : mTitle(title) {}

void NSMenuMBS::addItem(const std::shared_ptr<NSMenuItemMBS> &item)
{
    if (!item)
        return;
    if (!item->native())
        item->CreateMenuItem();
    mEntries.push_back({item->native(), item});
}

bool NSMenuMBS::Choose(int i) const
{
    if (i < 0 || i >= count())
        return false;
    const Entry &e = mEntries[size_t(i)];
    if (e.native->separator || !e.native->enabled || !e.owner)
        return false;
    // The owner stays alive while its handler runs, even if the handler replaces the menu.
    const std::shared_ptr<NSMenuItemMBS> owner = e.owner;
    owner->RaiseAction();
    return true;
}
