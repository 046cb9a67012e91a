#pragma once

#include "quotes/QuoteDataListener.h"

#include <QHash>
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
    // once). The returned handle keeps the fetch going; dropping it ends the fetch. done may drop
    // the handle of its own fetch.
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
    void ChartArrived(quint64 generation, quint64 fetch, const std::shared_ptr<NSImageMBS> &image);
    // Forgets the kept charts once the quotes have been fetched again.
    void ForgetOlderCharts();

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
    // The menu shown last: every ResetMenu begins a new generation and drops the previous one's
    // chart fetch, so a chart never reaches a menu other than the one it was fetched for.
    quint64 mGeneration = 0;
    // The chart item waiting for its chart, the symbol it shows and the fetch under way.
    std::shared_ptr<NSMenuItemMBS> mChartItem;
    QString mChartSymbol;
    std::shared_ptr<void> mChartFetch;

    // The charts fetched since the quotes were last fetched (symbol -> chart), so a rotating title
    // does not fetch both charts of a symbol again moments later; their pixels stay within a bound.
    QHash<QString, std::shared_ptr<NSImageMBS>> mKeptCharts;
    quint64 mKeptFetch = 0;
    qint64 mKeptPixels = 0;
};
