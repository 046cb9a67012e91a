#pragma once

#include <QString>

struct MessageDialogButton
{
    QString Caption;
    bool Visible = true;
};

// A modal alert: icon 0 notice, 1 warning, 2 failure, 3 question; a message, an explanation and up
// to three buttons. Shown through Dialogs::ShowModal.
struct MessageDialog
{
    int Icon = 0;
    QString Message;
    QString Explanation;
    MessageDialogButton ActionButton{QStringLiteral("OK"), true};
    MessageDialogButton CancelButton{QStringLiteral("Cancel"), false};
    MessageDialogButton AlternateActionButton{QString(), false};
};

enum class DialogButton { Action, Cancel, Alternate };

// Shows dialogs and waits for the user. Tests answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the dialog modally and returns the button that closed it (closing the window counts
    // as the cancel button when it is visible, else as the action button).
    virtual DialogButton ShowModal(const MessageDialog &dialog) = 0;
    // The simple one-button message box.
    virtual void MsgBox(const QString &text) = 0;
};
