#pragma once

#include "platform/autostart/LSSharedFileListMBS.h"

#include <QString>
#include <memory>

// Adds, removes and tests the program's login item: one autostart entry for the application
// bundle. Two ways lead to the user's login items, both over the same autostart folder: the shared
// file list, which knows entries by their display name ("Quotiva"), and the older login-items
// list, which knows them by the file name of the bundle they start ("Quotiva.app"). The system
// information decides which way adding and removing take; whether the program already is a login
// item is always asked the older way. Made where needed and dropped after use; nothing is kept
// between uses, and a refused change goes unreported.
class ClassLoginItemsHandler
{
public:
    // The user's login items list, made anew by GetLoginItems each time the shared file list is
    // used; empty until then.
    std::unique_ptr<LSSharedFileListMBS> l;

    // Makes the application bundle a login item (nothing when the bundle is not found).
    void AddLoginItem();
    // Removes every login item of the program.
    void RemoveLoginItem();
    // True when the older login-items list holds an item named "Quotiva.app".
    bool AppAlreadyALoginItem();
    // True on Mac OS X 10.5 and later, where the shared file list is the way to the login items.
    bool UseLSSharedFileListMBS();
    // Opens the user's login items list into l; an unopened list (Handle 0) changes nothing.
    void GetLoginItems();

    // The display name and the item name of the program's login item.
    static QString DisplayName() { return QStringLiteral("Quotiva"); }
    static QString ItemName() { return QStringLiteral("Quotiva.app"); }

private:
    // The bundle, "Quotiva.app" in the folder that holds the application; empty when not found.
    static QString Bundle();
    static QString LoginItemsFolder();
};
