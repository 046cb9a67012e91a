// Placeholder: the Edit Symbols, Preferences and About windows and the software-update check fill
// these in.
#include "statusmenu/CommandTargets.h"

void ShowEditSymbolsWindow() {}
void ShowPreferencesWindow() {}
void ShowAboutWindow() {}
void StartManualUpdateCheck() {}
