#include "support/PictureBytes.h"

#include <QBuffer>

namespace {

void Little16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray TinyGif(QSize screen, QSize frame)
{
    QByteArray gif("GIF89a");
    // Logical screen: its size, a global colour table of two entries, background colour 1.
    Little16(gif, screen.width());
    Little16(gif, screen.height());
    gif.append("\x80\x01\x00", 3);
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    // One frame at (0, 0).
    gif.append('\x2c');
    Little16(gif, 0);
    Little16(gif, 0);
    Little16(gif, frame.width());
    Little16(gif, frame.height());
    gif.append('\x00');
    // LZW with 2-bit colours: codes start 3 bits wide; 4 clears the table, 5 ends. Each round
    // after a clear sends colour 0 (one pixel), colour 0 again (which makes entry 6, "00") and then
    // entry 6 (two pixels, which makes entry 7): four black pixels. The codes are packed from the
    // low bit up, each at the width the decoder's table has reached.
    struct Codes
    {
        QByteArray bytes;
        int used = 0;
        int width = 3;
        int next = 6;
        bool first = true;
        void Put(int code)
        {
            for (int i = 0; i < width; ++i, ++used) {
                if (used % 8 == 0)
                    bytes.append('\0');
                if (code & (1 << i))
                    bytes.back() = char(bytes.back() | (1 << (used % 8)));
            }
            if (code == 4) {
                width = 3;
                next = 6;
                first = true;
            } else if (first) {
                first = false;
            } else if (++next == (1 << width) && width < 12) {
                ++width;
            }
        }
    } codes;
    const qint64 pixels = qint64(frame.width()) * frame.height();
    qint64 done = 0;
    while (done < pixels) {
        codes.Put(4);
        codes.Put(0);
        ++done;
        if (done < pixels) {
            codes.Put(0);
            ++done;
        }
        if (done + 2 <= pixels) {
            codes.Put(6);
            done += 2;
        }
    }
    codes.Put(5);
    const QByteArray &data = codes.bytes;
    gif.append('\x02');
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\x00');
    gif.append('\x3b');
    return gif;
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
