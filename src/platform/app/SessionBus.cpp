#include "platform/app/SessionBus.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QtGlobal>

#include <sys/stat.h>

namespace {

// libdbus finds the session bus in its address variable, else as the user's bus socket in the
// runtime folder; failing both it launches one.
bool SessionBusRuns()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info
    {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

void StopSessionBusAutolaunch()
{
    if (SessionBusRuns())
        return;
    // WORKAROUND: Qt's D-Bus module keeps the first session-bus connection it makes, failed or
    // not, for the whole run, and libdbus offers no way to forbid the launch. So the first one is
    // made here against an address where no bus can answer; every later session-bus connection
    // in the process is that failed one. The variable goes again at once, so programs started
    // later (the browser) see the environment as it was.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    QDBusConnection::sessionBus();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
