#pragma once

// What the quote data manager reports when the quote service fails. The status menu implements it
// and start-up hands it to the application (QuoteAppState::QuoteListener), where the data manager
// looks for it at each report; there is none before the menu exists.
class QuoteDataListener
{
public:
    virtual ~QuoteDataListener() = default;
    // A reply was an error or portal page: the service cannot be used right now.
    virtual void IndicateConnectionError() = 0;
    // The quote service's host name could not be resolved.
    virtual void NoConnectionAvailable() = 0;
};
