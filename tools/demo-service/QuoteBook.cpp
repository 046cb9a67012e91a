/*
 * Builds comma-separated quote records whose prices wander at random from one request to the next.
 * Record checks the symbol, has QuoteOf find or create its state, moves that state one step and
 * formats it. The state stays in mQuotes between calls, so asking for a record changes the next
 * one.
 */
#include "QuoteBook.h"

#include <cmath>

namespace {

double Cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QByteArray Price(double value)
{
    return QByteArray::number(value, 'f', 2);
}

QByteArray SignedPrice(double value)
{
    // Rounding comes before the sign test, so a change of -0.004 gives "0.00" and not "-0.00".
    const double cents = Cents(value);
    if (cents > 0)
        return '+' + Price(cents);
    if (cents < 0)
        return Price(cents);
    return QByteArrayLiteral("0.00");
}

// The time of day as the service writes it: 4:00pm, 10:05am.
QByteArray TimeText(const QTime &time)
{
    // Hours 0 and 12 both leave remainder 0 and show as 12: 00:05 becomes 12:05am.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QByteArray::number(hour) + ':' + QByteArray::number(time.minute()).rightJustified(2, '0') +
           (time.hour() < 12 ? "am" : "pm");
}

QByteArray DateText(const QDate &date)
{
    return QByteArray::number(date.month()) + '/' + QByteArray::number(date.day()) + '/' +
           QByteArray::number(date.year());
}

} // namespace

QuoteBook::QuoteBook(quint32 seed) : mSeed(seed) {}

bool QuoteBook::IsSymbol(const QString &text)
{
    if (text.isEmpty() || text.size() > 12)
        return false;
    for (const QChar c : text) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!plain && c != u'.' && c != u'^' && c != u'-' && c != u'=')
            return false;
    }
    return true;
}

quint32 QuoteBook::StableHash(const QString &text)
{
    // FNV-1a over the UTF-8 bytes.
    quint32 hash = 2166136261u;
    for (const char c : text.toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

QuoteBook::Quote &QuoteBook::QuoteOf(const QString &symbol)
{
    auto it = mQuotes.find(symbol);
    if (it != mQuotes.end())
        return *it;
    Quote q;
    // Each quote owns its generator, and the draws below come from it in turn; reordering them
    // changes every value for a given seed.
    q.random.seed(mSeed ^ StableHash(symbol));
    q.previousClose = Cents(std::uniform_real_distribution<double>(5.0, 800.0)(q.random));
    q.open = Cents(q.previousClose * std::uniform_real_distribution<double>(0.99, 1.01)(q.random));
    q.last = q.open;
    q.high = q.open;
    q.low = q.open;
    q.volume = std::uniform_int_distribution<qint64>(100000, 5000000)(q.random);
    return *mQuotes.insert(symbol, std::move(q));
}

QByteArray QuoteBook::Record(const QString &symbol, const QDateTime &now)
{
    // Refusing bad text before the lookup keeps it out of mQuotes, and keeps quotation marks and
    // commas out of the record.
    if (!IsSymbol(symbol))
        return QByteArrayLiteral("Missing Symbols List.\r\n");
    // Upper-casing first lets "aapl" and "AAPL" share one quote.
    const QString name = symbol.toUpper();
    Quote &q = QuoteOf(name);
    // A step is at most 0.4%, so 100.00 lands between 99.60 and 100.40. The floor of 0.01 matters
    // because a price of zero could never rise again by multiplication.
    q.last =
        qMax(0.01, Cents(q.last * (1.0 + std::uniform_real_distribution<double>(-0.004, 0.004)(q.random))));
    q.high = qMax(q.high, q.last);
    q.low = qMin(q.low, q.last);
    q.volume += std::uniform_int_distribution<qint64>(1000, 50000)(q.random);

    QByteArray record;
    record += '"' + name.toUtf8() + "\",";
    record += Price(q.last) + ',';
    record += '"' + DateText(now.date()) + "\",";
    record += '"' + TimeText(now.time()) + "\",";
    record += SignedPrice(q.last - q.previousClose) + ',';
    record += Price(q.open) + ',' + Price(q.high) + ',' + Price(q.low) + ',';
    record += QByteArray::number(q.volume) + "\r\n";
    return record;
}
