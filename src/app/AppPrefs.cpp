// Placeholder: replaced by the real preferences operations of App.
#include "app/App.h"
#include "platform/Dictionary.h"

void App::EstablishPrefsFile() {}
void App::LoadPrefs() { PrefsDictionary = std::make_shared<Dictionary>(); }
void App::SavePrefs(bool) {}
