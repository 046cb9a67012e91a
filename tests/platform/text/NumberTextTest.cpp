// Number texts at the edges of their quick paths: halves that only the shortest decimal text
// decides, lengths past what a double holds exactly, negative zero, and letters that fold to ASCII.
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const char *const kPrice = "###,###.00";
const char *const kVolume = "###,###,###,###";
// Three sections, for positive values, negative values and zero. The sign is written in the
// pattern itself, which is why zero has none.
const char *const kChange = "+###,###.00;-###,###.00;###,###.00";
// A percent sign multiplies by 100, so 0.0045 shows as +0.45%.
const char *const kPercent = "+###,###.00%;-###,###.00%;###,###.00%";

TEST(NumberText, FormatRoundsHalvesAsTheShortestDecimalTextReads)
{
    // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. The expected 2.68 comes from rounding the shortest decimal text that stands for the
    // double. In 999999999999.995 the rounding carries through every digit and adds a new group.
    const struct
    {
        double value;
        const char *pattern;
        const char *expected;
    } cases[] = {
        // Just below the half in binary, a half as written.
        {2.675, kPrice, "2.68"},
        {1.005, kPrice, "1.01"},
        {999999999999.995, kPrice, "1,000,000,000,000.00"},
        // Exact halves go away from zero.
        {0.125, "0.00", "0.13"},
        {-0.125, kChange, "-0.13"},
        {1234567.125, kPrice, "1,234,567.13"},
        {2.5, "0", "3"},
        {281474976710655.5, "0", "281474976710656"},
        // Whole numbers past 2^52, and more decimals than a double has.
        {4503599627370497.0, "#,###", "4,503,599,627,370,497"},
        {1.0 / 3, "0.0000000000000000000000000", "0.3333333333333333000000000"},
        {123456789.0125, "0.000", "123456789.013"},
        {0.000001, "0.######", "0.000001"},
        {0.0045, kPercent, "+0.45%"},
        {12345678, kVolume, "12,345,678"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(text::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected);
    }
}

TEST(NumberText, FormatReadsEveryPatternWhicheverCameBefore)
{
    // More patterns than are kept parsed, in turn, pairs of them of the same length, and one longer
    // than those kept at all.
    const QString longPattern =
        QStringLiteral("###,###.00 is what the last trade of the day was paid for, in dollars");
    const QString longText =
        QStringLiteral("1,234.50 is what the last trade of the day was paid for, in dollars");
    // Keeps the long pattern above 64 characters, so that a rewording cannot quietly turn it into
    // one of the short ones.
    ASSERT_GT(longPattern.size(), 64);
    // Later rounds meet every pattern again after all the others have been used, so a result taken
    // from the wrong parsed pattern would show.
    for (int round = 0; round < 3; ++round) {
        for (int decimals = 0; decimals < 12; ++decimals) {
            // Each pair has the same length but differs in its result: with three decimals, 1234.5
            // gives "1234.500" for the zeros and "1234.5" for the hashes.
            const QString zeros = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
            const QString hashes = QStringLiteral("#.") + QString(decimals, QLatin1Char('#'));
            // Without decimals the half rounds up to 1235, and the point stays because it stands
            // in the pattern.
            const QString whole = QStringLiteral("1235.");
            EXPECT_EQ(text::Format(1234.5, zeros),
                      decimals == 0 ? whole
                                    : QStringLiteral("1234.5") + QString(decimals - 1, QLatin1Char('0')))
                << zeros.toStdString();
            EXPECT_EQ(text::Format(1234.5, hashes), decimals == 0 ? whole : QStringLiteral("1234.5"))
                << hashes.toStdString();
        }
        EXPECT_EQ(text::Format(1234.5, longPattern), longText);
        EXPECT_EQ(text::Format(-1234.5, longPattern), QLatin1Char('-') + longText);
    }
}

TEST(NumberText, NegativeZeroIsShownAsZero)
{
    for (const char *pattern : {kPrice, kVolume, kChange, kPercent, "0.00", "#", "000", "###;(###)",
                                "0.0000000000000000000000000"}) {
        SCOPED_TRACE(pattern);
        const QString p = QString::fromLatin1(pattern);
        // Compares with positive zero instead of a fixed text, so the same check fits patterns
        // that show zero as digits, as a bare ".00" or as nothing.
        EXPECT_EQ(text::Format(-0.0, p), text::Format(0.0, p));
    }
    EXPECT_EQ(text::Format(-0.0, QString::fromLatin1(kPrice)), QStringLiteral(".00"));
    // A negative zero can also come out of text, since Val keeps the sign of "-0".
    EXPECT_EQ(text::Format(text::Val(QStringLiteral("-0.00")), QString::fromLatin1(kPrice)),
              QStringLiteral(".00"));
}

TEST(NumberText, FormatToWritesWhatFormatGivesWhenThereIsRoom)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        const char *pattern;
    } cases[] = {
        {582.1, kPrice},
        {-2.5, kChange},
        {0, kChange},
        {-0.0042764, kPercent},
        {12345678, kVolume},
        {0, kVolume},
        {-1234.5, kPrice},
        {2.675, kPrice},
        {1e300, kPrice},
        {inf, kPrice},
        {-inf, kPercent},
        {-1e307, "0%"},
        {3, "$ ### each"},
        {-3, "###;(###)"},
        {4, "no digits"},
        {2, "#.##"},
        {1.0 / 3, "0.0000000000000000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        const QString pattern = QString::fromLatin1(c.pattern);
        const QString expected = text::Format(c.value, pattern);
        const qsizetype length = expected.size();
        // Room for exactly the text, then for one character less: written, then left untouched.
        for (const qsizetype room : {length, length - 1}) {
            // Stars fill the buffer, one of them on either side of the room, so a character
            // written too early or too late shows up.
            QString buffer(length + 2, QLatin1Char('*'));
            // The return value is the full length even when the room is too small, so a caller can
            // learn what it needs. For 582.1 it is 6: room for 6 gives "*582.10*", room for 5 also
            // returns 6 and leaves all eight stars.
            EXPECT_EQ(text::FormatTo(buffer.data() + 1, room, c.value, pattern), length);
            const QString written = QLatin1Char('*') + expected + QLatin1Char('*');
            EXPECT_EQ(buffer, room >= length ? written : QString(length + 2, QLatin1Char('*'))) << room;
        }
    }
}

TEST(NumberText, ValReadsLongNumbersRoundedToTheNearestDouble)
{
    // From 2^53 on, doubles are 2 apart. 9007199254740993 lies midway between two of them and goes
    // to the one with the even last bit, ...992; by the same rule ...995 goes up to ...996. The
    // last row shows that leading blanks are skipped and an exponent is not read.
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1: the even neighbour
        {"9007199254740995", 9007199254740996.0},
        {"1234567890123456789", 1234567890123456789.0},
        {"12345678901234567890", 12345678901234567890.0},
        {"0.0000000000000000000001", 1e-22},
        {"0.00000000000000000000001", 1e-23},
        {"0.30000000000000004", 0.30000000000000004},
        {"00000000000000000000000000001.5", 1.5},
        {"-123456.789012", -123456.789012},
        {"  -12.5e3", -12.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Exact equality on purpose: being off by one in the last bit is an error here.
        EXPECT_EQ(text::Val(QString::fromLatin1(c.text)), c.expected);
    }
    // The sign bit is looked at directly, because -0.0 and 0.0 compare equal. A lone minus has no
    // digits and gives a plain zero.
    EXPECT_TRUE(std::signbit(text::Val(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(text::Val(QStringLiteral("-"))));
}

TEST(NumberText, SearchFoldsLettersThatFoldToAscii)
{
    // The Kelvin sign folds to "k" and the long s to "s", as Qt folds them.
    const QString kelvin = QString(QChar(0x212A));
    const QString longS = QString(QChar(0x017F));
    // Positions count from 1, so the sign after "x" is at 2.
    EXPECT_EQ(text::InStr(QStringLiteral("x") + kelvin + QStringLiteral("y"), QStringLiteral("KY")), 2);
    EXPECT_EQ(text::InStr(QStringLiteral("mi") + longS + longS + QStringLiteral("ing"), QStringLiteral("SS")),
              3);
    EXPECT_TRUE(text::Equals(kelvin, QStringLiteral("k")));
    // The folding must not go so far that the sign equals just any letter.
    EXPECT_FALSE(text::Equals(kelvin, QStringLiteral("x")));
    EXPECT_EQ(text::NthField(QStringLiteral("a") + kelvin + QStringLiteral("b"), QStringLiteral("k"), 2),
              QStringLiteral("b"));
    // The separator at the end opens one more, empty field, so the fields are "a", "b" and "".
    EXPECT_EQ(
        text::CountFields(QStringLiteral("a") + kelvin + QStringLiteral("b") + kelvin, QStringLiteral("K")),
        3);
    // The Kelvin sign is the first match and the only one replaced; the "K" after it stays.
    EXPECT_EQ(text::Replace(QStringLiteral("A") + kelvin + QStringLiteral("K"), QStringLiteral("k"),
                            QStringLiteral("-")),
              QStringLiteral("A-K"));
}

} // namespace
