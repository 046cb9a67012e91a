#pragma once

#include "platform/app/Platform.h"
#include "platform/clock/ManualClock.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/http/HttpEngine.h"
#include "platform/statusitem/StatusItemBackend.h"
#include "platform/system/SystemInformationMBS.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Answers dialogs as a test tells it and remembers every dialog shown.
class FakeDialogs : public Dialogs
{
public:
    DialogButton ShowModal(const MessageDialog &dialog) override;
    void MsgBox(const QString &text) override;

    std::vector<MessageDialog> shown;
    QStringList messageBoxes;
    // The buttons to press, in order; when empty the action button is pressed.
    std::deque<DialogButton> answers;
    // When set, runs while a dialog is open (after it has been noted in shown), as the event loop
    // runs under a real modal dialog.
    std::function<void(const MessageDialog &)> whileOpen;
};

// Catches the addresses opened in the browser, activations and quit requests.
class FakeDesktop : public Desktop
{
public:
    void ShowURL(const QString &url) override { urls << url; }
    void ActivateApp() override { ++activations; }
    void Quit(int exitCode) override { quitCodes.push_back(exitCode); }

    QStringList urls;
    int activations = 0;
    std::vector<int> quitCodes;
};

// A status item backend that only remembers what it was asked to show.
class FakeStatusItemBackend : public StatusItemBackend
{
public:
    explicit FakeStatusItemBackend(bool refuse = false) : refuse(refuse) {}

    bool Create() override { return created = !refuse; }
    void SetImage(const QImage &img) override
    {
        image = img;
        ++imageChanges;
    }
    void SetTitle(const QString &t) override { title = t; }
    void SetHighlightMode(bool on) override { highlight = on; }
    void DrawBackground(const QRectF &rect, bool hl) override
    {
        background = rect;
        backgroundHighlight = hl;
    }
    void SetMenu(const std::shared_ptr<NSMenuMBS> &m) override
    {
        menu = m;
        ++menuChanges;
    }
    double Left() const override { return left; }
    double Width() const override { return image.isNull() ? 0 : image.width(); }
    double Bottom() const override { return bottom; }
    QRect ScreenArea() const override { return screenArea; }

    bool refuse;
    bool created = false;
    QImage image;
    QString title;
    bool highlight = false;
    QRectF background;
    bool backgroundHighlight = false;
    std::shared_ptr<NSMenuMBS> menu;
    int imageChanges = 0;
    int menuChanges = 0;
    double left = 800;
    double bottom = 22;
    // The usable area of the item's screen: a 1280 by 800 screen under a 22-pixel bar by default.
    QRect screenArea{0, 0, 1280, 800};
};

// Everything an App needs, with fakes: the manual clock, a real HTTP engine on that clock (tests
// talk to a fixture server on 127.0.0.1; any other host fails as unresolvable, error 103), dialogs a test
// answers, a desktop that catches addresses, private folders and a status item backend that remembers what it
// shows.
class TestPlatform
{
public:
    TestPlatform();
    ~TestPlatform();

    Platform platform();

    // The folder the preferences file lives in, and the autostart folder (inside it).
    QString preferencesFolder() const { return folders.Preferences(); }
    QString autostartFolder() const { return folders.Autostart(); }
    QString prefsFilePath() const;

    ManualClock clock;
    std::unique_ptr<HttpEngine> http;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    SpecialFolders folders;
    // The running system (Linux) unless a test gives the answers of another.
    SystemInformationMBS system;
    QTemporaryDir dir;
    // When set, the status item cannot be put on screen.
    bool refuseStatusItem = false;
    // The backend of the status item made last (owned by the status item).
    FakeStatusItemBackend *statusItem = nullptr;
};

// The whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString &path);
// Replaces a file's content; a failure fails the calling test.
void WriteAll(const QString &path, const QByteArray &bytes);

// Runs the event loop until condition holds or timeoutMs of real time have passed: for waiting on
// network events, never for letting time pass. Returns whether the condition holds.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 10000);
