#pragma once

#include "platform/dialogs/MessageDialog.h"

// Dialogs as Qt message boxes: icon 0 information, 1 warning, 2 critical, 3 question; the message
// as the box's text and the explanation as its informative text, both shown as plain text.
class QtDialogs : public Dialogs
{
public:
    DialogButton ShowModal(const MessageDialog &dialog) override;
    void MsgBox(const QString &text) override;
};
