/*
 * Asks the update server for one fixed page each time SoftwareUpdateChecker starts a check, and
 * ends there, since the reply handler is empty.
 */
#include "appstate/SoftwareUpdateHelper.h"

#include "appstate/AppState.h"

SoftwareUpdateHelper::SoftwareUpdateHelper(HttpEngine &engine) : HTTPSocket(engine) {}

void SoftwareUpdateHelper::CheckUpdatePage()
{
    Get(appState().Services().updateserver + QStringLiteral("/software_updates/211.htm"));
}

void SoftwareUpdateHelper::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &)
{
    // The page is asked for, never read.
}
