#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class WrappingCheckBox;

// The window in which the user changes the display and behaviour preferences: what the title
// picture shows and whether it is grey, the title's rotation, what the symbol entries show, the
// highlight of large moves, the "More Information..." site, the update frequency, the update check
// at start-up and the login item.
//
// It opens under the status item showing the stored preferences; nothing is stored while the user
// edits. Save checks the choices, stores all sixteen keys, adds or removes the login item when the
// "Start at Login" box differs from its state at opening, writes the preferences file, restarts
// the quote polling, republishes the status menu and closes. Cancel, the close button and Reset to
// Defaults store nothing. One window at a time, through windowPreferences(); a closed window is
// discarded, so the next one reads the stored preferences afresh.
class WindowPreferences : public QWidget
{
public:
    // Builds the window and its controls, runs the sliders' open handlers, then Event_Open.
    WindowPreferences();

    // Shows the window (without waiting for it to close) and brings it to the front.
    void Show();

    // Whether "Start at Login" was checked when the window opened.
    bool InitialStateOfStartAtLogin = false;

    // The controls, in the order in which they are made (which is also the keyboard focus order).
    QLabel *StaticText1 = nullptr;
    QCheckBox *CheckBoxStockSymbol = nullptr;
    QCheckBox *CheckBoxStockPrice = nullptr;
    QCheckBox *CheckBoxDaysChange = nullptr;
    QCheckBox *CheckBoxUsePercentage = nullptr;
    QCheckBox *CheckBoxUseGreyscale = nullptr;
    QComboBox *PopupMenuMoreInfoSource = nullptr;
    QComboBox *PopupMenuUpdateFrequency = nullptr;
    QCheckBox *CheckBoxUpdateAutocheck = nullptr;
    QCheckBox *CheckBoxStartAtLogin = nullptr;
    QPushButton *PushButton2 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QFrame *Separator1 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *StaticText8 = nullptr;
    QFrame *Separator2 = nullptr;
    QLabel *StaticText11 = nullptr;
    QCheckBox *CheckBoxSymbolRotation = nullptr;
    QSlider *SliderRotationFrequency = nullptr;
    QLabel *StaticText13 = nullptr;
    QLabel *StaticText14 = nullptr;
    QLabel *StaticText15 = nullptr;
    QCheckBox *CheckBoxMenuStockPrice = nullptr;
    QCheckBox *CheckBoxMenuDaysChange = nullptr;
    QCheckBox *CheckBoxMenuUsePercentage = nullptr;
    QCheckBox *CheckBoxMenuStockName = nullptr;
    QLabel *StaticText16 = nullptr;
    WrappingCheckBox *CheckBoxSymbolHighlight = nullptr;
    QSlider *SliderHighlightThreshold = nullptr;
    QLabel *StaticText18 = nullptr;
    QLabel *StaticText19 = nullptr;
    QPushButton *PushButton3 = nullptr;

    // The window's attributes: title, fixed size, close and minimise buttons.
    void Layout();
    // Makes the 37 controls in order, each with its geometry, caption, state and handlers.
    void CreateControls();

    // Cancel: closes; nothing is stored.
    void PushButton2_Action();
    // Save: the two checks, then UpdatePrefsDictionary, the menu republished, and the window closed.
    void PushButton1_Action();
    void CheckBoxSymbolRotation_Action();
    void SliderRotationFrequency_ValueChanged();
    void SliderRotationFrequency_Open();
    void CheckBoxSymbolHighlight_Action();
    void SliderHighlightThreshold_ValueChanged();
    void SliderHighlightThreshold_Open();
    // Reset to Defaults: ShowDefaults.
    void PushButton3_Action();

    // Brings the program to the front, places the window under the status item, SetUpControls.
    void Event_Open();
    // Stores the controls' state into the preferences, keeps the login item in step with the
    // "Start at Login" box when it changed, writes the file and restarts the quote polling. Always
    // True.
    bool UpdatePrefsDictionary();
    // Shows the stored preferences in the controls and notes the state of "Start at Login".
    void SetUpControls();
    // Sets the controls to the preferences of a new preferences file; stores nothing.
    void ShowDefaults();

    static constexpr int kWidth = 454;
    static constexpr int kHeight = 665;
};

// The Preferences window that is open, or a new one.
WindowPreferences &windowPreferences();
