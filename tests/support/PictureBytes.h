#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Picture files made byte by byte or by Qt's writers, for the decoding tests.

// A GIF whose logical screen is `screen` and whose one frame, at the top-left corner, is `frame`:
// two colours (0 black, 1 white, the background), every pixel of the frame black. Its size grows
// with the frame's alone (13 bits for every 4 pixels): a 12 by 7 frame on a 4096 by 4096
// screen takes 68 bytes.
QByteArray TinyGif(QSize screen, QSize frame);
// image encoded as format ("PNG", "JPEG", "BMP", ...) by Qt's writer.
QByteArray Encoded(const QImage &image, const char *format);
