#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Text, number and date services the program's logic is written against. Positions, lengths and
// field numbers count characters and start at 1. Comparisons ignore the case of letters.
namespace text {

// Text equality that ignores letter case.
bool Equals(const QString &a, const QString &b);
// Position of the first occurrence of find in s (ignoring case), 0 when absent or find is empty.
int InStr(const QString &s, const QString &find);
// The n-th field of s cut at every separator; the empty text beyond the last field or for n < 1.
QString NthField(const QString &s, const QString &separator, int n);
// One more than the number of separators in s (the empty text is one empty field).
int CountFields(const QString &s, const QString &separator);
// Replaces the first occurrence of find (ignoring case) only.
QString Replace(const QString &s, const QString &find, const QString &replacement);
// Replaces every occurrence of find (ignoring case).
QString ReplaceAll(const QString &s, const QString &find, const QString &replacement);

// The decimal number at the start of s: optional leading blanks, an optional sign, digits with "."
// as decimal point, up to the first other character; 0 when there is none. Val("+3.50%") is 3.5.
double Val(const QString &s);
// Decimal text of a number, "-" when negative; whole numbers without a decimal point; an infinite
// value gives "INF" or "-INF", not a number "NAN".
QString Str(double value);
// A Double made whole the way the program does it everywhere: the fraction is dropped (towards
// zero); values beyond the 32-bit range are clamped to it.
int ToInteger(double value);
// A stored text read as a Boolean: "True" (any letter case) is true, everything else false.
bool ToBoolean(const QString &s);

// Formats a number with a pattern of up to three sections separated by ";" (positive; negative,
// shown as its absolute value; zero). "#" is a digit shown only when significant, "0" a digit always
// shown, "." the decimal point (the value is rounded, halves away from zero, to the number of "0"
// after it), "," groups integer digits by three, "%" shows the value times 100 and a "%", and any
// other character ("+", "-", blanks) is copied as it stands.
QString Format(double value, const QString &pattern);

// Reads a date as the quote service writes it ("6/1/2012": month/day/year) or in ISO form
// ("2012-06-01"), optionally followed by a time; a date without time is taken at 00:00 local time.
// Returns false for anything else, "N/A" and the empty text included.
bool ParseDate(const QString &s, QDateTime *result);
// The user's short date text (the system locale's short date format).
QString ShortDate(const QDate &date);
// Weekday number of a date: 1 Sunday to 7 Saturday.
int DayOfWeek(const QDate &date);

} // namespace text
