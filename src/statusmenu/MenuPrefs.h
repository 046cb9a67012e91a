#pragma once

#include <QString>

// The preferences the status menu reads, fetched from the application's dictionary at each use.
namespace menuprefs {

// The text of key; the empty text when the key is absent or there is no dictionary.
QString Pref(const char *key);
// Whether the flag key is set: its text equals "True" (letter case ignored).
bool Flag(const char *key);

} // namespace menuprefs
