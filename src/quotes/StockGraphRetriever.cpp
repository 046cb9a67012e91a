#include "quotes/StockGraphRetriever.h"

#include "appstate/BundlePictures.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/text/Text.h"
#include "quotes/QuoteAppState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int kChartWidth = 196;
constexpr int kChartHeight = 92;

std::shared_ptr<Picture> BlankChart()
{
    return std::make_shared<Picture>(kChartWidth, kChartHeight, 16);
}

// The chart in file, or nullptr when it is no PNG, GIF or JPEG picture (by its content, whatever
// its name) or its decoded picture is too large for a chart.
std::shared_ptr<Picture> OpenChart(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    // The download wrote at most its bound; a longer file is not one of ours.
    const QByteArray bytes = in.read(HTTPSocket::kFileBodyLimit + 1);
    if (bytes.size() > HTTPSocket::kFileBodyLimit)
        return nullptr;
    return StockGraphRetriever::DecodeChart(bytes);
}

} // namespace

// One GetImage call. Its completions find it through a weak pointer, so a run that was replaced
// by a newer call or went with its retriever is never continued.
struct StockGraphRetriever::Run
{
    std::function<void(std::shared_ptr<NSImageMBS>)> done;
    // Empty when the file cannot be made: that chart is then neither fetched nor counted.
    QString oneDayFile;
    QString fiveYearFile;
    qint64 oneDayBlack = 0;
    qint64 fiveYearBlack = 0;
};

std::shared_ptr<Picture> StockGraphRetriever::DecodeChart(const QByteArray &bytes)
{
    static const QList<QByteArray> kChartFormats = {"png", "gif", "jpeg"};
    return Picture::Decode(bytes, kChartFormats, kMaxChartPixels);
}

StockGraphRetriever::StockGraphRetriever() : HTTPSocket(*quoteAppState().platform().http) {}

// The socket's destructor ends a pending download, so no completion reaches this object; the
// files are deleted as soon as each download has been read, so none is left behind.
StockGraphRetriever::~StockGraphRetriever() = default;

void StockGraphRetriever::Constructor(const QString &symbol)
{
    Symbol = text::Replace(symbol, QStringLiteral("^"), QStringLiteral("%5E"));
    OneDayPicture = BlankChart();
    FiveYearPicture = BlankChart();
    ThePicture = BlankChart();
}

QString StockGraphRetriever::OneDayAddress() const
{
    return quoteAppState().Services().chartserver + QStringLiteral("/t?s=") + Symbol;
}

QString StockGraphRetriever::FiveYearAddress() const
{
    return quoteAppState().Services().chartserver + QStringLiteral("/c/5b/") + Symbol.left(1) +
           QLatin1Char('/') + Symbol;
}

void StockGraphRetriever::GetImage(std::function<void(std::shared_ptr<NSImageMBS>)> done)
{
    auto run = std::make_shared<Run>();
    run->done = std::move(done);
    const QString folder = quoteAppState().platform().folders->Temporary();
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        run->oneDayFile = dir.filePath(QStringLiteral("OneDayImage.png"));
        run->fiveYearFile = dir.filePath(QStringLiteral("FiveYearImage.png"));
    }
    mRun = run;

    if (run->oneDayFile.isEmpty() && run->fiveYearFile.isEmpty()) {
        // Nothing to fetch: the choice still runs, later on the event loop like every outcome.
        const std::weak_ptr<Run> weak = run;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, weak] {
                if (const auto current = weak.lock(); current && current == mRun)
                    Finish();
            },
            Qt::QueuedConnection);
        return;
    }
    Fetch(Chart::OneDay);
}

void StockGraphRetriever::Fetch(Chart chart)
{
    const QString &file = chart == Chart::OneDay ? mRun->oneDayFile : mRun->fiveYearFile;
    if (file.isEmpty()) {
        if (chart == Chart::OneDay)
            Fetch(Chart::FiveYear);
        else
            Finish();
        return;
    }
    const std::weak_ptr<Run> weak = mRun;
    GetToFile(chart == Chart::OneDay ? OneDayAddress() : FiveYearAddress(), file, kTimeoutSeconds,
              [this, weak, chart](bool ok) {
                  // A download ended by destroying this socket never gets here; one of a run that a
                  // newer GetImage replaced is dropped.
                  if (const auto current = weak.lock(); current && current == mRun)
                      Received(chart, ok);
              });
}

void StockGraphRetriever::Received(Chart chart, bool ok)
{
    const bool oneDay = chart == Chart::OneDay;
    const QString &file = oneDay ? mRun->oneDayFile : mRun->fiveYearFile;
    std::shared_ptr<Picture> &picture = oneDay ? OneDayPicture : FiveYearPicture;
    picture = ok ? OpenChart(file) : no_chart();
    // The picture is decoded; the file has served its purpose, whatever it held.
    QFile::remove(file);
    (oneDay ? mRun->oneDayBlack : mRun->fiveYearBlack) = picture ? picture->CountColor(QColor(0, 0, 0)) : 0;

    if (oneDay)
        Fetch(Chart::FiveYear);
    else
        Finish();
}

void StockGraphRetriever::Finish()
{
    const std::shared_ptr<Run> run = std::move(mRun);
    // Equal counts, both none included, go to the one-day chart.
    ThePicture = run->oneDayBlack < run->fiveYearBlack ? FiveYearPicture : OneDayPicture;
    if (!ThePicture)
        ThePicture = no_chart();
    if (!ThePicture)
        ThePicture = BlankChart();
    auto image = std::make_shared<NSImageMBS>(*ThePicture);
    // done may destroy this retriever: nothing of it is touched afterwards.
    const auto done = std::move(run->done);
    if (done)
        done(std::move(image));
}
