/*
 * Hands reply texts and a running version straight to ReadVersionFile and compares the fields of
 * the reading it returns, so no server or application is needed. The first test keeps the running
 * version fixed and varies the reply, the second gives replies that must count as error pages, and
 * the third mostly keeps the reply fixed and varies the running version. The tests share nothing
 * but a constant, so they can run in any order.
 */
#include "appstate/VersionFile.h"

#include <gtest/gtest.h>

namespace {

using Verdict = VersionFileReading::Verdict;

const ProgramVersion k211{2, 1, 1};

TEST(VersionFile, ReadsTheNewestVersionAndTheFreeUpdateAgainstTheRunningOne)
{
    struct Case
    {
        const char *body;
        Verdict verdict;
        int newVersion;
        // Dotted only when the verdict is NewerVersion; otherwise the second field comes back as
        // it was written, so 211 stays "211" and "abc" stays "abc".
        const char *newVersionString;
        // The lowest running version that gets the new one free: with 211 running, a minimum of
        // 211 is free and 212 is not.
        int minimumFree;
        // Needs a newer version as well as a low enough minimum: "Quotiva,211,200" is not free
        // although 211 is above 200.
        bool free;
    };
    const Case cases[] = {
        {"Quotiva,212,200", Verdict::NewerVersion, 212, "2.1.2", 200, true},
        {"Quotiva,300,212", Verdict::NewerVersion, 300, "3.0.0", 212, false},
        {"Quotiva,300,211", Verdict::NewerVersion, 300, "3.0.0", 211, true},
        {"Quotiva,211,200", Verdict::NoNewerVersion, 211, "211", 200, false},
        {"Quotiva,210,200", Verdict::NoNewerVersion, 210, "210", 200, false},
        // No third field: nothing is required for a free update.
        {"Quotiva,212", Verdict::NewerVersion, 212, "2.1.2", 0, true},
        {"Quotiva,212,200\r\n", Verdict::NewerVersion, 212, "2.1.2", 200, true},
        {"quotiva,212,200", Verdict::NewerVersion, 212, "2.1.2", 200, true},
        // The dotted form is made of the first three characters, whatever they are.
        {"Quotiva,1000,0", Verdict::NewerVersion, 1000, "1.0.0", 0, true},
        {"Quotiva,2125abc,0", Verdict::NewerVersion, 2125, "2.1.2", 0, true},
        {"Quotiva,99,0", Verdict::NoNewerVersion, 99, "99", 0, false},
        // A version line whose newest version holds 404 is a version line.
        {"Quotiva,404,300", Verdict::NewerVersion, 404, "4.0.4", 300, false},
        // Replies that are no version line read as one.
        {"", Verdict::NoNewerVersion, 0, "", 0, false},
        {"<HTML>500 Internal Server Error</HTML>", Verdict::NoNewerVersion, 0, "", 0, false},
        {"Other,999,0", Verdict::NewerVersion, 999, "9.9.9", 0, true},
        {"Other,abc,def", Verdict::NoNewerVersion, 0, "abc", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const VersionFileReading r = ReadVersionFile(QString::fromLatin1(c.body), k211);
        EXPECT_EQ(r.verdict, c.verdict);
        // The running version is reported whatever the reply holds, even an empty one.
        EXPECT_EQ(r.CurrentVersion, 211);
        EXPECT_EQ(r.CurrentVersionString, QStringLiteral("2.1.1"));
        EXPECT_EQ(r.NewVersion, c.newVersion);
        EXPECT_EQ(r.NewVersionString, QLatin1String(c.newVersionString));
        EXPECT_EQ(r.MinimumFreeVersion, c.minimumFree);
        EXPECT_EQ(r.Free, c.free);
    }
}

// Both conditions are needed for an error page. "Quotiva404,212,200" is one because its first
// field is not exactly the product name, while "Other,999,0" in the test above has no 404 and is
// read as a version line.
TEST(VersionFile, AReplyThatNamesNoProductAndHolds404IsAnErrorPage)
{
    const char *errorPages[] = {
        "404 Not Found",
        "<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD></HTML>",
        "Error,404",
        "Quotiva404,212,200",
    };
    for (const char *body : errorPages) {
        SCOPED_TRACE(body);
        const VersionFileReading r = ReadVersionFile(QString::fromLatin1(body), k211);
        EXPECT_EQ(r.verdict, Verdict::ErrorPage);
        // No number is taken from an error page: the 212 in "Quotiva404,212,200" must not show up
        // here.
        EXPECT_EQ(r.NewVersion, 0);
        EXPECT_TRUE(r.NewVersionString.isEmpty());
    }
}

TEST(VersionFile, NumbersAndDottedFormsFollowTheRunningVersion)
{
    struct Case
    {
        ProgramVersion running;
        // Hundreds, tens and units are added up, not written side by side: 2.0.12 gives 200 + 0 +
        // 12 = 212, the same number as 2.1.2.
        int number;
        const char *dotted;
        // Only a greater number is newer, so 2.0.12 is offered nothing when the newest version is
        // 212.
        Verdict against212;
    };
    const Case cases[] = {
        {{2, 1, 1}, 211, "2.1.1", Verdict::NewerVersion},
        {{2, 1, 2}, 212, "2.1.2", Verdict::NoNewerVersion},
        {{1, 9, 9}, 199, "1.9.9", Verdict::NewerVersion},
        {{3, 0, 0}, 300, "3.0.0", Verdict::NoNewerVersion},
        {{2, 0, 12}, 212, "2.0.12", Verdict::NoNewerVersion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dotted);
        const VersionFileReading r = ReadVersionFile(QStringLiteral("Quotiva,212,0"), c.running);
        EXPECT_EQ(r.CurrentVersion, c.number);
        EXPECT_EQ(r.CurrentVersionString, QLatin1String(c.dotted));
        EXPECT_EQ(r.verdict, c.against212);
    }
    // A newest version of two characters makes a dotted form that ends in a point.
    EXPECT_EQ(ReadVersionFile(QStringLiteral("Quotiva,99,0"), {0, 5, 0}).NewVersionString,
              QStringLiteral("9.9."));
}

} // namespace
