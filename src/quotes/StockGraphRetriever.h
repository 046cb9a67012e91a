#pragma once

#include "platform/HTTPSocket.h"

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
    // event loop. The temporary chart files are deleted before done runs.
    void GetImage(std::function<void(std::shared_ptr<NSImageMBS>)> done);

    std::shared_ptr<Picture> OneDayPicture;
    std::shared_ptr<Picture> FiveYearPicture;
    std::shared_ptr<Picture> ThePicture;
    QString Symbol;

    // The two chart addresses for the encoded Symbol.
    QString OneDayAddress() const;
    QString FiveYearAddress() const;

    static constexpr int kTimeoutSeconds = 10;

private:
    struct Run;
    std::shared_ptr<Run> mRun;
};
