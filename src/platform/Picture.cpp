#include "platform/Picture.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// A painter on the picture's image, antialiased so that the rounded corners and the small texts
// look smooth; straight edges on whole pixels and the inside of fills keep their exact colour.
class PicturePainter : public QPainter
{
public:
    explicit PicturePainter(QImage &image) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing, true);
        setRenderHint(QPainter::TextAntialiasing, true);
    }
};

QPainterPath RoundRectPath(const QRectF &rect, double arcWidth, double arcHeight)
{
    QPainterPath path;
    const double rx = std::clamp(arcWidth / 2.0, 0.0, rect.width() / 2.0);
    const double ry = std::clamp(arcHeight / 2.0, 0.0, rect.height() / 2.0);
    path.addRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
    return path;
}

// Paints on the image with a fresh antialiased painter; nothing for an empty shape or image.
template <typename Paint> void PaintOn(QImage &image, double width, double height, Paint paint)
{
    if (image.isNull() || !(width > 0) || !(height > 0))
        return;
    PicturePainter painter(image);
    paint(painter);
}

} // namespace

Graphics::Graphics(Picture &picture) : mPicture(picture) {}

QFont Graphics::Font() const
{
    QFont font(Picture::FontFamily());
    font.setPixelSize(std::max(1, mTextSize));
    font.setBold(mBold);
    font.setKerning(true);
    // Grey-level antialiasing only: subpixel colour fringes would change the pictures' colours.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

double Graphics::StringWidth(const QString &text) const
{
    const QFontMetricsF metrics(Font(), &mPicture.image());
    return metrics.horizontalAdvance(text);
}

void Graphics::FillRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight)
{
    PaintOn(mPicture.image(), width, height, [&](QPainter &painter) {
        painter.fillPath(RoundRectPath(QRectF(x, y, width, height), arcWidth, arcHeight), mFore);
    });
}

void Graphics::DrawRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight)
{
    PaintOn(mPicture.image(), width, height, [&](QPainter &painter) {
        painter.setPen(QPen(mFore, 1.0));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel line runs through the centres of the rectangle's outermost pixels, so its
        // straight parts cover whole pixels; the corners follow the fill's arcs half a pixel inside.
        const QRectF inner(x + 0.5, y + 0.5, std::max(0.0, width - 1.0), std::max(0.0, height - 1.0));
        painter.drawPath(RoundRectPath(inner, std::max(0.0, arcWidth - 1.0), std::max(0.0, arcHeight - 1.0)));
    });
}

void Graphics::FillRect(double x, double y, double width, double height)
{
    PaintOn(mPicture.image(), width, height,
            [&](QPainter &painter) { painter.fillRect(QRectF(x, y, width, height), mFore); });
}

void Graphics::DrawString(const QString &text, double x, double baseline)
{
    QImage &image = mPicture.image();
    if (image.isNull() || text.isEmpty())
        return;
    PicturePainter painter(image);
    painter.setFont(Font());
    painter.setPen(mFore);
    painter.drawText(QPointF(x, baseline), text);
}

Picture::Picture(int width, int height, int /*depth*/)
    : mImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32)
{
    mImage.fill(Qt::white);
}

std::shared_ptr<Picture> Picture::FromImage(const QImage &image)
{
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels)
        return nullptr;
    auto picture = std::make_shared<Picture>(0, 0);
    // Pixels keep their own red, green and blue; an alpha channel is kept beside them, not
    // multiplied in, so colour counts see the colours as stored.
    picture->mImage =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return picture->mImage.isNull() ? nullptr : picture;
}

std::shared_ptr<Picture> Picture::Open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return nullptr;
    // The size comes from the file's header: a picture too large (or of unknown size) is refused
    // before any pixel memory is taken.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPixels)
        return nullptr;
    QImage image;
    if (!reader.read(&image))
        return nullptr;
    return FromImage(image);
}

qint64 Picture::CountColor(const QColor &color) const
{
    if (mImage.isNull())
        return 0;
    const QRgb wanted = color.rgb() & RGB_MASK;
    const QImage *source = &mImage;
    QImage converted;
    if (mImage.format() != QImage::Format_RGB32 && mImage.format() != QImage::Format_ARGB32) {
        converted = mImage.convertToFormat(QImage::Format_ARGB32);
        source = &converted;
    }
    qint64 count = 0;
    for (int y = 0; y < source->height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source->constScanLine(y));
        for (int x = 0; x < source->width(); ++x) {
            if ((line[x] & RGB_MASK) == wanted)
                ++count;
        }
    }
    return count;
}

QString Picture::FontFamily()
{
    return QStringLiteral("DejaVu Sans");
}
