#pragma once

// Where no session bus runs, makes sure that nothing in the process starts one: libdbus would
// otherwise launch a bus (dbus-launch and a dbus-daemon) at the first session-bus connection that
// Qt makes on its own (the accessibility bridge looks for its bus there), and that bus outlives the
// program. The program itself needs only the system bus. Call once the application object exists,
// before any window is shown.
void StopSessionBusAutolaunch();
