#include "quotes/ClassStockSocket.h"

#include "quotes/ClassStockDataManager.h"

namespace {

bool MeansNoConnection(int code)
{
    switch (code) {
    case httperror::kNameResolution:
    case httperror::kLostConnection:
    case httperror::kTimedOut:
        return true;
    default:
        return false;
    }
}

} // namespace

ClassStockSocket::ClassStockSocket(HttpEngine &engine) : HTTPSocket(engine) {}

void ClassStockSocket::GetData()
{
    Yield(true);
    // A request still pending on this socket ends here: only the newest reply counts.
    Get(TargetURL, kTimeoutSeconds);
}

void ClassStockSocket::Event_Error(int code)
{
    // After any other failure (a reply cut short or past its bound, an answer that is no HTTP reply)
    // the symbol keeps what its entry holds until a later fetch.
    if (MeansNoConnection(code) && ParentClassStockDataManager)
        ParentClassStockDataManager->Error103Encountered();
}

void ClassStockSocket::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &content)
{
    // Whatever the HTTP status: an error page is recognised by its content.
    if (ParentClassStockDataManager)
        ParentClassStockDataManager->IncomingContent(content, MySymbol);
}
