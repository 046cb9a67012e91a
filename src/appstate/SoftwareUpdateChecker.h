#pragma once

#include "appstate/VersionFile.h"
#include "platform/http/HTTPSocket.h"

#include <memory>

// One software-update check: fetches the update server's version file "/versions/quotiva.txt",
// compares the newest version in it with the running one and tells the user in a modal alert (a
// newer version with the offer to open the download page, up to date, or the server or the network
// unreachable). A manual check reports every outcome, also a server that refuses or does not
// answer within kTimeoutSeconds; the automatic one at start-up (silent) only an offer or an error
// page. Each check also has the application's SoftwareUpdateHelper send its
// request for the fixed update page.
//
// Lifetime: neither starter keeps its checker. A started checker holds itself among the
// application's update checks under way until its reply or error has been handled (its alert
// closed), then it goes; a checker that is never started goes with its last holder. Several checks
// may be under way at once, each with its own request and alert. Destroying the application ends
// the requests of the checks still under way, and a socket that is gone gets no event, so no reply
// reaches a freed checker.
class SoftwareUpdateChecker : public HTTPSocket, public std::enable_shared_from_this<SoftwareUpdateChecker>
{
public:
    // A new checker on the application's HTTP client.
    static std::shared_ptr<SoftwareUpdateChecker> New();

    // A version file not received within this many seconds counts as an unavailable server.
    static constexpr int kTimeoutSeconds = 10;

    // Starts a manual check, which reports every outcome, failures included.
    void DoTheCheck();
    // Starts the automatic check, which stays quiet when there is nothing to offer and ignores
    // every error.
    void DoTheSilentCheck();
    // The alerts for a host name of the update server that cannot be resolved, and for an error
    // page in place of the version file or a server that cannot be used.
    void Show103Message();
    void Show404Message();

protected:
    // The version file's reply, whatever its HTTP status: only the body is read.
    void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;

private:
    explicit SoftwareUpdateChecker(HttpEngine &engine);

    void Start(bool silent);
    // Takes the checker out of the checks under way; the result keeps it alive while the handler
    // that called this runs.
    std::shared_ptr<SoftwareUpdateChecker> Handled();
    void AskAboutUpdate();
    void ShowNoUpdateAvailable();

    bool Silent = false;
    VersionFileReading Versions;
};
