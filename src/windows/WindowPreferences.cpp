/*
 * Builds the preferences window at fixed coordinates, fills its controls from the stored
 * preference texts and writes them back when the user saves. Small factory functions make the
 * controls, and Flag and IsTrue translate between a box's state and the texts "True" and "False".
 * The constructor makes the controls first, then adjusts the sliders, and loads the stored values
 * last, when the slider handlers are connected and keep the captions in step. Saving runs the
 * other way: the choices are checked, put into the dictionary, written to the file, and only then
 * do the timer and the menu start afresh. InitialStateOfStartAtLogin links the two directions, as
 * loading sets it and saving compares against it.
 */
#include "windows/WindowPreferences.h"

#include "appstate/ClassLoginItemsHandler.h"
#include "appstate/PrefKeys.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/statusitem/NSStatusItemMBS.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"
#include "quotes/ClassStockDataManager.h"
#include "statusmenu/MenuAppState.h"
#include "statusmenu/MenuUpdater.h"
#include "windows/SingleWindow.h"
#include "windows/WindowPlacement.h"
#include "windows/WrappingCheckBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <iterator>
#include <type_traits>

namespace {

// The items of the update frequency pop-up and the values they store, in the pop-up's order.
struct Frequency
{
    // The text shown in the pop-up, and also what saving compares with the pop-up's current text
    // to find the row.
    const char *item;
    // The number of minutes as text, as the preference holds it: "1 hour" is stored as "60".
    const char *stored;
};
// A row's position here is also its index in the pop-up. SetUpControls finds the row by its stored
// text and selects that same index, so "15" in row 3 selects "15 minutes"; rows and items must
// stay in the same order.
constexpr Frequency kFrequencies[] = {{"1 minute", "1"},    {"5 minutes", "5"},   {"10 minutes", "10"},
                                      {"15 minutes", "15"}, {"30 minutes", "30"}, {"1 hour", "60"}};

// These texts are themselves the stored values, so a reworded entry no longer matches preferences
// saved under its old wording. The order counts too: the first entry is the default of
// ShowDefaults and the last is what an unknown stored site ends on.
const QStringList &MoreInfoSites()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList sites{QStringLiteral("Yahoo Finance"), QStringLiteral("Google Finance"),
                                   QStringLiteral("MSN Money"),     QStringLiteral("MarketWatch"),
                                   QStringLiteral("CNN Money"),     QStringLiteral("Reuters")};
    return sites;
}

// Keeps the order of the table, on which the selection by index in SetUpControls depends.
QStringList FrequencyItems()
{
    QStringList items;
    for (const Frequency &f : kFrequencies)
        items << QString::fromLatin1(f.item);
    return items;
}

// Single bits, so that looks can be combined: Bold | Wraps is 3 and tests true for both. A new
// look needs the next free bit, 8. The combination of two values is an int, which is why MakeLabel
// takes an int.
enum LabelLook { Plain = 0, Bold = 1, Wraps = 2, RightAligned = 4 };

// The label is a child of the window, which deletes it; the same holds for the controls made by
// the functions below, so the window's pointers to them own nothing.
QLabel *MakeLabel(QWidget *window, const char *name, const QRect &geometry, const QString &text,
                  int look = Plain)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // Without this Qt guesses the format from the text and could read markup into it.
    label->setTextFormat(Qt::PlainText);
    if (look & Bold) {
        // font() gives a copy of the label's font; the change takes effect only when the copy is
        // set back.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->setWordWrap(look & Wraps);
    // Text that wraps starts at the top of its rectangle and grows downwards; a single line is
    // centred so that it stands level with the control beside it.
    const Qt::Alignment vertical = (look & Wraps) ? Qt::AlignTop : Qt::AlignVCenter;
    label->setAlignment(((look & RightAligned) ? Qt::AlignRight : Qt::AlignLeft) | vertical);
    return label;
}

// Box selects the class to make, a plain QCheckBox unless the caller names another. The caller
// gets a pointer of that exact class, so CheckBoxSymbolHighlight can later be given captions
// through SetCaption.
template <class Box = QCheckBox>
Box *MakeCheckBox(QWidget *window, const char *name, const QRect &geometry, const QString &caption,
                  bool checked)
{
    auto *box = new Box(window);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    // Decided at compile time: QCheckBox has no SetCaption, so an ordinary if would not compile
    // for it.
    if constexpr (std::is_same_v<Box, WrappingCheckBox>)
        box->SetCaption(caption);
    else
        box->setText(caption);
    box->setChecked(checked);
    return box;
}

QComboBox *MakePopupMenu(QWidget *window, const char *name, const QRect &geometry, const QStringList &items)
{
    auto *popup = new QComboBox(window);
    popup->setObjectName(QLatin1String(name));
    popup->setGeometry(geometry);
    popup->addItems(items);
    popup->setCurrentIndex(0);
    return popup;
}

QPushButton *MakePushButton(QWidget *window, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // No button answers Return or Escape for the window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The line is drawn at half the height of the rectangle, not along its top: a separator at top 213
// with height 22 shows its line at about 224.
QFrame *MakeSeparator(QWidget *window, const char *name, const QRect &geometry)
{
    auto *line = new QFrame(window);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QSlider *MakeSlider(QWidget *window, const char *name, const QRect &geometry, int minimum, int maximum,
                    int value, bool enabled)
{
    auto *slider = new QSlider(Qt::Horizontal, window);
    slider->setObjectName(QLatin1String(name));
    slider->setGeometry(geometry);
    // The range has to come before the value, because setValue limits the value to the range in
    // force at that moment.
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    // A general page step; both sliders of this window replace it with 1 in their open handlers.
    slider->setPageStep(20);
    // Live scrolling: the value, and the caption with it, follows the thumb while it is dragged.
    slider->setTracking(true);
    slider->setValue(value);
    slider->setEnabled(enabled);
    return slider;
}

// The counterpart of IsTrue: the text written here is the one that IsTrue looks for when the
// window is next opened.
QString Flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

// The stored text of a preference; every key is there once the preferences are loaded.
QString Stored(const QString &key)
{
    return menuAppState().PrefValue(key);
}

// Any text other than "True", an empty one included, counts as off.
bool IsTrue(const QString &key)
{
    return text::Equals(Stored(key), QStringLiteral("True"));
}

// Sets a preference in the dictionary of the moment: a save with reload replaces the dictionary.
void Store(const QString &key, const QString &value)
{
    menuAppState().PrefsDictionary->Value(key, value);
}

} // namespace

// The holder is made at the first call. A caller should not keep the reference beyond the closing
// of the window, since a closed window is discarded and the next call gives another one.
WindowPreferences &windowPreferences()
{
    static SingleWindow<WindowPreferences> window;
    return window.Get();
}

// The order matters. Layout fixes the size that Event_Open needs for centring the window,
// CreateControls makes the sliders that the two open handlers use, and Event_Open comes last
// because it loads values into finished, connected controls.
WindowPreferences::WindowPreferences() : QWidget(nullptr, Qt::Window)
{
    Layout();
    CreateControls();
    SliderRotationFrequency_Open();
    SliderHighlightThreshold_Open();
    Event_Open();
}

void WindowPreferences::Show()
{
    ShowWindow(*this);
}

void WindowPreferences::Layout()
{
    setWindowTitle(QStringLiteral("Quotiva Preferences"));
    // The controls have absolute positions and no layout manager, so they would not follow a
    // change of size.
    setFixedSize(kWidth, kHeight);
    // A title, a close and a minimise button, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// The states given here are only starting values, which SetUpControls replaces before the window
// is shown. The frequency pop-up is the exception: it keeps its first item when the stored
// frequency is not in the table.
void WindowPreferences::CreateControls()
{
    // Geometry as left, top, width and height in the window; the focus moves in this order.
    StaticText1 = MakeLabel(this, "StaticText1", {76, 48, 66, 20}, QStringLiteral("Show:"));
    CheckBoxStockSymbol =
        MakeCheckBox(this, "CheckBoxStockSymbol", {173, 48, 111, 20}, QStringLiteral("Stock Symbol"), true);
    CheckBoxStockPrice =
        MakeCheckBox(this, "CheckBoxStockPrice", {296, 48, 122, 20}, QStringLiteral("Stock Price"), true);
    CheckBoxDaysChange =
        MakeCheckBox(this, "CheckBoxDaysChange", {173, 76, 111, 20}, QStringLiteral("Day's Change"), true);
    CheckBoxUsePercentage = MakeCheckBox(this, "CheckBoxUsePercentage", {296, 76, 122, 20},
                                         QStringLiteral("Percent Change"), false);
    CheckBoxUseGreyscale = MakeCheckBox(this, "CheckBoxUseGreyscale", {173, 114, 122, 20},
                                        QStringLiteral("Use Greyscale"), false);
    PopupMenuMoreInfoSource =
        MakePopupMenu(this, "PopupMenuMoreInfoSource", {173, 448, 205, 20}, MoreInfoSites());
    PopupMenuUpdateFrequency =
        MakePopupMenu(this, "PopupMenuUpdateFrequency", {173, 496, 159, 20}, FrequencyItems());
    CheckBoxUpdateAutocheck = MakeCheckBox(this, "CheckBoxUpdateAutocheck", {173, 542, 149, 20},
                                           QStringLiteral("Check on Startup"), true);
    CheckBoxStartAtLogin = MakeCheckBox(this, "CheckBoxStartAtLogin", {173, 583, 149, 20},
                                        QStringLiteral("Start at Login"), true);
    PushButton2 = MakePushButton(this, "PushButton2", {255, 625, 80, 20}, QStringLiteral("Cancel"));
    PushButton1 = MakePushButton(this, "PushButton1", {354, 625, 80, 20}, QStringLiteral("Save"));
    StaticText2 = MakeLabel(this, "StaticText2", {28, 443, 124, 37},
                            QStringLiteral("Source for More Information:"), Bold | Wraps);
    StaticText3 =
        MakeLabel(this, "StaticText3", {28, 497, 133, 20}, QStringLiteral("Update Frequency:"), Bold);
    StaticText4 =
        MakeLabel(this, "StaticText4", {28, 542, 133, 20}, QStringLiteral("Software Updates:"), Bold);
    StaticText5 = MakeLabel(this, "StaticText5", {76, 116, 53, 20}, QStringLiteral("Colors:"), Wraps);
    StaticText6 = MakeLabel(this, "StaticText6", {28, 583, 133, 20}, QStringLiteral("Login:"), Bold);
    Separator1 = MakeSeparator(this, "Separator1", {20, 213, 383, 22});
    StaticText7 = MakeLabel(this, "StaticText7", {28, 16, 79, 20}, QStringLiteral("Menubar:"), Bold);
    StaticText8 = MakeLabel(this, "StaticText8", {28, 239, 79, 20}, QStringLiteral("Menu:"), Bold);
    Separator2 = MakeSeparator(this, "Separator2", {20, 329, 383, 22});
    StaticText11 =
        MakeLabel(this, "StaticText11", {76, 149, 66, 39}, QStringLiteral("Symbol\nRotation:"), Wraps);
    CheckBoxSymbolRotation = MakeCheckBox(this, "CheckBoxSymbolRotation", {173, 155, 217, 20},
                                          QStringLiteral("Change every 10 seconds"), false);
    // The slider gets its value before its handler is connected, so the caption of the box above
    // has to spell out the same 10 by hand. The highlight slider and its caption agree on 3 in the
    // same way.
    SliderRotationFrequency =
        MakeSlider(this, "SliderRotationFrequency", {235, 187, 108, 16}, 1, 60, 10, false);
    StaticText13 = MakeLabel(this, "StaticText13", {211, 181, 22, 20}, QStringLiteral("1"), RightAligned);
    StaticText14 = MakeLabel(this, "StaticText14", {347, 181, 22, 20}, QStringLiteral("60"));
    StaticText15 = MakeLabel(this, "StaticText15", {76, 272, 66, 20}, QStringLiteral("Show:"));
    CheckBoxMenuStockPrice = MakeCheckBox(this, "CheckBoxMenuStockPrice", {296, 272, 122, 20},
                                          QStringLiteral("Stock Price"), true);
    CheckBoxMenuDaysChange = MakeCheckBox(this, "CheckBoxMenuDaysChange", {173, 300, 111, 20},
                                          QStringLiteral("Day's Change"), true);
    CheckBoxMenuUsePercentage = MakeCheckBox(this, "CheckBoxMenuUsePercentage", {296, 300, 122, 20},
                                             QStringLiteral("Percent Change"), true);
    CheckBoxMenuStockName =
        MakeCheckBox(this, "CheckBoxMenuStockName", {173, 272, 122, 20}, QStringLiteral("Stock Name"), false);
    StaticText16 = MakeLabel(this, "StaticText16", {28, 367, 133, 54},
                             QStringLiteral("Highlight Significant Price Movement:"), Bold | Wraps);
    // This caption is too long for one line of 230 pixels, hence the wrapping box and the height
    // of 39.
    CheckBoxSymbolHighlight = MakeCheckBox<WrappingCheckBox>(
        this, "CheckBoxSymbolHighlight", {173, 361, 230, 39},
        QStringLiteral("Highlight if greater than 3% change for the day"), true);
    SliderHighlightThreshold =
        MakeSlider(this, "SliderHighlightThreshold", {241, 411, 108, 16}, 1, 20, 3, true);
    StaticText18 = MakeLabel(this, "StaticText18", {211, 405, 22, 20}, QStringLiteral("1%"), RightAligned);
    StaticText19 = MakeLabel(this, "StaticText19", {354, 405, 30, 20}, QStringLiteral("20%"));
    PushButton3 =
        MakePushButton(this, "PushButton3", {20, 625, 141, 20}, QStringLiteral("Reset to Defaults"));

    // Check boxes and push buttons act on the user's click; the sliders' captions follow every
    // change of value, whoever makes it.
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(CheckBoxSymbolRotation, &QCheckBox::clicked, this, [this] { CheckBoxSymbolRotation_Action(); });
    connect(SliderRotationFrequency, &QSlider::valueChanged, this,
            [this] { SliderRotationFrequency_ValueChanged(); });
    connect(CheckBoxSymbolHighlight, &QCheckBox::clicked, this, [this] { CheckBoxSymbolHighlight_Action(); });
    connect(SliderHighlightThreshold, &QSlider::valueChanged, this,
            [this] { SliderHighlightThreshold_ValueChanged(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
}

void WindowPreferences::PushButton2_Action()
{
    close();
}

// Both checks run before anything is stored, so a refused save leaves the preferences as they were
// and the window open with the user's choices still in it.
void WindowPreferences::PushButton1_Action()
{
    Dialogs &dialogs = *menuAppState().platform().dialogs;
    // "Use Greyscale" is no item of the title; "Percent Change" is.
    if (!CheckBoxDaysChange->isChecked() && !CheckBoxStockPrice->isChecked() &&
        !CheckBoxStockSymbol->isChecked() && !CheckBoxUsePercentage->isChecked()) {
        dialogs.MsgBox(QStringLiteral("You must check at least one item to be shown in the menubar."));
        return;
    }
    if (!CheckBoxMenuDaysChange->isChecked() && !CheckBoxMenuStockName->isChecked() &&
        !CheckBoxMenuStockPrice->isChecked() && !CheckBoxMenuUsePercentage->isChecked()) {
        dialogs.MsgBox(
            QStringLiteral("You must check at least item of stock information to be shown in the menu."));
        return;
    }
    // The menu is published after this call, so that it can be built from the new preferences.
    UpdatePrefsDictionary();
    if (menuAppState().MyMenuUpdater)
        menuAppState().MyMenuUpdater->PUBLISH_MENU();
    close();
}

// Runs on a click only. setChecked from code does not emit clicked, so SetUpControls and
// ShowDefaults have to enable or disable the slider themselves.
void WindowPreferences::CheckBoxSymbolRotation_Action()
{
    SliderRotationFrequency->setEnabled(CheckBoxSymbolRotation->isChecked());
}

// Qt signals only a real change of value, so setting the slider to the value it already has leaves
// the caption alone; SetUpControls works around that.
void WindowPreferences::SliderRotationFrequency_ValueChanged()
{
    CheckBoxSymbolRotation->setText(QStringLiteral("Change every ") +
                                    text::Str(SliderRotationFrequency->value()) + QStringLiteral(" seconds"));
}

// Paging moves the slider by one second; with the 20 from MakeSlider it would jump from 10 to 30.
void WindowPreferences::SliderRotationFrequency_Open()
{
    SliderRotationFrequency->setPageStep(1);
}

void WindowPreferences::CheckBoxSymbolHighlight_Action()
{
    SliderHighlightThreshold->setEnabled(CheckBoxSymbolHighlight->isChecked());
}

void WindowPreferences::SliderHighlightThreshold_ValueChanged()
{
    CheckBoxSymbolHighlight->SetCaption(QStringLiteral("Highlight if greater than ") +
                                        text::Str(SliderHighlightThreshold->value()) +
                                        QStringLiteral("% change for the day"));
}

// The range is only 1 to 20, so a page step of 20 would throw the thumb from 3 straight to the
// end.
void WindowPreferences::SliderHighlightThreshold_Open()
{
    SliderHighlightThreshold->setPageStep(1);
}

void WindowPreferences::PushButton3_Action()
{
    ShowDefaults();
}

void WindowPreferences::Event_Open()
{
    MenuAppState &app = menuAppState();
    app.BringAppToFront();
    // With no status item the window is not placed here but still gets its values. For an item at
    // 900 with a width of 60 the middle is 930, and half of the width 454 is 227, so the left edge
    // is 703. If the usable area runs from 0 to 1000, that is pulled back to 546 so that the right
    // edge ends at 1000.
    if (app.StockMenu)
        placement::PlaceUnderStatusItem(*this, *app.StockMenu);
    SetUpControls();
}

// Everything goes into the dictionary first and reaches the file through the single save near the
// end. A preference stored after that save would be missing from the file, so a new key belongs
// before it.
bool WindowPreferences::UpdatePrefsDictionary()
{
    Store(PrefKey::showsymbol, Flag(CheckBoxStockSymbol));
    Store(PrefKey::showprice, Flag(CheckBoxStockPrice));
    Store(PrefKey::showchange, Flag(CheckBoxDaysChange));
    Store(PrefKey::percentage, Flag(CheckBoxUsePercentage));
    Store(PrefKey::greyscale, Flag(CheckBoxUseGreyscale));
    Store(PrefKey::symbolrotation, Flag(CheckBoxSymbolRotation));
    // A disabled slider still stores its value.
    Store(PrefKey::symbolrotationfrequency, text::Str(SliderRotationFrequency->value()));
    Store(PrefKey::menushowprice, Flag(CheckBoxMenuStockPrice));
    Store(PrefKey::menushowchange, Flag(CheckBoxMenuDaysChange));
    Store(PrefKey::menupercentage, Flag(CheckBoxMenuUsePercentage));
    Store(PrefKey::menushowname, Flag(CheckBoxMenuStockName));
    Store(PrefKey::symbolhighlight, Flag(CheckBoxSymbolHighlight));
    Store(PrefKey::symbolhighlightthreshold, text::Str(SliderHighlightThreshold->value()));
    // Stored as the visible text, which SetUpControls looks for among the items.
    Store(PrefKey::moreinfo, PopupMenuMoreInfoSource->currentText());
    // Translates the visible item back to its minutes, "30 minutes" to "30". The pop-up was filled
    // from this same table, so one row matches.
    for (const Frequency &f : kFrequencies) {
        if (PopupMenuUpdateFrequency->currentText() == QLatin1String(f.item)) {
            Store(PrefKey::updatefrequency, QString::fromLatin1(f.stored));
            break;
        }
    }
    Store(PrefKey::autocheck, Flag(CheckBoxUpdateAutocheck));

    // The login item is touched only when the box differs from its state at opening.
    ClassLoginItemsHandler loginItems;
    // When the box stands as it did at opening, neither branch runs and the startatlogin key keeps
    // its text. A box that was turned on at opening only because the program was already a login
    // item therefore changes nothing if left alone.
    if (CheckBoxStartAtLogin->isChecked() && !InitialStateOfStartAtLogin) {
        Store(PrefKey::startatlogin, QStringLiteral("True"));
        loginItems.AddLoginItem();
    } else if (!CheckBoxStartAtLogin->isChecked() && InitialStateOfStartAtLogin) {
        Store(PrefKey::startatlogin, QStringLiteral("False"));
        loginItems.RemoveLoginItem();
    }

    MenuAppState &app = menuAppState();
    // A file that cannot be written is reported by the save; the rest goes on as after a write.
    app.SavePrefs(true);
    // Comes after the save, so that the timer starts with the new update frequency already stored.
    if (app.DataManager)
        app.DataManager->START_THE_TIMER();
    return true;
}

void WindowPreferences::SetUpControls()
{
    // A box that is not turned on is turned off, so every box ends in a defined state.
    CheckBoxStockSymbol->setChecked(IsTrue(PrefKey::showsymbol));
    CheckBoxStockPrice->setChecked(IsTrue(PrefKey::showprice));
    CheckBoxDaysChange->setChecked(IsTrue(PrefKey::showchange));
    CheckBoxUseGreyscale->setChecked(IsTrue(PrefKey::greyscale));
    CheckBoxUsePercentage->setChecked(IsTrue(PrefKey::percentage));
    CheckBoxSymbolRotation->setChecked(IsTrue(PrefKey::symbolrotation));
    // Set by hand because the setChecked above does not trigger the click handler.
    SliderRotationFrequency->setEnabled(CheckBoxSymbolRotation->isChecked());
    // Through 0 first, so that the value changes, and the caption follows it, also when the stored
    // value equals the one the slider stands at (the slider takes 0 as its minimum).
    SliderRotationFrequency->setValue(0);
    // The slider limits the number to its range: a stored "90" gives 60. With a stored "10" the
    // slider goes from 10 to 1 and back to 10, and the second change writes the right caption.
    SliderRotationFrequency->setValue(text::ToInteger(text::Val(Stored(PrefKey::symbolrotationfrequency))));
    CheckBoxSymbolHighlight->setChecked(IsTrue(PrefKey::symbolhighlight));
    SliderHighlightThreshold->setEnabled(CheckBoxSymbolHighlight->isChecked());
    SliderHighlightThreshold->setValue(0);
    // Limited to 1 to 20 in the same way, so a stored "25" shows as 20%.
    SliderHighlightThreshold->setValue(text::ToInteger(text::Val(Stored(PrefKey::symbolhighlightthreshold))));
    CheckBoxMenuStockPrice->setChecked(IsTrue(PrefKey::menushowprice));
    CheckBoxMenuDaysChange->setChecked(IsTrue(PrefKey::menushowchange));
    CheckBoxMenuUsePercentage->setChecked(IsTrue(PrefKey::menupercentage));
    CheckBoxMenuStockName->setChecked(IsTrue(PrefKey::menushowname));

    // A site that is none of the six leaves the last one, "Reuters", selected.
    const QString site = Stored(PrefKey::moreinfo);
    // Each item is selected before it is compared, because currentText reads the selected one.
    // "MarketWatch" matches at index 3 and the loop stops there with that item selected.
    for (int i = 0; i < PopupMenuMoreInfoSource->count(); ++i) {
        PopupMenuMoreInfoSource->setCurrentIndex(i);
        if (text::Equals(site, PopupMenuMoreInfoSource->currentText()))
            break;
    }

    // Any other frequency leaves the pop-up on the item the layout chose, "1 minute".
    const QString frequency = Stored(PrefKey::updatefrequency);
    for (int i = 0; i < int(std::size(kFrequencies)); ++i) {
        if (text::Equals(frequency, QLatin1String(kFrequencies[i].stored))) {
            PopupMenuUpdateFrequency->setCurrentIndex(i);
            break;
        }
    }

    CheckBoxUpdateAutocheck->setChecked(IsTrue(PrefKey::autocheck));

    // The box is on when the preference says so or, failing that, when the program already is a
    // login item; the login items are asked only in the second case.
    ClassLoginItemsHandler loginItems;
    const bool startAtLogin = IsTrue(PrefKey::startatlogin) || loginItems.AppAlreadyALoginItem();
    CheckBoxStartAtLogin->setChecked(startAtLogin);
    // Notes what the box shows, not what the preference says. If the box is on only because of an
    // existing login item, turning it off still counts as a change, and saving removes that item.
    InitialStateOfStartAtLogin = startAtLogin;
}

// Changes the controls only, so the user still has to save. InitialStateOfStartAtLogin is left
// alone: if the window opened with the login box off, a save after this adds the login item.
void WindowPreferences::ShowDefaults()
{
    CheckBoxStockSymbol->setChecked(true);
    CheckBoxStockPrice->setChecked(true);
    CheckBoxDaysChange->setChecked(true);
    CheckBoxUseGreyscale->setChecked(false);
    CheckBoxUsePercentage->setChecked(true);
    CheckBoxSymbolRotation->setChecked(false);
    SliderRotationFrequency->setEnabled(false);
    // Works on the disabled slider too, and the caption follows to "Change every 5 seconds". No
    // detour through 0 is needed here: if the slider already stands at 5, its caption already says
    // so.
    SliderRotationFrequency->setValue(5);
    CheckBoxSymbolHighlight->setChecked(true);
    SliderHighlightThreshold->setEnabled(true);
    SliderHighlightThreshold->setValue(3);
    CheckBoxMenuStockPrice->setChecked(true);
    CheckBoxMenuDaysChange->setChecked(true);
    CheckBoxMenuUsePercentage->setChecked(true);
    CheckBoxMenuStockName->setChecked(false);
    PopupMenuMoreInfoSource->setCurrentIndex(0);
    PopupMenuUpdateFrequency->setCurrentIndex(0);
    CheckBoxUpdateAutocheck->setChecked(true);
    CheckBoxStartAtLogin->setChecked(true);
}
