#pragma once

// A status menu on the test platform: an App with a preferences dictionary the test sets, the data
// manager, both menu timers, the menu updater and the status item, made in the order of start-up.
// Quotes are stored as the quote service's records would be.

#include "app/App.h"
#include "appstate/PrefKeys.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Dictionary.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/ClassMenuUpdateTimer.h"
#include "statusmenu/MenuUpdater.h"
#include "statusmenu/MyCustomMenuItem.h"
#include "statusmenu/StockPriceGraphicCreator.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace menutest {

// The preferences of a new file.
inline std::vector<std::pair<QString, QString>> DefaultPrefs()
{
    std::vector<std::pair<QString, QString>> prefs;
    for (const PrefKeyRow &row : PrefKeyTable())
        prefs.emplace_back(row.key, row.newFile);
    return prefs;
}

// A quote record as the service sends it.
inline QString Record(const QString &symbol, const QString &price, const QString &change)
{
    return QStringLiteral("\"%1\",%2,\"6/1/2012\",\"4:00pm\",%3,580.00,590.00,570.00,12345678\r\n")
        .arg(symbol, price, change);
}

// One row per menu entry: its title, "-" for a separator.
inline QStringList Rows(const NSMenuMBS &menu)
{
    QStringList rows;
    for (const NSMenuMBS::Entry &e : menu.entries())
        rows << (e.native->separator ? QStringLiteral("-") : e.native->title);
    return rows;
}

// Chart fetches that the test completes by hand; a dropped fetch is seen through its handle.
struct ManualCharts
{
    struct Fetch
    {
        QString symbol;
        MenuUpdater::ChartDone done;
        std::weak_ptr<void> handle;
    };
    std::vector<Fetch> fetches;
    // When set, every fetch completes inside the call that starts it, with this image.
    std::shared_ptr<NSImageMBS> immediate;

    MenuUpdater::ChartFetcher Fetcher()
    {
        return [this](const QString &symbol, MenuUpdater::ChartDone done) {
            auto handle = std::make_shared<int>(0);
            if (immediate) {
                done(immediate);
            } else {
                fetches.push_back({symbol, std::move(done), handle});
            }
            return std::shared_ptr<void>(handle);
        };
    }
};

inline std::shared_ptr<NSImageMBS> ChartImage(QRgb colour)
{
    QImage img(196, 92, QImage::Format_ARGB32_Premultiplied);
    img.fill(colour);
    return std::make_shared<NSImageMBS>(img);
}

// Preference changes: key, value.
using Prefs = std::vector<std::pair<QString, QString>>;

class MenuHarness
{
public:
    explicit MenuHarness(const Prefs &changes = Prefs(),
                         const QString &serviceBase = QStringLiteral("http://127.0.0.1:9"))
    {
        auto prefs = std::make_shared<Dictionary>();
        for (const auto &kv : DefaultPrefs())
            prefs->Value(kv.first, kv.second);
        for (const auto &kv : changes)
            prefs->Value(kv.first, kv.second);
        app.PrefsDictionary = prefs;
        // Nothing a test does leaves the machine: by default port 9 on loopback refuses every
        // request.
        ServiceSettings services;
        services.quoteserver = serviceBase;
        services.chartserver = serviceBase;
        services.updateserver = serviceBase;
        app.SetServices(services);
    }

    // The start-up steps from the data manager to the status item, and the loading title.
    void Start(bool withCharts = true)
    {
        app.DataManager = std::make_unique<ClassStockDataManager>();
        app.EstablishMenuUpdateTimer();
        app.EstablishMenuUpdater();
        if (withCharts)
            app.MyMenuUpdater->SetChartFetcher(charts.Fetcher());
        app.StockMenu = std::make_shared<NSStatusItemMBS>(tp.platform().newStatusItemBackend());
        app.StockMenu->CreateMenu();
        app.StockMenu->HighlightMode(true);
        app.ShowLoadingMessage();
    }

    // The real start-up from a preferences file that holds the harness's preferences and service
    // addresses; chart fetches are the harness's.
    void Open()
    {
        QFile file(tp.prefsFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray bytes;
        auto pair = [&bytes](const QString &name, const QString &value) {
            bytes += name.toUtf8() + '\n' + value.toUtf8() + '\n';
        };
        for (int i = 0; i < app.PrefsDictionary->Count(); ++i)
            pair(app.PrefsDictionary->Key(i), app.PrefsDictionary->Value(app.PrefsDictionary->Key(i)));
        pair(QStringLiteral("quoteserver"), app.Services().quoteserver);
        pair(QStringLiteral("chartserver"), app.Services().chartserver);
        pair(QStringLiteral("updateserver"), app.Services().updateserver);
        file.write(bytes);
        file.close();
        app.RaiseOpen();
        app.MyMenuUpdater->SetChartFetcher(charts.Fetcher());
    }

    // The preferences file's text.
    QString PrefsFileText() const
    {
        QFile file(tp.prefsFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Chart fetches complete at once with a plain picture.
    void ChartsAtOnce() { charts.immediate = ChartImage(qRgb(0, 0, 0)); }

    void Pref(const QString &key, const QString &value) { app.PrefsDictionary->Value(key, value); }
    QString Pref(const QString &key) const { return app.PrefsDictionary->Value(key); }

    void Quote(const QString &symbol, const QString &price = QStringLiteral("582.10"),
               const QString &change = QStringLiteral("+2.50"))
    {
        app.DataManager->IncomingContent(Record(symbol, price, change), symbol);
    }

    void Publish() { app.MyMenuUpdater->PUBLISH_MENU(); }
    ClassMenuUpdateTimer &Timer() { return *app.MyMenuUpdater->MyTimer; }

    // The menu the status item shows, and the one built last.
    NSMenuMBS &Shown() { return *app.StockMenu->Menu(); }
    QStringList ShownRows() { return Rows(Shown()); }

    int IndexOf(const NSMenuMBS &menu, const QString &title) const
    {
        for (int i = 0; i < menu.count(); ++i) {
            if (!menu.entry(i).native->separator && menu.entry(i).native->title == title)
                return i;
        }
        return -1;
    }
    // The symbol entry of sym, or -1.
    int IndexOfSymbol(const NSMenuMBS &menu, const QString &sym) const
    {
        for (int i = 0; i < menu.count(); ++i) {
            const auto *entry = dynamic_cast<const MyCustomMenuItem *>(menu.entry(i).owner.get());
            if (entry && menu.entry(i).native->tag == 99 && entry->MySymb == sym)
                return i;
        }
        return -1;
    }
    // Chooses the item of the shown menu (or of the submenu of parent) with that title.
    bool Choose(const QString &title, const QString &parent = QString())
    {
        NSMenuMBS *menu = &Shown();
        if (!parent.isEmpty()) {
            const int p = IndexOf(*menu, parent);
            if (p < 0)
                return false;
            menu = menu->entry(p).native->submenu.get();
        }
        const int i = menu ? IndexOf(*menu, title) : -1;
        return i >= 0 && menu->Choose(i);
    }

    // The picture the status item shows.
    QImage StatusImage() const { return tp.statusItem->image; }

    // The status picture a drawer makes for message, drawn on a stand-in status item.
    QImage StatusPictureOf(const QString &message)
    {
        std::shared_ptr<NSStatusItemMBS> real = app.StockMenu;
        auto standIn = std::make_shared<NSStatusItemMBS>(std::make_unique<FakeStatusItemBackend>());
        app.StockMenu = standIn;
        StockPriceGraphicCreator().ShowStatusMessage(message);
        app.StockMenu = real;
        return standIn->image() ? standIn->image()->image() : QImage();
    }

    // The quote picture a drawer makes from these arguments, as the status item or a menu shows it.
    static QImage QuotePictureOf(const QString &symbol, const QString &price, const QString &change,
                                 const QString &percent, bool showSymbol, bool showPrice, bool showChange,
                                 bool showPercent, bool grey)
    {
        StockPriceGraphicCreator drawer;
        drawer.DRAWPICTURE(symbol, price, change, percent, showSymbol, showPrice, showChange, showPercent,
                           grey);
        return drawer.MyPic ? NSImageMBS(*drawer.MyPic, drawer.m.get()).image() : QImage();
    }

    // The title picture of the selected symbol with the title preferences.
    QImage TitlePictureOf(const QString &symbol)
    {
        const ClassStockDataManager &d = *app.DataManager;
        auto flag = [this](const char *k) { return Pref(QString::fromLatin1(k)) == QLatin1String("True"); };
        return QuotePictureOf(symbol, d.GetStockPrice(symbol), d.GetDayChange(symbol),
                              d.GetDayPercentageChange(symbol), flag("showsymbol"), flag("showprice"),
                              flag("showchange"), flag("percentage"), flag("greyscale"));
    }

    TestPlatform tp;
    App app{tp.platform()};
    ManualCharts charts;
};

} // namespace menutest
