// Placeholder: replaced by the real chart retriever.
#include "quotes/StockGraphRetriever.h"

#include "app/App.h"
#include "platform/NSImageMBS.h"
#include "platform/Picture.h"

struct StockGraphRetriever::Run {};
StockGraphRetriever::StockGraphRetriever() : HTTPSocket(*theApp().platform().http) {}
StockGraphRetriever::~StockGraphRetriever() = default;
void StockGraphRetriever::Constructor(const QString &symbol)
{
    Symbol = symbol;
    ThePicture = std::make_shared<Picture>(196, 92);
}
void StockGraphRetriever::GetImage(std::function<void(std::shared_ptr<NSImageMBS>)> done)
{
    done(std::make_shared<NSImageMBS>(*ThePicture));
}
QString StockGraphRetriever::OneDayAddress() const { return {}; }
QString StockGraphRetriever::FiveYearAddress() const { return {}; }
