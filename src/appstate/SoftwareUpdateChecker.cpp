/*
 * Runs an update check from the request to the user's answer. Both starters meet in Start, which
 * records whether the check is silent, registers the checker with the application and sends the
 * request. The outcome comes back later through Event_PageReceived, where ReadVersionFile turns
 * the text into a verdict that picks the alert, or through Event_Error. Both handlers call Handled
 * first, which ends the registration but keeps the object alive until they return.
 */
#include "appstate/SoftwareUpdateChecker.h"

#include "appstate/AppState.h"
#include "appstate/SoftwareUpdateHelper.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/text/Dictionary.h"

#include <algorithm>

namespace {

// A new alert of one icon and two texts whose only button is "Close", after the program has come
// to the front.
MessageDialog CloseAlert(int icon, const QString &message, const QString &explanation)
{
    appState().BringAppToFront();
    MessageDialog dialog;
    dialog.Icon = icon;
    dialog.Message = message;
    dialog.Explanation = explanation;
    dialog.ActionButton = {QStringLiteral("Close"), true};
    // Callers that offer more than Close overwrite the button fields of the returned dialog before
    // they pass it to Show.
    dialog.CancelButton.Visible = false;
    dialog.AlternateActionButton = {QString(), false};
    return dialog;
}

DialogButton Show(const MessageDialog &dialog)
{
    return appState().platform().dialogs->ShowModal(dialog);
}

void OpenDownloadPage()
{
    appState().platform().desktop->ShowURL(appState().Services().updateserver + QStringLiteral("/download"));
}

ProgramVersion RunningVersion()
{
    return {AppState::MajorVersion(), AppState::MinorVersion(), AppState::BugVersion()};
}

} // namespace

SoftwareUpdateChecker::SoftwareUpdateChecker(HttpEngine &engine) : HTTPSocket(engine) {}

std::shared_ptr<SoftwareUpdateChecker> SoftwareUpdateChecker::New()
{
    // The constructor is private, so make_shared cannot reach it. The checker must be owned by a
    // shared_ptr from the start because Start and Handled call shared_from_this.
    return std::shared_ptr<SoftwareUpdateChecker>(new SoftwareUpdateChecker(*appState().platform().http));
}

void SoftwareUpdateChecker::DoTheCheck()
{
    Start(false);
}

void SoftwareUpdateChecker::DoTheSilentCheck()
{
    Start(true);
}

void SoftwareUpdateChecker::Start(bool silent)
{
    Silent = silent;
    AppState &app = appState();
    // Held until its reply or error has been handled; a checker started again is held once.
    auto &underWay = app.UpdateChecksUnderWay;
    // Registering before the request is sent lets the caller drop its own pointer as soon as the
    // starter returns.
    std::shared_ptr<SoftwareUpdateChecker> self = shared_from_this();
    if (std::find(underWay.begin(), underWay.end(), self) == underWay.end())
        underWay.push_back(std::move(self));
    Get(app.Services().updateserver + QStringLiteral("/versions/quotiva.txt"), kTimeoutSeconds);
    if (app.UpdateHelper)
        app.UpdateHelper->CheckUpdatePage();
}

std::shared_ptr<SoftwareUpdateChecker> SoftwareUpdateChecker::Handled()
{
    std::shared_ptr<SoftwareUpdateChecker> self = shared_from_this();
    auto &underWay = appState().UpdateChecksUnderWay;
    // self has to be taken before this erase: the list may hold the last other reference, and
    // removing it would then destroy the object in the middle of its own method.
    underWay.erase(std::remove(underWay.begin(), underWay.end(), self), underWay.end());
    return self;
}

void SoftwareUpdateChecker::Event_PageReceived(const QString &, int, const HttpHeaders &,
                                               const QString &content)
{
    // The variable is not read again but must last to the end of the handler, since the checker
    // has already left the list when the modal alert opens.
    const auto keep = Handled();
    Versions = ReadVersionFile(content, RunningVersion());
    switch (Versions.verdict) {
    case VersionFileReading::Verdict::ErrorPage:
        Show404Message();
        break;
    case VersionFileReading::Verdict::NewerVersion:
        AskAboutUpdate();
        break;
    case VersionFileReading::Verdict::NoNewerVersion:
        if (!Silent)
            ShowNoUpdateAvailable();
        break;
    }
}

void SoftwareUpdateChecker::Event_Error(int code)
{
    // This comes before the silent return so that an ignored error also releases the checker,
    // which would otherwise stay in the list.
    const auto keep = Handled();
    // The automatic check ignores every error. A manual one always answers: an unknown host name
    // means no connection; a server that refuses, resets, breaks off or does not answer in time is
    // unavailable.
    if (Silent)
        return;
    if (code == httperror::kNameResolution)
        Show103Message();
    else
        Show404Message();
}

void SoftwareUpdateChecker::AskAboutUpdate()
{
    // ReadVersionFile has already put the new version into dotted form. With the file
    // "Quotiva,212,200" and 2.1.0 running, the text names version 2.1.2 and adds that it is free
    // from 2.1.0.
    QString message = QStringLiteral("A newer version of Quotiva (version ") + Versions.NewVersionString +
                      QStringLiteral(") is available.");
    if (Versions.Free) {
        message += QStringLiteral(" This is a free update from your current version (") +
                   Versions.CurrentVersionString + QStringLiteral(").");
    }
    // "Would you like visit" is the program's wording of this question.
    MessageDialog dialog =
        CloseAlert(3, message,
                   Versions.Free ? QStringLiteral("Would you like visit the download page to learn more?")
                                 : QStringLiteral("Would you like to learn more?"));
    dialog.ActionButton = {QStringLiteral("Learn More"), true};
    dialog.CancelButton = {QStringLiteral("Remind Later"), true};
    // Only the automatic check offers to stop the automatic checks.
    if (Silent)
        dialog.AlternateActionButton = {QStringLiteral("Don't Check Automatically"), true};

    switch (Show(dialog)) {
    case DialogButton::Action:
        OpenDownloadPage();
        break;
    // Remind Later changes nothing, so the automatic check stays as it was set.
    case DialogButton::Cancel:
        break;
    case DialogButton::Alternate: {
        AppState &app = appState();
        // The value is changed before SavePrefs so that the save can carry it into the preferences
        // file.
        if (app.PrefsDictionary)
            app.PrefsDictionary->Value(QStringLiteral("autocheck"), QStringLiteral("False"));
        app.SavePrefs(true);
        break;
    }
    }
}

void SoftwareUpdateChecker::ShowNoUpdateAvailable()
{
    Show(CloseAlert(0, QStringLiteral("Quotiva is up to date."), QStringLiteral("Thank you for checking.")));
}

void SoftwareUpdateChecker::Show103Message()
{
    Show(CloseAlert(2,
                    QStringLiteral("It is not possible to check for updates at this time. It appears that no "
                                   "internet connection is available."),
                    QStringLiteral("Please check your connection and try again.")));
}

void SoftwareUpdateChecker::Show404Message()
{
    MessageDialog dialog = CloseAlert(
        2,
        QStringLiteral(
            "It is not possible to check for updates at this time because the update server is unavailable."),
        QStringLiteral("Please visit the Quotiva web site for version information."));
    // The label comes from UpdateSiteName, which may be the updatesite preference, while the
    // button opens the download page on updateserver.
    dialog.AlternateActionButton = {appState().Services().UpdateSiteName(), true};
    if (Show(dialog) == DialogButton::Alternate)
        OpenDownloadPage();
}
