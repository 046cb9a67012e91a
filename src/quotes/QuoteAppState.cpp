#include "quotes/QuoteAppState.h"

#include "quotes/ClassStockDataManager.h"

namespace {
QuoteAppState *gQuoteAppState = nullptr;
}

QuoteAppState &quoteAppState()
{
    Q_ASSERT(gQuoteAppState);
    return *gQuoteAppState;
}

QuoteAppState::QuoteAppState(const Platform &platform) : AppState(platform)
{
    gQuoteAppState = this;
}

QuoteAppState::~QuoteAppState()
{
    DataManager.reset();
    if (gQuoteAppState == this)
        gQuoteAppState = nullptr;
}

void QuoteAppState::GETSTOCKDATA()
{
    if (DataManager)
        DataManager->RETRIEVE_ALL_STOCK_DATA();
}
