// Chart decoding: a downloaded chart file into its picture, within the chart size bound, and the
// count of its black pixels.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "platform/picture/Picture.h"
#include "quotes/StockGraphRetriever.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto picture = StockGraphRetriever::DecodeChart(fuzz::Bytes(data, size));
    if (!picture)
        return 0;
    const qint64 pixels = qint64(picture->Width()) * picture->Height();
    FUZZ_CHECK(pixels > 0 && pixels <= StockGraphRetriever::kMaxChartPixels);
    const qint64 black = picture->CountColor(QColor(0, 0, 0));
    FUZZ_CHECK(black >= 0 && black <= pixels);
    return 0;
}
