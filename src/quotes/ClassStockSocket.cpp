#include "quotes/ClassStockSocket.h"

#include "quotes/ClassStockDataManager.h"

ClassStockSocket::ClassStockSocket(HttpEngine &engine) : HTTPSocket(engine) {}

void ClassStockSocket::GetData()
{
    Yield(true);
    // A request still pending on this socket ends here: only the newest reply counts.
    Get(TargetURL);
}

void ClassStockSocket::Event_Error(int code)
{
    // Only a host name that cannot be resolved means "no connection"; after any other failure the
    // symbol keeps what its entry holds until a later fetch.
    if (code == httperror::kNameResolution && ParentClassStockDataManager)
        ParentClassStockDataManager->Error103Encountered();
}

void ClassStockSocket::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &content)
{
    // Whatever the HTTP status: an error page is recognised by its content.
    if (ParentClassStockDataManager)
        ParentClassStockDataManager->IncomingContent(content, MySymbol);
}
