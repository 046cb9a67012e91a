#pragma once

#include "quotes/QuoteDataListener.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class ClassMenuUpdateTimer;
class NSImageMBS;
class NSMenuItemMBS;
class NSMenuMBS;
class StockPriceGraphicCreator;

// Builds and publishes the status item's title picture and menu; shows the failure titles the
// quote data reports.
class MenuUpdater : public QuoteDataListener
{
public:
    MenuUpdater();
    ~MenuUpdater() override;

    void NoConnectionAvailable() override;
    void PUBLISH_MENU();
    void IndicateConnectionError() override;
    // Publishes at once, so a failure title gives way as soon as the selected symbol has data again.
    void ConnectionRestored() override;
    bool DataAvailable();
    void ShowLoadingMessage();
    void RapidPublish();
    void NormalPublish();
    void RotatePublish();
    void ShowQuitOnly();

    // The picture drawer of the title; replaced at every publish.
    std::unique_ptr<StockPriceGraphicCreator> GraphicCreator;
    // The menu updater's own menu timer.
    std::unique_ptr<ClassMenuUpdateTimer> MyTimer;

    // Starts fetching the chart picture of symbol; done receives it later on the event loop (or at
    // once). The returned handle keeps the fetch going; dropping it ends the fetch.
    using ChartDone = std::function<void(std::shared_ptr<NSImageMBS>)>;
    using ChartFetcher = std::function<std::shared_ptr<void>(const QString &symbol, ChartDone done)>;
    // Replaces how charts are fetched (the chart retriever by default); for tests and benchmarks.
    void SetChartFetcher(ChartFetcher fetcher);

private:
    void UpdateMenuTitle();
    void ResetMenu();
    void ShowFailureTitle(const QString &message);
    void CreateStockDataItems();
    void CreateStockSymbolListAndSubmenu();
    void CreateStockSymbolList();
    void CreateStockSymbolSubmenu(int first);
    void CreateStockSymbolEntry(int index, NSMenuMBS &target);
    void CreateUpdateQuoteItem();
    void CreateRemainingItems();
    void CreateSymbolLookupSubmenu();

    void StartChart(const QString &symbol, const std::shared_ptr<NSMenuItemMBS> &chartItem);
    void ChartArrived(quint64 generation, const std::shared_ptr<NSImageMBS> &image);
    void ShowBuiltMenu();

    // The preferences of the symbol entries, read once for the section being built.
    struct EntryPrefs
    {
        QStringList symbols;
        QStringList names;
        QString selection;
        QString showName;
        bool showPrice = false;
        bool showChange = false;
        bool showPercent = false;
    };
    EntryPrefs mEntryPrefs;

    ChartFetcher mChartFetcher;
    // The rebuild in progress: every ResetMenu begins a new generation and drops the previous one's
    // chart fetch, so a rebuild overtaken by a newer face is never shown.
    quint64 mGeneration = 0;
    bool mBuilding = false;
    bool mChartArrived = false;
    std::shared_ptr<NSMenuItemMBS> mChartItem;
    std::shared_ptr<NSMenuMBS> mBuiltMenu;
    std::shared_ptr<void> mChartFetch;
};
