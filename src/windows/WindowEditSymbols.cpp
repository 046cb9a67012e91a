/*
 * Lets the user edit the stock symbols and names, which the preferences hold as comma-separated
 * strings, and choose how many of the first rows go into the main menu. The constructor creates
 * the controls and then fills them from the preferences; after that, edits live only in the list
 * and the slider. Select tidies the rows, checks them, stores and saves the preferences, refreshes
 * data and menu, and closes. Cancel closes without storing anything. NumberInMain links the slider
 * to the row shading.
 */
#include "windows/WindowEditSymbols.h"

#include "platform/dialogs/MessageDialog.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuUpdater.h"
#include "windows/AddRemoveButtons.h"
#include "windows/ListBox.h"
#include "windows/SingleWindow.h"
#include "windows/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QStringList>

namespace {

// The size the window is made with, for which the controls' places are given.
constexpr int kWidth = 472;
constexpr int kHeight = 509;
// The controls are laid out for the full width: narrower, the push buttons (which follow the right
// edge) would run into the slider and the labels of the bottom row (which stay where they are).
constexpr int kMinWidth = kWidth;
constexpr int kMinHeight = 247;
constexpr int kMaxExtent = 32000;

// The blue that the explanatory text speaks of: the background of rows that go into the main menu.
const QColor kShaded(239, 239, 247);
const QColor kPlain(255, 255, 255);

QString Pref(const char *key)
{
    return menuAppState().PrefValue(QLatin1String(key));
}

void SetPref(const char *key, const QString &value)
{
    // Fetched through the application at every use: a save with reload replaces the dictionary.
    menuAppState().PrefsDictionary->Value(QLatin1String(key), value);
}

void MsgBox(const QString &text)
{
    menuAppState().platform().dialogs->MsgBox(text);
}

QLabel *NewLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QPushButton *NewButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // Neither button is the window's default or cancel button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The order matters: the two open handlers use controls that CreateControls makes. mAnchors starts
// from the same size for which the controls' rectangles are written.
WindowEditSymbols::WindowEditSymbols() : mAnchors(QSize(kWidth, kHeight))
{
    Layout();
    CreateControls();
    ListboxStockSymbols_Open();
    Event_Open();
}

WindowEditSymbols::~WindowEditSymbols() = default;

void WindowEditSymbols::Layout()
{
    // A close and a minimise button, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // A closed window is discarded; the next opening makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    resize(kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(kMaxExtent, kMaxExtent);
}

void WindowEditSymbols::CreateControls()
{
    using E = Anchors::Edge;

    AddRemoveButtons1 = new AddRemoveButtons(this);
    mAnchors.Add(AddRemoveButtons1, QRect(20, 476, 45, 20), E::Left | E::Bottom);
    AddRemoveButtons1->Add = [this] { AddRemoveButtons1_Add(); };
    AddRemoveButtons1->Remove = [this] { AddRemoveButtons1_Remove(); };

    ListboxStockSymbols = new ListBox(2, this);
    // The rectangle ends at 20 + 432 = 452, which leaves the same margin of 20 on the right of the
    // 472 wide window as on the left.
    mAnchors.Add(ListboxStockSymbols, QRect(20, 70, 432, 394), E::All);
    ListboxStockSymbols->setHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Name")});
    ListboxStockSymbols->ColumnWidths({25, 75});
    ListboxStockSymbols->CellKeyDown = [this](int row, int column, const QString &key) {
        return ListboxStockSymbols_CellKeyDown(row, column, key);
    };
    ListboxStockSymbols->CellLostFocus = [this](int row, int column) {
        ListboxStockSymbols_CellLostFocus(row, column);
    };
    ListboxStockSymbols->CellBackgroundPaint = [this](CellGraphics &g, int row, int column) {
        return ListboxStockSymbols_CellBackgroundPaint(g, row, column);
    };

    PushButtonSelect = NewButton(QStringLiteral("Select"), this);
    mAnchors.Add(PushButtonSelect, QRect(385, 476, 67, 20), E::Right | E::Bottom);
    connect(PushButtonSelect, &QPushButton::clicked, this, [this] { PushButtonSelect_Action(); });

    StaticText1 =
        NewLabel(QStringLiteral("Items in blue are those that will be shown in the main menu. Others "
                                "will appear in a submenu. You may reorder symbols by dragging them "
                                "or by clicking on a column heading."),
                 this);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mAnchors.Add(StaticText1, QRect(20, 14, 432, 52), 0);

    SliderNumberInMain = new QSlider(Qt::Horizontal, this);
    SliderNumberInMain->setRange(0, 12);
    // Set before the signal is connected, so the handler does not run yet: it writes to
    // StaticTextNumberInMain, which is created further down. SetupSlider puts in the stored value
    // later.
    SliderNumberInMain->setValue(8);
    SliderNumberInMain->setSingleStep(1);
    // Larger than the whole range of 0 to 12, so one page step goes straight to an end.
    SliderNumberInMain->setPageStep(20);
    SliderNumberInMain->setTracking(true);
    SliderNumberInMain->setTickPosition(QSlider::NoTicks);
    mAnchors.Add(SliderNumberInMain, QRect(200, 483, 78, 16), E::Bottom);
    connect(SliderNumberInMain, &QSlider::valueChanged, this, [this] { SliderNumberInMain_ValueChanged(); });

    StaticText2 = NewLabel(QStringLiteral("Main menu:"), this);
    mAnchors.Add(StaticText2, QRect(95, 476, 79, 20), E::Bottom);

    // Overwritten by SetupSlider before the constructor returns.
    StaticTextNumberInMain = NewLabel(QStringLiteral("12"), this);
    mAnchors.Add(StaticTextNumberInMain, QRect(173, 476, 22, 20), E::Bottom);

    PushButtonSelect1 = NewButton(QStringLiteral("Cancel"), this);
    mAnchors.Add(PushButtonSelect1, QRect(306, 476, 67, 20), E::Right | E::Bottom);
    connect(PushButtonSelect1, &QPushButton::clicked, this, [this] { PushButtonSelect1_Action(); });

    // The keyboard focus goes round in the order of creation among the controls that take it.
    setTabOrder(ListboxStockSymbols, PushButtonSelect);
    setTabOrder(PushButtonSelect, SliderNumberInMain);
    setTabOrder(SliderNumberInMain, PushButtonSelect1);
}

// Qt holds back the resize event of a hidden window until it is shown, so the resize in Layout
// arrives here only after every control has been added to mAnchors.
void WindowEditSymbols::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    mAnchors.Apply(event->size());
}

void WindowEditSymbols::Event_Open()
{
    // Runs while the window is still hidden, so it is placed and filled before the user sees it.
    // Without a status item the placing is skipped.
    MenuAppState &app = menuAppState();
    app.BringAppToFront();
    if (app.StockMenu)
        placement::PlaceUnderStatusItem(*this, *app.StockMenu);
    SetUpControls();
}

void WindowEditSymbols::Show()
{
    ShowWindow(*this);
}

void WindowEditSymbols::SetUpControls()
{
    LoadListbox();
    SetupSlider();
}

void WindowEditSymbols::ListboxStockSymbols_Open()
{
    for (int column : {0, 1}) {
        ListboxStockSymbols->ColumnEditable(column, true);
        ListboxStockSymbols->ColumnAlignment(column, Qt::AlignLeft);
    }
}

// Symbols and names are paired by position: field i of each string makes row i - 1, as fields
// count from 1 and rows from 0. With the symbols "AA,BB,CC" and the selection "BB", the match
// comes at i = 2 and row 1 is selected. When nothing matches, row 0 is.
void WindowEditSymbols::LoadListbox()
{
    const QString symbols = Pref("stocksymbols");
    const QString names = Pref("stocknames");
    const QString sel = Pref("selection");
    const int n = text::CountFields(symbols, QStringLiteral(","));
    ListBox &list = *ListboxStockSymbols;
    // Without this a second load would append to the rows already there.
    list.DeleteAllRows();
    int selected = 0;
    for (int i = 1; i <= n; ++i) {
        const QString symbol = text::NthField(symbols, QStringLiteral(","), i);
        list.AddRow(symbol);
        list.Cell(list.ListCount() - 1, 1, text::NthField(names, QStringLiteral(","), i));
        // The later of two matching rows wins.
        if (text::Equals(symbol, sel))
            selected = i - 1;
    }
    if (list.ListCount() > 0)
        list.ListIndex(selected);
}

// The number is read back from the slider, which limits it to its range: a stored 20 becomes 12.
// The label is set here as well because valueChanged is raised only by a change; a stored 8 equals
// the value given at creation and would leave the label's first text standing.
void WindowEditSymbols::SetupSlider()
{
    SliderNumberInMain->setValue(text::ToInteger(text::Val(Pref("symbolsinmain"))));
    NumberInMain = SliderNumberInMain->value();
    StaticTextNumberInMain->setText(text::Str(NumberInMain));
}

void WindowEditSymbols::SliderNumberInMain_ValueChanged()
{
    NumberInMain = SliderNumberInMain->value();
    StaticTextNumberInMain->setText(text::Str(NumberInMain));
    // The list does not know that its shading depends on NumberInMain, so it must be told to
    // repaint. Going from 8 to 5 turns rows 5, 6 and 7 plain.
    ListboxStockSymbols->viewport()->update();
}

bool WindowEditSymbols::ListboxStockSymbols_CellBackgroundPaint(CellGraphics &g, int row, int)
{
    // Shading goes by position, not by symbol: with NumberInMain at 3, rows 0 to 2 are shaded
    // whatever they hold, so sorting or dragging changes which symbols are in blue.
    g.ForeColor(row < NumberInMain ? kShaded : kPlain);
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}

bool WindowEditSymbols::ListboxStockSymbols_CellKeyDown(int row, int column, const QString &key)
{
    // The comma separates the fields in the preferences. A name "A,B" would come back as two
    // fields and shift each later name to the wrong symbol.
    if (key == QLatin1String(","))
        return true;
    // Double quote, apostrophe and space are refused in symbols only; names may contain them.
    if (column == 0 && (key == QChar(34) || key == QChar(39) || key == QChar(32)))
        return true;
    // Shift-Tab arrives as the same character, so it moves forward too.
    if (key == QChar(9)) {
        // The move runs once the key has been handled: opening the next cell closes this cell's
        // editor, and at the row limit a message opens first. Inside the editor's own key event,
        // the message's event loop could delete the editor while that event is still being
        // delivered to it.
        QMetaObject::invokeMethod(
            this, [this, row, column] { TabFrom(row, column); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Goes from symbol to name, then to the next row's symbol. With three rows, Tab in the name of row
// 0 opens the symbol of row 1, and Tab in the name of row 2 asks for a new row.
void WindowEditSymbols::TabFrom(int row, int column)
{
    ListBox &list = *ListboxStockSymbols;
    if (column == 0) {
        list.EditCell(row, 1);
    } else if (row < list.ListCount() - 1) {
        list.EditCell(row + 1, 0);
    } else {
        // The new row's symbol cell, or at the limit the symbol cell of the row where Tab was pressed.
        AddRow();
        // Below the limit AddRow has already opened this cell; at the limit this call is what
        // reopens an editor.
        list.EditCell(list.ListCount() - 1, 0);
    }
}

// The typed text has been stored by now, so it can be read from the cell and written back in
// capitals: "aa" becomes "AA". Names keep their case.
void WindowEditSymbols::ListboxStockSymbols_CellLostFocus(int row, int column)
{
    if (column == 0)
        ListboxStockSymbols->Cell(row, 0, ListboxStockSymbols->Cell(row, 0).toUpper());
}

void WindowEditSymbols::AddRemoveButtons1_Add()
{
    AddRow();
}

void WindowEditSymbols::AddRemoveButtons1_Remove()
{
    RemoveRow();
}

void WindowEditSymbols::AddRow()
{
    ListBox &list = *ListboxStockSymbols;
    // Loading applies no limit, so a longer stored list is shown whole and only adding to it is
    // refused.
    if (list.ListCount() < kMaxRows) {
        list.AddRow(QString());
        // Selected separately, because EditCell leaves the selection as it is.
        list.ListIndex(list.ListCount() - 1);
        list.EditCell(list.ListCount() - 1, 0);
    } else {
        MsgBox(QStringLiteral("A maximum of ") + text::Str(kMaxRows) +
               QStringLiteral(" symbols may be entered."));
    }
}

void WindowEditSymbols::RemoveRow()
{
    ListBox &list = *ListboxStockSymbols;
    if (list.SelCount() == 0)
        return;
    int k = -1;
    // Goes from the bottom up so that a removal does not shift the rows still to be checked.
    for (int i = list.ListCount() - 1; i >= 0; --i) {
        if (list.Selected(i)) {
            list.RemoveRow(i);
            k = i;
        }
    }
    // Selects the row that moved up into the gap, or the new last row. Of four rows, removing row
    // 1 leaves k = 1, which is selected; removing row 3 leaves three rows, and as 3 > 2, row 2 is
    // selected. An emptied list has nothing to select.
    if (list.ListCount() > 0)
        list.ListIndex(k > list.ListCount() - 1 ? k - 1 : k);
}

// Drops blank rows and shortens long texts in the list itself, so the changes stay visible if the
// checks that follow refuse the entries. A list of blank rows only ends up empty and is caught
// there.
void WindowEditSymbols::ProcessEntries()
{
    ListBox &list = *ListboxStockSymbols;
    for (int i = list.ListCount() - 1; i >= 0; --i) {
        const QString symbol = list.Cell(i, 0);
        // Exactly these three count as blank: nothing is trimmed.
        if (symbol.isEmpty() || symbol == QLatin1String(" ") || symbol == QLatin1String("  ")) {
            list.RemoveRow(i);
            // Index i now belongs to another row or to none, so the length checks below must be
            // skipped.
            continue;
        }
        if (symbol.length() > 12)
            list.Cell(i, 0, symbol.left(12));
        const QString name = list.Cell(i, 1);
        if (name.length() > 40)
            list.Cell(i, 1, name.left(40));
    }
}

// Both checks come before the first SetPref, so a refusal leaves the preferences untouched. The
// false result tells the caller to keep the window open.
bool WindowEditSymbols::UpdatePrefsDictionary()
{
    const ListBox &list = *ListboxStockSymbols;
    if (list.ListCount() == 0) {
        MsgBox(QStringLiteral("Please enter at least one symbol."));
        return false;
    }
    if (list.SelCount() == 0) {
        MsgBox(QStringLiteral("Please select a symbol."));
        return false;
    }
    QStringList symbols;
    QStringList names;
    // Each row adds one entry to both lists, even when its name is empty: "One", "" and "Three"
    // are stored as "One,,Three", which keeps names and symbols in step. The row order is stored
    // with them.
    for (int i = 0; i < list.ListCount(); ++i) {
        symbols << list.Cell(i, 0);
        names << list.Cell(i, 1);
    }
    SetPref("stocksymbols", symbols.join(QLatin1Char(',')));
    SetPref("stocknames", names.join(QLatin1Char(',')));
    // Stored as the symbol's text, which LoadListbox looks up again. ListIndex cannot be -1 here,
    // since SelCount was checked above.
    SetPref("selection", list.Cell(list.ListIndex(), 0));
    SetPref("symbolsinmain", text::Str(SliderNumberInMain->value()));
    MenuAppState &app = menuAppState();
    // All four values must be in the dictionary before it is saved; RESET follows once the new
    // list is stored.
    app.SavePrefs(true);
    if (app.DataManager)
        app.DataManager->RESET();
    return true;
}

// ProcessEntries must come first, so that the checks and the stored strings see the tidied rows.
void WindowEditSymbols::PushButtonSelect_Action()
{
    ProcessEntries();
    if (!UpdatePrefsDictionary())
        return;
    // RESET has fetched every symbol already: each is requested a second time here.
    MenuAppState &app = menuAppState();
    app.GETSTOCKDATA();
    app.ShowLoadingMessage();
    if (app.MyMenuUpdater)
        app.MyMenuUpdater->PUBLISH_MENU();
    // Closing only schedules the deletion, so the window and the button whose click is being
    // handled outlive this function.
    close();
}

// Edits reach the preferences only through UpdatePrefsDictionary, so closing is enough to drop
// them.
void WindowEditSymbols::PushButtonSelect1_Action()
{
    close();
}

namespace {

// The word "class" is needed because the accessor function below has the same name as the class
// and hides it. The holder is made on the first call.
SingleWindow<class WindowEditSymbols> &Holder()
{
    static SingleWindow<class WindowEditSymbols> holder;
    return holder;
}

} // namespace

// A new window loads the preferences as they are at that moment; one still open is returned with
// its unsaved edits.
class WindowEditSymbols &WindowEditSymbols()
{
    return Holder().Get();
}

class WindowEditSymbols *OpenWindowEditSymbols()
{
    return Holder().Existing();
}
