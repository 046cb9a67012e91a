/*
 * Both readers go through the application object, so one must exist; an absent flag reads as
 * false.
 */
#include "statusmenu/MenuPrefs.h"

#include "platform/text/Text.h"
#include "statusmenu/MenuAppState.h"

namespace menuprefs {

QString Pref(const char *key)
{
    return menuAppState().PrefValue(QString::fromLatin1(key));
}

bool Flag(const char *key)
{
    return text::Equals(Pref(key), QStringLiteral("True"));
}

} // namespace menuprefs
