#pragma once

#include <QByteArray>
#include <QString>

// The status item is an X11 dock window, so the program needs an X11 display (on a Wayland
// session, XWayland's). Qt aborts the process when it cannot open one; the program asks first.
//
// Tries to open the X11 display named display (the value of DISPLAY) and closes it again. Returns
// the empty text when it could be opened; otherwise the one line that tells the user what is
// needed and which display was tried. waylandDisplay is the value of WAYLAND_DISPLAY (empty when
// not set), named in the line when DISPLAY is not set, as on a Wayland session without XWayland.
QString X11DisplayProblem(const QByteArray &display, const QByteArray &waylandDisplay);
