#pragma once

#include <QImage>

class Picture;

// An image for the status item or a menu item: the picture shows where the mask is black and
// nowhere else (grey mask pixels give partial cover); without a mask the whole picture shows.
class NSImageMBS
{
public:
    NSImageMBS(const Picture &picture, const Picture *mask = nullptr);
    explicit NSImageMBS(const QImage &image);

    // The composed picture, ARGB32 premultiplied; transparent where the mask hides it.
    const QImage &image() const { return mImage; }
    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }

private:
    QImage mImage;
};
