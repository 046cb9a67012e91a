#include "platform/text/Text.h"

#include <QLocale>
#include <QStringView>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace text {

namespace {

constexpr Qt::CaseSensitivity kNoCase = Qt::CaseInsensitive;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool IsAscii(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Position of find in s at or after from, ignoring case exactly as QString does; -1 when absent.
// ASCII is folded here; a text with any other character in the way goes to Qt's full case folding,
// since a few of those fold to ASCII letters (the Kelvin sign to "k").
qsizetype IndexOfNoCase(QStringView s, QStringView find, qsizetype from)
{
    const qsizetype m = find.size();
    if (m == 0 || from < 0 || !IsAscii(find))
        return s.indexOf(find, from, kNoCase);
    const char16_t *h = s.utf16();
    const char16_t *f = find.utf16();
    const char16_t first = FoldAscii(f[0]);
    for (qsizetype i = from; i <= s.size() - m; ++i) {
        if (h[i] >= 0x80)
            return s.indexOf(find, from, kNoCase);
        if (FoldAscii(h[i]) != first)
            continue;
        qsizetype j = 1;
        for (; j < m; ++j) {
            if (h[i + j] >= 0x80)
                return s.indexOf(find, from, kNoCase);
            if (FoldAscii(h[i + j]) != FoldAscii(f[j]))
                break;
        }
        if (j == m)
            return i;
    }
    return -1;
}

// Start of the field that follows field n - 1 of s, or -1 when s has fewer fields.
qsizetype FieldStart(const QString &s, const QString &separator, int n)
{
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = IndexOfNoCase(s, separator, start);
        if (at < 0)
            return -1;
        start = at + separator.size();
    }
    return start;
}

// The powers of ten that a double holds exactly.
constexpr int kMaxExactPower = 22;
constexpr double kExactPowersOfTen[kMaxExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00", "01", ... "99": two digits of a number written in one step.
struct DigitPairs
{
    constexpr DigitPairs() : digits()
    {
        for (int i = 0; i < 100; ++i) {
            digits[2 * i] = char('0' + i / 10);
            digits[2 * i + 1] = char('0' + i % 10);
        }
    }
    char digits[200];
};
constexpr DigitPairs kDigitPairs;

// Every finite double written in fixed notation fits: at most 309 integer digits, or "0." with
// up to 323 zeros and 17 significant digits.
constexpr int kFixedBufferSize = 512;

// The shortest fixed-notation digits that read back as v (v finite).
int ShortestFixed(double v, char *buffer)
{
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
    bool percent = false;
    bool number = false;
};

bool IsPlaceholder(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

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
    const qsizetype end = pattern.indexOf(u';', start);
    out[count++] = pattern.mid(start, end < 0 ? -1 : end - start);
    return count;
}

// A Format pattern cut into its sections (one to three).
struct Pattern
{
    Section sections[3];
    int count = 0;
};

Pattern ParsePattern(QStringView text)
{
    Pattern p;
    QStringView parts[3];
    p.count = SplitSections(text, parts);
    for (int i = 0; i < p.count; ++i)
        p.sections[i] = ParseSection(parts[i]);
    return p;
}

// The program formats with a handful of fixed patterns, so each is parsed once per thread and kept
// with a copy of its text, which its sections point into.
class PatternCache
{
public:
    // The parsed pattern; valid until the next call.
    const Pattern &Get(QStringView text)
    {
        for (const Slot &slot : mSlots) {
            if (slot.size == text.size() &&
                (text.isEmpty() || memcmp(slot.text, text.utf16(), size_t(text.size()) * 2) == 0))
                return slot.pattern;
        }
        if (text.size() > kMaxLength) {
            mUncached = ParsePattern(text);
            return mUncached;
        }
        Slot &slot = mSlots[mNext];
        mNext = (mNext + 1) % kSlots;
        if (!text.isEmpty())
            memcpy(slot.text, text.utf16(), size_t(text.size()) * 2);
        slot.size = text.size();
        slot.pattern = ParsePattern(QStringView(slot.text, slot.size));
        return slot.pattern;
    }

private:
    static constexpr int kSlots = 8;
    static constexpr qsizetype kMaxLength = 64;
    struct Slot
    {
        qsizetype size = -1;
        char16_t text[kMaxLength] = {};
        Pattern pattern;
    };
    Slot mSlots[kSlots];
    int mNext = 0;
    Pattern mUncached;
};

thread_local PatternCache thePatternCache;

// More decimals than any double has; a pattern asking for more gets this many.
constexpr int kMaxDecimals = 340;

// The digits of a number rounded for display, integer digits followed by the fraction digits.
// Construct, then Round(); the buffer is left uninitialised until then.
struct RoundedDigits
{
    // Digits of magnitude (not negative, finite) rounded to decimals places, halves away from zero.
    // The rounding works on the shortest decimal text of the number, so that a price read as "1.115"
    // rounds as written, not as its nearest binary value.
    void Round(double magnitude, int decimals)
    {
        decimals = std::min(decimals, kMaxDecimals);
        fractionDigits = decimals;
        if (!RoundScaled(magnitude, decimals))
            RoundShortestText(magnitude, decimals);
    }

    // The usual case without writing the shortest text: magnitude times 10^decimals, in range and
    // not near a half. The shortest text t and magnitude m differ by at most m * 2^-53, and the
    // product by at most its own 2^-53, so when the product is further than 2^-50 of itself from a
    // half, t rounds to the same whole number. False when that cannot be decided so.
    bool RoundScaled(double magnitude, int decimals)
    {
        if (decimals > kMaxExactPower)
            return false;
        const double scaled = magnitude * kExactPowersOfTen[decimals];
        if (!(scaled < 0x1p49))
            return false;
        const quint64 whole = quint64(scaled);
        const double fraction = scaled - double(whole); // exact
        if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50)
            return false;
        quint64 n = whole + (fraction > 0.5 ? 1 : 0);
        zero = n == 0;
        char *const end = buffer + sizeof buffer;
        char *p = end;
        for (; n >= 10; n /= 100) {
            p -= 2;
            memcpy(p, kDigitPairs.digits + 2 * (n % 100), 2);
        }
        if (n != 0)
            *--p = char('0' + n);
        integerDigits = std::max(0, int(end - p) - decimals);
        while (end - p < decimals)
            *--p = '0';
        begin = p;
        return true;
    }

    Q_NEVER_INLINE void RoundShortestText(double magnitude, int decimals)
    {
        char *digits = buffer + 1; // buffer[0] takes a carry out of the first digit
        buffer[0] = '0';
        const int length = ShortestFixed(magnitude, digits);
        const char *dot = static_cast<const char *>(memchr(digits, '.', size_t(length)));
        int intLength = dot ? int(dot - digits) : length;
        int available = dot ? length - intLength - 1 : 0;
        if (dot)
            memmove(digits + intLength, dot + 1, size_t(available));
        bool roundUp = false;
        if (available > decimals) {
            roundUp = digits[intLength + decimals] >= '5';
        } else {
            memset(digits + intLength + available, '0', size_t(decimals - available));
        }
        int end = intLength + decimals;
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
        zero = intLength == 0;
        for (int i = 0; zero && i < decimals; ++i)
            zero = begin[i] == '0';
    }

    char buffer[kFixedBufferSize + kMaxDecimals + 2];
    const char *begin = buffer;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool zero = true;
};

// A value laid out by one section of a pattern: first its length is known, then its characters are
// written wherever the caller wants them. Not copyable: the digits point into its own buffer.
class SectionText
{
public:
    SectionText(double magnitude, const Section &section, bool minus) : mSection(section), mMinus(minus)
    {
        if (!section.number)
            return;
        const double shown = section.percent ? magnitude * 100 : magnitude;
        if (!std::isfinite(shown)) {
            mNonFinite = minus ? u"-INF" : u"INF";
            return;
        }
        mDigits.Round(shown, int(section.fraction.size()));
        // A value that is not zero always shows its integer part, if only as "0".
        const int minDigits = section.minIntegerDigits > 0 ? section.minIntegerDigits : mDigits.zero ? 0 : 1;
        mZerosBefore = std::max(0, minDigits - mDigits.integerDigits);
        mIntegerShown = mZerosBefore + mDigits.integerDigits;
        // Optional decimals ("#") are dropped from the end while they are zero.
        mFractionShown = mDigits.fractionDigits;
        const char *fraction = mDigits.begin + mDigits.integerDigits;
        while (mFractionShown > 0 && section.fraction[mFractionShown - 1] == u'#' &&
               fraction[mFractionShown - 1] == '0')
            --mFractionShown;
        mSeparators = section.grouping && mIntegerShown > 0 ? (mIntegerShown - 1) / 3 : 0;
    }
    SectionText(const SectionText &) = delete;
    SectionText &operator=(const SectionText &) = delete;

    qsizetype Size() const
    {
        if (!mNonFinite.isNull())
            return mNonFinite.size();
        return (mMinus ? 1 : 0) + mSection.prefix.size() + mIntegerShown + mSeparators +
               (mSection.point ? 1 : 0) + mFractionShown + mSection.suffix.size();
    }

    // Writes Size() characters at p and returns the end.
    QChar *Write(QChar *p) const
    {
        if (!mNonFinite.isNull())
            return std::copy(mNonFinite.begin(), mNonFinite.end(), p);
        if (mMinus)
            *p++ = u'-';
        p = std::copy(mSection.prefix.begin(), mSection.prefix.end(), p);
        // Digits left before the next separator; the first group is the short one.
        int group = mSeparators > 0 ? (mIntegerShown - 1) % 3 + 1 : mIntegerShown;
        for (int i = 0; i < mIntegerShown; ++i, --group) {
            if (group == 0) {
                *p++ = u',';
                group = 3;
            }
            *p++ = QChar::fromLatin1(i < mZerosBefore ? '0' : mDigits.begin[i - mZerosBefore]);
        }
        if (mSection.point)
            *p++ = u'.';
        for (int i = 0; i < mFractionShown; ++i)
            *p++ = QChar::fromLatin1(mDigits.begin[mDigits.integerDigits + i]);
        return std::copy(mSection.suffix.begin(), mSection.suffix.end(), p);
    }

private:
    const Section &mSection;
    bool mMinus;
    QStringView mNonFinite; // "INF" or "-INF" when the shown value overflows
    RoundedDigits mDigits;
    int mIntegerShown = 0;
    int mZerosBefore = 0;
    int mFractionShown = 0;
    int mSeparators = 0;
};

// The section of pattern that value (finite) is shown with, and how.
SectionText LayOut(double value, const QString &pattern)
{
    if (value == 0)
        value = 0; // negative zero is zero, shown without a sign
    const Pattern &p = thePatternCache.Get(pattern);
    if (value < 0 && p.count >= 2)
        return SectionText(-value, p.sections[1], false);
    if (value < 0)
        return SectionText(-value, p.sections[0], true);
    if (value == 0 && p.count >= 3)
        return SectionText(0, p.sections[2], false);
    return SectionText(value, p.sections[0], false);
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
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
        *i += 2;
    }
    *time = QTime(hour, minute, second, ms);
    return time->isValid();
}

// Val of s through from_chars, for any length of digits. Kept out of line, away from Val's quick path.
Q_NEVER_INLINE double ValFromChars(QStringView s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && IsBlank(s[i]))
        ++i;
    QVarLengthArray<char, 64> number;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            number.append('-');
        ++i;
    }
    bool digits = false;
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

} // namespace

bool Equals(const QString &a, const QString &b)
{
    // Case-insensitive comparison never matches texts of different lengths.
    if (a.size() != b.size())
        return false;
    const char16_t *p = QStringView(a).utf16();
    const char16_t *q = QStringView(b).utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (p[i] == q[i])
            continue;
        if (p[i] >= 0x80 || q[i] >= 0x80)
            return QString::compare(a, b, kNoCase) == 0;
        if (FoldAscii(p[i]) != FoldAscii(q[i]))
            return false;
    }
    return true;
}

int InStr(const QString &s, const QString &find)
{
    return find.isEmpty() ? 0 : int(IndexOfNoCase(s, find, 0)) + 1;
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
    const qsizetype end = IndexOfNoCase(s, separator, start);
    return s.mid(start, end < 0 ? -1 : end - start);
}

int CountFields(const QString &s, const QString &separator)
{
    if (separator.isEmpty())
        return 1;
    int count = 1;
    for (qsizetype at = IndexOfNoCase(s, separator, 0); at >= 0;
         at = IndexOfNoCase(s, separator, at + separator.size()))
        ++count;
    return count;
}

QString Replace(const QString &s, const QString &find, const QString &replacement)
{
    const qsizetype at = find.isEmpty() ? -1 : IndexOfNoCase(s, find, 0);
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
    // Up to 19 digits are read as one whole number without overflow. When that is at most 2^53 a
    // double holds it exactly, and with at most 22 decimals the power of ten too, so one division
    // rounds it correctly, as from_chars does. Anything else goes to from_chars.
    const QChar *c = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && IsBlank(c[i]))
        ++i;
    const bool negative = i < n && c[i] == u'-';
    if (i < n && (negative || c[i] == u'+'))
        ++i;
    quint64 mantissa = 0;
    const qsizetype integerBegin = i;
    for (; i < n && IsDigit(c[i]); ++i)
        mantissa = mantissa * 10 + (c[i].unicode() - u'0');
    qsizetype digits = i - integerBegin;
    int decimals = 0;
    if (i < n && c[i] == u'.') {
        const qsizetype fractionBegin = ++i;
        for (; i < n && IsDigit(c[i]); ++i)
            mantissa = mantissa * 10 + (c[i].unicode() - u'0');
        decimals = int(std::min<qsizetype>(i - fractionBegin, kMaxExactPower + 1));
        digits += i - fractionBegin;
    }
    if (digits == 0)
        return 0;
    if (digits > 19 || mantissa > (quint64(1) << 53) || decimals > kMaxExactPower)
        return ValFromChars(s);
    const double value = double(mantissa) / kExactPowersOfTen[decimals];
    return negative ? -value : value;
}

QString Str(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    char buffer[kFixedBufferSize];
    return QString::fromLatin1(buffer, ShortestFixed(value, buffer));
}

int ToInteger(double value)
{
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
    const SectionText t = LayOut(value, pattern);
    QString out(t.Size(), Qt::Uninitialized);
    t.Write(out.data());
    return out;
}

qsizetype FormatTo(QChar *out, qsizetype room, double value, const QString &pattern)
{
    if (!std::isfinite(value)) {
        const QString t = NonFiniteText(value);
        if (t.size() <= room)
            std::copy(t.begin(), t.end(), out);
        return t.size();
    }
    const SectionText t = LayOut(value, pattern);
    const qsizetype size = t.Size();
    if (size <= room)
        t.Write(out);
    return size;
}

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
    // The replies of one fetch carry the same date, so the last text is kept. The system locale is
    // read from the environment at start-up and stays for the run.
    thread_local QDate lastDate;
    thread_local QString lastText;
    if (!date.isValid() || date != lastDate) {
        lastText = QLocale::system().toString(date, QLocale::ShortFormat);
        lastDate = date;
    }
    return lastText;
}

int DayOfWeek(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

} // namespace text
