// The preferences file: read, saved and read again, the second reading finds the pairs of the
// first.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "appstate/EasyPrefs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *folder = nullptr;
const QString kName = QStringLiteral("Quotiva Prefs.txt");

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    // In memory where there is such a folder: every save puts its file on disk, which would make
    // a disk-backed folder the whole cost of an input.
    const QString shm = QStringLiteral("/dev/shm");
    folder = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/quotiva-fuzz-XXXXXX"))
                                : new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(QDir(folder->path()).filePath(kName));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(fuzz::Bytes(data, size)) == qint64(size));
    }
    EasyPrefs first;
    first.InitPrefFile(folder->path(), kName);
    FUZZ_CHECK(first.Names().size() == first.Items().size());
    FUZZ_CHECK(first.WritePrefsFile());

    EasyPrefs second;
    second.InitPrefFile(folder->path(), kName);
    FUZZ_CHECK(second.Names() == first.Names());
    FUZZ_CHECK(second.Items() == first.Items());
    return 0;
}
