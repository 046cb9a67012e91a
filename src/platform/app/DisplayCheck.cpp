/*
 * Makes one trial connection to the X server and turns the outcome into a text for the user,
 * telling an unset display name apart from a display that cannot be reached.
 */
#include "platform/app/DisplayCheck.h"

#include <xcb/xcb.h>

QString X11DisplayProblem(const QByteArray &display, const QByteArray &waylandDisplay)
{
    const QString needed = QStringLiteral("Quotiva needs an X11 display (XWayland on a Wayland session): ");
    if (display.isEmpty()) {
        if (waylandDisplay.isEmpty())
            return needed + QStringLiteral("DISPLAY is not set.");
        return needed +
               QStringLiteral("DISPLAY is not set, so the Wayland session \"%1\" offers no XWayland.")
                   .arg(QString::fromLocal8Bit(waylandDisplay));
    }
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    // xcb_connect returns a connection object even when it fails, so this check decides, not a
    // null test.
    const bool reached = xcb_connection_has_error(connection) == 0;
    // Frees the connection whether it was made or not.
    xcb_disconnect(connection);
    if (reached)
        return {};
    return needed + QStringLiteral("cannot open the display \"%1\" that DISPLAY names.")
                        .arg(QString::fromLocal8Bit(display));
}
