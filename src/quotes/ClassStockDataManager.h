#pragma once

#include "platform/text/Dictionary.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

class ClassPriceUpdateTimer;
class ClassStockSocket;

// The quote data manager: one socket per watched symbol, the quote table (symbol -> data set of ten
// TAB-separated display texts, or the empty text while no usable reply is stored), the selected
// symbol and the polling timer.
class ClassStockDataManager
{
public:
    // Builds the table, the selection and the sockets from the preferences and starts the polling
    // timer; sends no request.
    ClassStockDataManager();
    ~ClassStockDataManager();

    void RETRIEVE_ALL_STOCK_DATA();
    QString GetStockPrice(const QString &symbol) const;
    QString GetDayHigh(const QString &symbol) const;
    QString GetDayLow(const QString &symbol) const;
    QString GetDayChange(const QString &symbol) const;
    QString GetDayPercentageChange(const QString &symbol) const;
    QString GetQuotationTime(const QString &symbol) const;
    QString GetQuotationDate(const QString &symbol) const;
    QString GetStockName(const QString &symbol) const;
    QString GetOpen(const QString &symbol) const;
    QString GetVolume(const QString &symbol) const;
    // A reply of the socket of symbol: an error page ("HTML") is reported as a connection error,
    // anything else is parsed into the table.
    void IncomingContent(const QString &content, const QString &symbol);
    // A quote request found the service unreachable (its host name not resolved, the connection
    // refused, reset or closed before any reply, or no reply in time): "No Connection", rapid
    // polling, every data set blanked.
    void Error103Encountered();
    // The symbol's data set, or "Nil" when the table has no entry for it.
    QString GetDataset(const QString &symbol) const;
    void SETUP_THE_DATA_MANAGER();
    void START_THE_TIMER();
    QString GetSelection() const { return Selection; }
    void RESET();
    void UpdateSelection();
    bool AdvanceTheSelection();

    // The selected symbol shown in the status title.
    QString Selection;

    // How many times every quote has been asked for (RETRIEVE_ALL_STOCK_DATA) since construction:
    // what was drawn from the quotes of one fetch can be told from what is older.
    quint64 FetchCount() const { return mFetches; }

    // Read access for tests and benchmarks.
    const Dictionary &QuoteTable() const { return StockDataDictionary; }
    const std::vector<std::unique_ptr<ClassStockSocket>> &Sockets() const { return SocketArray; }
    // Sockets of the previous set-up still finishing a request whose reply is dropped.
    const std::vector<std::unique_ptr<ClassStockSocket>> &RetiredSockets() const { return mRetiredSockets; }
    ClassPriceUpdateTimer *PollingTimer() const { return Timer_DataRetrieval.get(); }

    // The ten fields of a data set, in order.
    enum class Element {
        DayChange = 1,
        DayHigh,
        DayLow,
        DayPercentageChange,
        Open,
        QuotationDate,
        QuotationTime,
        StockPrice,
        StockName,
        Volume
    };

    // Parses one reply into its data set and stores it under the symbol the reply names.
    void ParseStockData(const QString &content, const QString &symbol);
    // The quote date as shown: "Today", a weekday name within four days, else the short date.
    QString DetermineDateFormat(const QString &text) const;
    static QString DayName(int weekday);
    QString GetDataElement(const QString &symbol, Element element) const;

private:
    void NormalCheck();
    void RapidCheck();
    // Makes key, which a reply to the request for requested names and the table lacks, the one key
    // of that request's own.
    void AddReplyKey(const QString &requested, const QString &key);

    std::unique_ptr<ClassPriceUpdateTimer> Timer_DataRetrieval;
    Dictionary StockDataDictionary;
    // Requested symbol -> the key that replies to it added to the table (one at most per request).
    Dictionary mReplyKeys;
    // Set by a failure of the service, cleared by the next usable reply.
    bool mServiceFailed = false;
    quint64 mFetches = 0;
    std::vector<std::unique_ptr<ClassStockSocket>> SocketArray;
    std::vector<std::unique_ptr<ClassStockSocket>> mRetiredSockets;

    // The date text DetermineDateFormat read last, and what it read as.
    mutable QString mDateText;
    mutable bool mDateRead = false;
    mutable bool mDateIsDate = false;
    mutable QDate mDate;
    mutable QTime mTime;
};
