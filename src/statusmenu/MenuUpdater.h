#pragma once

#include <memory>

class ClassMenuUpdateTimer;
class StockPriceGraphicCreator;

// Builds and publishes the status item's title picture and menu.
class MenuUpdater
{
public:
    MenuUpdater();
    ~MenuUpdater();

    void NoConnectionAvailable();
    void PUBLISH_MENU();
    void IndicateConnectionError();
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

private:
    void UpdateMenuTitle();
    void ResetMenu();
    void ShowFailureTitle(const char *message);
    void CreateStockDataItems();
    void CreateStockSymbolListAndSubmenu();
    void CreateStockSymbolList();
    void CreateStockSymbolSubmenu(int first);
    void CreateStockSymbolEntry(int index, class NSMenuMBS &target);
    void CreateUpdateQuoteItem();
    void CreateRemainingItems();
    void CreateSymbolLookupSubmenu();
};
