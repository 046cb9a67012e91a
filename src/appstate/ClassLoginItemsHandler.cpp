/*
 * Keeps the program's autostart entry through one of two list classes over the same folder.
 * UseLSSharedFileListMBS picks the class each time an entry is added or removed, and l is opened
 * anew around each use of the shared list. Entries are matched by name, so the names used for
 * adding and removing must stay in step.
 */
#include "appstate/ClassLoginItemsHandler.h"

#include "appstate/AppState.h"
#include "platform/autostart/LoginItemsMBS.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/system/SystemInformationMBS.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>

void ClassLoginItemsHandler::GetLoginItems()
{
    // An unopened list stays in l: it gives an empty snapshot and adds or removes nothing.
    l = std::make_unique<LSSharedFileListMBS>(LoginItemsFolder(), LSSharedFileListMBS::kLoginItemsList);
}

bool ClassLoginItemsHandler::UseLSSharedFileListMBS()
{
    const SystemInformationMBS running;
    const SystemInformationMBS *system = appState().platform().system;
    // The platform's system information goes first; the local object stands in when there is none.
    if (!system)
        system = &running;
    // Minor version 4 leads to the older list, 5 to the shared one.
    return system->isMacOSX() && system->MacMinorVersion() >= 5;
}

void ClassLoginItemsHandler::AddLoginItem()
{
    // This way adds without removing an earlier entry, so a caller that wants just one calls
    // RemoveLoginItem first, as the start-up does.
    if (UseLSSharedFileListMBS()) {
        GetLoginItems();
        const QString bundle = Bundle();
        if (!bundle.isEmpty()) {
            // The entry gets the display name that RemoveLoginItem later looks for.
            l->InsertFile(LSSharedFileListMBS::kLSSharedFileListItemLast, DisplayName(), bundle);
            GetLoginItems();
        }
        return;
    }
    LoginItemsMBS items(LoginItemsFolder());
    // No older entry of the program stays beside the new one.
    RemoveLoginItem();
    const QString bundle = Bundle();
    if (!bundle.isEmpty())
        items.AddFile(bundle, true);
}

void ClassLoginItemsHandler::RemoveLoginItem()
{
    if (UseLSSharedFileListMBS()) {
        GetLoginItems();
        for (const auto &item : l->Snapshot()) {
            if (text::Equals(item->DisplayName(), DisplayName()))
                l->Remove(*item);
        }
        GetLoginItems();
        return;
    }
    LoginItemsMBS items(LoginItemsFolder());
    // Counting down keeps a removal from shifting entries not yet looked at: with matches at 1 and
    // 2, 2 goes first and 1 keeps its place.
    for (int i = items.Count() - 1; i >= 0; --i) {
        if (text::Equals(items.Name(i), ItemName()))
            items.Remove(i);
    }
}

bool ClassLoginItemsHandler::AppAlreadyALoginItem()
{
    const LoginItemsMBS items(LoginItemsFolder());
    const int count = items.Count();
    bool result = false;
    for (int i = 0; i < count; ++i) {
        if (text::Equals(items.Name(i), ItemName()))
            result = true;
    }
    return result;
}

QString ClassLoginItemsHandler::Bundle()
{
    const QString parent = appState().platform().folders->ApplicationParent();
    if (parent.isEmpty())
        return {};
    const QString bundle = QDir(parent).filePath(ItemName());
    return QFileInfo::exists(bundle) ? bundle : QString();
}

QString ClassLoginItemsHandler::LoginItemsFolder()
{
    return appState().platform().folders->Autostart();
}
