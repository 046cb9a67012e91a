#pragma once

// What the quote data manager reports when the quote service fails or comes back. The status menu
// implements it and start-up hands it to the application (QuoteAppState::QuoteListener), where the
// data manager looks for it at each report; there is none before the menu exists.
class QuoteDataListener
{
public:
    virtual ~QuoteDataListener() = default;
    // A reply was an error or portal page: the service cannot be used right now.
    virtual void IndicateConnectionError() = 0;
    // The quote service could not be reached: its host name not resolved, the connection refused,
    // reset or closed before any reply, or no reply in time.
    virtual void NoConnectionAvailable() = 0;
    // The first usable reply after one of the two failures above has been stored.
    virtual void ConnectionRestored() = 0;
};
