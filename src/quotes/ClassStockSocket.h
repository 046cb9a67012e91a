#pragma once

#include "platform/http/HTTPSocket.h"

#include <QString>

class ClassStockDataManager;

// The HTTP client of one watched symbol: hands every reply to the data manager, and tells it when
// the quote service's host name cannot be resolved.
class ClassStockSocket : public HTTPSocket
{
public:
    explicit ClassStockSocket(HttpEngine &engine);

    void GetData();

    QString TargetURL;
    ClassStockDataManager *ParentClassStockDataManager = nullptr; // not owned
    QString MySymbol;

protected:
    void Event_Error(int code) override;
    void Event_PageReceived(const QString &url, int status, const HttpHeaders &headers,
                            const QString &content) override;
};
