// Placeholder: replaced by the real preferences file.
#include "app/EasyPrefs.h"

void EasyPrefs::InitPrefFile(const QString &, const QString &) {}
QString EasyPrefs::GetPrefString(const QString &, const QString &d) const { return d; }
void EasyPrefs::SetPrefString(const QString &, const QString &) {}
bool EasyPrefs::WritePrefsFile() { return false; }
