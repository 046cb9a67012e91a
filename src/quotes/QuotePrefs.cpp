/*
 * Looks the key up through the application's shared dictionary pointer, testing it for null first.
 */
#include "quotes/QuotePrefs.h"

#include "app/App.h"
#include "platform/Dictionary.h"

namespace quotes {

QString Pref(const QString &key)
{
    const std::shared_ptr<Dictionary> &prefs = theApp().PrefsDictionary;
    return prefs ? prefs->Value(key) : QString();
}

} // namespace quotes
