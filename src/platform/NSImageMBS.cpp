#include "platform/NSImageMBS.h"

#include "platform/Picture.h"

namespace {

// How much of a picture pixel a mask pixel lets show: all of it under black, none under white,
// in between under grey (the antialiased edge of a rounded mask).
inline int Cover(QRgb maskPixel)
{
    return 255 - qGray(maskPixel);
}

inline int Scale(int value, int cover)
{
    return (value * cover + 127) / 255;
}

} // namespace

NSImageMBS::NSImageMBS(const Picture &picture, const Picture *mask)
    : mImage(picture.image().convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    if (!mask || mImage.isNull())
        return;
    const QImage maskImage = mask->image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < mImage.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(mImage.scanLine(y));
        const auto *maskLine =
            y < maskImage.height() ? reinterpret_cast<const QRgb *>(maskImage.constScanLine(y)) : nullptr;
        for (int x = 0; x < mImage.width(); ++x) {
            // Where the mask does not reach, nothing shows.
            const int cover = (maskLine && x < maskImage.width()) ? Cover(maskLine[x]) : 0;
            const QRgb p = line[x];
            line[x] = qRgba(Scale(qRed(p), cover), Scale(qGreen(p), cover), Scale(qBlue(p), cover),
                            Scale(qAlpha(p), cover));
        }
    }
}

NSImageMBS::NSImageMBS(const QImage &image)
    : mImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{}
