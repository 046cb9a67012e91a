#include "statusmenu/MenuPrefs.h"

#include "app/App.h"
#include "platform/text/Text.h"

namespace menuprefs {

QString Pref(const char *key)
{
    return theApp().PrefValue(QString::fromLatin1(key));
}

bool Flag(const char *key)
{
    return text::Equals(Pref(key), QStringLiteral("True"));
}

} // namespace menuprefs
