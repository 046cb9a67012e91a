#include "windows/AddRemoveButtons.h"

#include "appstate/BundlePictures.h"
#include "platform/picture/Picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A picture that cannot be loaded draws nothing: its button's area shows what lies beneath.
void DrawPicture(QPainter &painter, const std::shared_ptr<Picture> &picture, int x, int y)
{
    if (picture)
        painter.drawImage(x, y, picture->image());
}

} // namespace

AddRemoveButtons::AddRemoveButtons(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void AddRemoveButtons::Update()
{
    repaint();
}

void AddRemoveButtons::Draw(QPainter &painter) const
{
    // Nothing is cleared first: each picture covers its button's area.
    if (mButton != 1)
        DrawPicture(painter, PicAdd(), 0, 0);
    if (mButton != 2)
        DrawPicture(painter, PicRemove(), kRemoveLeft, 0);
    if (mButton == 1)
        DrawPicture(painter, PicAddPressed(), 0, 0);
    if (mButton == 2)
        DrawPicture(painter, PicRemovePressed(), kRemoveLeft, 0);
}

void AddRemoveButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Draw(painter);
}

void AddRemoveButtons::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Accepted, so the following drags and the release come here, wherever the pointer goes.
    event->accept();
    const QPoint p = event->position().toPoint();
    Event_MouseDown(p.x(), p.y());
}

void AddRemoveButtons::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    Event_MouseDrag(p.x(), p.y());
}

void AddRemoveButtons::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void AddRemoveButtons::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void AddRemoveButtons::Event_MouseDown(int x, int)
{
    // The vertical position does not count here: a press on the top row shows its button pressed.
    mButton = 0;
    if (InAdd(x))
        mButton = 1;
    if (InRemove(x))
        mButton = 2;
    Update();
}

void AddRemoveButtons::Event_MouseDrag(int x, int y)
{
    mButton = 0;
    if (InRows(y)) {
        if (InAdd(x))
            mButton = 1;
        else if (InRemove(x))
            mButton = 2;
    }
    Update();
}

void AddRemoveButtons::Event_MouseUp(int x, int y)
{
    // The pressed picture stays drawn while the handler runs (a message it shows, say).
    if (InRows(y)) {
        if (InAdd(x) && Add)
            Add();
        else if (InRemove(x) && Remove)
            Remove();
    }
    mButton = 0;
    Update();
}

void AddRemoveButtons::Event_Open()
{
    if (Open)
        Open();
}
