// Message dialogs as Qt message boxes: what they show and which button the user's answer counts
// as. The test answers each box from inside its modal loop.
#include "platform/dialogs/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Holds what one box displayed, copied out while it is still up because the box may be gone once
// the call that showed it returns. `shown` stays false if no message box was found, so each test
// asserts it before trusting the other fields.
struct Seen
{
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString informativeText;
    // Starts at a value the plain-text test does not accept, so a label that was not found fails
    // there instead of passing unnoticed.
    Qt::TextFormat informativeFormat = Qt::AutoText;
    QStringList buttons;
};

// Runs show() and, once its box is up, records what it shows and answers it with answer.
Seen Answer(const std::function<void()> &show, const std::function<void(QMessageBox &)> &answer)
{
    Seen seen;
    // The zero timer is queued before show() blocks and fires from the event loop that the modal
    // box runs itself. The captured references hold because this frame is still waiting in show()
    // at that moment.
    QTimer::singleShot(0, [&] {
        // The cast gives null both when no modal widget is up and when it is some other kind of
        // widget; in either case nothing is recorded or answered.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.shown = true;
        seen.icon = box->icon();
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        // QMessageBox has no public getter for this label's format, so the label is looked up by
        // the object name Qt gives it internally.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            seen.informativeFormat = label->textFormat();
        for (const QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // Comes last because answering closes the box; everything to be recorded has to be read
        // before.
        answer(*box);
    });
    show();
    return seen;
}

// Builds an answer that clicks the button whose raw text equals the caption. The raw text includes
// any doubled ampersand, and a caption that matches nothing leaves the box open and show()
// waiting.
std::function<void(QMessageBox &)> Click(const QString &caption)
{
    return [caption](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == caption)
                button->click();
        }
    };
}

// Sends a real key event, so the outcome depends on which button the box treats as its escape
// button. QMessageBox ignores the key when it has none.
void PressEscape(QMessageBox &box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}

// Takes the path of the title bar's close control. QMessageBox refuses to close this way unless it
// has an escape button.
void CloseWindow(QMessageBox &box)
{
    box.close();
}

// Builds a dialog whose action button is visible while the two flags set the visibility of the
// others, so one text serves all button combinations.
MessageDialog Dialog(bool cancel, bool alternate)
{
    MessageDialog dialog;
    dialog.Icon = 2;
    dialog.Message = QStringLiteral("Do you want to save?");
    dialog.Explanation = QStringLiteral("Your changes are lost otherwise.");
    dialog.ActionButton = {QStringLiteral("Save"), true};
    dialog.CancelButton = {QStringLiteral("Cancel"), cancel};
    dialog.AlternateActionButton = {QStringLiteral("Don't Save"), alternate};
    return dialog;
}

// Runs every row through a real modal loop. Escape and closing count as Cancel when that button is
// visible and otherwise as Action, even if the alternate button is there.
TEST(QtDialogs, TheAnswerCountsAsTheButtonThatClosedTheBox)
{
    const struct
    {
        const char *name;
        bool cancel;
        bool alternate;
        std::function<void(QMessageBox &)> answer;
        DialogButton expected;
    } cases[] = {
        {"action", true, true, Click(QStringLiteral("Save")), DialogButton::Action},
        {"cancel", true, true, Click(QStringLiteral("Cancel")), DialogButton::Cancel},
        {"alternate", true, true, Click(QStringLiteral("Don't Save")), DialogButton::Alternate},
        {"escape with cancel", true, true, PressEscape, DialogButton::Cancel},
        {"close with cancel", true, false, CloseWindow, DialogButton::Cancel},
        {"escape without cancel", false, true, PressEscape, DialogButton::Action},
        {"close without cancel", false, true, CloseWindow, DialogButton::Action},
        {"escape, action alone", false, false, PressEscape, DialogButton::Action},
        {"close, action alone", false, false, CloseWindow, DialogButton::Action},
    };
    QtDialogs dialogs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the "alternate" row expects this starting value; in the other rows a result that
        // was never assigned fails the comparison.
        DialogButton result = DialogButton::Alternate;
        const Seen seen =
            Answer([&] { result = dialogs.ShowModal(Dialog(c.cancel, c.alternate)); }, c.answer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(result, c.expected);
        // The action button is always visible here, so cancel without alternate gives 1 + 1 + 0 =
        // 2 buttons.
        EXPECT_EQ(seen.buttons.size(), 1 + int(c.cancel) + int(c.alternate));
        EXPECT_EQ(seen.buttons.contains(QStringLiteral("Cancel")), c.cancel);
        EXPECT_EQ(seen.buttons.contains(QStringLiteral("Don't Save")), c.alternate);
    }
}

TEST(QtDialogs, ShowsIconMessageAndExplanationAsPlainText)
{
    const struct
    {
        int icon;
        QMessageBox::Icon expected;
    } cases[] = {
        {0, QMessageBox::Information},
        {1, QMessageBox::Warning},
        {2, QMessageBox::Critical},
        {3, QMessageBox::Question},
    };
    QtDialogs dialogs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.icon);
        MessageDialog dialog;
        dialog.Icon = c.icon;
        dialog.Message = QStringLiteral("<b>Quotiva</b> must now close.");
        dialog.Explanation = QStringLiteral("Reply was <i>HTML</i> & more");
        dialog.ActionButton = {QStringLiteral("Go to www.example.com & more"), true};
        const Seen seen = Answer([&] { dialogs.ShowModal(dialog); }, PressEscape);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.icon, c.expected);
        EXPECT_EQ(seen.text, dialog.Message);
        EXPECT_EQ(seen.informativeText, dialog.Explanation);
        // text() and informativeText() return the string as it was set, however it is drawn. Only
        // the label's format shows that the tags appear literally instead of being rendered.
        EXPECT_EQ(seen.informativeFormat, Qt::PlainText);
        // "&" in a caption is no mnemonic.
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("Go to www.example.com && more")});
    }
}

// With every button hidden, a modal box could not be left. The action button is therefore expected
// to appear although its flag is off, and Escape must count as it.
TEST(QtDialogs, ADialogWithNoVisibleButtonStillHasAWayOut)
{
    MessageDialog dialog = Dialog(false, false);
    dialog.ActionButton.Visible = false;
    QtDialogs dialogs;
    // Differs from the expected Action, so the check proves that ShowModal supplied the value.
    DialogButton result = DialogButton::Cancel;
    const Seen seen = Answer([&] { result = dialogs.ShowModal(dialog); }, PressEscape);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("Save")});
    EXPECT_EQ(result, DialogButton::Action);
}

TEST(QtDialogs, MsgBoxShowsItsTextWithOneButton)
{
    QtDialogs dialogs;
    bool returned = false;
    const Seen seen = Answer(
        [&] {
            dialogs.MsgBox(QStringLiteral("Please enter a symbol."));
            // Reached only after MsgBox has come back, which shows that the click ended its modal
            // loop.
            returned = true;
        },
        [](QMessageBox &box) { box.buttons().first()->click(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(returned);
    EXPECT_EQ(seen.text, QStringLiteral("Please enter a symbol."));
    // Only the number of buttons is fixed; the answer clicks the first one, so the caption may
    // change without breaking this test.
    EXPECT_EQ(seen.buttons.size(), 1);
}

} // namespace
