#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <random>

// The demo service's quotes: one plausible, moving quote per symbol. Every symbol starts from a
// price of its own and takes a small random step with every record asked of it. The walk of a
// symbol depends only on the seed and on the symbol, not on the order in which symbols are asked.
class QuoteBook
{
public:
    explicit QuoteBook(quint32 seed);

    // One reply record for symbol (written upper-cased), dated now:
    //   "AAPL",582.10,"6/1/2012","4:00pm",-2.50,584.60,585.00,578.00,12345678
    // followed by "\r\n". A symbol that is empty or holds characters no symbol has gets the
    // service's "Missing Symbols List." reply instead.
    QByteArray Record(const QString &symbol, const QDateTime &now);

    // Whether text can be a quote symbol (letters, digits and . ^ - =, at most 12 characters).
    static bool IsSymbol(const QString &text);
    // A hash of text that is the same in every run.
    static quint32 StableHash(const QString &text);

private:
    struct Quote
    {
        std::mt19937 random;
        double previousClose = 0;
        double open = 0;
        double last = 0;
        double high = 0;
        double low = 0;
        qint64 volume = 0;
    };

    Quote &QuoteOf(const QString &symbol);

    quint32 mSeed;
    QHash<QString, Quote> mQuotes;
};
