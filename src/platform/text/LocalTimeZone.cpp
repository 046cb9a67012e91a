/*
 * Changes the process-wide environment first, because tzset takes the zone from TZ there.
 */
#include "platform/text/LocalTimeZone.h"

#include <QFile>
#include <QtGlobal>

#include <ctime>

void PinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFile::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
