#include "quotes/QuoteAppState.h"

#include "quotes/ClassStockDataManager.h"

QuoteAppState &quoteAppState()
{
    // The application object is always made whole (App), so it is always this layer's view too.
    Q_ASSERT(dynamic_cast<QuoteAppState *>(&appState()));
    return static_cast<QuoteAppState &>(appState());
}

QuoteAppState::QuoteAppState(const Platform &platform) : AppState(platform) {}

QuoteAppState::~QuoteAppState()
{
    DataManager.reset();
}

void QuoteAppState::GETSTOCKDATA()
{
    if (DataManager)
        DataManager->RETRIEVE_ALL_STOCK_DATA();
}
