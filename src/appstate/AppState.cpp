/*
 * Keeps the one pointer through which the lower layers reach the application object, and the small
 * services they share: version numbers, preference lookup and activation. The constructor sets the
 * pointer and the destructor clears it, so appState() may be called only between the two.
 */
#include "appstate/AppState.h"

#include "appstate/SoftwareUpdateChecker.h"
#include "appstate/SoftwareUpdateHelper.h"
#include "platform/app/Platform.h"
#include "platform/desktop/Desktop.h"
#include "platform/text/Dictionary.h"

#include "Version.h"

#include <cstdio>

namespace {
AppState *gAppState = nullptr;
}

AppState &appState()
{
    Q_ASSERT(gAppState);
    return *gAppState;
}

bool hasAppState()
{
    return gAppState != nullptr;
}

AppState::AppState(const Platform &platform) : Application(platform)
{
    gAppState = this;
    // Lets the preferences file report a failed write in a message box.
    mPrefs.SetDialogs(platform.dialogs);
}

AppState::~AppState()
{
    // If another object was constructed later, the pointer is already that one's and stays.
    if (gAppState == this)
        gAppState = nullptr;
}

QString AppState::PrefsFileName()
{
    return QStringLiteral("Quotiva Prefs.txt");
}

QString AppState::ShortVersion()
{
    return QString::fromLatin1(version::kShort);
}

int AppState::MajorVersion()
{
    return version::kMajor;
}

int AppState::MinorVersion()
{
    return version::kMinor;
}

int AppState::BugVersion()
{
    return version::kBug;
}

void AppState::ReadServiceSettings()
{
    // A pair the user wrote and the program cannot use is said, not replaced silently.
    QStringList notUsed;
    // Reads the pairs held in mPrefs, so EstablishPrefsFile has to run first.
    mServices = ServiceSettings::FromPrefs(mPrefs, &notUsed);
    for (const QString &line : notUsed)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

QString AppState::PrefValue(const QString &key) const
{
    return PrefsDictionary ? PrefsDictionary->Value(key) : QString();
}

void AppState::BringAppToFront()
{
    platform().desktop->ActivateApp();
}
