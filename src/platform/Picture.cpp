// Placeholder: replaced by the real pictures.
#include "platform/Picture.h"

Graphics::Graphics(Picture &picture) : mPicture(picture) {}
double Graphics::StringWidth(const QString &) const { return 0; }
void Graphics::FillRoundRect(double, double, double, double, double, double) {}
void Graphics::DrawRoundRect(double, double, double, double, double, double) {}
void Graphics::FillRect(double, double, double, double) {}
void Graphics::DrawString(const QString &, double, double) {}
QFont Graphics::Font() const { return QFont(); }
Picture::Picture(int w, int h, int) : mImage(w, h, QImage::Format_RGB32) { mImage.fill(Qt::white); }
std::shared_ptr<Picture> Picture::FromImage(const QImage &) { return nullptr; }
std::shared_ptr<Picture> Picture::Open(const QString &) { return nullptr; }
qint64 Picture::CountColor(const QColor &) const { return 0; }
QString Picture::FontFamily() { return QStringLiteral("DejaVu Sans"); }
