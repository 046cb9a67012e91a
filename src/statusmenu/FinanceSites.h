#pragma once

#include <QString>

// The outside finance web sites whose pages the status menu opens in the browser. Their hosts are
// compiled constants; only the symbol at the end of a quote page's address varies.
namespace finance {

// The address of the quote page of symbol on the site named site (one of "Yahoo Finance",
// "Google Finance", "MSN Money", "MarketWatch", "CNN Money", "Reuters"; letter case is ignored).
// The symbol is appended unchanged. Empty when site names none of them.
QString QuotePageAddress(const QString &site, const QString &symbol);

// The symbol look-up pages on the Yahoo Finance site.
QString StockLookupAddress();
QString IndexLookupAddress();
QString CommodityLookupAddress();

} // namespace finance
