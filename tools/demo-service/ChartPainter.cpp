/*
 * Draws a chart of made-up prices with QPainter and encodes it as PNG in memory. Draw lays down
 * the grid and frame first and the black price line last, so that no grey covers it. The prices
 * come from a generator seeded with the seed, the symbol and the span, and Png only wraps the
 * result of Draw.
 */
#include "ChartPainter.h"

#include "QuoteBook.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <random>
#include <vector>

QImage ChartPainter::Draw(Span span, const QString &symbol, quint32 seed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRect plot(4, 4, kWidth - 9, kHeight - 9);
    p.setPen(QPen(QColor(210, 210, 210), 0));
    // The step is 83 / 4 = 20 in whole numbers, so the lines fall at 4, 24, 44, 64 and 84.
    for (int y = plot.top(); y <= plot.bottom(); y += plot.height() / 4)
        p.drawLine(plot.left(), y, plot.right(), y);
    for (int x = plot.left(); x <= plot.right(); x += plot.width() / 4)
        p.drawLine(x, plot.top(), x, plot.bottom());
    p.setPen(QPen(QColor(128, 128, 128), 0));
    p.drawRect(plot);

    // A random walk of the symbol: 78 five-minute steps of one day, or 60 months of five years.
    const bool fiveYear = span == Span::FiveYear;
    std::mt19937 random(seed ^ QuoteBook::StableHash(symbol) ^ (fiveYear ? 0x5f5f5f5fu : 0x1d1d1d1du));
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::vector<double> values(fiveYear ? 60 : 78);
    double value = 0;
    for (double &v : values)
        v = value += step(random);
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // The lower bound keeps the division below from dividing by zero.
    const double range = std::max(*high - *low, 1e-9);

    QPolygon line;
    const int inset = 3;
    for (size_t i = 0; i < values.size(); ++i) {
        const int x = plot.left() + inset + int(i * (plot.width() - 2 * inset) / (values.size() - 1));
        // Pixel rows count downwards, so the height is subtracted: the lowest value lands on row
        // 83 and the highest on row 83 - 77 = 6.
        const int y = plot.bottom() - inset - int((values[i] - *low) / range * (plot.height() - 2 * inset));
        line << QPoint(x, y);
    }
    QPen pen(QColor(0, 0, 0), fiveYear ? 3 : 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawPolyline(line);
    p.end();
    return image;
}

QByteArray ChartPainter::Png(Span span, const QString &symbol, quint32 seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Draw(span, symbol, seed).save(&buffer, "PNG");
    return bytes;
}
