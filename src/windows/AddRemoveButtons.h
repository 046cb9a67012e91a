#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// A pair of picture buttons side by side, drawn from the bundle pictures: the add button at the
// left (x 1 to 22; x 0 belongs to neither) and the remove button from x 23 to the right edge. The
// button under the pressed mouse shows pressed while the mouse button is held over the control's
// rows 1 to height - 1; the release alone decides which event is raised, at most one per click.
// The control never takes the keyboard focus and does not react to keys or to a pointer moving
// over it without a press.
class AddRemoveButtons : public QWidget
{
public:
    explicit AddRemoveButtons(QWidget *parent = nullptr);

    // Raised on a release over the add or the remove button. The handler runs to its end before
    // the control lets the pressed picture go.
    std::function<void()> Add;
    std::function<void()> Remove;
    // Raised when the control is first shown.
    std::function<void()> Open;

    // Draws the control from the pressed button, at once.
    void Update();

    // The button drawn pressed: 0 none, 1 add, 2 remove. 0 whenever no mouse button is held.
    int Pressed() const { return mButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_Open();

    bool InAdd(int x) const { return 0 < x && x < kRemoveLeft; }
    bool InRemove(int x) const { return kRemoveLeft <= x && x < width(); }
    bool InRows(int y) const { return 0 < y && y < height(); }
    void Draw(QPainter &painter) const;

    static constexpr int kRemoveLeft = 23;

    int mButton = 0;
    bool mOpened = false;
};
