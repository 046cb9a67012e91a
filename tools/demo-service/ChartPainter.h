#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Draws the demo service's chart pictures: 196 by 92 pixels, a white ground with grey grid lines
// and the price line in pure black (red, green and blue 0) without antialiasing, so the black
// pixels can be counted. The five-year line is three pixels wide and the one-day line one pixel,
// so a five-year chart always shows clearly more black than a one-day chart.
class ChartPainter
{
public:
    enum class Span { OneDay, FiveYear };

    static constexpr int kWidth = 196;
    static constexpr int kHeight = 92;

    // The chart of symbol; the same seed, symbol and span always give the same picture.
    static QImage Draw(Span span, const QString &symbol, quint32 seed);
    // The same chart as PNG file bytes.
    static QByteArray Png(Span span, const QString &symbol, quint32 seed);
};
