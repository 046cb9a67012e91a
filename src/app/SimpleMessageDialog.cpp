/*
 * Shows a modal message with a single Close button from within the constructor, so a caller needs
 * no more than a temporary. The application comes to the front first.
 */
#include "app/SimpleMessageDialog.h"

#include "app/App.h"
#include "platform/dialogs/MessageDialog.h"

SimpleMessageDialog::SimpleMessageDialog(const QString &message, const QString &explanation)
{
    theApp().BringAppToFront();
    MessageDialog dialog;
    dialog.Icon = 0;
    dialog.ActionButton = {QStringLiteral("Close"), true};
    dialog.CancelButton.Visible = false;
    dialog.AlternateActionButton = {QString(), false};
    dialog.Message = message;
    dialog.Explanation = explanation;
    theApp().platform().dialogs->ShowModal(dialog);
}
