/*
 * Tests, mostly from tables of inputs and expected results, how numbers are formatted by pattern
 * and read back, how text is cut, searched and replaced, and how dates are read. The patterns at
 * the top are shared, and the table of quote texts points to them instead of copying them. No test
 * leaves anything behind for another, so they can run in any order. Where two functions have to
 * agree, the output of one is fed into the other, as with Str and Val. Positions and fields count
 * from 1, and a position of 0 means not found.
 */
#include "platform/text/Text.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A "#" shows a digit only where the number has one, a "0" always shows one, so zero gives ".00".
const QString kPrice = QStringLiteral("###,###.00");
const QString kVolume = QStringLiteral("###,###,###,###");
// The sections are for positive values, negative values and zero, in this order.
const QString kChange = QStringLiteral("+###,###.00;-###,###.00;###,###.00");
const QString kPercent = QStringLiteral("+###,###.00%;-###,###.00%;###,###.00%");

struct FormatCase
{
    double value;
    // Points to one of the patterns above, which live as long as the program.
    const QString *pattern;
    const char *expected;
};

TEST(Text, FormatGivesTheQuoteTexts)
{
    // Rounding comes before the choice of digits and groups: 999.995 becomes 1,000.00 with a
    // separator it did not need before, and 0.4 without decimals becomes zero and so an empty
    // text. -0.0042764 is first multiplied to -0.42764 and then rounded to -0.43%.
    const FormatCase cases[] = {
        // The display texts of a quote.
        {582.1, &kPrice, "582.10"},
        {1234.5, &kPrice, "1,234.50"},
        {0, &kPrice, ".00"},
        {12345678, &kVolume, "12,345,678"},
        {0, &kVolume, ""},
        {2.5, &kChange, "+2.50"},
        {-2.5, &kChange, "-2.50"},
        {0, &kChange, ".00"},
        {-0.0042764, &kPercent, "-0.43%"},
        {0, &kPercent, ".00%"},
        // Grouping, rounding and the integer digit of a small value.
        {1234567.891, &kPrice, "1,234,567.89"},
        {999.995, &kPrice, "1,000.00"},
        {1.115, &kPrice, "1.12"},
        {1.114, &kPrice, "1.11"},
        {0.45, &kPrice, "0.45"},
        {0.004, &kPrice, ".00"},
        {123, &kVolume, "123"},
        {1234, &kVolume, "1,234"},
        {999999.6, &kVolume, "1,000,000"},
        {0.4, &kVolume, ""},
        {0.025, &kPercent, "+2.50%"},
        {-1234.5, &kChange, "-1,234.50"},
        {-0.0, &kChange, ".00"},
        {1e15, &kPrice, "1,000,000,000,000,000.00"},
        // One section: a negative value gets a sign; zero takes the first section.
        {-1234.5, &kPrice, "-1,234.50"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern->toStdString());
        EXPECT_EQ(text::Format(c.value, *c.pattern).toStdString(), c.expected);
    }
}

TEST(Text, FormatReadsOtherPatternCharacters)
{
    // Trailing "#" decimals drop out but the point stays, so 2 gives "2.". With two sections a
    // negative value takes the second one and gets no sign of its own, hence "(3)", while zero
    // falls back to the first.
    const struct
    {
        double value;
        const char *pattern;
        const char *expected;
    } cases[] = {
        {5, "0.00", "5.00"},           {0, "0.00", "0.00"},      {7, "000", "007"},
        {2.5, "#.##", "2.5"},          {2, "#.##", "2."},        {0.5, "#", "1"},
        {3, "$ ### each", "$ 3 each"}, {-3, "###;(###)", "(3)"}, {0, "###;(###)", ""},
        {4, "no digits", "no digits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(text::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected);
    }
    // Infinity ignores the pattern altogether: neither the plus nor the percent sign appears.
    EXPECT_EQ(text::Format(std::numeric_limits<double>::infinity(), kPercent), QStringLiteral("INF"));
    EXPECT_EQ(text::Format(-1e307, QStringLiteral("0%")), QStringLiteral("-INF")) << "times 100 overflows";
}

TEST(Text, ValReadsTheNumberAtTheStart)
{
    // Reading skips blanks in front and ends at the first character that cannot continue the
    // number. So "1,234.50" gives 1, "1.2.3" gives 1.2 and "1e5" gives 1. Without any digit the
    // result is 0, also when a sign or a point was there.
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"+3.50%", 3.5}, {"-2.50", -2.5}, {"582.10", 582.1},
        {" 12", 12},     {"\t7x", 7},     {"abc", 0},
        {"", 0},         {"-", 0},        {"+.", 0},
        {".5", 0.5},     {"5.", 5},       {"1.2.3", 1.2},
        {"1,234.50", 1}, {"1e5", 1},      {"12345678\r\n", 12345678},
        {"N/A", 0},      {"- 3", 0},      {"0.0000001", 1e-7},
        {"007", 7},      {"x12", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(text::Val(QString::fromLatin1(c.text)), c.expected);
    }
    // A 1 with 400 zeros is beyond the largest double, about 1.8e308, and becomes infinity with
    // the sign of the text. In the other direction, a 1 after 400 decimal zeros becomes 0.
    EXPECT_EQ(text::Val(QStringLiteral("1") + QString(400, QLatin1Char('0'))), HUGE_VAL);
    EXPECT_EQ(text::Val(QStringLiteral("-1") + QString(400, QLatin1Char('0'))), -HUGE_VAL);
    EXPECT_EQ(text::Val(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0.0);
    EXPECT_EQ(text::ToInteger(text::Val(QStringLiteral("42"))), 42);
}

TEST(Text, StrWritesDecimalTextThatValReadsBack)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        const char *expected;
    } cases[] = {
        {3, "3"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0, "0"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(text::Str(c.value).toStdString(), c.expected);
    }
    // The text must lead back to exactly the same double. Val does not read exponents, so Str has
    // to write even the smallest and the largest double in plain digits, with hundreds of zeros.
    for (double v : {0.1, -123.456, 1.0 / 3, 5e-324, 1.7976931348623157e308, 0.42764000000000003})
        EXPECT_EQ(text::Val(text::Str(v)), v) << text::Str(v).toStdString();
    EXPECT_TRUE(text::Str(-inf).contains(QStringLiteral("INF")));
}

TEST(Text, ToIntegerDropsTheFractionAndClamps)
{
    // The fraction is cut towards zero, so -2.9 gives -2 and not -3. Values beyond the range of
    // int stop at its ends. The lowest int is written as a subtraction because 2147483648 alone
    // does not fit an int.
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::ToInteger(c.value), c.expected) << c.value;
}

TEST(Text, FieldsAreCutAtEverySeparator)
{
    // Separators are taken from the left without overlap: "a,,,b" cut at ",," leaves the third
    // comma in the second field. They match in any letter case, as "xX" and "XX" do for "xx". An
    // empty text is still one empty field, and an empty separator cuts nothing.
    const struct
    {
        const char *text;
        const char *separator;
        int count;
        std::vector<const char *> fields; // fields 1 to count
    } cases[] = {
        {"AAPL,BP,T", ",", 3, {"AAPL", "BP", "T"}},
        {"", ",", 1, {""}},
        {"a,,b,", ",", 4, {"a", "", "b", ""}},
        {"-2.50\t585.00\t\t-0.43%", "\t", 4, {"-2.50", "585.00", "", "-0.43%"}},
        {"1xX2XX3", "xx", 3, {"1", "2", "3"}},
        {"a,,,b", ",,", 2, {"a", ",b"}},
        {"whole", "", 1, {"whole"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString s = QString::fromLatin1(c.text);
        const QString sep = QString::fromLatin1(c.separator);
        EXPECT_EQ(text::CountFields(s, sep), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(text::NthField(s, sep, i + 1).toStdString(), c.fields[size_t(i)]) << "field " << i + 1;
        // A field number past the end, 0 or negative gives an empty text. Qt treats a null and an
        // empty string as equal, so either would pass.
        EXPECT_EQ(text::NthField(s, sep, c.count + 1), QString());
        EXPECT_EQ(text::NthField(s, sep, 0), QString());
        EXPECT_EQ(text::NthField(s, sep, -1), QString());
    }
}

TEST(Text, SearchAndEqualityIgnoreLetterCase)
{
    // Searching for an empty text finds nothing and gives 0. In "Missing Symbols List" eight
    // characters come before the match, so its position is 9.
    const struct
    {
        const char *text;
        const char *find;
        int position;
    } cases[] = {
        {"<html><body>", "HTML", 2},
        {"AAPL", "AAPL", 1},
        {"AA", "AAPL", 0},
        {"xyz", "", 0},
        {"", "a", 0},
        {"aXbx", "x", 2},
        {"Missing Symbols List", "symbols list", 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::InStr(QString::fromLatin1(c.text), QString::fromLatin1(c.find)), c.position)
            << c.text;

    EXPECT_TRUE(text::Equals(QStringLiteral("Selection"), QStringLiteral("SELECTION")));
    // Letters beyond ASCII have to be folded as well.
    EXPECT_TRUE(text::Equals(QStringLiteral("télécom"), QStringLiteral("TÉLÉCOM")));
    EXPECT_TRUE(text::Equals(QString(), QStringLiteral("")));
    EXPECT_FALSE(text::Equals(QStringLiteral("True"), QStringLiteral("True ")));
    EXPECT_FALSE(text::Equals(QStringLiteral("AAPL"), QStringLiteral("AAP")));

    for (const char *s : {"True", "TRUE", "true"})
        EXPECT_TRUE(text::ToBoolean(QString::fromLatin1(s))) << s;
    // Only the word "true" counts, in any letter case; even a blank in front of it makes the
    // result false.
    for (const char *s : {"False", "", "1", "yes", " True"})
        EXPECT_FALSE(text::ToBoolean(QString::fromLatin1(s))) << s;
}

TEST(Text, ReplaceTakesTheFirstOccurrenceAndReplaceAllEvery)
{
    // Replaced text is not searched again: "aaa" with "a" turned into "aa" ends at six letters
    // instead of growing without end. An empty search text leaves everything as it is.
    const struct
    {
        const char *text;
        const char *find;
        const char *replacement;
        const char *first;
        const char *all;
    } cases[] = {
        {" AAPL, BP", " ", "", "AAPL, BP", "AAPL,BP"},
        {"\"AAPL\",582.1", "\"", "", "AAPL\",582.1", "AAPL,582.1"},
        {"aXbxc", "x", "-", "a-bxc", "a-b-c"},
        {"abc", "z", "-", "abc", "abc"},
        {"abc", "", "-", "abc", "abc"},
        {"aaa", "a", "aa", "aaaa", "aaaaaa"},
        {"^DJI", "^", "%5E", "%5EDJI", "%5EDJI"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString s = QString::fromLatin1(c.text);
        const QString find = QString::fromLatin1(c.find);
        const QString rep = QString::fromLatin1(c.replacement);
        EXPECT_EQ(text::Replace(s, find, rep).toStdString(), c.first);
        EXPECT_EQ(text::ReplaceAll(s, find, rep).toStdString(), c.all);
    }
}

TEST(Text, ParseDateReadsTheQuoteDateAndIsoDates)
{
    // The time is optional and 12:05 AM is five past midnight, while 13:00pm is refused. A "T"
    // before the time belongs to ISO dates only, which in turn need two digits for month and day.
    // Slash dates may use one digit but need a four-digit year. A fraction of .25 seconds is 250
    // milliseconds.
    const struct
    {
        const char *text;
        QDateTime expected; // invalid: refused
    } cases[] = {
        {"6/1/2012", QDateTime(QDate(2012, 6, 1), QTime(0, 0))},
        {"12/31/2011", QDateTime(QDate(2011, 12, 31), QTime(0, 0))},
        {" 06/01/2012 ", QDateTime(QDate(2012, 6, 1), QTime(0, 0))},
        {"6/1/2012 4:00pm", QDateTime(QDate(2012, 6, 1), QTime(16, 0))},
        {"6/1/2012 12:05 AM", QDateTime(QDate(2012, 6, 1), QTime(0, 5))},
        {"6/1/2012 09:30:15", QDateTime(QDate(2012, 6, 1), QTime(9, 30, 15))},
        {"2012-06-01", QDateTime(QDate(2012, 6, 1), QTime(0, 0))},
        {"2012-06-01T16:00", QDateTime(QDate(2012, 6, 1), QTime(16, 0))},
        {"2012-06-01 16:00:30.25", QDateTime(QDate(2012, 6, 1), QTime(16, 0, 30, 250))},
        {"N/A", QDateTime()},
        {"", QDateTime()},
        {"2/30/2012", QDateTime()},
        {"13/1/2012", QDateTime()},
        {"6/1/12", QDateTime()},
        {"6/1/2012x", QDateTime()},
        {"6/1/2012 25:00", QDateTime()},
        {"6/1/2012 13:00pm", QDateTime()},
        {"6/1/2012T16:00", QDateTime()},
        {"2012-6-1", QDateTime()},
        {"4:00pm", QDateTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A date that none of the cases expects. If ParseDate refuses the text, the caller's value
        // must still be this one.
        const QDateTime untouched(QDate(1999, 1, 1), QTime(1, 1));
        QDateTime result = untouched;
        const bool ok = text::ParseDate(QString::fromLatin1(c.text), &result);
        EXPECT_EQ(ok, c.expected.isValid());
        EXPECT_EQ(result, ok ? c.expected : untouched);
        if (ok) {
            // Comparing two QDateTime values compares moments in time, so the kind of time has to
            // be checked separately.
            EXPECT_EQ(result.timeSpec(), Qt::LocalTime);
        }
    }
}

TEST(Text, ShortDateAndWeekday)
{
    // Only that the text is there and changes with the day is checked, not its exact form.
    EXPECT_FALSE(text::ShortDate(QDate(2012, 6, 8)).isEmpty());
    EXPECT_NE(text::ShortDate(QDate(2012, 6, 8)), text::ShortDate(QDate(2012, 6, 9)));
    // The week starts with Sunday as 1 and ends with Saturday as 7. QDate::dayOfWeek() counts from
    // Monday instead, so its number cannot be passed on as it is.
    const struct
    {
        QDate date;
        int weekday;
    } cases[] = {
        {QDate(2012, 6, 3), 1},
        {QDate(2012, 6, 4), 2},
        {QDate(2012, 6, 1), 6},
        {QDate(2012, 6, 2), 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::DayOfWeek(c.date), c.weekday) << c.date.toString().toStdString();
}

} // namespace
