#include "platform/dialogs/QtDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon IconFor(int icon)
{
    switch (icon) {
    case 0:
        return QMessageBox::Information;
    case 1:
        return QMessageBox::Warning;
    case 2:
        return QMessageBox::Critical;
    case 3:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// A caption shows as given: an "&" in it is no mnemonic.
QString Caption(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Texts from the program or the network never turn into rich text.
void SetPlainText(QMessageBox &box, const QString &text, const QString &informative)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(informative);
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

} // namespace

DialogButton QtDialogs::ShowModal(const MessageDialog &dialog)
{
    QMessageBox box;
    box.setIcon(IconFor(dialog.Icon));
    SetPlainText(box, dialog.Message, dialog.Explanation);

    QPushButton *cancel = nullptr;
    QPushButton *alternate = nullptr;
    // A dialog always has a way out: the action button shows when no other button would.
    const bool actionShown =
        dialog.ActionButton.Visible || !(dialog.CancelButton.Visible || dialog.AlternateActionButton.Visible);
    QPushButton *action =
        actionShown ? box.addButton(Caption(dialog.ActionButton.Caption), QMessageBox::AcceptRole) : nullptr;
    if (dialog.CancelButton.Visible)
        cancel = box.addButton(Caption(dialog.CancelButton.Caption), QMessageBox::RejectRole);
    if (dialog.AlternateActionButton.Visible)
        alternate =
            box.addButton(Caption(dialog.AlternateActionButton.Caption), QMessageBox::DestructiveRole);
    if (action)
        box.setDefaultButton(action);
    // Escape and closing the window count as the cancel button when it shows, else as the action.
    QPushButton *escape = cancel ? cancel : action ? action : alternate;
    box.setEscapeButton(escape);

    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        clicked = escape;
    if (clicked == cancel)
        return DialogButton::Cancel;
    if (clicked == alternate)
        return DialogButton::Alternate;
    return DialogButton::Action;
}

void QtDialogs::MsgBox(const QString &text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    SetPlainText(box, text, QString());
    box.addButton(QMessageBox::Ok);
    box.exec();
}
