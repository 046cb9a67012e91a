#pragma once

// WORKAROUND: with TZ unset, glibc looks at /etc/localtime again (a stat call) at every local-time
// conversion, and the program converts on every quote it reads. Pointing TZ at that file makes
// glibc read it once. The price: a change of the system's time zone reaches the program at its next
// start. Does nothing when TZ is already set or the file does not exist.
void PinLocalTimeZone();
