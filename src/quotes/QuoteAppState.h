#pragma once

#include "appstate/AppState.h"

#include <memory>

class ClassStockDataManager;
class QuoteDataListener;

// The application as the quote data and the layers above it see it: the application state and the
// quote data manager.
class QuoteAppState : public AppState
{
public:
    explicit QuoteAppState(const Platform &platform);
    ~QuoteAppState() override;

    std::unique_ptr<ClassStockDataManager> DataManager;
    // Where the data manager reports failures of the quote service and its return; set by start-up
    // once the menu exists, and cleared before the menu goes.
    QuoteDataListener *QuoteListener = nullptr;

    // Fetches every watched symbol's quote now; nothing while there is no data manager.
    void GETSTOCKDATA();
};

// The one application object of the run, as the quote data sees it. Valid only while one exists.
QuoteAppState &quoteAppState();
