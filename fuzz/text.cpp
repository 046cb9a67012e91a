// The text services: Val and Str, Format and FormatTo, ParseDate, and the field functions.
//
// Input: a pattern (also the separator and the text to find), one line, then the text (the rest).
#include "FuzzSupport.h"

#include "platform/text/Text.h"

#include <cmath>
#include <cstring>

namespace {

// The four patterns the quote parsing formats with.
const QString kPatterns[] = {
    QStringLiteral("###,###.00"),
    QStringLiteral("###,###,###,###"),
    QStringLiteral("+###,###.00;-###,###.00;###,###.00"),
    QStringLiteral("+###,###.00%;-###,###.00%;###,###.00%"),
};

void CheckFormat(double value, const QString &pattern)
{
    const QString formatted = text::Format(value, pattern);
    // FormatTo writes the same text when it has room, and tells its length either way without
    // writing past the room it was given.
    QChar room[64];
    const QChar guard(0x2603);
    for (qsizetype size : {qsizetype(0), qsizetype(3), qsizetype(std::size(room) - 1)}) {
        for (QChar &c : room)
            c = guard;
        const qsizetype length = text::FormatTo(room, size, value, pattern);
        FUZZ_CHECK(length == formatted.size());
        if (length <= size) {
            FUZZ_CHECK(QString(room, length) == formatted);
        }
        for (qsizetype i = size; i < qsizetype(std::size(room)); ++i)
            FUZZ_CHECK(room[i] == guard);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = fuzz::Lines(data, size, 2);
    const QString &pattern = parts.at(0);
    const QString &s = parts.at(1);

    // Val(Str(x)) is x, and Str never writes an exponent.
    const double value = text::Val(s);
    const QString str = text::Str(value);
    if (std::isfinite(value)) {
        FUZZ_CHECK(text::Val(str) == value);
        FUZZ_CHECK(!str.contains(u'e') && !str.contains(u'E'));
    } else {
        FUZZ_CHECK(str == QLatin1String("INF") || str == QLatin1String("-INF"));
    }
    for (const QString &p : kPatterns)
        CheckFormat(value, p);
    CheckFormat(value, pattern);
    text::ToInteger(value);
    text::ToBoolean(s);

    QDateTime date;
    if (text::ParseDate(s, &date)) {
        FUZZ_CHECK(date.isValid());
    }

    // The fields cut at the separator are the whole text less the separators, none holding one.
    const int count = text::CountFields(s, pattern);
    FUZZ_CHECK(count >= 1);
    if (!pattern.isEmpty() && count < 1000) {
        qsizetype length = 0;
        for (int n = 1; n <= count; ++n) {
            const QString field = text::NthField(s, pattern, n);
            FUZZ_CHECK(text::InStr(field, pattern) == 0);
            length += field.size();
        }
        FUZZ_CHECK(length + qsizetype(count - 1) * pattern.size() == s.size());
        FUZZ_CHECK(text::NthField(s, pattern, count + 1).isEmpty());
    }

    // InStr finds the text where it is, ignoring case; Replace and ReplaceAll change nothing
    // without it.
    const int at = text::InStr(s, pattern);
    if (at > 0) {
        FUZZ_CHECK(text::Equals(s.mid(at - 1, pattern.size()), pattern));
        FUZZ_CHECK(text::Replace(s, pattern, QStringLiteral("#")).size() == s.size() - pattern.size() + 1);
    } else {
        FUZZ_CHECK(text::Replace(s, pattern, QStringLiteral("#")) == s);
        FUZZ_CHECK(text::ReplaceAll(s, pattern, QStringLiteral("#")) == s);
    }
    return 0;
}
