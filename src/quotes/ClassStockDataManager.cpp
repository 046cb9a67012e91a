// Placeholder: replaced by the real quote data manager.
#include "quotes/ClassStockDataManager.h"
#include "quotes/ClassPriceUpdateTimer.h"
#include "quotes/ClassStockSocket.h"

ClassStockDataManager::ClassStockDataManager() {}
ClassStockDataManager::~ClassStockDataManager() = default;
void ClassStockDataManager::RETRIEVE_ALL_STOCK_DATA() {}
QString ClassStockDataManager::GetStockPrice(const QString &) const { return {}; }
QString ClassStockDataManager::GetDayHigh(const QString &) const { return {}; }
QString ClassStockDataManager::GetDayLow(const QString &) const { return {}; }
QString ClassStockDataManager::GetDayChange(const QString &) const { return {}; }
QString ClassStockDataManager::GetDayPercentageChange(const QString &) const { return {}; }
QString ClassStockDataManager::GetQuotationTime(const QString &) const { return {}; }
QString ClassStockDataManager::GetQuotationDate(const QString &) const { return {}; }
QString ClassStockDataManager::GetStockName(const QString &) const { return {}; }
QString ClassStockDataManager::GetOpen(const QString &) const { return {}; }
QString ClassStockDataManager::GetVolume(const QString &) const { return {}; }
void ClassStockDataManager::IncomingContent(const QString &, const QString &) {}
void ClassStockDataManager::Error103Encountered() {}
QString ClassStockDataManager::GetDataset(const QString &) const { return {}; }
void ClassStockDataManager::SETUP_THE_DATA_MANAGER() {}
void ClassStockDataManager::START_THE_TIMER() {}
void ClassStockDataManager::RESET() {}
void ClassStockDataManager::UpdateSelection() {}
bool ClassStockDataManager::AdvanceTheSelection() { return false; }
void ClassStockDataManager::ParseStockData(const QString &, const QString &) {}
QString ClassStockDataManager::DetermineDateFormat(const QString &t) const { return t; }
QString ClassStockDataManager::DayName(int) { return {}; }
QString ClassStockDataManager::GetDataElement(const QString &, Element) const { return {}; }
void ClassStockDataManager::NormalCheck() {}
void ClassStockDataManager::RapidCheck() {}
ClassStockSocket::ClassStockSocket(HttpEngine &engine) : HTTPSocket(engine) {}
void ClassStockSocket::GetData() {}
void ClassStockSocket::Event_Error(int) {}
void ClassStockSocket::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &) {}
ClassPriceUpdateTimer::ClassPriceUpdateTimer(Clock &clock) : Timer(clock) {}
void ClassPriceUpdateTimer::RapidCheck() {}
void ClassPriceUpdateTimer::NormalCheck() {}
void ClassPriceUpdateTimer::StartTimer() {}
void ClassPriceUpdateTimer::Event_Action() {}
