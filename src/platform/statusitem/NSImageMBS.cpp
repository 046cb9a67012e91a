#include "platform/statusitem/NSImageMBS.h"

#include "platform/picture/Picture.h"

#include <algorithm>

namespace {

// All four channels of a premultiplied pixel times a / 255, rounded, two channels at a time.
inline QRgb Scaled(QRgb x, uint a)
{
    uint t = (x & 0xFF00FFu) * a;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

// A row of picture pixels as far as the mask's pixels let them show: all of a pixel under black,
// none under white, in between under grey (the antialiased edge of a rounded mask).
void MaskRow(QRgb *line, const QRgb *maskLine, int count)
{
    for (int x = 0; x < count; ++x) {
        const QRgb m = maskLine[x] & RGB_MASK;
        if (m == 0) // nearly every mask pixel is pure black or pure white
            continue;
        if (m == RGB_MASK)
            line[x] = 0;
        else
            line[x] = Scaled(line[x], 255u - uint(qGray(maskLine[x])));
    }
}

} // namespace

NSImageMBS::NSImageMBS(const Picture &picture, const Picture *mask)
    : mImage(picture.image().convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    if (!mask || mImage.isNull())
        return;
    const QImage maskImage = mask->image().convertToFormat(QImage::Format_RGB32);
    const int width = mImage.width();
    const int height = mImage.height();
    const int maskWidth = std::min(width, maskImage.width());
    const int maskHeight = std::min(height, maskImage.height());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(mImage.scanLine(y));
        int x = 0;
        if (y < maskHeight) {
            const auto *maskLine = reinterpret_cast<const QRgb *>(maskImage.constScanLine(y));
            MaskRow(line, maskLine, maskWidth);
            x = maskWidth;
        }
        // Where the mask does not reach, nothing shows.
        std::fill(line + x, line + width, QRgb(0));
    }
}

NSImageMBS::NSImageMBS(const QImage &image)
    : mImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{}
