// quotiva-demo-service: the local demo quote service on 127.0.0.1, until it is killed.
//   --port N          the port to listen on (0, the default: a free one)
//   --port-file FILE  where to write the port once listening
//   --seed N          the seed of the quotes' random walk and of the charts
//   --slow-ms N       how long "slow" answers wait (default 3000)
//   --prefs FILE      a Quotiva preferences file to point at this service: a new file gets the
//                     values of a first launch, an existing one keeps every other pair
//   --version-line L  the version file's line (default "Quotiva,211,200"; "Quotiva,212,200"
//                     offers a newer version)
#include "DemoQuoteService.h"
#include "appstate/EasyPrefs.h"
#include "appstate/PrefKeys.h"

#include <QFileInfo>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// Sets the four service pairs of a preferences file to base, keeping every other pair at its place.
// A file that does not exist yet is first given what the program writes at its first launch, so the
// program starts as a new user's would.
bool PointPrefsAtService(const QString &path, const QString &base)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    EasyPrefs prefs;
    prefs.InitPrefFile(info.absolutePath(), info.fileName());
    if (!existed) {
        for (const PrefKeyRow &row : PrefKeyTable())
            prefs.SetPrefString(row.key, row.newFile);
    }
    for (const char *name : {"quoteserver", "chartserver", "updateserver"})
        prefs.SetPrefString(QLatin1String(name), base);
    prefs.SetPrefString(QStringLiteral("updatesite"), QStringLiteral("127.0.0.1"));
    return prefs.WritePrefsFile();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quotiva-demo-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The demo quote service of Quotiva, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("File to write the port to once listening."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the quotes and charts."), QStringLiteral("N"),
                                        QStringLiteral("1"));
    const QCommandLineOption slowOption(QStringLiteral("slow-ms"),
                                        QStringLiteral("Delay of slow answers in milliseconds."),
                                        QStringLiteral("N"), QStringLiteral("3000"));
    const QCommandLineOption prefsOption(QStringLiteral("prefs"),
                                         QStringLiteral("Quotiva preferences file to point at this service."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption versionOption(QStringLiteral("version-line"),
                                           QStringLiteral("Line of the version file /versions/quotiva.txt."),
                                           QStringLiteral("LINE"));
    parser.addOptions({portOption, portFileOption, seedOption, slowOption, prefsOption, versionOption});
    parser.process(app);

    bool portOk = false;
    bool seedOk = false;
    bool slowOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const uint seed = parser.value(seedOption).toUInt(&seedOk);
    const int slowMs = parser.value(slowOption).toInt(&slowOk);
    if (!portOk || port > 65535 || !seedOk || !slowOk || slowMs < 0) {
        std::fprintf(stderr, "quotiva-demo-service: --port, --seed and --slow-ms take whole numbers\n");
        return 2;
    }

    DemoQuoteService service(seed);
    service.SetSlowDelayMs(slowMs);
    if (parser.isSet(versionOption))
        service.SetVersionLine(parser.value(versionOption).toUtf8());
    if (!service.Listen(quint16(port))) {
        std::fprintf(stderr, "quotiva-demo-service: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (parser.isSet(prefsOption) && !PointPrefsAtService(parser.value(prefsOption), service.BaseUrl())) {
        std::fprintf(stderr, "quotiva-demo-service: cannot write the preferences file\n");
        return 1;
    }
    // The port file comes last: whoever waits for it finds everything else ready.
    if (parser.isSet(portFileOption)) {
        // Written whole or not at all, so a reader never sees half a number.
        QSaveFile file(parser.value(portFileOption));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(service.Port()) + '\n') < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "quotiva-demo-service: cannot write the port file\n");
            return 1;
        }
    }
    return app.exec();
}
