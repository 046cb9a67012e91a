#pragma once

#include "platform/http/HTTPSocket.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class NSImageMBS;
class Picture;

// Fetches the one-day and the five-year chart of one symbol from the chart service, keeps the one
// with more pure-black pixels and hands it over as an image for the chart item of the status menu.
// The two downloads run one after the other without holding the event loop; each has 10 seconds.
// Destroying the retriever ends its downloads: its completion then never runs.
class StockGraphRetriever : public HTTPSocket
{
public:
    StockGraphRetriever();
    ~StockGraphRetriever() override;

    // symbol with its first "^" sent as "%5E"; the three pictures start blank, 196 by 92.
    void Constructor(const QString &symbol);
    // Fetches both charts and calls done with the image of the chosen one (no mask), later on the
    // event loop, never inside this call. A chart that cannot be downloaded is the no_chart
    // picture; one whose file is no picture is missing and counts no black pixels. Where the
    // chosen chart is missing, the image shows the no_chart picture (or a blank one when that is
    // missing too). The temporary chart files are deleted before done runs. A new call ends the
    // previous one, whose done then never runs.
    void GetImage(std::function<void(std::shared_ptr<NSImageMBS>)> done);

    // The downloaded charts: a picture, the no_chart picture, or nullptr (no picture, or no_chart
    // missing); blank while not fetched.
    std::shared_ptr<Picture> OneDayPicture;
    std::shared_ptr<Picture> FiveYearPicture;
    // The chosen chart, or its stand-in when the chosen one is missing; never nullptr once done ran.
    std::shared_ptr<Picture> ThePicture;
    QString Symbol;

    // The two chart addresses for the encoded Symbol.
    QString OneDayAddress() const;
    QString FiveYearAddress() const;

    static constexpr int kTimeoutSeconds = 10;
    // A chart file whose decoded picture would have more pixels than this counts as no picture,
    // whatever its header announces: decoding and counting it would hold the event loop too long (a
    // 4096 by 4096 PNG takes a third of a second) and fill the menu. So does a file that is no PNG,
    // GIF or JPEG by its content.
    static constexpr qint64 kMaxChartPixels = 1024 * 1024;
    // The picture of a downloaded chart file's bytes: a PNG, GIF or JPEG by content whose decoded
    // picture has at most kMaxChartPixels pixels, or nullptr.
    static std::shared_ptr<Picture> DecodeChart(const QByteArray &bytes);

private:
    enum class Chart { OneDay, FiveYear };
    struct Run;

    void Fetch(Chart chart);
    void Received(Chart chart, bool ok);
    void Finish();

    std::shared_ptr<Run> mRun;
};
