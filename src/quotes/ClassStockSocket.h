#pragma once

#include "platform/http/HTTPSocket.h"

#include <QString>

class ClassStockDataManager;

// The HTTP client of one watched symbol: hands every reply to the data manager, and tells it when
// the quote service cannot be reached.
class ClassStockSocket : public HTTPSocket
{
public:
    explicit ClassStockSocket(HttpEngine &engine);

    // Starts the request of TargetURL; a request without its reply within kTimeoutSeconds fails.
    void GetData();

    static constexpr int kTimeoutSeconds = 10;

    QString TargetURL;
    ClassStockDataManager *ParentClassStockDataManager = nullptr; // not owned
    QString MySymbol;

protected:
    // A failure that means the quote service cannot be reached (its host name not resolved, the
    // connection refused, reset or closed before any reply, or no reply in time) is reported to the
    // manager as no connection; every other failure is ignored.
    void Event_Error(int code) override;
    void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                            const QString &content) override;
};
