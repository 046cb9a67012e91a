/*
 * Splits the comma-separated reply into fields and compares versions as whole numbers. An error
 * page returns early, with the other fields left at their defaults.
 */
#include "appstate/VersionFile.h"

#include "platform/text/Text.h"

namespace {

const QString kComma = QStringLiteral(",");

QString Dotted(const ProgramVersion &v)
{
    return text::Str(v.Major) + QLatin1Char('.') + text::Str(v.Minor) + QLatin1Char('.') + text::Str(v.Bug);
}

// The first three characters of a version in number form, with points between them: "212" gives
// "2.1.2", "99" gives "9.9." and "1000" gives "1.0.0".
QString DottedFromCharacters(const QString &number)
{
    return number.mid(0, 1) + QLatin1Char('.') + number.mid(1, 1) + QLatin1Char('.') + number.mid(2, 1);
}

} // namespace

VersionFileReading ReadVersionFile(const QString &body, const ProgramVersion &running)
{
    VersionFileReading r;
    // Both tests are needed: a genuine line such as "Quotiva,404,200" also contains "404" but
    // passes by its first field.
    if (!text::Equals(text::NthField(body, kComma, 1), QStringLiteral("Quotiva")) &&
        text::InStr(body, QStringLiteral("404")) > 0) {
        r.verdict = VersionFileReading::Verdict::ErrorPage;
        return r;
    }
    // This orders versions correctly as long as Minor and Bug stay below 10.
    r.CurrentVersion = running.Major * 100 + running.Minor * 10 + running.Bug;
    r.CurrentVersionString = Dotted(running);
    r.NewVersionString = text::NthField(body, kComma, 2);
    r.NewVersion = text::ToInteger(text::Val(r.NewVersionString));
    r.MinimumFreeVersion = text::ToInteger(text::Val(text::NthField(body, kComma, 3)));
    if (r.CurrentVersion < r.NewVersion) {
        r.verdict = VersionFileReading::Verdict::NewerVersion;
        r.Free = r.MinimumFreeVersion <= r.CurrentVersion;
        // The string is rewritten only after NewVersion has been read from its undotted digits.
        r.NewVersionString = DottedFromCharacters(r.NewVersionString);
    }
    return r;
}
