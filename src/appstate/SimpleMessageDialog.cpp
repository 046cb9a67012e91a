/*
 * The whole alert runs inside the constructor: the dialog is local, the result of ShowModal is
 * dropped, and the finished object holds no state to use afterwards.
 */
#include "appstate/SimpleMessageDialog.h"

#include "appstate/AppState.h"
#include "platform/dialogs/MessageDialog.h"

SimpleMessageDialog::SimpleMessageDialog(const QString &message, const QString &explanation)
{
    appState().BringAppToFront();
    MessageDialog dialog;
    dialog.Icon = 0;
    dialog.ActionButton = {QStringLiteral("Close"), true};
    dialog.CancelButton.Visible = false;
    dialog.AlternateActionButton = {QString(), false};
    dialog.Message = message;
    dialog.Explanation = explanation;
    appState().platform().dialogs->ShowModal(dialog);
}
