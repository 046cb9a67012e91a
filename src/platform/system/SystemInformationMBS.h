#pragma once

// What the program asks about the system it runs on. The program chooses between the two ways of
// keeping its login item by these answers.
class SystemInformationMBS
{
public:
    // The running system, reported as it is: on Linux not Mac OS X, with minor version 0.
    SystemInformationMBS();
    // The answers of another system, so that tests can run the code paths meant for it.
    SystemInformationMBS(bool isMacOSX, int macMinorVersion);

    // True when the system is Mac OS X.
    bool isMacOSX() const { return mIsMacOSX; }
    // The minor number of a Mac OS X version (5 for 10.5); 0 on any other system.
    int MacMinorVersion() const { return mMacMinorVersion; }

private:
    bool mIsMacOSX;
    int mMacMinorVersion;
};
