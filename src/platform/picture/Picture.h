#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

class Picture;

// The drawing context of a Picture. Settings (fore colour, bold, text size) stay set from one call
// to the next. Coordinates are pixels; texts are drawn unwrapped with their baseline at y.
class Graphics
{
public:
    explicit Graphics(Picture &picture);

    void ForeColor(const QColor &color) { mFore = color; }
    QColor ForeColor() const { return mFore; }
    void Bold(bool bold) { mBold = bold; }
    bool Bold() const { return mBold; }
    void TextSize(int size) { mTextSize = size; }
    int TextSize() const { return mTextSize; }

    // Width in pixels of text in the current font settings.
    double StringWidth(const QString &text) const;
    // Fill or outline (one pixel, inside the rectangle) a rounded rectangle in the fore colour;
    // arcWidth and arcHeight are the corner ellipse's full width and height.
    void FillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void FillRect(double x, double y, double width, double height);
    void DrawString(const QString &text, double x, double baseline);

private:
    QFont Font() const;

    Picture &mPicture;
    QColor mFore = Qt::black;
    bool mBold = false;
    int mTextSize = 12;
};

// A picture of fixed size whose pixels all start white, with its drawing context. Text is drawn in
// the program's picture font (DejaVu Sans, sized in pixels), so pictures look the same everywhere.
class Picture
{
public:
    Picture(int width, int height, int depth = 32);
    // Its drawing context refers to it, so a picture is shared, never copied.
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    Graphics &graphics() { return mGraphics; }
    // Kept with the picture; the mask given beside it decides what shows.
    void Transparent(int value) { mTransparent = value; }
    int Transparent() const { return mTransparent; }

    const QImage &image() const { return mImage; }
    QImage &image() { return mImage; }
    static std::shared_ptr<Picture> FromImage(const QImage &image);
    // Decodes an image file; nullptr when the file is missing or no picture (or larger than
    // kMaxPixels).
    static std::shared_ptr<Picture> Open(const QString &path);
    // Decodes a picture whose content is of one of formats ("png", "gif", "jpeg", told by the
    // bytes' signature alone) and whose decoded picture has at most maxPixels pixels (and at most
    // kMaxPixels); nullptr otherwise. The bound holds for what decoding yields, whatever the header
    // announces (a GIF's header gives the size of its first frame, while decoding yields its
    // logical screen), and decoding takes no pixel memory for a picture far beyond it.
    static std::shared_ptr<Picture> Decode(const QByteArray &bytes, const QList<QByteArray> &formats,
                                           qint64 maxPixels);
    // The format of bytes by their signature: "png", "gif", "jpeg", or empty for anything else.
    static QByteArray FormatOf(const QByteArray &bytes);
    // Number of pixels whose red, green and blue equal those of color exactly.
    qint64 CountColor(const QColor &color) const;

    static constexpr qint64 kMaxPixels = 4096LL * 4096LL;

    // The font family that every picture text uses.
    static QString FontFamily();

private:
    QImage mImage;
    Graphics mGraphics{*this};
    int mTransparent = 0;
};
