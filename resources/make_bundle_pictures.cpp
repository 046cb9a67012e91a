// Draws the pictures of the bundle's Resources folder: the add and remove buttons under the Edit
// Symbols list (normal and pressed), the program's icon with its reflection for the About window,
// and the stand-in for a chart that cannot be fetched. Run at build time:
//     make_bundle_pictures OUTPUT_FOLDER
// The button pictures are PNG data under their historical ".pct" names; the program decodes
// pictures by their content, not by their names.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>

namespace {

// The button pair is 45 by 20: the add button fills x 0 to 22 (its right edge is the line between
// the two), the remove button x 23 to 44.
constexpr int kButtonHeight = 20;
constexpr int kAddWidth = 23;
constexpr int kRemoveWidth = 22;

struct ButtonLook
{
    QColor top, bottom, border, glyph;
};

const ButtonLook kNormal{QColor(0xFD, 0xFD, 0xFD), QColor(0xE4, 0xE4, 0xE4), QColor(0xA2, 0xA2, 0xA2),
                         QColor(0x4A, 0x4A, 0x4A)};
const ButtonLook kPressed{QColor(0xC6, 0xC6, 0xC6), QColor(0xAE, 0xAE, 0xAE), QColor(0x86, 0x86, 0x86),
                          QColor(0x22, 0x22, 0x22)};

enum class Glyph { Plus, Minus };

QImage Button(int width, bool leftBorder, Glyph glyph, const ButtonLook &look)
{
    QImage image(width, kButtonHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 0, kButtonHeight);
    shade.setColorAt(0, look.top);
    shade.setColorAt(1, look.bottom);
    p.fillRect(image.rect(), shade);

    p.fillRect(0, 0, width, 1, look.border);
    p.fillRect(0, kButtonHeight - 1, width, 1, look.border);
    p.fillRect(width - 1, 0, 1, kButtonHeight, look.border);
    if (leftBorder)
        p.fillRect(0, 0, 1, kButtonHeight, look.border);

    // A 10 by 10 glyph of 2-pixel bars on whole pixels, centred on the button's inside.
    constexpr int kBar = 10;
    const int inLeft = leftBorder ? 1 : 0;
    const int inWidth = width - 1 - inLeft;
    const int barLeft = inLeft + (inWidth - kBar) / 2;
    const int barTop = kButtonHeight / 2 - 1;
    p.fillRect(barLeft, barTop, kBar, 2, look.glyph);
    if (glyph == Glyph::Plus)
        p.fillRect(barLeft + kBar / 2 - 1, barTop - kBar / 2 + 1, 2, kBar, look.glyph);
    return image;
}

// The icon: a rounded tile with a rising green price line over a faint grid, standing on a
// mirror that fades out.
QImage Icon()
{
    constexpr int kSize = 100;
    constexpr int kTile = 70;
    const QRectF tile((kSize - kTile) / 2.0, 2, kTile, kTile);

    QImage body(kSize, int(tile.bottom()) + 1, QImage::Format_ARGB32_Premultiplied);
    body.fill(Qt::transparent);
    {
        QPainter p(&body);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(tile, 15, 15);

        QLinearGradient night(tile.topLeft(), tile.bottomLeft());
        night.setColorAt(0, QColor(0x2B, 0x4C, 0x7A));
        night.setColorAt(1, QColor(0x10, 0x22, 0x3D));
        p.fillPath(outline, night);

        p.setClipPath(outline);
        p.setPen(QPen(QColor(255, 255, 255, 28), 1));
        for (int i = 1; i < 4; ++i) {
            const double y = tile.top() + tile.height() * i / 4.0;
            p.drawLine(QPointF(tile.left(), y), QPointF(tile.right(), y));
            const double x = tile.left() + tile.width() * i / 4.0;
            p.drawLine(QPointF(x, tile.top()), QPointF(x, tile.bottom()));
        }

        const double l = tile.left(), t = tile.top(), w = tile.width(), h = tile.height();
        const QPolygonF line{{l + 0.10 * w, t + 0.78 * h}, {l + 0.28 * w, t + 0.62 * h},
                             {l + 0.42 * w, t + 0.68 * h}, {l + 0.58 * w, t + 0.44 * h},
                             {l + 0.70 * w, t + 0.50 * h}, {l + 0.88 * w, t + 0.22 * h}};
        QPolygonF area = line;
        area << QPointF(line.last().x(), tile.bottom()) << QPointF(line.first().x(), tile.bottom());
        QLinearGradient glow(tile.topLeft(), tile.bottomLeft());
        glow.setColorAt(0, QColor(0x3D, 0xD6, 0x5A, 120));
        glow.setColorAt(1, QColor(0x3D, 0xD6, 0x5A, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawPolygon(area);

        QPen green(QColor(0x4C, 0xE0, 0x68), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(green);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0xFF, 0xEC));
        p.drawEllipse(line.last(), 3.5, 3.5);

        // A soft sheen over the upper half.
        QLinearGradient sheen(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        sheen.setColorAt(0, QColor(255, 255, 255, 60));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(tile.left(), tile.top(), tile.width(), tile.height() / 2), sheen);

        p.setClipping(false);
        p.setPen(QPen(QColor(0x0A, 0x16, 0x28, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }

    QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.drawImage(0, 0, body);

    // The reflection: the tile mirrored below itself, fading from a third of its strength to nothing.
    const int mirrorTop = body.height() + 1;
    QImage mirror = body.mirrored(false, true);
    {
        QPainter fade(&mirror);
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient alpha(0, 0, 0, kSize - mirrorTop);
        alpha.setColorAt(0, QColor(0, 0, 0, 90));
        alpha.setColorAt(1, QColor(0, 0, 0, 0));
        fade.fillRect(mirror.rect(), alpha);
    }
    // The mirror starts at the tile's lower edge, skipping the transparent rows above the tile.
    p.drawImage(QPointF(0, mirrorTop), mirror, QRectF(0, 0, kSize, kSize - mirrorTop));
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

// Stands in for a chart: a quiet frame with a flat grey line and the words that say why.
QImage NoChart()
{
    QImage image(196, 92, QImage::Format_RGB32);
    image.fill(QColor(0xF6, 0xF6, 0xF6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1));
    p.drawRect(QRectF(0.5, 0.5, 195, 91));

    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1, Qt::DotLine));
    for (int y = 18; y < 92; y += 18)
        p.drawLine(QPointF(8, y + 0.5), QPointF(188, y + 0.5));

    p.setPen(QPen(QColor(0xB4, 0xB4, 0xB4), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPolygonF line{{14, 66}, {44, 60}, {70, 64}, {102, 56}, {130, 62}, {158, 54}, {182, 58}};
    p.drawPolyline(line);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x6E, 0x6E, 0x6E));
    p.drawText(QRectF(0, 16, 196, 30), Qt::AlignCenter, QStringLiteral("No chart available"));
    return image;
}

bool Save(const QImage &image, const QDir &folder, const QString &name)
{
    if (image.save(folder.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bundle_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(Button(kAddWidth, true, Glyph::Plus, kNormal), folder, QStringLiteral("PicAdd.pct"));
    ok &= Save(Button(kAddWidth, true, Glyph::Plus, kPressed), folder, QStringLiteral("PicAddPressed.pct"));
    ok &= Save(Button(kRemoveWidth, false, Glyph::Minus, kNormal), folder, QStringLiteral("PicRemove.pct"));
    ok &= Save(Button(kRemoveWidth, false, Glyph::Minus, kPressed), folder,
               QStringLiteral("PicRemovePressed.pct"));
    ok &= Save(Icon(), folder, QStringLiteral("Icon(Reflection) small.png"));
    ok &= Save(NoChart(), folder, QStringLiteral("no_chart.png"));
    return ok ? 0 : 1;
}
