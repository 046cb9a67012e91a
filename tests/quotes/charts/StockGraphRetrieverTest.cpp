// The chart retriever against the demo service on 127.0.0.1: the chart addresses on the wire, the
// choice by black pixels, the stand-in pictures, the temporary files, the time-outs on the manual
// clock and the end of a retriever in the middle of its downloads.
#include "quotes/StockGraphRetriever.h"
#include "app/App.h"
#include "appstate/BundlePictures.h"
#include "demo-service/ChartPainter.h"
#include "demo-service/DemoQuoteService.h"
#include "platform/picture/Picture.h"
#include "platform/statusitem/NSImageMBS.h"
#include "support/FakePlatform.h"
#include "support/PictureBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Route = DemoQuoteService::Route;
using Mode = DemoQuoteService::Mode;
using Span = ChartPainter::Span;

const QString kSymbol = QStringLiteral("AAPL");
// The demo service is built with this seed and Painted draws with it too, so a downloaded chart
// can be compared pixel for pixel with one drawn here.
constexpr quint32 kSeed = 1;
// The manual clock moves in milliseconds while the retriever states its limit in seconds. Deriving
// the value keeps the one-millisecond boundary checks exact if the limit changes.
constexpr qint64 kTimeoutMs = StockGraphRetriever::kTimeoutSeconds * 1000;

qint64 Black(const QImage &image)
{
    // Pure black is also the colour WithBlack paints, so a count taken here can be passed on, plus
    // or minus one, to build a picture that just wins, ties or loses.
    return Picture::FromImage(image)->CountColor(QColor(0, 0, 0));
}

// The same pixels, whatever the formats.
bool SamePixels(const QImage &a, const QImage &b)
{
    // QImage's own comparison treats images of different formats as unequal, and a decoded PNG
    // need not have the format of the image it was made from. Bringing both to one format leaves
    // size and pixels to decide.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

QImage Painted(Span span)
{
    return ChartPainter::Draw(span, kSymbol, kSeed);
}

QImage NoChartFile()
{
    // Read straight from the resources folder fixed at build time, not through the application, so
    // the expected picture is there even in cases that take the application's resources away. A
    // missing file gives a null image, which SetUp checks for.
    return QImage(QStringLiteral(QUOTIVA_RESOURCES_DIR "/no_chart.png"));
}

QImage Blank()
{
    QImage image(196, 92, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A chart-sized picture on a pale blue ground (so it is told apart from the demo charts) with
// exactly `black` pure-black pixels.
QImage WithBlack(int black)
{
    QImage image(196, 92, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 255));
    // Black fills the picture row by row from the top left: pixel 200 lands in column 4 of row 1,
    // as 200 = 196 + 4. The count must lie between 0 and 196 * 92 = 18032, or setPixel would leave
    // the picture.
    for (int i = 0; i < black; ++i)
        image.setPixel(i % image.width(), i / image.width(), qRgb(0, 0, 0));
    return image;
}

// A chart reply whose body is the given file, declared as a PNG picture whatever it is.
QByteArray ChartReply(const QByteArray &body)
{
    // The length is taken from the body itself, so the reply is complete and a refusal can only
    // come from what the body contains.
    return "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray PngReply(const QImage &image)
{
    return ChartReply(Encoded(image, "PNG"));
}

class StockGraphRetrieverTest : public ::testing::Test
{
protected:
    StockGraphRetrieverTest()
    {
        // The folder is set before the pictures are forgotten, so whatever is loaded next comes
        // from this folder and not from one that an earlier test used.
        tp.folders.SetResources(QStringLiteral(QUOTIVA_RESOURCES_DIR));
        ForgetBundlePictures();
    }
    ~StockGraphRetrieverTest() override { ForgetBundlePictures(); }

    void SetUp() override
    {
        // Fatal assertions return from the function they stand in, which a constructor does not
        // allow; here a failure also makes the framework skip the test body. Without this check a
        // null expected image would produce confusing mismatches later.
        ASSERT_FALSE(NoChartFile().isNull()) << "the bundle pictures are not drawn";
        ASSERT_TRUE(service.Listen());
        ServiceSettings services;
        services.chartserver = service.BaseUrl();
        app.SetServices(services);
    }

    // The retriever gets its symbol in a second step, after construction. Handing it out as a
    // unique_ptr lets a test end it at a chosen moment with reset().
    std::unique_ptr<StockGraphRetriever> NewRetriever(const QString &symbol = kSymbol)
    {
        auto retriever = std::make_unique<StockGraphRetriever>();
        retriever->Constructor(symbol);
        return retriever;
    }

    // Leaves the fetch running, for tests that move the clock or destroy the retriever before it
    // ends. The counter and the image are cleared first because one fixture runs many fetches in a
    // table of cases; counting calls, where a flag would do for waiting, also reveals a second
    // completion.
    void Start(StockGraphRetriever &retriever)
    {
        doneCalls = 0;
        result.reset();
        retriever.GetImage([this](std::shared_ptr<NSImageMBS> image) {
            ++doneCalls;
            result = std::move(image);
        });
        // Completion has to arrive later through the event loop, even when there is nothing to
        // download, so a caller is not re-entered before GetImage returns.
        EXPECT_EQ(doneCalls, 0) << "done ran inside GetImage";
    }

    // GetImage to its end; the image done was given.
    QImage Fetch(StockGraphRetriever &retriever)
    {
        Start(retriever);
        EXPECT_TRUE(WaitFor([this] { return doneCalls > 0; }));
        EXPECT_EQ(doneCalls, 1);
        // A missing result becomes a null image, so the comparison in the test fails instead of a
        // null pointer being followed.
        return result ? result->image() : QImage();
    }

    QStringList TemporaryFiles() const
    {
        // Hidden entries and directories are included, so a partial download kept under a dot name
        // would show up too.
        return QDir(tp.folders.Temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QList<QByteArray> RequestLines() const
    {
        QList<QByteArray> lines;
        // Only the text before the first line end is kept: method, target and version. The header
        // fields play no part in the comparisons.
        for (const QByteArray &head : service.RequestHeads())
            lines << head.left(head.indexOf("\r\n"));
        return lines;
    }

    // Handles events already queued, without letting real time matter.
    static void Drain()
    {
        // Handling one event may queue another, so a single pass could miss a follow-up.
        // processEvents returns when nothing is pending, so this does not wait for events still to
        // come.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Order matters: the application is built from the platform, and members are destroyed in
    // reverse, so the platform outlives it.
    TestPlatform tp;
    App app{tp.platform()};
    DemoQuoteService service{kSeed};
    int doneCalls = 0;
    std::shared_ptr<NSImageMBS> result;
};

TEST_F(StockGraphRetrieverTest, SymbolAndChartAddressesEncodeOnlyTheFirstCaret)
{
    struct Case
    {
        QString symbol;
        QString encoded;
        QByteArray oneDay;
        QByteArray fiveYear;
        // The targets as they go on the wire, where they differ from the addresses.
        QByteArray oneDayWire = oneDay;
        QByteArray fiveYearWire = fiveYear;
    };
    // The five-year path holds the first character of the encoded symbol as a folder: ^DJI becomes
    // %5EDJI and so gives %, while X^Y^ gives X. The last two cases name separate wire targets
    // because a bare # would start a URL fragment, which is not sent; it travels as %23. The other
    // cases leave those fields out and inherit the plain addresses.
    const Case cases[] = {
        {QStringLiteral("^DJI"), QStringLiteral("%5EDJI"), "/t?s=%5EDJI", "/c/5b/%/%5EDJI"},
        {QStringLiteral("^A^B"), QStringLiteral("%5EA^B"), "/t?s=%5EA^B", "/c/5b/%/%5EA^B"},
        {QStringLiteral("X^Y^"), QStringLiteral("X%5EY^"), "/t?s=X%5EY^", "/c/5b/X/X%5EY^"},
        {QStringLiteral("AAPL"), QStringLiteral("AAPL"), "/t?s=AAPL", "/c/5b/A/AAPL"},
        {QStringLiteral("X#Y"), QStringLiteral("X#Y"), "/t?s=X#Y", "/c/5b/X/X#Y", "/t?s=X%23Y",
         "/c/5b/X/X%23Y"},
        {QStringLiteral("#A"), QStringLiteral("#A"), "/t?s=#A", "/c/5b/#/#A", "/t?s=%23A", "/c/5b/%23/%23A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        // The service lives through all cases, so heads from the previous symbol would otherwise
        // be counted with this one's.
        service.ClearRequestHeads();
        auto retriever = NewRetriever(c.symbol);
        EXPECT_EQ(retriever->Symbol, c.encoded);
        EXPECT_EQ(retriever->OneDayAddress(), service.BaseUrl() + QString::fromUtf8(c.oneDay));
        EXPECT_EQ(retriever->FiveYearAddress(), service.BaseUrl() + QString::fromUtf8(c.fiveYear));
        for (const auto *picture :
             {&retriever->OneDayPicture, &retriever->FiveYearPicture, &retriever->ThePicture}) {
            ASSERT_TRUE(*picture);
            EXPECT_TRUE(SamePixels((*picture)->image(), Blank()));
        }

        Fetch(*retriever);
        // List equality checks order as well as content: the one-day chart is asked for first,
        // then the five-year chart, each once.
        const QList<QByteArray> expected = {"GET " + c.oneDayWire + " HTTP/1.0",
                                            "GET " + c.fiveYearWire + " HTTP/1.0"};
        EXPECT_EQ(RequestLines(), expected);
    }
}

TEST_F(StockGraphRetrieverTest, ChartWithMoreBlackPixelsWinsAndEqualCountsGoToOneDay)
{
    struct Case
    {
        const char *name;
        Route served; // the route that serves the exact picture; the other serves its demo chart
        int delta;    // the exact picture's black pixels minus those of the other chart
        Route winner;
    };
    // Each chart is tried one pixel below, level with and one pixel above the other. The two equal
    // rows both go to the one-day chart, so the five-year chart needs strictly more black to win.
    const Case cases[] = {
        {"one-day one pixel short", Route::OneDayChart, -1, Route::FiveYearChart},
        {"one-day equal", Route::OneDayChart, 0, Route::OneDayChart},
        {"one-day one pixel more", Route::OneDayChart, 1, Route::OneDayChart},
        {"five-year one pixel short", Route::FiveYearChart, -1, Route::OneDayChart},
        {"five-year equal", Route::FiveYearChart, 0, Route::OneDayChart},
        {"five-year one pixel more", Route::FiveYearChart, 1, Route::FiveYearChart},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool servedIsOneDay = c.served == Route::OneDayChart;
        const QImage other = Painted(servedIsOneDay ? Span::FiveYear : Span::OneDay);
        // If the other chart has 500 black pixels, a delta of -1 gives this one 499 and it loses;
        // 0 gives 500 and the tie rule decides.
        const QImage exact = WithBlack(int(Black(other)) + c.delta);
        // Both routes go back to normal before one is made raw. From the fourth case on, the
        // one-day route would otherwise still send the raw picture of the earlier cases.
        service.SetChartMode(Mode::Normal);
        service.SetMode(c.served, Mode::Raw);
        service.SetRawReply(PngReply(exact));

        auto retriever = NewRetriever();
        const QImage shown = Fetch(*retriever);
        EXPECT_TRUE(SamePixels(shown, c.winner == c.served ? exact : other));
        // Pointers are compared, not pixels: the shown picture is the winner's own object.
        EXPECT_EQ(retriever->ThePicture,
                  c.winner == Route::OneDayChart ? retriever->OneDayPicture : retriever->FiveYearPicture);
    }
}

TEST_F(StockGraphRetrieverTest, PictureLargerThanAChartCountsAsNoPicture)
{
    struct Case
    {
        int width;
        int height;
        bool decoded;
    };
    // The largest accepted picture is 1024 by 1024; one more column is enough for refusal.
    const Case cases[] = {
        {1024, 1024, true},
        {1025, 1024, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // All black: decoded, it would beat the five-year chart by far.
        QImage large(c.width, c.height, QImage::Format_RGB32);
        large.fill(Qt::black);
        service.SetMode(Route::OneDayChart, Mode::Raw);
        service.SetRawReply(PngReply(large));

        auto retriever = NewRetriever();
        const QImage shown = Fetch(*retriever);
        EXPECT_TRUE(SamePixels(shown, c.decoded ? large : Painted(Span::FiveYear)));
        // A refused chart leaves a null pointer when the other one arrived. When both fail by
        // time-out, as in the silent service test, both pointers hold no_chart() instead.
        EXPECT_EQ(retriever->OneDayPicture != nullptr, c.decoded);
    }
}

TEST_F(StockGraphRetrieverTest, ChartIsAPngGifOrJpegWithinTheBoundOnceDecoded)
{
    QImage black(196, 92, QImage::Format_RGB32);
    black.fill(Qt::black);
    struct Case
    {
        const char *name;
        QByteArray body;
        bool decoded;
    };
    // Every body is declared as image/png, so acceptance depends on the bytes and not on the
    // header. For GIFs the first size is the screen and the second the frame: a 12 by 7 frame on a
    // 4096 by 4096 screen is refused, so the screen's size counts as well as the frame's.
    const Case cases[] = {
        {"GIF chart", TinyGif(QSize(196, 92), QSize(196, 92)), true},
        {"JPEG chart", Encoded(black, "JPEG"), true},
        {"GIF whose first frame is small and its screen 4096 by 4096",
         TinyGif(QSize(4096, 4096), QSize(12, 7)), false},
        {"GIF whose screen is one row past the bound", TinyGif(QSize(1024, 1025), QSize(12, 7)), false},
        {"GIF whose screen is at the bound", TinyGif(QSize(1024, 1024), QSize(12, 7)), true},
        {"BMP chart", Encoded(black, "BMP"), false},
        {"PBM chart", Encoded(black, "PBM"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty body would also count as no picture, and the refusal cases would then pass for
        // the wrong reason.
        ASSERT_FALSE(c.body.isEmpty());
        service.SetMode(Route::OneDayChart, Mode::Raw);
        service.SetRawReply(ChartReply(c.body));

        auto retriever = NewRetriever();
        Fetch(*retriever);
        ASSERT_EQ(retriever->OneDayPicture != nullptr, c.decoded);
        if (c.decoded) {
            // The expectation is decoded from the same bytes and not taken from the black image,
            // since JPEG is lossy and the GIFs have other sizes.
            QImage expected;
            ASSERT_TRUE(expected.loadFromData(c.body));
            EXPECT_TRUE(SamePixels(retriever->OneDayPicture->image(), expected));
        } else {
            EXPECT_EQ(retriever->ThePicture, retriever->FiveYearPicture);
        }
        EXPECT_EQ(TemporaryFiles(), QStringList());
    }
}

TEST_F(StockGraphRetrieverTest, FailedOrUndecodableChartsGiveWayAndNoFileIsLeft)
{
    enum class Shown { OneDay, FiveYear, NoChart, Blank };
    struct Case
    {
        const char *name;
        Mode oneDay;
        Mode fiveYear;
        bool resources;
        Shown shown;
    };
    // With both charts normal the five-year one shows, so at this seed it has strictly more black.
    // That is why the one-day chart appears only in cases where the five-year chart fails.
    const Case cases[] = {
        {"both charts", Mode::Normal, Mode::Normal, true, Shown::FiveYear},
        {"both not found", Mode::NotFound, Mode::NotFound, true, Shown::NoChart},
        {"both cut off", Mode::CutOff, Mode::CutOff, true, Shown::NoChart},
        {"one-day not found", Mode::NotFound, Mode::Normal, true, Shown::FiveYear},
        {"five-year not found", Mode::Normal, Mode::NotFound, true, Shown::OneDay},
        {"one-day no picture", Mode::NoPicture, Mode::Normal, true, Shown::FiveYear},
        {"five-year no picture", Mode::Normal, Mode::NoPicture, true, Shown::OneDay},
        {"one-day html page", Mode::HtmlError, Mode::Normal, true, Shown::FiveYear},
        {"neither a picture", Mode::NoPicture, Mode::NoPicture, true, Shown::NoChart},
        {"neither a picture, no stand-in", Mode::NoPicture, Mode::NoPicture, false, Shown::Blank},
        {"both not found, no stand-in", Mode::NotFound, Mode::NotFound, false, Shown::Blank},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tp.folders.SetResources(c.resources ? QStringLiteral(QUOTIVA_RESOURCES_DIR) : QString());
        ForgetBundlePictures();
        service.SetMode(Route::OneDayChart, c.oneDay);
        service.SetMode(Route::FiveYearChart, c.fiveYear);
        service.ClearRequestHeads();
        // Files of an earlier run that ended abruptly go too.
        const QDir temporary(tp.folders.Temporary());
        // Each file is closed, and so written out, when its QFile leaves the loop body. Since they
        // are planted for the failing cases too, the clean-up cannot depend on a successful
        // download.
        for (const char *name : {"OneDayImage.png", "FiveYearImage.png"}) {
            QFile stale(temporary.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write("stale");
        }

        auto retriever = NewRetriever();
        const QImage shown = Fetch(*retriever);
        const QImage expected = c.shown == Shown::OneDay     ? Painted(Span::OneDay)
                                : c.shown == Shown::FiveYear ? Painted(Span::FiveYear)
                                : c.shown == Shown::NoChart  ? NoChartFile()
                                                             : Blank();
        EXPECT_TRUE(SamePixels(shown, expected));
        // Two requests in every case: a failed one-day chart does not stop the five-year one, and
        // neither is tried again.
        EXPECT_EQ(service.RequestHeads().size(), 2);
        EXPECT_EQ(TemporaryFiles(), QStringList());
    }
}

TEST_F(StockGraphRetrieverTest, LinksPlantedInAnOpenTemporaryFolderAreNeverWrittenThrough)
{
    const QString folder = tp.folders.Temporary();
    ASSERT_FALSE(folder.isEmpty());
    const QDir outside(tp.dir.path());
    WriteAll(outside.filePath(QStringLiteral("precious.txt")), "precious");
    // The two links catch different faults. Writing through this one would overwrite an existing
    // file; writing through the next would create a file that does not exist yet.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("precious.txt")),
                            QDir(folder).filePath(QStringLiteral("OneDayImage.png"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("planted.png")),
                            QDir(folder).filePath(QStringLiteral("FiveYearImage.png"))));
    // Opens the folder to everyone, so the last check can show that a fetch takes the rights of
    // group and others away again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));

    auto retriever = NewRetriever();
    const QImage shown = Fetch(*retriever);
    EXPECT_TRUE(SamePixels(shown, Painted(Span::FiveYear)));
    EXPECT_EQ(ReadAll(outside.filePath(QStringLiteral("precious.txt"))), "precious");
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("planted.png"))));
    EXPECT_EQ(TemporaryFiles(), QStringList());
    EXPECT_EQ(QFileInfo(folder).permissions() & QFile::Permissions(0x0077), QFile::Permissions());
}

TEST_F(StockGraphRetrieverTest, SilentServiceTimesOutChartByChartOnTheClock)
{
    service.SetChartMode(Mode::Silent);
    auto retriever = NewRetriever();
    Start(*retriever);
    // The request must have reached the service before the clock moves, so that the time-out under
    // test is that of a download in progress.
    ASSERT_TRUE(WaitFor([this] { return service.RequestHeads().size() == 1; }));

    tp.clock.Advance(kTimeoutMs - 1);
    Drain();
    EXPECT_EQ(doneCalls, 0);
    EXPECT_EQ(service.RequestHeads().size(), 1) << "the five-year chart started before the one-day ended";

    // This millisecond completes the first time-out. Waiting for the second request before moving
    // on makes the five-year chart's own full period start from here, so a silent service takes
    // twice the limit in all.
    tp.clock.Advance(1);
    ASSERT_TRUE(WaitFor([this] { return service.RequestHeads().size() == 2; }));
    tp.clock.Advance(kTimeoutMs - 1);
    Drain();
    EXPECT_EQ(doneCalls, 0);

    tp.clock.Advance(1);
    ASSERT_TRUE(WaitFor([this] { return doneCalls > 0; }));
    ASSERT_TRUE(result);
    EXPECT_TRUE(SamePixels(result->image(), NoChartFile()));
    EXPECT_EQ(retriever->OneDayPicture, no_chart());
    EXPECT_EQ(retriever->FiveYearPicture, no_chart());
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(StockGraphRetrieverTest, DestroyedMidDownloadNeverCompletesAndLeavesNoFile)
{
    struct Case
    {
        const char *name;
        Mode oneDay;
        int requestsBeforeEnd;
    };
    // A silent one-day chart holds the retriever at its first request; a normal one lets it go on
    // to the silent five-year chart, its second.
    const Case cases[] = {
        {"during the one-day chart", Mode::Silent, 1},
        {"during the five-year chart", Mode::Normal, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.SetMode(Route::OneDayChart, c.oneDay);
        service.SetMode(Route::FiveYearChart, Mode::Silent);
        service.ClearRequestHeads();

        auto retriever = NewRetriever();
        Start(*retriever);
        ASSERT_TRUE(WaitFor([&] { return service.RequestHeads().size() == c.requestsBeforeEnd; }));
        // One open connection means the current download is under way and, in the second case,
        // that the finished one-day connection has already closed.
        ASSERT_TRUE(WaitFor([this] { return service.OpenConnectionCount() == 1; }));
        retriever.reset();

        // The download really ends: the service sees its connection close.
        EXPECT_TRUE(WaitFor([this] { return service.OpenConnectionCount() == 0; }));
        // Twice the limit would cover both charts' time-outs, so a timer left behind by the
        // destroyed retriever would fire now. The callback refers to the fixture, not to the
        // retriever, so a late call would be counted.
        tp.clock.Advance(2 * kTimeoutMs);
        Drain();
        EXPECT_EQ(doneCalls, 0);
        EXPECT_EQ(service.RequestHeads().size(), c.requestsBeforeEnd);
        EXPECT_EQ(TemporaryFiles(), QStringList());
    }
}

TEST_F(StockGraphRetrieverTest, DoneMayDestroyItsRetriever)
{
    auto retriever = NewRetriever();
    bool done = false;
    retriever->GetImage([&](std::shared_ptr<NSImageMBS> image) {
        EXPECT_TRUE(image);
        // The retriever dies while its own completion call is still on the stack, so it must not
        // touch its members after calling done. The image stays valid because the callback holds
        // its own shared pointer.
        retriever.reset();
        done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; }));
    EXPECT_FALSE(retriever);
}

TEST_F(StockGraphRetrieverTest, WithoutTemporaryFolderNothingIsFetchedAndTheBlankChartShows)
{
    // A file where the folder would be made: the private folder cannot be created.
    const QString blocker = tp.dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    tp.folders.SetTemporaryBase(blocker);
    ASSERT_TRUE(tp.folders.Temporary().isEmpty());

    auto retriever = NewRetriever();
    const QImage shown = Fetch(*retriever);
    EXPECT_TRUE(SamePixels(shown, Blank()));
    EXPECT_EQ(retriever->ThePicture, retriever->OneDayPicture);
    EXPECT_TRUE(service.RequestHeads().isEmpty());
}

} // namespace
