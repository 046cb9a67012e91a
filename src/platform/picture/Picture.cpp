#include "platform/picture/Picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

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

// Keys of the kept layouts and drawings: the exact bits of every value that shapes them.
class Key
{
public:
    explicit Key(char kind) { mBytes.append(kind); }
    Key &operator<<(double value) { return Raw(&value, sizeof value); }
    Key &operator<<(QRgb value) { return Raw(&value, sizeof value); }
    Key &operator<<(int value) { return Raw(&value, sizeof value); }
    Key &operator<<(const QString &text)
    {
        const qsizetype size = text.size();
        Raw(&size, sizeof size);
        return Raw(text.constData(), size_t(size) * sizeof(QChar));
    }
    const QByteArray &bytes() const { return mBytes; }

private:
    Key &Raw(const void *data, size_t size)
    {
        mBytes.append(static_cast<const char *>(data), qsizetype(size));
        return *this;
    }
    QByteArray mBytes;
};

// A text laid out once in one font: its advance width, its line's ascent and descent, and its
// glyphs placed with the baseline at y = ascent.
struct ShapedText
{
    double width = 0;
    double ascent = 0;
    double descent = 0;
    QList<QGlyphRun> runs;
};

// The pictures show the same few texts and shapes at every publish of the menu, so their layouts
// and their drawings are kept; each store is emptied when full, so memory stays flat however many
// different texts a long run shows.
constexpr int kMaxShapedTexts = 4096;
constexpr int kMaxStamps = 256;
// Only small drawings are kept (a title picture is about 150 by 16).
constexpr double kMaxStampArea = 512.0 * 64.0;

const ShapedText &Shape(const QFont &font, const QString &text)
{
    static QHash<QByteArray, ShapedText> cache;
    // Every picture text has the one family and the same settings: size and weight tell the fonts
    // apart.
    const QByteArray key = (Key('S') << font.pixelSize() << int(font.bold()) << text).bytes();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= kMaxShapedTexts)
        cache.clear();

    ShapedText shaped;
    shaped.width = QFontMetricsF(font).horizontalAdvance(text);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        shaped.ascent = line.ascent();
        shaped.descent = line.descent();
    }
    layout.endLayout();
    shaped.runs = layout.glyphRuns();
    return *cache.insert(key, shaped);
}

// The kept drawings of every kind, shared by all pictures (which live on the event loop).
QHash<QByteArray, QImage> &Stamps()
{
    static QHash<QByteArray, QImage> stamps;
    return stamps;
}

// Draws an item whose reference point goes at `at` and whose ink lies within `ink` around that
// point. paint draws the item with its reference point at (0, 0). A small item is painted once,
// for the fractional part of its place, onto a transparent picture that is kept under `what` and
// from then on only copied; the copy blends as painting in place does, to the rounding of a unit.
template <typename Paint>
void Stamp(QImage &target, const QPointF &at, const QRectF &ink, Key what, Paint paint)
{
    if (target.isNull() || ink.isEmpty() || !std::isfinite(at.x()) || !std::isfinite(at.y()) ||
        !std::isfinite(ink.width()) || !std::isfinite(ink.height()))
        return;
    // Far-off places, where whole-pixel arithmetic would overflow, and large items are painted in
    // place.
    if (ink.width() * ink.height() > kMaxStampArea || std::abs(at.x()) > 1e6 || std::abs(at.y()) > 1e6) {
        PicturePainter painter(target);
        painter.translate(at);
        paint(painter);
        return;
    }
    QHash<QByteArray, QImage> &stamps = Stamps();
    const QPointF whole(std::floor(at.x()), std::floor(at.y()));
    const QPointF fraction = at - whole;
    const QRect box = ink.translated(fraction).toAlignedRect();
    const QByteArray key = (what << fraction.x() << fraction.y()).bytes();
    auto found = stamps.constFind(key);
    if (found == stamps.constEnd()) {
        if (stamps.size() >= kMaxStamps)
            stamps.clear();
        QImage stamp(box.size(), QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        {
            PicturePainter painter(stamp);
            painter.translate(fraction - QPointF(box.topLeft()));
            paint(painter);
        }
        found = stamps.insert(key, stamp);
    }
    QPainter painter(&target);
    painter.drawImage(QPoint(int(whole.x()) + box.left(), int(whole.y()) + box.top()), *found);
}

// Fills the path that makePath gives for a shape of the size, with its top-left corner at x, y.
template <typename MakePath>
void StampShape(QImage &target, char kind, double x, double y, double width, double height, double arcWidth,
                double arcHeight, const QColor &color, MakePath makePath)
{
    if (!(width > 0) || !(height > 0))
        return;
    Key what(kind);
    what << width << height << arcWidth << arcHeight << color.rgba();
    Stamp(target, QPointF(x, y), QRectF(0, 0, width, height), std::move(what),
          [&](QPainter &painter) { painter.fillPath(makePath(), color); });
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
    return text.isEmpty() ? 0.0 : Shape(Font(), text).width;
}

void Graphics::FillRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight)
{
    StampShape(mPicture.image(), 'F', x, y, width, height, arcWidth, arcHeight, mFore,
               [&] { return RoundRectPath(QRectF(0, 0, width, height), arcWidth, arcHeight); });
}

void Graphics::DrawRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight)
{
    StampShape(mPicture.image(), 'R', x, y, width, height, arcWidth, arcHeight, mFore, [&] {
        // A one-pixel ring: the rounded rectangle less the one a pixel inside it, so the straight
        // parts cover whole pixels in the exact colour.
        QPainterPath ring = RoundRectPath(QRectF(0, 0, width, height), arcWidth, arcHeight);
        if (width > 2 && height > 2)
            ring.addPath(RoundRectPath(QRectF(1, 1, width - 2, height - 2), arcWidth - 2, arcHeight - 2));
        ring.setFillRule(Qt::OddEvenFill);
        return ring;
    });
}

void Graphics::FillRect(double x, double y, double width, double height)
{
    QImage &image = mPicture.image();
    if (image.isNull() || !(width > 0) || !(height > 0))
        return;
    PicturePainter painter(image);
    painter.fillRect(QRectF(x, y, width, height), mFore);
}

void Graphics::DrawString(const QString &text, double x, double baseline)
{
    if (text.isEmpty())
        return;
    const QFont font = Font();
    const ShapedText &shaped = Shape(font, text);
    // Room around the advance for glyphs that reach beyond it and for the antialiased edges.
    const double margin = 2.0 + font.pixelSize() / 3.0;
    const QRectF ink(-margin, -shaped.ascent - margin, shaped.width + 2 * margin,
                     shaped.ascent + shaped.descent + 2 * margin);
    const QColor fore = mFore;
    Key what('T');
    what << font.pixelSize() << int(font.bold()) << fore.rgba() << text;
    Stamp(mPicture.image(), QPointF(x, baseline), ink, std::move(what), [&](QPainter &painter) {
        painter.setPen(fore);
        for (const QGlyphRun &run : shaped.runs)
            painter.drawGlyphRun(QPointF(0, -shaped.ascent), run);
    });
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

namespace {

// Reads the picture that reader is set up for, when it has at most maxPixels pixels.
std::shared_ptr<Picture> ReadBounded(QImageReader &reader, qint64 maxPixels)
{
    maxPixels = std::min(maxPixels, Picture::kMaxPixels);
    reader.setAutoTransform(false);
    // The pixel memory a decoder may take, in MiB, for the bound at up to 8 bytes a pixel (16-bit
    // channels): a header that understates the size (a GIF names its first frame, not its screen)
    // cannot make a decoder take more.
    constexpr qint64 kMiB = 1024 * 1024;
    reader.setAllocationLimit(int(std::max<qint64>(1, (maxPixels * 8 + kMiB - 1) / kMiB)));
    if (!reader.canRead())
        return nullptr;
    // The size from the header: a picture too large (or of unknown size) is refused before any
    // pixel memory is taken.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > maxPixels)
        return nullptr;
    QImage image;
    if (!reader.read(&image) || qint64(image.width()) * image.height() > maxPixels)
        return nullptr;
    return Picture::FromImage(image);
}

} // namespace

std::shared_ptr<Picture> Picture::Open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return ReadBounded(reader, kMaxPixels);
}

std::shared_ptr<Picture> Picture::Decode(const QByteArray &bytes, const QList<QByteArray> &formats,
                                         qint64 maxPixels)
{
    const QByteArray format = FormatOf(bytes);
    if (format.isEmpty() || !formats.contains(format))
        return nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    // The decoder of the format the signature names, and no other.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return ReadBounded(reader, maxPixels);
}

QByteArray Picture::FormatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    return {};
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
