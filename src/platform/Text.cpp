/*
 * Searches and cuts strings without regard to letter case, and turns numbers and dates into text
 * and back. To format a number, SplitSections cuts the pattern, Format picks a section by the
 * value's sign, ParseSection describes it, RoundedDigits makes the decimal digits and
 * FormatSection writes them out. To parse a date, ParseDate passes one index through small readers
 * that move it past what they accept. The functions share no mutable state, but the string views
 * they hand around point into the caller's text or pattern, which has to outlive them.
 */
#include "platform/Text.h"

#include <QLocale>
#include <QStringView>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace text {

namespace {

constexpr Qt::CaseSensitivity kNoCase = Qt::CaseInsensitive;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// ASCII digits only, unlike QChar::isDigit: callers subtract u'0' or narrow the character to char,
// which fails for the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Start of the field that follows field n - 1 of s, or -1 when s has fewer fields.
qsizetype FieldStart(const QString &s, const QString &separator, int n)
{
    // Needs n of at least 1 and a separator that is not empty; NthField checks both. With "a,b,c"
    // and n = 3, start goes 0, 2, 4.
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = s.indexOf(separator, start, kNoCase);
        if (at < 0)
            return -1;
        start = at + separator.size();
    }
    return start;
}

// Every finite double written in fixed notation fits: at most 309 integer digits, or "0." with
// up to 323 zeros and 17 significant digits.
constexpr int kFixedBufferSize = 512;

// The shortest fixed-notation digits that read back as v (v finite).
int ShortestFixed(double v, char *buffer)
{
    // Without a precision, to_chars picks the fewest digits that still read back exactly. It
    // writes no terminating zero, so callers go by the returned length.
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + kFixedBufferSize, v, std::chars_format::fixed);
    return r.ec == std::errc() ? int(r.ptr - buffer) : 0;
}

QString NonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One section of a Format pattern: literal text before and after one number field made of
// "#", "0", "," and ".".
struct Section
{
    QStringView prefix;
    QStringView suffix;
    QStringView fraction; // the placeholders after "."
    int minIntegerDigits = 0;
    bool grouping = false;
    bool point = false;
    // Set by a "%" on either side of the number field; the character itself stays in prefix or
    // suffix and is copied from there.
    bool percent = false;
    bool number = false;
};

bool IsPlaceholder(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// Only the first unbroken run of placeholders is the number field; later ones are literal text, so
// "0 (0)" has the suffix " (0)". For "+#,##0.0#%" the result is prefix "+", one minimum digit,
// grouping, fraction "0#", suffix "%" and percent set.
Section ParseSection(QStringView pattern)
{
    Section s;
    const qsizetype n = pattern.size();
    const QChar *c = pattern.data();
    qsizetype begin = 0;
    for (; begin < n && !IsPlaceholder(c[begin]); ++begin)
        s.percent = s.percent || c[begin] == u'%';
    qsizetype end = begin;
    qsizetype fractionBegin = -1;
    qsizetype fractionEnd = -1;
    for (; end < n && IsPlaceholder(c[end]); ++end) {
        const QChar ch = c[end];
        if (fractionBegin < 0) {
            if (ch == u'.')
                fractionBegin = fractionEnd = end + 1;
            else if (ch == u'0')
                ++s.minIntegerDigits;
            else if (ch == u',')
                s.grouping = true;
        } else if (fractionEnd == end && (ch == u'#' || ch == u'0')) {
            // Only the digit placeholders right after the point count.
            ++fractionEnd;
        }
    }
    for (qsizetype i = end; i < n; ++i)
        s.percent = s.percent || c[i] == u'%';
    s.prefix = pattern.left(begin);
    s.suffix = pattern.mid(end);
    s.number = end > begin;
    s.point = fractionBegin >= 0;
    if (s.point)
        s.fraction = pattern.mid(fractionBegin, fractionEnd - fractionBegin);
    return s;
}

// The sections of pattern split at ";" (at most three).
int SplitSections(QStringView pattern, QStringView out[3])
{
    int count = 0;
    qsizetype start = 0;
    while (count < 2) {
        const qsizetype at = pattern.indexOf(u';', start);
        if (at < 0)
            break;
        out[count++] = pattern.mid(start, at - start);
        start = at + 1;
    }
    // The last section ends at a further ";" if there is one, and what follows is ignored.
    const qsizetype end = pattern.indexOf(u';', start);
    out[count++] = pattern.mid(start, end < 0 ? -1 : end - start);
    return count;
}

// More decimals than any double has; a pattern asking for more gets this many.
constexpr int kMaxDecimals = 340;

// The digits of a number rounded for display, integer digits followed by the fraction digits.
struct RoundedDigits
{
    // Digits of magnitude (not negative, finite) rounded to decimals places, halves away from zero.
    // The rounding works on the shortest decimal text of the number, so that a price read as "1.115"
    // rounds as written, not as its nearest binary value.
    RoundedDigits(double magnitude, int decimals)
    {
        // Keeps the zero padding below within the buffer, which has room for the longest fixed
        // text plus this many zeros.
        decimals = std::min(decimals, kMaxDecimals);
        char *digits = buffer + 1; // buffer[0] takes a carry out of the first digit
        buffer[0] = '0';
        const int length = ShortestFixed(magnitude, digits);
        const char *dot = static_cast<const char *>(memchr(digits, '.', size_t(length)));
        int intLength = dot ? int(dot - digits) : length;
        int available = dot ? length - intLength - 1 : 0;
        // Closes the gap left by the point: "1.115" becomes "1115" with intLength 1 and available
        // 3.
        if (dot)
            memmove(digits + intLength, dot + 1, size_t(available));
        bool roundUp = false;
        // The first dropped digit decides alone: 1.115 at two decimals looks at the final 5, and
        // 111 becomes 112, meaning 1.12.
        if (available > decimals) {
            roundUp = digits[intLength + decimals] >= '5';
        } else {
            memset(digits + intLength + available, '0', size_t(decimals - available));
        }
        int end = intLength + decimals;
        // The carry runs left through nines and can reach index -1, the spare buffer[0]. 9.99 at
        // one decimal goes from 99 to 100; begin then moves to buffer and intLength rises to 2,
        // giving 10.0.
        for (int i = end - 1; roundUp && i >= -1; --i) {
            roundUp = digits[i] == '9';
            digits[i] = roundUp ? '0' : char(digits[i] + 1);
        }
        begin = buffer[0] == '1' ? buffer : digits;
        intLength += int(digits - begin);
        // Leading zeros of the integer part are not digits of the value.
        while (intLength > 0 && *begin == '0') {
            ++begin;
            --intLength;
        }
        integerDigits = intLength;
        fractionDigits = decimals;
        // Judged after rounding, so 0.004 at two decimals counts as zero.
        zero = intLength == 0;
        for (int i = 0; zero && i < decimals; ++i)
            zero = begin[i] == '0';
    }

    char buffer[kFixedBufferSize + kMaxDecimals + 2];
    // Points into buffer, so the object has to stay where it was built; FormatSection constructs
    // it in place with emplace.
    const char *begin = nullptr;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool zero = true;
};

// Works in two passes: it settles how many characters each part takes, then fills a string of
// exactly that length. A section without a number field skips the digits and yields its literal
// text, after a "-" if minus is set.
QString FormatSection(double magnitude, const Section &section, bool minus)
{
    int integerShown = 0;
    int zerosBefore = 0;
    int fractionShown = 0;
    std::optional<RoundedDigits> digits;
    if (section.number) {
        const double shown = section.percent ? magnitude * 100 : magnitude;
        // The factor 100 can push a finite value to infinity, which has no digits to round.
        if (!std::isfinite(shown))
            return NonFiniteText(minus ? -shown : shown);
        digits.emplace(shown, int(section.fraction.size()));
        // A value that is not zero always shows its integer part, if only as "0".
        const int minDigits = section.minIntegerDigits > 0 ? section.minIntegerDigits : digits->zero ? 0 : 1;
        zerosBefore = std::max(0, minDigits - digits->integerDigits);
        integerShown = zerosBefore + digits->integerDigits;
        // Optional decimals ("#") are dropped from the end while they are zero.
        fractionShown = digits->fractionDigits;
        const char *fraction = digits->begin + digits->integerDigits;
        // A "0" placeholder stops the loop: 1 with "0.0#" starts with the decimals "00" and keeps
        // one, giving "1.0".
        while (fractionShown > 0 && section.fraction[fractionShown - 1] == u'#' &&
               fraction[fractionShown - 1] == '0')
            --fractionShown;
    }
    // 1234.5 with "#,##0.00" shows four integer digits, so (4 - 1) / 3 = 1 separator, and comes
    // out as "1,234.50".
    const int separators = section.grouping && integerShown > 0 ? (integerShown - 1) / 3 : 0;
    // Must equal what is written below, since the string starts uninitialized and the pointer is
    // not checked against its end.
    const qsizetype size = (minus ? 1 : 0) + section.prefix.size() + integerShown + separators +
                           (section.point ? 1 : 0) + fractionShown + section.suffix.size();
    QString out(size, Qt::Uninitialized);
    QChar *p = out.data();
    if (minus)
        *p++ = u'-';
    p = std::copy(section.prefix.begin(), section.prefix.end(), p);
    for (int i = 0; i < integerShown; ++i) {
        if (separators > 0 && i > 0 && (integerShown - i) % 3 == 0)
            *p++ = u',';
        *p++ = QChar::fromLatin1(i < zerosBefore ? '0' : digits->begin[i - zerosBefore]);
    }
    if (section.point)
        *p++ = u'.';
    for (int i = 0; i < fractionShown; ++i)
        *p++ = QChar::fromLatin1(digits->begin[digits->integerDigits + i]);
    std::copy(section.suffix.begin(), section.suffix.end(), p);
    return out;
}

// Reads digits (between minDigits and maxDigits of them) at position *i of s.
bool ReadNumber(QStringView s, qsizetype *i, int minDigits, int maxDigits, int *value)
{
    int n = 0;
    int v = 0;
    while (*i < s.size() && n < maxDigits && IsDigit(s[*i])) {
        v = v * 10 + (s[*i].unicode() - u'0');
        ++*i;
        ++n;
    }
    // A run longer than maxDigits fails instead of being cut, so the "2012" of an ISO date is not
    // read as month 20. On failure *i may already have moved, which is why ReadDate tries each
    // form on a copy.
    if (n < minDigits || (*i < s.size() && IsDigit(s[*i])))
        return false;
    *value = v;
    return true;
}

bool ReadChar(QStringView s, qsizetype *i, QChar c)
{
    if (*i < s.size() && s[*i] == c) {
        ++*i;
        return true;
    }
    return false;
}

void SkipBlanks(QStringView s, qsizetype *i)
{
    while (*i < s.size() && IsBlank(s[*i]))
        ++*i;
}

// "6/1/2012" (month/day/year) or "2012-06-01".
bool ReadDate(QStringView s, qsizetype *i, QDate *date, bool *iso)
{
    int a = 0;
    int b = 0;
    int c = 0;
    qsizetype at = *i;
    if (ReadNumber(s, &at, 1, 2, &a) && ReadChar(s, &at, u'/') && ReadNumber(s, &at, 1, 2, &b) &&
        ReadChar(s, &at, u'/') && ReadNumber(s, &at, 4, 4, &c)) {
        *date = QDate(c, a, b);
        *iso = false;
    } else {
        at = *i;
        if (!(ReadNumber(s, &at, 4, 4, &a) && ReadChar(s, &at, u'-') && ReadNumber(s, &at, 2, 2, &b) &&
              ReadChar(s, &at, u'-') && ReadNumber(s, &at, 2, 2, &c)))
            return false;
        *date = QDate(a, b, c);
        *iso = true;
    }
    *i = at;
    return date->isValid();
}

// "16:00", "4:00pm", "4:00:30 PM", "16:00:30.250".
bool ReadTime(QStringView s, qsizetype *i, QTime *time)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    if (!(ReadNumber(s, i, 1, 2, &hour) && ReadChar(s, i, u':') && ReadNumber(s, i, 2, 2, &minute)))
        return false;
    if (ReadChar(s, i, u':')) {
        if (!ReadNumber(s, i, 2, 2, &second))
            return false;
        if (ReadChar(s, i, u'.')) {
            int digits = 0;
            // Three digits count and the rest are skipped: ".123456" gives 123 ms, while ".25"
            // gives 25, which the next loop scales to 250.
            while (*i < s.size() && IsDigit(s[*i])) {
                if (digits < 3)
                    ms = ms * 10 + (s[*i].unicode() - u'0');
                ++digits;
                ++*i;
            }
            if (digits == 0)
                return false;
            for (; digits < 3; ++digits)
                ms *= 10;
        }
    }
    SkipBlanks(s, i);
    const QStringView rest = s.mid(*i);
    const bool am = rest.startsWith(u"am", kNoCase);
    const bool pm = rest.startsWith(u"pm", kNoCase);
    if (am || pm) {
        // A 12-hour suffix needs a 12-hour value, so "16:00pm" fails. Below, 12 am becomes 0, 12
        // pm stays 12 and 4 pm becomes 16.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
        *i += 2;
    }
    *time = QTime(hour, minute, second, ms);
    return time->isValid();
}

} // namespace

bool Equals(const QString &a, const QString &b)
{
    return QString::compare(a, b, kNoCase) == 0;
}

int InStr(const QString &s, const QString &find)
{
    // indexOf finds an empty text at 0, hence the separate case; its -1 for no match becomes 0
    // through the added 1.
    return find.isEmpty() ? 0 : int(s.indexOf(find, 0, kNoCase)) + 1;
}

QString NthField(const QString &s, const QString &separator, int n)
{
    if (n < 1)
        return QString();
    if (separator.isEmpty())
        return n == 1 ? s : QString();
    const qsizetype start = FieldStart(s, separator, n);
    if (start < 0)
        return QString();
    const qsizetype end = s.indexOf(separator, start, kNoCase);
    return s.mid(start, end < 0 ? -1 : end - start);
}

int CountFields(const QString &s, const QString &separator)
{
    if (separator.isEmpty())
        return 1;
    int count = 1;
    // Steps past the whole separator as FieldStart does, so the count agrees with the fields
    // NthField delivers: "a,,b" has 3, the second one empty.
    for (qsizetype at = s.indexOf(separator, 0, kNoCase); at >= 0;
         at = s.indexOf(separator, at + separator.size(), kNoCase))
        ++count;
    return count;
}

QString Replace(const QString &s, const QString &find, const QString &replacement)
{
    const qsizetype at = find.isEmpty() ? -1 : s.indexOf(find, 0, kNoCase);
    if (at < 0)
        return s;
    QString result = s;
    return result.replace(at, find.size(), replacement);
}

QString ReplaceAll(const QString &s, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return s;
    QString result = s;
    return result.replace(find, replacement, kNoCase);
}

double Val(const QString &s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && IsBlank(s[i]))
        ++i;
    // Collects just what from_chars may see. A plus sign is left out because from_chars does not
    // accept one, and an exponent or a grouping comma ends the number: "1e5" and "1,234" both give
    // 1.
    QVarLengthArray<char, 64> number;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            number.append('-');
        ++i;
    }
    bool digits = false;
    // Tells overflow from underflow later, as from_chars reports both with the same error code.
    bool significantInteger = false;
    for (; i < n && IsDigit(s[i]); ++i) {
        number.append(char(s[i].unicode()));
        digits = true;
        significantInteger = significantInteger || s[i] != u'0';
    }
    if (i < n && s[i] == u'.') {
        number.append('.');
        for (++i; i < n && IsDigit(s[i]); ++i) {
            number.append(char(s[i].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    double value = 0;
    const std::from_chars_result r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Past the range of a double: a long integer part overflows, a long run of zeros after the
        // point underflows.
        const bool negative = number.front() == '-';
        value = significantInteger ? HUGE_VAL : 0.0;
        return negative ? -value : value;
    }
    return value;
}

QString Str(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buffer[kFixedBufferSize];
    return QString::fromLatin1(buffer, ShortestFixed(value, buffer));
}

int ToInteger(double value)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so these cases are
    // settled before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

bool ToBoolean(const QString &s)
{
    return Equals(s, QStringLiteral("True"));
}

QString Format(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    QStringView sections[3];
    const int count = SplitSections(pattern, sections);
    // A section for negatives replaces the automatic minus: -2.5 gives "(2.50)" with "0.00;(0.00)"
    // but "-2.50" with "0.00" alone.
    if (value < 0 && count >= 2)
        return FormatSection(-value, ParseSection(sections[1]), false);
    if (value < 0)
        return FormatSection(-value, ParseSection(sections[0]), true);
    if (value == 0 && count >= 3)
        return FormatSection(0, ParseSection(sections[2]), false);
    return FormatSection(value, ParseSection(sections[0]), false);
}

// The whole text apart from outer white space has to match. *result is written only on success,
// and result may be null when just the check is wanted.
bool ParseDate(const QString &s, QDateTime *result)
{
    const QStringView text = QStringView(s).trimmed();
    qsizetype i = 0;
    QDate date;
    bool iso = false;
    if (!ReadDate(text, &i, &date, &iso))
        return false;
    QTime time(0, 0);
    if (i < text.size()) {
        const qsizetype before = i;
        // Something must part date and time: a "T" after an ISO date, otherwise blanks. If i has
        // not moved, neither was there and the text is refused.
        if (!(iso && ReadChar(text, &i, u'T')))
            SkipBlanks(text, &i);
        if (i == before || !ReadTime(text, &i, &time) || i != text.size())
            return false;
    }
    if (result)
        *result = QDateTime(date, time);
    return true;
}

QString ShortDate(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

int DayOfWeek(const QDate &date)
{
    // Qt counts Monday as 1 to Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace text
