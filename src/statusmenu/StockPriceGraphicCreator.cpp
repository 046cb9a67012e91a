// Placeholder: replaced by the real picture drawer.
#include "statusmenu/StockPriceGraphicCreator.h"
#include "platform/Picture.h"

StockPriceGraphicCreator::StockPriceGraphicCreator() {}
StockPriceGraphicCreator::~StockPriceGraphicCreator() = default;
bool StockPriceGraphicCreator::DRAWPICTURE(const QString &, const QString &, const QString &, const QString &, bool, bool, bool, bool, bool) { return true; }
void StockPriceGraphicCreator::ShowStatusMessage(const QString &) {}
void StockPriceGraphicCreator::DrawGreyBackground() {}
void StockPriceGraphicCreator::DrawColoredBackground() {}
void StockPriceGraphicCreator::DrawDarkGreyBorder() {}
void StockPriceGraphicCreator::DrawString() {}
void StockPriceGraphicCreator::DetermineStringWidths() {}
void StockPriceGraphicCreator::CreateMyPic() {}
void StockPriceGraphicCreator::DrawMask() {}
void StockPriceGraphicCreator::AdjustPrice() {}
void StockPriceGraphicCreator::DeterminePicWidth() {}
