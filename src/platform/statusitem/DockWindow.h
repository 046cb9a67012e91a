#pragma once

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QWidget>

// The status item's window: a frameless strip of the top bar that shows the item's picture at its
// true size, shaped to the picture so that the panel shows around it (or its title text over the
// bar's background while it has no picture), and reports a left click. It never takes the
// keyboard focus.
class DockWindow : public QWidget
{
    Q_OBJECT

public:
    DockWindow();

    // The bar's height; pictures are centred in it.
    static constexpr int kBarHeight = 22;

    void SetPicture(const QImage &picture);
    void SetTitle(const QString &title);
    void SetBackground(const QRectF &rect, bool highlight);
    // Shown highlighted while the item's menu is open.
    void SetPressed(bool pressed);

    // How wide the window must be for what it shows.
    int ContentWidth() const;

    // The shape of a window showing picture: its opaque pixels, where it stands in the bar.
    static QRegion PictureShape(const QImage &picture);
    // The picture's top edge in the bar: centred, or at the top when it is as high or higher.
    static int PictureTop(const QImage &picture);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage mPicture;
    QString mTitle;
    QRectF mBackground;
    bool mBackgroundHighlight = false;
    bool mPressed = false;
};
