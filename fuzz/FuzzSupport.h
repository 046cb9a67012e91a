#pragma once

// What the fuzz targets share: a Qt application for the process, input bytes as text, and a check
// that ends the run with the input that broke it.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The process's Qt application, made at the first call (from LLVMFuzzerInitialize). Qt's
// messages are dropped: decoders warn about nearly every input, which would bury libFuzzer's
// report.
inline void StartApplication()
{
    static int argc = 1;
    static char name[] = "quotiva-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input read as UTF-8 and cut into lines at LF: at most `count` lines, the last of which
// holds the rest of the input, line ends included.
inline QStringList Lines(const uint8_t *data, size_t size, int count)
{
    const QString text = QString::fromUtf8(Bytes(data, size));
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() + 1 < count) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            break;
        lines << text.mid(start, end - start);
        start = end + 1;
    }
    lines << text.mid(start);
    while (lines.size() < count)
        lines << QString();
    return lines;
}

// Ends the run when a property that must hold does not: libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

} // namespace fuzz
