/*
 * Checks how the symbol window stands once it is made: its size limits and flags, its controls in
 * order, the two columns of the list, the anchoring of the controls and the Tab order. Each test
 * first makes an EditSymbols harness and then reads the window through the control pointers it
 * exposes. The sizes in the resize test follow from the places in the control table, so a control
 * moved in one has to be moved in the other.
 */
#include "windows/editsymbols/EditSymbolsHarness.h"

#include <QHeaderView>
#include <QLabel>

#include <gtest/gtest.h>

using namespace editsymbols;

namespace {

TEST(EditSymbolsWindow, HasTheAttributesOfItsKind)
{
    EditSymbols e;
    // The word class is needed because the function of the same name hides the type.
    class WindowEditSymbols &w = WindowEditSymbols();
    EXPECT_FALSE(w.isVisible()) << "the command shows the window, making it does not";
    EXPECT_EQ(w.size(), QSize(472, 509));
    EXPECT_EQ(w.minimumSize(), QSize(472, 247));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_TRUE(w.isWindow());
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Closing deletes the window, so a reference or control pointer taken from it must not be used
    // after that.
    EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
}

TEST(EditSymbolsWindow, MakesItsEightControlsInOrderWithTheirPlacesAndTexts)
{
    EditSymbols e;
    class WindowEditSymbols &w = e.Window();
    // Row i is compared with the i-th child widget, so the rows must stay in the order in which
    // the window makes its controls.
    const struct
    {
        QWidget *control;
        QRect geometry;
        const char *text; // nullptr: no text of its own
    } controls[] = {
        {w.AddRemoveButtons1, QRect(20, 476, 45, 20), nullptr},
        {w.ListboxStockSymbols, QRect(20, 70, 432, 394), nullptr},
        {w.PushButtonSelect, QRect(385, 476, 67, 20), "Select"},
        {w.StaticText1, QRect(20, 14, 432, 52),
         "Items in blue are those that will be shown in the main menu. Others will appear in a submenu. You "
         "may reorder symbols by dragging them or by clicking on a column heading."},
        {w.SliderNumberInMain, QRect(200, 483, 78, 16), nullptr},
        {w.StaticText2, QRect(95, 476, 79, 20), "Main menu:"},
        {w.StaticTextNumberInMain, QRect(173, 476, 22, 20), "10"},
        {w.PushButtonSelect1, QRect(306, 476, 67, 20), "Cancel"},
    };
    // children() also lists objects that are not widgets; these are dropped so that the indexes
    // match the table.
    const QObjectList children = w.children();
    QList<QWidget *> made;
    for (QObject *child : children) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            made << widget;
    }
    // Fatal on a mismatch, since the loop below indexes eight entries.
    ASSERT_EQ(made.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(made[i], controls[i].control);
        EXPECT_EQ(controls[i].control->geometry(), controls[i].geometry);
        EXPECT_TRUE(controls[i].control->isEnabled());
        if (!controls[i].text)
            continue;
        if (auto *label = qobject_cast<QLabel *>(controls[i].control)) {
            EXPECT_EQ(label->text(), controls[i].text);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            // The mask covers both ways of selecting, so either bit alone fails the check.
            EXPECT_FALSE(label->textInteractionFlags() &
                         (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        } else {
            auto *button = qobject_cast<QPushButton *>(controls[i].control);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), controls[i].text);
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
        }
    }
    EXPECT_TRUE(w.StaticText1->wordWrap());

    const QSlider &slider = *w.SliderNumberInMain;
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 12);
    EXPECT_EQ(slider.singleStep(), 1);
    // A page is larger than the whole range, so one page step ends at a limit: from 10, up stops
    // at 12 and down at 0.
    EXPECT_EQ(slider.pageStep(), 20);
    EXPECT_TRUE(slider.hasTracking());
    EXPECT_EQ(slider.tickPosition(), QSlider::NoTicks);
}

TEST(EditSymbolsWindow, TheListHasTwoHeadedColumnsSharingItsWidthAndOneSelection)
{
    EditSymbols e;
    ListBox &list = e.List();
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.headerItem()->text(0), "Symbol");
    EXPECT_EQ(list.headerItem()->text(1), "Name");
    // The columns share the viewport, not the framed outer width. The first share is cut to a
    // whole pixel and the second takes the rest: 430 would give 107 and 323.
    const int width = list.viewport()->width();
    EXPECT_EQ(list.header()->sectionSize(0), width * 25 / 100);
    EXPECT_EQ(list.header()->sectionSize(0) + list.header()->sectionSize(1), width);
    EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(list.header()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_NE(list.frameShape(), QFrame::NoFrame);

    // Wider, the columns keep their shares.
    e.Window().resize(672, 509);
    EXPECT_EQ(list.header()->sectionSize(0), list.viewport()->width() * 25 / 100);
    EXPECT_EQ(list.header()->sectionSize(0) + list.header()->sectionSize(1), list.viewport()->width());
}

TEST(EditSymbolsWindow, ControlsKeepToTheEdgesTheyAreAnchoredTo)
{
    EditSymbols e;
    class WindowEditSymbols &w = e.Window();
    w.resize(600, 700); // 128 wider, 191 higher
    // Held at the bottom only: 476 + 191 = 667, with the size unchanged.
    EXPECT_EQ(w.AddRemoveButtons1->geometry(), QRect(20, 667, 45, 20));
    // Held on all four sides, so it grows: 432 + 128 = 560 and 394 + 191 = 585.
    EXPECT_EQ(w.ListboxStockSymbols->geometry(), QRect(20, 70, 560, 585));
    // Held at the right and bottom: 385 + 128 = 513.
    EXPECT_EQ(w.PushButtonSelect->geometry(), QRect(513, 667, 67, 20));
    EXPECT_EQ(w.StaticText1->geometry(), QRect(20, 14, 432, 52));
    EXPECT_EQ(w.SliderNumberInMain->geometry(), QRect(200, 674, 78, 16));
    EXPECT_EQ(w.StaticText2->geometry(), QRect(95, 667, 79, 20));
    EXPECT_EQ(w.StaticTextNumberInMain->geometry(), QRect(173, 667, 22, 20));
    EXPECT_EQ(w.PushButtonSelect1->geometry(), QRect(434, 667, 67, 20));

    // At the narrowest the push buttons still stand right of the slider and the labels.
    w.resize(100, 100);
    EXPECT_EQ(w.size(), QSize(472, 247));
    // At 472 wide the slider ends at pixel 277 and the button starts at 306.
    EXPECT_GT(w.PushButtonSelect1->geometry().left(), w.SliderNumberInMain->geometry().right());
}

TEST(EditSymbolsWindow, KeyboardFocusGoesRoundTheListTheButtonsAndTheSlider)
{
    EditSymbols e;
    class WindowEditSymbols &w = e.Window();
    QList<QWidget *> order;
    QWidget *next = w.ListboxStockSymbols;
    // The focus chain is a ring, so the walk ends where it began. The parent test leaves out
    // widgets inside the controls, such as the parts of the list.
    do {
        if ((next->focusPolicy() & Qt::TabFocus) && next->parentWidget() == &w)
            order << next;
        next = next->nextInFocusChain();
    } while (next != w.ListboxStockSymbols);
    EXPECT_EQ(order, (QList<QWidget *>{w.ListboxStockSymbols, w.PushButtonSelect, w.SliderNumberInMain,
                                       w.PushButtonSelect1}));
    EXPECT_EQ(w.AddRemoveButtons1->focusPolicy(), Qt::NoFocus);
}

} // namespace
