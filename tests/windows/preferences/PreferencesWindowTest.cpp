// The Preferences window: its layout, how it shows the stored preferences, its control handlers,
// Reset to Defaults, Cancel and Save, the login item it keeps in step, one window at a time, and
// its place under the status item. The window runs against the real start-up of a test platform.
#include "statusmenu/common/MenuHarness.h"
#include "support/AutostartFiles.h"
#include "windows/WindowPreferences.h"
#include "windows/WrappingCheckBox.h"

#include "quotes/ClassPriceUpdateTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace menutest;
using namespace autostarttest;

namespace {

// Plain std::string lets a failed comparison print readable text and serves as the key type of the
// maps below.
std::string S(const QString &s)
{
    return s.toStdString();
}

// The sixteen keys that Save writes.
const char *const kSavedKeys[] = {"showsymbol",
                                  "showprice",
                                  "showchange",
                                  "percentage",
                                  "greyscale",
                                  "symbolrotation",
                                  "symbolrotationfrequency",
                                  "menushowprice",
                                  "menushowchange",
                                  "menupercentage",
                                  "menushowname",
                                  "symbolhighlight",
                                  "symbolhighlightthreshold",
                                  "moreinfo",
                                  "updatefrequency",
                                  "autocheck"};

// What the window's controls show: "on"/"off" for a box, the value of a slider (with "disabled"
// when it is), the selected item of a pop-up, the two captions that follow the sliders, and the
// state of "Start at Login" at opening.
std::map<std::string, std::string> Describe(const WindowPreferences &w)
{
    // The widgets are keyed by object name, so two controls of the same name would overwrite each
    // other here.
    std::map<std::string, std::string> shown;
    // The highlight box is a QCheckBox too, so this search finds it along with the plain boxes.
    for (const QCheckBox *box : w.findChildren<QCheckBox *>())
        shown[S(box->objectName())] = box->isChecked() ? "on" : "off";
    // The number stays in the text when the slider is off: a value of 5 gives "5" or "5 disabled".
    for (const QSlider *slider : w.findChildren<QSlider *>())
        shown[S(slider->objectName())] =
            std::to_string(slider->value()) + (slider->isEnabled() ? "" : " disabled");
    for (const QComboBox *popup : w.findChildren<QComboBox *>())
        shown[S(popup->objectName())] = S(popup->currentText());
    shown["rotation caption"] = S(w.CheckBoxSymbolRotation->text());
    // The highlight box hands out its text through Caption(), while the rotation box uses the
    // ordinary text().
    shown["highlight caption"] = S(w.CheckBoxSymbolHighlight->Caption());
    // This is a plain member and not a control, so no search above finds it.
    shown["InitialStateOfStartAtLogin"] = w.InitialStateOfStartAtLogin ? "on" : "off";
    return shown;
}

using Shown = std::vector<std::pair<std::string, std::string>>;

// Compares just the pairs it is given and ignores the other controls, so a case can name only what
// it is about. A failure carries the control's name.
void ExpectShown(const WindowPreferences &w, const Shown &expected)
{
    const auto shown = Describe(w);
    for (const auto &e : expected) {
        const auto it = shown.find(e.first);
        // Fatal because the iterator is dereferenced next. It leaves this function only; the
        // calling test goes on.
        ASSERT_NE(it, shown.end()) << e.first;
        EXPECT_EQ(it->second, e.second) << e.first;
    }
}

// What a window shows after Reset to Defaults, and on a first start.
const Shown kDefaults = {
    {"CheckBoxStockSymbol", "on"},
    {"CheckBoxStockPrice", "on"},
    {"CheckBoxDaysChange", "on"},
    {"CheckBoxUseGreyscale", "off"},
    {"CheckBoxUsePercentage", "on"},
    {"CheckBoxSymbolRotation", "off"},
    {"SliderRotationFrequency", "5 disabled"},
    {"rotation caption", "Change every 5 seconds"},
    {"CheckBoxSymbolHighlight", "on"},
    {"SliderHighlightThreshold", "3"},
    {"highlight caption", "Highlight if greater than 3% change for the day"},
    {"CheckBoxMenuStockPrice", "on"},
    {"CheckBoxMenuDaysChange", "on"},
    {"CheckBoxMenuUsePercentage", "on"},
    {"CheckBoxMenuStockName", "off"},
    {"PopupMenuMoreInfoSource", "Yahoo Finance"},
    {"PopupMenuUpdateFrequency", "1 minute"},
    {"CheckBoxUpdateAutocheck", "on"},
    {"CheckBoxStartAtLogin", "on"},
};

// Preferences far from the defaults, for Reset to Defaults to show.
const Prefs kAwayFromDefaults = {
    {"showsymbol", "False"},
    {"percentage", "False"},
    {"greyscale", "True"},
    {"symbolrotation", "True"},
    {"symbolrotationfrequency", "30"},
    {"symbolhighlight", "False"},
    {"symbolhighlightthreshold", "12"},
    {"menushowprice", "False"},
    {"menushowname", "True"},
    {"moreinfo", "Reuters"},
    {"updatefrequency", "15"},
    {"autocheck", "False"},
    {"startatlogin", "False"},
};

// The program after its start-up from a preferences file, its bundle in place, with the full
// menu of AAPL shown; the windows left open are discarded at the end.
struct Program
{
    // The harness must exist before the body runs, since the bundle is put in its temporary
    // directory. The AAPL quote is published here, so the counts of menu changes that tests take
    // later start after this first filling of the menu.
    explicit Program(const Prefs &prefs = Prefs()) : h(prefs)
    {
        bundle = MakeBundle(h.tp.dir.path());
        h.ChartsAtOnce();
        h.Open();
        h.Quote("AAPL");
        h.Publish();
    }
    // Runs before the members are destroyed, so the windows go while the application held by h
    // still exists.
    ~Program() { DiscardWindows(); }

    static void DiscardWindows()
    {
        // The list is a copy, and close() leaves the deletion for later, so closing windows inside
        // the loop does not upset it.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (dynamic_cast<WindowPreferences *>(w))
                w->close();
        }
        // No event loop runs in the tests, so the postponed deletions are carried out by hand.
        // Without this a closed window would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Reads the value held in memory, whereas PrefsFile reads the bytes on disk. Tests of Save
    // look at both, because one could be updated without the other.
    QString Stored(const char *key) const { return h.app.PrefsDictionary->Value(QLatin1String(key)); }
    QByteArray PrefsFile() const { return ReadAll(h.tp.prefsFilePath()); }
    QString AutostartFolder() const { return h.tp.autostartFolder(); }
    // The autostart entries' file names with their Exec lines and times, to see that nothing changed.
    std::string Entries() const
    {
        // The times go down to the millisecond, so an entry written again with the same text still
        // shows as a difference.
        std::string all;
        for (const EntryFile &e : EntryFiles(AutostartFolder()))
            all += S(e.fileName + u' ' + e.exec + u' ' + e.written.toString(Qt::ISODateWithMs)) + "\n";
        return all;
    }
    bool HasProgramEntry() const
    {
        // An entry counts only when its Exec line is the quoted path of quotiva inside this
        // program's own bundle. An entry for a copy in another folder does not count.
        for (const EntryFile &e : EntryFiles(AutostartFolder())) {
            if (e.exec == "\"" + QDir(bundle).filePath(QStringLiteral("quotiva")) + "\"")
                return true;
        }
        return false;
    }

    // Declared first and so destroyed last; the constructor also needs it before it can make the
    // bundle.
    MenuHarness h;
    QString bundle;
};

TEST(PreferencesWindow, HasItsTitleAFixedSizeAndNoMaximiseButton)
{
    // The start-up has to come before the first call of windowPreferences(), because the window
    // takes what it shows from the running application.
    Program p;
    WindowPreferences &w = windowPreferences();
    EXPECT_EQ(w.windowTitle(), "Quotiva Preferences");
    EXPECT_EQ(w.size(), QSize(454, 665));
    // Equal minimum and maximum are what keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), QSize(454, 665));
    EXPECT_EQ(w.maximumSize(), QSize(454, 665));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.isWindow());
}

TEST(PreferencesWindow, MakesItsControlsInOrderWithTheirPlacesAndTexts)
{
    // The rows stand in the order of creation, not of position on the screen. The controls that
    // take the keyboard come in the same order in the Tab test below, so a control added in the
    // middle changes both tables.
    const struct
    {
        const char *name;
        QRect geometry;
        const char *text; // caption, label text or items; nullptr for none
        bool bold;
    } controls[] = {
        {"StaticText1", {76, 48, 66, 20}, "Show:", false},
        {"CheckBoxStockSymbol", {173, 48, 111, 20}, "Stock Symbol", false},
        {"CheckBoxStockPrice", {296, 48, 122, 20}, "Stock Price", false},
        {"CheckBoxDaysChange", {173, 76, 111, 20}, "Day's Change", false},
        {"CheckBoxUsePercentage", {296, 76, 122, 20}, "Percent Change", false},
        {"CheckBoxUseGreyscale", {173, 114, 122, 20}, "Use Greyscale", false},
        {"PopupMenuMoreInfoSource",
         {173, 448, 205, 20},
         "Yahoo Finance|Google Finance|MSN Money|MarketWatch|CNN Money|Reuters",
         false},
        {"PopupMenuUpdateFrequency",
         {173, 496, 159, 20},
         "1 minute|5 minutes|10 minutes|15 minutes|30 minutes|1 hour",
         false},
        {"CheckBoxUpdateAutocheck", {173, 542, 149, 20}, "Check on Startup", false},
        {"CheckBoxStartAtLogin", {173, 583, 149, 20}, "Start at Login", false},
        {"PushButton2", {255, 625, 80, 20}, "Cancel", false},
        {"PushButton1", {354, 625, 80, 20}, "Save", false},
        {"StaticText2", {28, 443, 124, 37}, "Source for More Information:", true},
        {"StaticText3", {28, 497, 133, 20}, "Update Frequency:", true},
        {"StaticText4", {28, 542, 133, 20}, "Software Updates:", true},
        {"StaticText5", {76, 116, 53, 20}, "Colors:", false},
        {"StaticText6", {28, 583, 133, 20}, "Login:", true},
        {"Separator1", {20, 213, 383, 22}, nullptr, false},
        {"StaticText7", {28, 16, 79, 20}, "Menubar:", true},
        {"StaticText8", {28, 239, 79, 20}, "Menu:", true},
        {"Separator2", {20, 329, 383, 22}, nullptr, false},
        {"StaticText11", {76, 149, 66, 39}, "Symbol\nRotation:", false},
        {"CheckBoxSymbolRotation", {173, 155, 217, 20}, "Change every 5 seconds", false},
        {"SliderRotationFrequency", {235, 187, 108, 16}, nullptr, false},
        {"StaticText13", {211, 181, 22, 20}, "1", false},
        {"StaticText14", {347, 181, 22, 20}, "60", false},
        {"StaticText15", {76, 272, 66, 20}, "Show:", false},
        {"CheckBoxMenuStockPrice", {296, 272, 122, 20}, "Stock Price", false},
        {"CheckBoxMenuDaysChange", {173, 300, 111, 20}, "Day's Change", false},
        {"CheckBoxMenuUsePercentage", {296, 300, 122, 20}, "Percent Change", false},
        {"CheckBoxMenuStockName", {173, 272, 122, 20}, "Stock Name", false},
        {"StaticText16", {28, 367, 133, 54}, "Highlight Significant Price Movement:", true},
        {"CheckBoxSymbolHighlight",
         {173, 361, 230, 39},
         "Highlight if greater than 3% change for the day",
         false},
        {"SliderHighlightThreshold", {241, 411, 108, 16}, nullptr, false},
        {"StaticText18", {211, 405, 22, 20}, "1%", false},
        {"StaticText19", {354, 405, 30, 20}, "20%", false},
        {"PushButton3", {20, 625, 141, 20}, "Reset to Defaults", false},
    };
    Program p;
    const WindowPreferences &w = windowPreferences();
    QList<QWidget *> made;
    // Only direct children are taken, so widgets that a control makes inside itself are not
    // counted.
    for (QObject *child : w.children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            made << widget;
    }
    // The rows are matched by index, so a different count must end the test before the loop reads
    // past the table.
    ASSERT_EQ(made.size(), int(std::size(controls)));
    for (int i = 0; i < made.size(); ++i) {
        const auto &c = controls[i];
        SCOPED_TRACE(c.name);
        const QWidget *widget = made[i];
        EXPECT_EQ(S(widget->objectName()), c.name);
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_EQ(widget->font().bold(), c.bold);
        // The first kind that fits supplies the text. The wrapping box is a button as well, so it
        // has to be asked before the general button case, which would read text() and not the
        // caption. A slider fits none of them and leaves the text empty.
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (auto *wrapping = dynamic_cast<const WrappingCheckBox *>(widget))
            text = wrapping->Caption();
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            text = button->text();
        else if (auto *popup = qobject_cast<const QComboBox *>(widget)) {
            // Joining the items checks their number, order and spelling in one comparison.
            QStringList items;
            for (int j = 0; j < popup->count(); ++j)
                items << popup->itemText(j);
            text = items.join(u'|');
        }
        // A nullptr in the table stands for an empty text, since a std::string cannot be compared
        // with a null pointer.
        EXPECT_EQ(S(text), c.text ? c.text : "");
    }
    // Right-aligned end labels, wrapping headings, and no button that answers Return.
    EXPECT_TRUE(w.StaticText13->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.StaticText18->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.StaticText2->wordWrap());
    EXPECT_TRUE(w.StaticText16->wordWrap());
    // Both properties are checked because an autoDefault button can become the default one by
    // taking the focus in a dialog.
    for (const QPushButton *button : w.findChildren<QPushButton *>()) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    const struct
    {
        const QSlider *slider;
        int minimum, maximum;
    } sliders[] = {{w.SliderRotationFrequency, 1, 60}, {w.SliderHighlightThreshold, 1, 20}};
    for (const auto &s : sliders) {
        EXPECT_EQ(s.slider->minimum(), s.minimum);
        EXPECT_EQ(s.slider->maximum(), s.maximum);
        EXPECT_EQ(s.slider->singleStep(), 1);
        EXPECT_EQ(s.slider->pageStep(), 1); // set by the sliders' open handlers
        EXPECT_TRUE(s.slider->hasTracking());
    }
}

TEST(PreferencesWindow, KeyboardFocusMovesThroughTheControlsInTheirOrder)
{
    Program p;
    const WindowPreferences &w = windowPreferences();
    const char *const expected[] = {
        "CheckBoxStockSymbol",
        "CheckBoxStockPrice",
        "CheckBoxDaysChange",
        "CheckBoxUsePercentage",
        "CheckBoxUseGreyscale",
        "PopupMenuMoreInfoSource",
        "PopupMenuUpdateFrequency",
        "CheckBoxUpdateAutocheck",
        "CheckBoxStartAtLogin",
        "PushButton2",
        "PushButton1",
        "CheckBoxSymbolRotation",
        "SliderRotationFrequency",
        "CheckBoxMenuStockPrice",
        "CheckBoxMenuDaysChange",
        "CheckBoxMenuUsePercentage",
        "CheckBoxMenuStockName",
        "CheckBoxSymbolHighlight",
        "SliderHighlightThreshold",
        "PushButton3",
    };
    std::vector<std::string> chain;
    const QWidget *widget = w.CheckBoxStockSymbol;
    // The chain is a ring, so the walk normally ends back at the first box. The limit of 100 names
    // ends it if the ring never returns there. Labels are passed over because they do not accept
    // the Tab key.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(S(widget->objectName()));
        widget = widget->nextInFocusChain();
    } while (widget != w.CheckBoxStockSymbol && chain.size() < 100);
    EXPECT_EQ(chain, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST(PreferencesWindow, OpensShowingTheStoredPreferences)
{
    // The flag cases show the reading rule: "true" in any letter case is on, while "yes", "1" and
    // an empty text are off. The "1" for symbolhighlight therefore turns the box off, and its
    // slider reads "3 disabled".
    const struct
    {
        const char *why;
        // Keys left out keep their defaults. A stored text the pop-ups lack falls back to a fixed
        // item: "Bloomberg" selects Reuters, the last site, and a frequency of 2 selects "1
        // minute", the first one.
        Prefs prefs;
        Shown shown;
    } cases[] = {
        {"a first start", {}, kDefaults},
        {"flags in other letter case or other texts",
         {{"showsymbol", "true"},
          {"showprice", "yes"},
          {"showchange", ""},
          {"greyscale", "TRUE"},
          {"symbolrotation", "true"},
          {"symbolhighlight", "1"},
          {"menushowname", "tRuE"},
          {"autocheck", "False"}},
         {{"CheckBoxStockSymbol", "on"},
          {"CheckBoxStockPrice", "off"},
          {"CheckBoxDaysChange", "off"},
          {"CheckBoxUseGreyscale", "on"},
          {"CheckBoxSymbolRotation", "on"},
          {"SliderRotationFrequency", "5"},
          {"CheckBoxSymbolHighlight", "off"},
          {"SliderHighlightThreshold", "3 disabled"},
          {"CheckBoxMenuStockName", "on"},
          {"CheckBoxUpdateAutocheck", "off"}}},
        {"the slider values of the layout, and the ends of the ranges",
         {{"symbolrotationfrequency", "10"}, {"symbolhighlightthreshold", "20"}},
         {{"SliderRotationFrequency", "10 disabled"},
          {"rotation caption", "Change every 10 seconds"},
          {"SliderHighlightThreshold", "20"},
          {"highlight caption", "Highlight if greater than 20% change for the day"}}},
        {"values of 1",
         {{"symbolrotationfrequency", "1"}, {"symbolhighlightthreshold", "1"}},
         {{"rotation caption", "Change every 1 seconds"},
          {"highlight caption", "Highlight if greater than 1% change for the day"}}},
        {"a site in other letter case, every frequency of the pop-up",
         {{"moreinfo", "msn money"}, {"updatefrequency", "60"}},
         {{"PopupMenuMoreInfoSource", "MSN Money"}, {"PopupMenuUpdateFrequency", "1 hour"}}},
        {"an unknown site and a frequency the pop-up lacks",
         {{"moreinfo", "Bloomberg"}, {"updatefrequency", "2"}},
         {{"PopupMenuMoreInfoSource", "Reuters"}, {"PopupMenuUpdateFrequency", "1 minute"}}},
        {"start at login in lower case",
         {{"startatlogin", "true"}},
         {{"CheckBoxStartAtLogin", "on"}, {"InitialStateOfStartAtLogin", "on"}}},
        {"start at login off",
         {{"startatlogin", "False"}},
         {{"CheckBoxStartAtLogin", "off"}, {"InitialStateOfStartAtLogin", "off"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new program for each case; its destructor discards the window, so the next case does
        // not meet the one opened here.
        Program p(c.prefs);
        ExpectShown(windowPreferences(), c.shown);
    }
}

TEST(PreferencesWindow, StartAtLoginOpensOnWhenTheProgramAlreadyIsALoginItem)
{
    // startatlogin "False", yet an entry for Quotiva.app (added after start-up, say by hand).
    Program p(Prefs{{"startatlogin", "False"}});
    // Neither the file name nor the folder is that of the program's own bundle. The entry is still
    // taken as a login item, so the box opens on although the stored flag says "False".
    WriteEntry(p.AutostartFolder(), "mine.desktop", "My Quotiva", "\"/somewhere/Quotiva.app/quotiva\"");
    // Taken before the window opens, so that a change made by opening it would show as well as one
    // made by Save.
    const std::string entries = p.Entries();

    WindowPreferences &w = windowPreferences();
    // Both values matter. Save acts on the login item when the box differs from its state at
    // opening, so an initial "off" beside a ticked box would look like a change by the user.
    ExpectShown(w, {{"CheckBoxStartAtLogin", "on"}, {"InitialStateOfStartAtLogin", "on"}});

    // Saved as it opened: neither the key nor the entry is touched.
    w.PushButton1->click();
    // The stored flag and the box disagree from the start, and an unchanged box leaves it that
    // way.
    EXPECT_EQ(p.Stored("startatlogin"), "False");
    EXPECT_EQ(p.Entries(), entries);
}

TEST(PreferencesWindow, CaptionsFollowTheirSliderAtEveryChange)
{
    Program p;
    WindowPreferences &w = windowPreferences();
    // The rotation slider is disabled at this point. That stops the user, not setValue, so its
    // caption follows all the same.
    w.SliderRotationFrequency->setValue(1);
    w.SliderHighlightThreshold->setValue(1);
    EXPECT_EQ(w.CheckBoxSymbolRotation->text(), "Change every 1 seconds");
    EXPECT_EQ(w.CheckBoxSymbolHighlight->Caption(), "Highlight if greater than 1% change for the day");

    // A page step, as a click beside the thumb makes, moves by one.
    w.SliderRotationFrequency->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The page step of 1 takes the value from 1 to 2; with Qt's default of 10 it would land on 11.
    w.SliderHighlightThreshold->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.CheckBoxSymbolRotation->text(), "Change every 2 seconds");
    EXPECT_EQ(w.CheckBoxSymbolHighlight->Caption(), "Highlight if greater than 2% change for the day");

    w.SliderRotationFrequency->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(w.CheckBoxSymbolRotation->text(), "Change every 60 seconds");
}

TEST(PreferencesWindow, TheBoxesAboveTheSlidersEnableThem)
{
    Program p;
    WindowPreferences &w = windowPreferences();
    // The two boxes start in opposite states, so each round of clicks below checks enabling on one
    // slider and disabling on the other.
    ASSERT_FALSE(w.SliderRotationFrequency->isEnabled());
    ASSERT_TRUE(w.SliderHighlightThreshold->isEnabled());

    // click() acts as the user does: it turns the box over and emits clicked, which setChecked
    // does not.
    w.CheckBoxSymbolRotation->click();
    w.CheckBoxSymbolHighlight->click();
    EXPECT_TRUE(w.SliderRotationFrequency->isEnabled());
    EXPECT_FALSE(w.SliderHighlightThreshold->isEnabled());

    w.CheckBoxSymbolRotation->click();
    w.CheckBoxSymbolHighlight->click();
    EXPECT_FALSE(w.SliderRotationFrequency->isEnabled());
    EXPECT_TRUE(w.SliderHighlightThreshold->isEnabled());
}

TEST(PreferencesWindow, ResetToDefaultsThenCancelOrCloseStoresNothing)
{
    // Both ways of leaving are run from a fresh program, since each ends with the window gone.
    for (const bool viaCancel : {true, false}) {
        SCOPED_TRACE(viaCancel ? "Cancel" : "the close button");
        Program p(kAwayFromDefaults);
        // The file, the entries, the menu count and the timer are noted before the window opens,
        // so that neither opening, resetting nor leaving can change them unseen.
        const QByteArray file = p.PrefsFile();
        const std::string entries = p.Entries();
        const int menus = p.h.tp.statusItem->menuChanges;
        // Kept for comparing addresses only. Save puts a new timer in place, so the same pointer
        // afterwards means that the polling was not restarted.
        const ClassPriceUpdateTimer *polling = p.h.app.DataManager->PollingTimer();
        // A QPointer turns null when the window is destroyed, which a plain pointer or reference
        // could not tell.
        QPointer<WindowPreferences> w = &windowPreferences();

        w->PushButton3->click();
        // Reset shows in the controls at once, while the checks below find the stored values as
        // they were.
        ExpectShown(*w, kDefaults);

        if (viaCancel)
            w->PushButton2->click();
        else
            w->close();
        // The close only schedules the deletion; it has to be carried out before the pointer can
        // be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(w.isNull()) << "a closed window is discarded";
        EXPECT_EQ(p.PrefsFile(), file);
        // The unchanged file does not prove that the values in memory are unchanged, so each key
        // is looked up too.
        for (const auto &kv : kAwayFromDefaults)
            EXPECT_EQ(p.Stored(S(kv.first).c_str()), kv.second) << S(kv.first);
        EXPECT_EQ(p.Entries(), entries);
        EXPECT_EQ(p.h.tp.statusItem->menuChanges, menus);
        EXPECT_EQ(p.h.app.DataManager->PollingTimer(), polling);
        // The next window reads the stored preferences afresh.
        ExpectShown(windowPreferences(),
                    {{"CheckBoxUseGreyscale", "on"}, {"PopupMenuMoreInfoSource", "Reuters"}});
    }
}

TEST(PreferencesWindow, ResetToDefaultsThenSaveStoresTheDefaultsAndAddsTheLoginItem)
{
    Program p(kAwayFromDefaults);
    // The stored "False" leaves the program without an entry, so the one found at the end must
    // come from Save.
    ASSERT_FALSE(p.HasProgramEntry());
    WindowPreferences &w = windowPreferences();
    // Off at opening and on after the reset: this difference is what makes Save add the login
    // item.
    ASSERT_FALSE(w.InitialStateOfStartAtLogin);

    w.PushButton3->click();
    w.PushButton1->click();

    // The expected texts come from the table's column for a new file, so the reset is held to the
    // same defaults as a first start. Keys that Save does not write are skipped.
    for (const PrefKeyRow &row : PrefKeyTable()) {
        // Searching with a std::string compares the characters; with a const char * it would
        // compare addresses.
        if (std::find(std::begin(kSavedKeys), std::end(kSavedKeys), S(row.key)) != std::end(kSavedKeys)) {
            EXPECT_EQ(p.Stored(S(row.key).c_str()), row.newFile) << S(row.key);
        }
    }
    // Checked on its own because startatlogin is not among the sixteen keys and is written only
    // when its box changed.
    EXPECT_EQ(p.Stored("startatlogin"), "True");
    EXPECT_TRUE(p.HasProgramEntry());
    // The file holds a key and its value on lines of their own. The line breaks on both sides keep
    // a longer key or value from matching.
    EXPECT_TRUE(p.PrefsFile().contains("\nstartatlogin\nTrue\n"));
    EXPECT_EQ(p.h.app.DataManager->PollingTimer()->Interval, 60 * 1000);
}

TEST(PreferencesWindow, SaveWithoutChangesStoresAllSixteenKeysRestartsThePollingAndLeavesTheLoginItem)
{
    // Stored texts that the window shows but would not write so: each of the sixteen keys comes
    // back as the window writes it. startatlogin is not among them and keeps its own text.
    const Prefs stored = {
        {"showsymbol", "true"},
        {"showprice", "TRUE"},
        {"showchange", "True"},
        {"percentage", "tRUE"},
        {"greyscale", "no"},
        {"symbolrotation", "yes"},
        {"symbolrotationfrequency", "12.5"},
        {"menushowprice", "true"},
        {"menushowchange", "true"},
        {"menupercentage", "true"},
        {"menushowname", ""},
        {"symbolhighlight", "true"},
        {"symbolhighlightthreshold", "4.9"},
        {"moreinfo", "cnn money"},
        {"updatefrequency", "2"},
        {"autocheck", "true"},
        {"startatlogin", "true"},
    };
    Program p(stored);
    // The stored flag is on, so an entry is there to be left alone; without one the comparison at
    // the end would show little.
    ASSERT_TRUE(p.HasProgramEntry());
    const std::string entries = p.Entries();
    const int menus = p.h.tp.statusItem->menuChanges;
    // The old timer may be gone after Save, so this pointer is compared and not followed.
    const ClassPriceUpdateTimer *polling = p.h.app.DataManager->PollingTimer();
    QPointer<WindowPreferences> w = &windowPreferences();

    w->PushButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Numbers are cut and not rounded: "12.5" is written as 12 and "4.9" as 4. A frequency of 2 is
    // not in the pop-up, which shows its first item, so 1 is written. The texts "no", "yes" and
    // the empty one come back as "False", and the site gets the spelling of the pop-up.
    const std::map<std::string, std::string> written = {
        {"showsymbol", "True"},
        {"showprice", "True"},
        {"showchange", "True"},
        {"percentage", "True"},
        {"greyscale", "False"},
        {"symbolrotation", "False"},
        {"symbolrotationfrequency", "12"},
        {"menushowprice", "True"},
        {"menushowchange", "True"},
        {"menupercentage", "True"},
        {"menushowname", "False"},
        {"symbolhighlight", "True"},
        {"symbolhighlightthreshold", "4"},
        {"moreinfo", "CNN Money"},
        {"updatefrequency", "1"},
        {"autocheck", "True"},
    };
    // A map keeps one entry for each key, so a name repeated or forgotten above fails here and
    // does not go unnoticed.
    ASSERT_EQ(written.size(), std::size(kSavedKeys));
    const QByteArray file = p.PrefsFile();
    // Each value must have reached both the dictionary in memory and the file on disk.
    for (const auto &kv : written) {
        EXPECT_EQ(S(p.Stored(kv.first.c_str())), kv.second) << kv.first;
        EXPECT_TRUE(file.contains(QByteArray("\n") + kv.first.c_str() + "\n" + kv.second.c_str() + "\n"))
            << kv.first;
    }
    // The lower-case text survives, which shows that the key was not written at all; Save would
    // have written "True".
    EXPECT_EQ(p.Stored("startatlogin"), "true");
    EXPECT_EQ(p.Entries(), entries);
    // A different timer object shows that the polling was restarted even though no setting was
    // changed by the user.
    EXPECT_NE(p.h.app.DataManager->PollingTimer(), polling);
    EXPECT_GT(p.h.tp.statusItem->menuChanges, menus);
    EXPECT_TRUE(w.isNull());
}

TEST(PreferencesWindow, SaveStoresWhatTheUserChangedAndTheNextWindowShowsIt)
{
    Program p;
    WindowPreferences &w = windowPreferences();
    // Each single click turns a box away from its default, so the boxes on at first are stored as
    // "False" and the ones off as "True".
    w.CheckBoxStockSymbol->click();
    w.CheckBoxUseGreyscale->click();
    w.CheckBoxUsePercentage->click();
    w.CheckBoxSymbolRotation->click();
    // Set while the rotation box is on, as a user would have to do it, because the slider is
    // disabled otherwise.
    w.SliderRotationFrequency->setValue(42);
    // A disabled slider still stores its value.
    w.CheckBoxSymbolRotation->click();
    w.SliderHighlightThreshold->setValue(7);
    w.CheckBoxMenuStockName->click();
    w.CheckBoxMenuDaysChange->click();
    // Indexes count from 0, so 3 is the fourth item in both pop-ups: MarketWatch and 15 minutes.
    w.PopupMenuMoreInfoSource->setCurrentIndex(3);
    w.PopupMenuUpdateFrequency->setCurrentIndex(3);
    w.CheckBoxUpdateAutocheck->click();

    w.PushButton1->click();

    // The frequency is stored in minutes and not as the index of the pop-up: index 3 gives "15".
    // The boxes that were not touched are listed too, with their defaults.
    const std::map<std::string, std::string> stored = {
        {"showsymbol", "False"},
        {"showprice", "True"},
        {"showchange", "True"},
        {"percentage", "False"},
        {"greyscale", "True"},
        {"symbolrotation", "False"},
        {"symbolrotationfrequency", "42"},
        {"menushowprice", "True"},
        {"menushowchange", "False"},
        {"menupercentage", "True"},
        {"menushowname", "True"},
        {"symbolhighlight", "True"},
        {"symbolhighlightthreshold", "7"},
        {"moreinfo", "MarketWatch"},
        {"updatefrequency", "15"},
        {"autocheck", "False"},
    };
    for (const auto &kv : stored)
        EXPECT_EQ(S(p.Stored(kv.first.c_str())), kv.second) << kv.first;
    // The new frequency reaches the quote polling at once.
    EXPECT_EQ(p.h.app.DataManager->PollingTimer()->Interval, 15 * 60 * 1000);
    // The title follows: the price part of the grey look.
    EXPECT_EQ(p.h.StatusImage(), p.h.TitlePictureOf("AAPL"));

    // Save has closed the window, but its deletion is still waiting. It is carried out here so
    // that the next call makes a window from the stored values; w must not be used after this
    // line.
    Program::DiscardWindows();
    ExpectShown(windowPreferences(), {{"CheckBoxStockSymbol", "off"},
                                      {"CheckBoxUseGreyscale", "on"},
                                      {"SliderRotationFrequency", "42 disabled"},
                                      {"rotation caption", "Change every 42 seconds"},
                                      {"SliderHighlightThreshold", "7"},
                                      {"CheckBoxMenuStockName", "on"},
                                      {"PopupMenuMoreInfoSource", "MarketWatch"},
                                      {"PopupMenuUpdateFrequency", "15 minutes"},
                                      {"CheckBoxUpdateAutocheck", "off"}});
}

TEST(PreferencesWindow, SaveAsksForOneTitleItemFirstThenForOneMenuItem)
{
    const char *const titleMessage = "You must check at least one item to be shown in the menubar.";
    const char *const menuMessage =
        "You must check at least item of stock information to be shown in the menu.";
    // The first case breaks both rules and expects the title message alone, which fixes the order
    // of the two checks. In the third case Percent Change stays on, so the title check passes and
    // the menu check is reached.
    const struct
    {
        const char *why;
        // The names are relative to the defaults. "Stock Name" is off from the start, so turning
        // off the other three menu boxes leaves no menu item.
        std::vector<const char *> untick; // boxes the user turns off
        std::vector<const char *> tick;   // boxes the user turns on
        const char *message;              // nullptr: saved
    } cases[] = {
        {"no title item, no menu item",
         {"CheckBoxStockSymbol", "CheckBoxStockPrice", "CheckBoxDaysChange", "CheckBoxUsePercentage",
          "CheckBoxMenuStockPrice", "CheckBoxMenuDaysChange", "CheckBoxMenuUsePercentage"},
         {},
         titleMessage},
        {"greyscale is no title item",
         {"CheckBoxStockSymbol", "CheckBoxStockPrice", "CheckBoxDaysChange", "CheckBoxUsePercentage"},
         {"CheckBoxUseGreyscale"},
         titleMessage},
        {"percent change alone is one",
         {"CheckBoxStockSymbol", "CheckBoxStockPrice", "CheckBoxDaysChange", "CheckBoxMenuStockPrice",
          "CheckBoxMenuDaysChange", "CheckBoxMenuUsePercentage"},
         {},
         menuMessage},
        {"the stock name alone is a menu item",
         {"CheckBoxMenuStockPrice", "CheckBoxMenuDaysChange", "CheckBoxMenuUsePercentage"},
         {"CheckBoxMenuStockName"},
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Program p;
        // Noted before the window opens, to show that a refused Save wrote nothing and left the
        // menu alone.
        const QByteArray file = p.PrefsFile();
        const int menus = p.h.tp.statusItem->menuChanges;
        QPointer<WindowPreferences> w = &windowPreferences();
        // setChecked gives the wanted state whatever the box showed before, where a click would
        // only turn it over.
        for (const char *name : c.untick)
            w->findChild<QCheckBox *>(QLatin1String(name))->setChecked(false);
        for (const char *name : c.tick)
            w->findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);

        w->PushButton1->click();
        // Deletions are carried out in the refused cases too. Otherwise a window that had closed
        // would still look alive to the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (c.message) {
            // Comparing the whole list also proves that exactly one message was shown.
            EXPECT_EQ(p.h.tp.dialogs.messageBoxes, QStringList{c.message});
            EXPECT_EQ(p.PrefsFile(), file);
            EXPECT_EQ(p.h.tp.statusItem->menuChanges, menus);
            // Fatal because the window is used in the next lines.
            ASSERT_FALSE(w.isNull()) << "the window stays open with the user's choices";
            // The refused window is still the current one, so asking again does not make a second
            // window beside it.
            EXPECT_EQ(&windowPreferences(), w.data());
            EXPECT_FALSE(w->findChild<QCheckBox *>(QLatin1String(c.untick.front()))->isChecked());
        } else {
            EXPECT_TRUE(p.h.tp.dialogs.messageBoxes.isEmpty());
            // Off by default, so the "True" can only come from this Save.
            EXPECT_EQ(p.Stored("menushowname"), "True");
            EXPECT_TRUE(w.isNull());
        }
    }
}

TEST(PreferencesWindow, StartAtLoginTouchesTheLoginItemOnlyWhenTheBoxChanged)
{
    // One click leaves the box different from its state at opening, so both the key and the entry
    // change: "True" becomes "False" and the entry goes. Two clicks bring it back, and Save then
    // has nothing to do for the login item.
    const struct
    {
        const char *why;
        const char *stored;
        int clicks; // on "Start at Login"
        const char *storedAfter;
        bool entryAfter;
    } cases[] = {
        {"turned off", "True", 1, "False", false},
        {"turned on", "False", 1, "True", true},
        {"turned off and on again", "True", 2, "True", true},
        {"turned on and off again", "False", 2, "False", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The stored flag also decides whether the program has an entry at the start, so each case
        // begins with the two in agreement.
        Program p(Prefs{{"startatlogin", c.stored}});
        const std::string entries = p.Entries();
        WindowPreferences &w = windowPreferences();
        for (int i = 0; i < c.clicks; ++i)
            w.CheckBoxStartAtLogin->click();

        w.PushButton1->click();

        EXPECT_EQ(p.Stored("startatlogin"), c.storedAfter);
        EXPECT_EQ(p.HasProgramEntry(), c.entryAfter);
        // Only here must the entries be identical, times included. After a single click an entry
        // has been added or removed.
        if (c.clicks == 2) {
            EXPECT_EQ(p.Entries(), entries) << "the login items are not touched";
        }
    }
}

TEST(PreferencesWindow, OpensCentredUnderTheStatusItemAndOnTheScreen)
{
    // In the second case the item's middle is 1084 + 98 = 1182 and centring gives 1182 - 227 =
    // 955. The window would then end at 1409, beyond 1280, so it is moved left to 826. The item's
    // bottom becomes the top of the window.
    const struct
    {
        double left;
        int itemWidth;
        double bottom;
        QRect area;
        QPoint expected;
    } cases[] = {
        // In the middle of a wide screen: centred, 930 - 227.
        {900, 60, 22, {0, 22, 2560, 1418}, {703, 22}},
        // At the right edge: moved left until it ends at the screen's edge, 1280 - 454.
        {1084, 196, 22, {0, 22, 1280, 778}, {826, 22}},
        // Below a taller panel.
        {1084, 196, 52, {0, 52, 1280, 748}, {826, 52}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        Program p;
        FakeStatusItemBackend &item = *p.h.tp.statusItem;
        // The width of the item is that of its picture. All four values are set before the window
        // is asked for, because its place is worked out when it opens.
        item.image = QImage(c.itemWidth, 16, QImage::Format_ARGB32);
        item.left = c.left;
        item.bottom = c.bottom;
        item.screenArea = c.area;
        EXPECT_EQ(windowPreferences().pos(), c.expected);
    }
}

TEST(PreferencesWindow, TheCommandShowsOneWindowAndBringsTheProgramToTheFront)
{
    Program p;
    ASSERT_TRUE(p.h.Choose("Preferences..."));
    // The command has already made the window, so this call returns that same one.
    QPointer<WindowPreferences> first = &windowPreferences();
    EXPECT_TRUE(first->isVisible());
    // A lower limit is enough here, as the start-up may have brought the program forward as well.
    EXPECT_GE(p.h.tp.desktop.activations, 1);

    // Chosen again while it is open: the same window with the user's edits, not placed again.
    first->CheckBoxUseGreyscale->click();
    first->move(10, 300);
    // Noted after the first opening, so that the later comparison counts only what the second
    // command does.
    const int activations = p.h.tp.desktop.activations;
    ASSERT_TRUE(p.h.Choose("Preferences..."));
    EXPECT_EQ(&windowPreferences(), first.data());
    EXPECT_TRUE(first->CheckBoxUseGreyscale->isChecked());
    // Keeping the moved place shows that the placing under the status item belongs to the making
    // of a window, not to each showing.
    EXPECT_EQ(first->pos(), QPoint(10, 300));
    EXPECT_GT(p.h.tp.desktop.activations, activations);

    // After it has closed, a new window from the stored preferences.
    first->PushButton2->click();
    // The deletion has to be carried out before the command is chosen again, so that a new window
    // is made and not the closed one reused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(p.h.Choose("Preferences..."));
    // The ticked box was never saved, so a window that reads the stored preferences shows it off
    // again.
    EXPECT_FALSE(windowPreferences().CheckBoxUseGreyscale->isChecked());
    EXPECT_TRUE(windowPreferences().isVisible());
}

} // namespace
