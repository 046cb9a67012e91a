/*
 * Builds browser addresses by joining compiled text: a quote page takes host and path from the
 * matching table row and ends in the symbol, a look-up page adds a fixed path to the Yahoo host.
 */
#include "statusmenu/FinanceSites.h"

#include "platform/text/Text.h"

namespace finance {
namespace {

struct Site
{
    const char *name;
    const char *host;
    // Starts with a slash, as no host ends in one; nothing is inserted before the symbol.
    const char *quotePath; // path and query; the symbol follows it
};

// Shared by the first table row and the look-up pages, so they change together.
const char kYahooHost[] = "http://finance.yahoo.com";

// Compared top to bottom; the first equal name wins.
const Site kSites[] = {
    {"Yahoo Finance", kYahooHost, "/q?s="},
    {"Google Finance", "http://www.google.com", "/finance?q="},
    {"MSN Money", "http://moneycentral.msn.com", "/detail/stock_quote?ipage=qd&Symbol="},
    {"MarketWatch", "http://www.marketwatch.com", "/quotes/"},
    {"CNN Money", "http://money.cnn.com", "/quote/quote.html?symb="},
    {"Reuters", "http://www.reuters.com", "/stocks/overview.asp?symbol="},
};

QString Yahoo(const char *pathAndQuery)
{
    return QString::fromLatin1(kYahooHost) + QString::fromLatin1(pathAndQuery);
}

} // namespace

QString QuotePageAddress(const QString &site, const QString &symbol)
{
    for (const Site &s : kSites) {
        if (text::Equals(site, QString::fromLatin1(s.name)))
            return QString::fromLatin1(s.host) + QString::fromLatin1(s.quotePath) + symbol;
    }
    return QString();
}

QString StockLookupAddress()
{
    // The same path as the quote page's, with no symbol after it.
    return Yahoo("/q?s=");
}

QString IndexLookupAddress()
{
    return Yahoo("/indices?e=");
}

QString CommodityLookupAddress()
{
    return Yahoo("/futures");
}

} // namespace finance
