#include "app/App.h"
#include "platform/app/DisplayCheck.h"
#include "platform/clock/RealClock.h"
#include "platform/desktop/QtDesktop.h"
#include "platform/dialogs/QtDialogs.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/http/HttpEngine.h"
#include "platform/statusitem/DockStatusItem.h"
#include "platform/system/SystemInformationMBS.h"
#include "platform/text/LocalTimeZone.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    PinLocalTimeZone();
    // The status item is an X11 dock window; on a Wayland session the program runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Without a display Qt would abort; the user learns instead what is missing.
    if (qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
        const QString problem = X11DisplayProblem(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
            return 1;
        }
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quotiva"));
    QApplication::setApplicationVersion(App::ShortVersion());
    // The program lives in the top bar: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    RealClock clock;
    HttpEngine http(clock);
    QtDialogs dialogs;
    QtDesktop desktop;
    SpecialFolders folders;
    const SystemInformationMBS system;

    Platform platform;
    platform.clock = &clock;
    platform.http = &http;
    platform.dialogs = &dialogs;
    platform.desktop = &desktop;
    platform.folders = &folders;
    platform.system = &system;
    platform.newStatusItemBackend = [] { return std::make_unique<DockStatusItem>(); };

    App app(platform);
    return app.Run();
}
