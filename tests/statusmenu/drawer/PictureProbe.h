#pragma once

#include "platform/picture/Picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

// Helpers that read drawn pictures the way a person would look at them: the exact colour of a
// pixel, whether some pixel of a region shows a text colour, and where a text's ink begins.
namespace probe {

// The colours of the quote and status pictures.
inline const QColor kGreen(0x23, 0xAD, 0x2C);
inline const QColor kRed(0xD3, 0x41, 0x26);
inline const QColor kGrey(0xC0, 0xC0, 0xC0);
inline const QColor kLightGrey(0xD5, 0xD5, 0xD5);
inline const QColor kDarkGrey(0x7D, 0x7D, 0x7D);
inline const QColor kTextGrey(0x54, 0x54, 0x54);
inline const QColor kYellow(0xF3, 0xEE, 0x03);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kBlack(0x00, 0x00, 0x00);

inline QRgb Rgb(const QColor &c)
{
    return c.rgb() & RGB_MASK;
}

inline QRgb At(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

inline bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Whether some pixel of the region is (nearly) the colour.
inline bool Shows(const QImage &image, const QRect &region, const QColor &color, int tolerance = 8)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(At(image, x, y), Rgb(color), tolerance))
                return true;
    return false;
}

// How far a pixel has gone from the background towards the ink colour, 0 to 1, judged on the
// channel where the two differ most.
inline double Coverage(QRgb pixel, const QColor &background, const QColor &ink)
{
    const int channels[3][3] = {{qRed(pixel), background.red(), ink.red()},
                                {qGreen(pixel), background.green(), ink.green()},
                                {qBlue(pixel), background.blue(), ink.blue()}};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(channels[i][2] - channels[i][1]) > std::abs(channels[best][2] - channels[best][1]))
            best = i;
    const int span = channels[best][2] - channels[best][1];
    return span == 0 ? 0.0 : double(channels[best][0] - channels[best][1]) / span;
}

// The first and last columns of the region in which some pixel is covered by more than half.
// Both -1 when the region holds no ink.
struct Ink
{
    int left = -1;
    int right = -1;
};

inline Ink InkColumns(const QImage &image, const QRect &region, const QColor &background, const QColor &ink)
{
    Ink result;
    const QRect r = region.intersected(image.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (Coverage(image.pixel(x, y), background, ink) > 0.5) {
                if (result.left < 0)
                    result.left = x;
                result.right = x;
                break;
            }
    return result;
}

// The columns of ink that a text leaves when drawn alone, black on white, at x with baseline 12.
inline Ink ReferenceInk(const QString &text, double x, bool bold, int width)
{
    Picture reference(width, 16);
    reference.graphics().Bold(bold);
    reference.graphics().TextSize(11);
    reference.graphics().ForeColor(Qt::black);
    reference.graphics().DrawString(text, x, 12);
    return InkColumns(reference.image(), QRect(0, 0, width, 16), Qt::white, Qt::black);
}

// The width the drawer measures for a text: bold, 11 pixels.
inline double Measured(const QString &text)
{
    Picture p(100, 16);
    p.graphics().Bold(true);
    p.graphics().TextSize(11);
    return p.graphics().StringWidth(text);
}

} // namespace probe
