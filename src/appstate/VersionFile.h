#pragma once

#include <QString>

// A version of the program in its three parts.
struct ProgramVersion
{
    int Major = 0;
    int Minor = 0;
    int Bug = 0;
};

// What the update server's version file says to the running program.
struct VersionFileReading
{
    enum class Verdict {
        ErrorPage,      // the server answered with an error page (first field not "Quotiva", "404" in it)
        NewerVersion,   // the file names a version above the running one
        NoNewerVersion, // anything else: the same or an older version, or a reply that names none
    };
    Verdict verdict = Verdict::NoNewerVersion;
    // The rest is filled only when the reply is no error page.
    // The running version in number form (major × 100 + minor × 10 + bug-fix) and dotted.
    int CurrentVersion = 0;
    QString CurrentVersionString;
    // The newest version as a number, and as the file writes it; for a newer version rewritten
    // into dotted form from its first three characters ("212" becomes "2.1.2").
    int NewVersion = 0;
    QString NewVersionString;
    // The lowest installed version for which the newest one is a free update (0 when missing).
    int MinimumFreeVersion = 0;
    // Whether the running version gets the newer one for free (only for a newer version).
    bool Free = false;
};

// Reads the reply body of the version file ("Quotiva,212,200": product name, newest version, lowest
// version with a free update) for the running version. A pure function of its arguments: any text
// is accepted, and a reply that is neither a version line nor an error page reads as a version line
// whose missing or non-numeric fields count as 0.
VersionFileReading ReadVersionFile(const QString &body, const ProgramVersion &running);
