#pragma once

#include "windows/Anchors.h"

#include <QWidget>

class AddRemoveButtons;
class CellGraphics;
class ListBox;
class QLabel;
class QPushButton;
class QSlider;

// The Edit Symbols window: the watched symbols with their display names, their order, the selected
// symbol and how many of them the status menu lists directly (the rows shaded at the top of the
// list). It opens under the status item and loads the list and the slider from the preferences;
// nothing is stored while the user edits. Select cleans the list up, checks it, stores it, saves
// the preferences file, has the quotes rebuilt and fetched, shows "Loading..." in the title,
// republishes the status menu and closes the window; Cancel and the close button store nothing.
//
// One window at a time (see the accessor below): it keeps its edits and its place while it is open,
// and a closed window is gone, so the next one starts again from the stored preferences.
class WindowEditSymbols : public QWidget
{
public:
    // Makes the window and its controls and runs its opening steps: brings the program to the
    // front, places the window under the status item and loads the controls. Not shown yet.
    WindowEditSymbols();
    ~WindowEditSymbols() override;

    // Shows the window (from the taskbar too, when minimised) and brings it forward.
    void Show();

    // The controls, in the order in which they are made.
    AddRemoveButtons *AddRemoveButtons1 = nullptr;
    ListBox *ListboxStockSymbols = nullptr;
    QPushButton *PushButtonSelect = nullptr;
    QLabel *StaticText1 = nullptr;
    QSlider *SliderNumberInMain = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticTextNumberInMain = nullptr;
    QPushButton *PushButtonSelect1 = nullptr;

    // The handlers of the controls' events.
    void AddRemoveButtons1_Add();
    void AddRemoveButtons1_Remove();
    void ListboxStockSymbols_Open();
    bool ListboxStockSymbols_CellKeyDown(int row, int column, const QString &key);
    void ListboxStockSymbols_CellLostFocus(int row, int column);
    bool ListboxStockSymbols_CellBackgroundPaint(CellGraphics &g, int row, int column);
    void PushButtonSelect_Action();
    void SliderNumberInMain_ValueChanged();
    void PushButtonSelect1_Action();

    // The most rows the add button and Tab make; a longer stored list still loads whole.
    static constexpr int kMaxRows = 50;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open();

    void SetUpControls();
    bool UpdatePrefsDictionary();
    void ProcessEntries();
    void AddRow();
    void RemoveRow();
    void LoadListbox();
    void SetupSlider();
    // Tab in the cell at row and column moves the editing on (see ListboxStockSymbols_CellKeyDown).
    void TabFrom(int row, int column);

    // How many leading rows are shaded: the slider's value once the window has opened.
    int NumberInMain = 0;
    Anchors mAnchors;
};

// The open Edit Symbols window, or a new one. Like struct stat and stat(), the accessor shares the
// class's name; where both are in sight, the class is named `class WindowEditSymbols`.
class WindowEditSymbols &WindowEditSymbols();
// The open Edit Symbols window, or nullptr; makes none.
class WindowEditSymbols *OpenWindowEditSymbols();
