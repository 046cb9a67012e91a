#pragma once

#include <QColor>
#include <QString>
#include <memory>

class Picture;

// Draws the rounded quote picture of a symbol (symbol part, price part, colours by the day's
// direction, yellow highlight) with its mask, and the grey status pictures of the status item.
class StockPriceGraphicCreator
{
public:
    StockPriceGraphicCreator();
    ~StockPriceGraphicCreator();

    // Draws a quote picture into MyPic, its mask into m, and sets PicWidth. Returns true.
    bool DRAWPICTURE(const QString &symbol, const QString &price, const QString &change,
                     const QString &percentChange, bool showSymbol, bool showPrice, bool showChange,
                     bool showPercentChange, bool useGrey);
    // Draws a grey status picture showing message and puts it on the status item.
    void ShowStatusMessage(const QString &message);

    std::shared_ptr<Picture> MyPic;
    int PicWidth = 0;
    int SymbolWidth = 0;
    int PriceWidth = 0;
    std::shared_ptr<Picture> TestPic;
    std::shared_ptr<Picture> m;
    QString Symb;
    QString Price;
    QString Change;
    QString PercentChange;
    bool ShowPrice = false;
    bool ShowChange = false;
    bool ShowPercentChange = false;
    bool ShowSymbol = false;
    bool UseGrey = false;

    void DrawGreyBackground();
    void DrawColoredBackground();
    void DrawDarkGreyBorder();
    void DrawString();
    void DetermineStringWidths();
    void CreateMyPic();
    void DrawMask();
    void AdjustPrice();
    void DeterminePicWidth();

private:
    QColor ColoredBackGroundColor;
};
