#pragma once

#include <QString>
#include <memory>
#include <vector>

class NSMenuItemMBS;
class NSImageMBS;
class NSMenuMBS;

// One item as the menu shows it. Every CreateMenuItem or CreateSeparator call on an NSMenuItemMBS
// makes a new one; those added to a menu before stay where they are.
struct NativeMenuItem
{
    bool separator = false;
    QString title;
    QString keyEquivalent;
    bool enabled = true;
    int tag = 0;
    int state = 0;
    QString toolTip;
    std::shared_ptr<NSImageMBS> image;
    std::shared_ptr<NSMenuMBS> submenu;
};

// A menu: items show in the order added. A menu keeps the item objects that were added to it alive
// as long as it lives, so a menu on screen never loses the objects that answer its items.
class NSMenuMBS
{
public:
    struct Entry
    {
        std::shared_ptr<NativeMenuItem> native;
        std::shared_ptr<NSMenuItemMBS> owner;
    };

    explicit NSMenuMBS(const QString &title = QString());

    // Appends the item's current native item.
    void addItem(const std::shared_ptr<NSMenuItemMBS> &item);

    QString title() const { return mTitle; }
    int count() const { return int(mEntries.size()); }
    const Entry &entry(int i) const { return mEntries.at(size_t(i)); }
    const std::vector<Entry> &entries() const { return mEntries; }

    // Chooses item i as the user would: raises its Action when it is enabled and not a separator.
    // Returns whether the Action was raised.
    bool Choose(int i) const;

private:
    QString mTitle;
    std::vector<Entry> mEntries;
};
