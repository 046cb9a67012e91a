#include "statusmenu/MenuPrefs.h"

#include "app/App.h"
#include "platform/Dictionary.h"
#include "platform/Text.h"

namespace menuprefs {

QString Pref(const char *key)
{
    const App &app = theApp();
    return app.PrefsDictionary ? app.PrefsDictionary->Value(QString::fromLatin1(key)) : QString();
}

bool Flag(const char *key)
{
    return text::Equals(Pref(key), QStringLiteral("True"));
}

} // namespace menuprefs
