#pragma once

#include "platform/http/HTTPSocket.h"

// The requester of the update server's fixed page, one for the run: every update check sends its
// request through it. The reply is not looked at and a failure has no effect; a request sent while
// the previous one is under way ends that one.
class SoftwareUpdateHelper : public HTTPSocket
{
public:
    explicit SoftwareUpdateHelper(HttpEngine &engine);

    // Sends the GET of "/software_updates/211.htm" on the update server.
    void CheckUpdatePage();

protected:
    void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                            const QString &content) override;
};
