// The update check's reading of the version file: any reply body against a running version.
//
// Input: three bytes that give the running version's parts (each taken modulo 10), then the reply
// body.
#include "FuzzSupport.h"

#include "appstate/VersionFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const ProgramVersion running{data[0] % 10, data[1] % 10, data[2] % 10};
    const QString body = QString::fromUtf8(fuzz::Bytes(data + 3, size - 3));

    const VersionFileReading reading = ReadVersionFile(body, running);
    using Verdict = VersionFileReading::Verdict;

    // An error page is told by "404" somewhere in it.
    if (reading.verdict == Verdict::ErrorPage) {
        FUZZ_CHECK(body.contains(QLatin1String("404")));
        return 0;
    }
    FUZZ_CHECK(reading.CurrentVersion == running.Major * 100 + running.Minor * 10 + running.Bug);
    FUZZ_CHECK(reading.CurrentVersionString ==
               QStringLiteral("%1.%2.%3").arg(running.Major).arg(running.Minor).arg(running.Bug));
    // A newer version is offered exactly when the file's number is above the running one.
    FUZZ_CHECK((reading.verdict == Verdict::NewerVersion) == (reading.NewVersion > reading.CurrentVersion));
    if (reading.verdict == Verdict::NewerVersion) {
        // Its dotted form is made of its first three characters: "c.c.c" at the most.
        const QString &dotted = reading.NewVersionString;
        FUZZ_CHECK(dotted.size() <= 5);
        FUZZ_CHECK(dotted.size() < 2 || dotted.at(1) == u'.');
        FUZZ_CHECK(dotted.size() < 4 || dotted.at(3) == u'.');
        FUZZ_CHECK(reading.Free == (reading.MinimumFreeVersion <= reading.CurrentVersion));
    }
    return 0;
}
