#pragma once

#include <QCheckBox>
#include <QString>

// A check box whose caption wraps onto further lines, at blanks, where it is wider than the box.
// WORKAROUND: QCheckBox draws its text on one line and cuts it off at its right edge; it draws line
// breaks that its text holds, though, so the caption is shown with breaks put in to fit.
class WrappingCheckBox : public QCheckBox
{
public:
    explicit WrappingCheckBox(QWidget *parent = nullptr);

    // The caption as given, without the breaks that fit it into the box.
    QString Caption() const { return mCaption; }
    void SetCaption(const QString &caption);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Rewrap();

    QString mCaption;
};
