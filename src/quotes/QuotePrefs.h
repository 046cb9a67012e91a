#pragma once

#include <QString>

namespace quotes {

// The text of one preference, fetched from the application's current preferences dictionary at each
// call (the dictionary is replaced at every reload); the empty text when there is none.
QString Pref(const QString &key);

} // namespace quotes
