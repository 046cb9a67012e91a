// Placeholder: replaced by the real text services.
#include "platform/Text.h"

namespace text {
bool Equals(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }
int InStr(const QString &s, const QString &find) { return find.isEmpty() ? 0 : int(s.indexOf(find, 0, Qt::CaseInsensitive)) + 1; }
QString NthField(const QString &s, const QString &sep, int n) { return n < 1 ? QString() : s.section(sep, n - 1, n - 1); }
int CountFields(const QString &s, const QString &sep) { return int(s.count(sep)) + 1; }
QString Replace(const QString &s, const QString &, const QString &) { return s; }
QString ReplaceAll(const QString &s, const QString &, const QString &) { return s; }
double Val(const QString &) { return 0; }
QString Str(double v) { return QString::number(v); }
int ToInteger(double v) { return int(v); }
bool ToBoolean(const QString &s) { return Equals(s, QStringLiteral("True")); }
QString Format(double v, const QString &) { return QString::number(v); }
bool ParseDate(const QString &, QDateTime *) { return false; }
QString ShortDate(const QDate &d) { return d.toString(); }
int DayOfWeek(const QDate &d) { return d.dayOfWeek() % 7 + 1; }
} // namespace text
