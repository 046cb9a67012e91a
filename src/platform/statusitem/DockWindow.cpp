#include "platform/statusitem/DockWindow.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

namespace {

// A light bar, as the quote pictures are drawn for one.
const QColor kBarColor(0xec, 0xec, 0xec);
const QColor kHighlightColor(0xb8, 0xcf, 0xf0);
const int kTitlePadding = 6;

} // namespace

DockWindow::DockWindow()
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("Quotiva"));
    // QtDesktop::ActivateApp leaves this window alone.
    setProperty("quotivaDock", true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
}

void DockWindow::SetPicture(const QImage &picture)
{
    mPicture = picture;
    // Only the picture shows, not the bar's box around it: the window takes the shape of the
    // picture's opaque pixels (the X Shape extension), and the panel shows through elsewhere.
    if (mPicture.isNull())
        clearMask();
    else
        setMask(PictureShape(mPicture));
    update();
}

QRegion DockWindow::PictureShape(const QImage &picture)
{
    if (picture.isNull())
        return QRegion();
    const QImage alpha = picture.createAlphaMask(Qt::ThresholdAlphaDither);
    const qreal ratio = picture.devicePixelRatio();
    QRegion shape(QBitmap::fromImage(alpha));
    if (ratio != 1.0)
        shape = QTransform::fromScale(1 / ratio, 1 / ratio).map(shape);
    return shape.translated(0, PictureTop(picture));
}

int DockWindow::PictureTop(const QImage &picture)
{
    const qreal height = picture.height() / picture.devicePixelRatio();
    return height < kBarHeight ? qRound((kBarHeight - height) / 2) : 0;
}

void DockWindow::SetTitle(const QString &title)
{
    mTitle = title;
    update();
}

void DockWindow::SetBackground(const QRectF &rect, bool highlight)
{
    mBackground = rect;
    mBackgroundHighlight = highlight;
    update();
}

void DockWindow::SetPressed(bool pressed)
{
    mPressed = pressed;
    update();
}

int DockWindow::ContentWidth() const
{
    if (!mPicture.isNull())
        return qRound(mPicture.width() / mPicture.devicePixelRatio());
    if (!mTitle.isEmpty())
        return fontMetrics().horizontalAdvance(mTitle) + 2 * kTitlePadding;
    // An X11 window has at least one pixel; this keeps the item findable while it shows nothing.
    return kTitlePadding;
}

void DockWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), mPressed ? kHighlightColor : kBarColor);
    if (mBackgroundHighlight && !mBackground.isEmpty())
        painter.fillRect(mBackground, kHighlightColor);
    if (!mPicture.isNull()) {
        painter.drawImage(QPointF(0, PictureTop(mPicture)), mPicture);
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(kTitlePadding, 0, -kTitlePadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     mTitle);
}

void DockWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
