/*
 * Fixes both answers at construction, either read from Qt or given by the caller.
 */
#include "platform/system/SystemInformationMBS.h"

#include <QOperatingSystemVersion>

SystemInformationMBS::SystemInformationMBS()
{
    const QOperatingSystemVersion running = QOperatingSystemVersion::current();
    mIsMacOSX = running.type() == QOperatingSystemVersion::MacOS;
    // Other systems can have a minor version too; theirs is dropped.
    mMacMinorVersion = mIsMacOSX ? running.minorVersion() : 0;
}

SystemInformationMBS::SystemInformationMBS(bool isMacOSX, int macMinorVersion)
    : mIsMacOSX(isMacOSX), mMacMinorVersion(macMinorVersion)
{}
