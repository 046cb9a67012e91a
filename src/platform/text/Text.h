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
// With an empty separator the whole of s is the one field.
QString NthField(const QString &s, const QString &separator, int n);
// One more than the number of separators in s, counted without overlap (the empty text is one
// empty field).
int CountFields(const QString &s, const QString &separator);
// Replaces the first occurrence of find (ignoring case) only; an empty find changes nothing.
QString Replace(const QString &s, const QString &find, const QString &replacement);
// Replaces every occurrence of find (ignoring case).
QString ReplaceAll(const QString &s, const QString &find, const QString &replacement);

// The decimal number at the start of s: optional leading blanks, an optional sign, digits with "."
// as decimal point, up to the first other character (no exponent); 0 when there is none.
// Val("+3.50%") is 3.5. Digits beyond the range of a double give an infinite value.
double Val(const QString &s);
// Decimal text of a number, "-" when negative: the shortest digits that read back as the same
// number, never in exponent form, so Val(Str(x)) is x; whole numbers without a decimal point; an
// infinite value gives "INF" or "-INF", not a number "NAN".
QString Str(double value);
// A Double made whole the way the program does it everywhere: the fraction is dropped (towards
// zero); values beyond the 32-bit range are clamped to it.
int ToInteger(double value);
// A stored text read as a Boolean: "True" (any letter case) is true, everything else false.
bool ToBoolean(const QString &s);

// Formats a number with a pattern of up to three sections separated by ";" (positive; negative,
// shown as its absolute value; zero). With one section a negative value is preceded by "-"; with
// fewer than three the zero value takes the first. In a section, one run of "#", "0", "," and "."
// is the number; what stands before and after it ("+", "-", "%", blanks) is copied. "0" is a digit
// always shown; "#" a digit shown only when significant: the integer part of a value that rounds
// to zero shows no digit (".00"), that of any other value at least one ("0.43"). "." is the decimal point:
// the value is rounded, halves away from zero on its shortest decimal text, to the number of "0" and "#"
// after it (trailing "#" decimals that are zero are dropped). "," groups integer digits by three. "%" shows
// the value times 100. An infinite value gives "INF" or "-INF", not a number "NAN".
QString Format(double value, const QString &pattern);
// Writes Format(value, pattern) at out when it fits in room characters, and returns its length
// either way, so that a caller short of room can make more and call again.
qsizetype FormatTo(QChar *out, qsizetype room, double value, const QString &pattern);

// Reads a date as the quote service writes it ("6/1/2012": month/day/year) or in ISO form
// ("2012-06-01"), optionally followed by a time ("4:00pm", "16:00:30"; after an ISO date also
// "T16:00"); a date without time is taken at 00:00 local time. Blanks around are ignored. Returns
// false (result untouched) for anything else, "N/A", the empty text and impossible dates included.
bool ParseDate(const QString &s, QDateTime *result);
// The user's short date text (the system locale's short date format).
QString ShortDate(const QDate &date);
// Weekday number of a date: 1 Sunday to 7 Saturday.
int DayOfWeek(const QDate &date);

} // namespace text
