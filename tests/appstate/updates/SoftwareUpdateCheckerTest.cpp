/*
 * Each test gives a local service the reply it should send, loads the program, starts a check and
 * waits until the check is handled. It then examines what the fake platform recorded: the alerts
 * shown, the web pages opened and the preferences written. The reply and the dialog answers have
 * to be set before they are needed, since the alert is answered as soon as it is shown. The last
 * tests follow the lifetime of the checkers, which the application holds in UpdateChecksUnderWay
 * while their requests are out.
 */
#include "appstate/updates/UpdateHarness.h"

#include "platform/http/HTTPSocket.h"

#include <QCoreApplication>

using namespace updatetest;

namespace {

// An alert as the user sees it; a button caption of nullptr is a hidden button.
struct Alert
{
    int icon;
    const char *message;
    const char *explanation;
    const char *action;
    const char *cancel;
    const char *alternate;
};

const char kUnavailableMessage[] =
    "It is not possible to check for updates at this time because the update server is unavailable.";
const char kUnavailableExplanation[] = "Please visit the Quotiva web site for version information.";
const char kFreeOffer212[] = "A newer version of Quotiva (version 2.1.2) is available. This is a free update "
                             "from your current version (2.1.1).";
const char kVisitDownloadPage[] = "Would you like visit the download page to learn more?";
const char kLearnMore[] = "Would you like to learn more?";
const char kDontCheck[] = "Don't Check Automatically";

// The manual and the silent form of an offer differ in the third button alone: a silent check lets
// the user turn off the automatic check, a manual one hides that button.
const Alert kManualFree212{3, kFreeOffer212, kVisitDownloadPage, "Learn More", "Remind Later", nullptr};
const Alert kSilentFree212{3, kFreeOffer212, kVisitDownloadPage, "Learn More", "Remind Later", kDontCheck};
const Alert kManual300{3,
                       "A newer version of Quotiva (version 3.0.0) is available.",
                       kLearnMore,
                       "Learn More",
                       "Remind Later",
                       nullptr};
const Alert kSilent300{3,
                       "A newer version of Quotiva (version 3.0.0) is available.",
                       kLearnMore,
                       "Learn More",
                       "Remind Later",
                       kDontCheck};
const Alert kManual404Version{3,
                              "A newer version of Quotiva (version 4.0.4) is available.",
                              kLearnMore,
                              "Learn More",
                              "Remind Later",
                              nullptr};
const Alert kSilent404Version{3,
                              "A newer version of Quotiva (version 4.0.4) is available.",
                              kLearnMore,
                              "Learn More",
                              "Remind Later",
                              kDontCheck};
const Alert kUpToDate{0, "Quotiva is up to date.", "Thank you for checking.", "Close", nullptr, nullptr};
// The third button carries the host of the update site, which is the local service unless the
// preferences name another one.
const Alert kUnavailable{2, kUnavailableMessage, kUnavailableExplanation, "Close", nullptr, "127.0.0.1"};
const Alert kNoConnection{2,
                          "It is not possible to check for updates at this time. It appears that no internet "
                          "connection is available.",
                          "Please check your connection and try again.",
                          "Close",
                          nullptr,
                          nullptr};

// The caption of a hidden button is not compared here, as the user does not see it.
void ExpectButton(const MessageDialogButton &button, const char *caption)
{
    EXPECT_EQ(button.Visible, caption != nullptr);
    if (caption) {
        EXPECT_EQ(button.Caption, QString::fromUtf8(caption));
    }
}

void ExpectAlert(const MessageDialog &shown, const Alert &want)
{
    EXPECT_EQ(shown.Icon, want.icon);
    EXPECT_EQ(shown.Message, QString::fromUtf8(want.message));
    EXPECT_EQ(shown.Explanation, QString::fromUtf8(want.explanation));
    ExpectButton(shown.ActionButton, want.action);
    ExpectButton(shown.CancelButton, want.cancel);
    ExpectButton(shown.AlternateActionButton, want.alternate);
    // For the third button the caption must be empty too when it is hidden, which ExpectButton
    // does not check.
    if (!want.alternate) {
        EXPECT_TRUE(shown.AlternateActionButton.Caption.isEmpty());
    }
}

// What the update server answers to the version-file request.
struct Reply
{
    // The second field is the version on offer and the third decides whether it is free for the
    // running version 211. "Quotiva,212,200" is free, as 211 is not below 200; "Quotiva,300,212"
    // is not, as 211 is below 212. The defaults let a case name just what it changes.
    const char *versionLine = "Quotiva,211,200";
    Mode mode = Mode::Normal;
    bool unresolvable = false; // the update server's host name cannot be resolved
};

TEST(SoftwareUpdateChecker, EveryReplyGivesTheAlertOfItsCheck)
{
    struct Case
    {
        const char *name;
        Reply reply;
        const Alert *manual; // nullptr: no alert
        const Alert *silent;
    };
    // A silent check speaks up for a newer version or a 404 answer and otherwise stays quiet,
    // where a manual one always shows an alert. A body that is empty or holds no version counts as
    // up to date. The number 404 means an error in a page but not in the version field.
    const Case cases[] = {
        {"212/200: a free update", {"Quotiva,212,200"}, &kManualFree212, &kSilentFree212},
        {"300/212: a paid update", {"Quotiva,300,212"}, &kManual300, &kSilent300},
        {"211/200: the same version", {"Quotiva,211,200"}, &kUpToDate, nullptr},
        {"no third field: free", {"Quotiva,212"}, &kManualFree212, &kSilentFree212},
        {"an empty body", {""}, &kUpToDate, nullptr},
        {"404 Not Found", {"404 Not Found"}, &kUnavailable, &kUnavailable},
        {"the service's 404 page", {"", Mode::NotFound}, &kUnavailable, &kUnavailable},
        {"a version field holding 404", {"Quotiva,404,300"}, &kManual404Version, &kSilent404Version},
        {"an HTML page without 404", {"", Mode::HtmlError}, &kUpToDate, nullptr},
        {"error 103", {"", Mode::Normal, true}, &kNoConnection, nullptr},
        // A manual check always answers: a server that cannot be used is unavailable.
        {"another error: a cut-off reply", {"Quotiva,212,200", Mode::CutOff}, &kUnavailable, nullptr},
        {"another error: the connection reset", {"Quotiva,212,200", Mode::Reset}, &kUnavailable, nullptr},
        {"another error: no answer in time", {"Quotiva,212,200", Mode::Silent}, &kUnavailable, nullptr},
    };
    for (const Case &c : cases) {
        // Both kinds of check run on a harness of their own, so alerts and request counts start
        // from nothing.
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (silent ? ", silent" : ", manual"));
            UpdateHarness h(c.reply.unresolvable ? QString::fromLatin1(kUnresolvable) : QString());
            h.service.SetVersionLine(c.reply.versionLine);
            h.service.SetMode(Route::Updates, c.reply.mode);
            h.Load();

            h.Check(silent);
            // The check is listed as soon as it is started, before any reply can be handled.
            EXPECT_EQ(h.app->UpdateChecksUnderWay.size(), 1u);
            if (c.reply.mode == Mode::Silent) {
                // The clock moves only when told to. Waiting for the request first makes sure that
                // the time-out runs out on a check whose request has reached the service.
                ASSERT_TRUE(WaitFor([&] { return h.Requests("/versions/quotiva.txt") == 1; }));
                // Goes to one second before the time-out, where the check must still be waiting,
                // and then over the edge with the last second. Advance takes milliseconds.
                h.tp.clock.Advance((SoftwareUpdateChecker::kTimeoutSeconds - 1) * 1000);
                EXPECT_EQ(h.app->UpdateChecksUnderWay.size(), 1u) << "still waiting before the time-out";
                h.tp.clock.Advance(1000);
            }
            ASSERT_TRUE(h.AwaitHandled());

            const Alert *want = silent ? c.silent : c.manual;
            // An ASSERT, because front() below must not be called on an empty list.
            ASSERT_EQ(h.tp.dialogs.shown.size(), want ? 1u : 0u);
            if (want)
                ExpectAlert(h.tp.dialogs.shown.front(), *want);
            EXPECT_EQ(h.tp.desktop.activations, want ? 1 : 0)
                << "every alert brings the program to the front";
            // The action button was pressed: "Learn More" opens the download page, "Close" nothing.
            const bool offer = want && QLatin1String(want->action) == QLatin1String("Learn More");
            EXPECT_EQ(h.tp.desktop.urls, offer ? QStringList{h.DownloadPage()} : QStringList());
            // With a host name that cannot be resolved nothing reaches the service, so there are
            // no requests to count.
            if (!c.reply.unresolvable) {
                EXPECT_EQ(h.Requests("/versions/quotiva.txt"), 1);
                // Each check also asks for a page named after the running version, 211, the silent
                // ones included. That request may arrive after the alert was handled, hence the
                // wait.
                EXPECT_TRUE(WaitFor([&] { return h.Requests("/software_updates/211.htm") == 1; }));
            }
        }
    }
}

TEST(SoftwareUpdateChecker, TheButtonsOfAnOfferOpenTheDownloadPageOrStopTheAutomaticCheck)
{
    struct Case
    {
        const char *name;
        bool silent;
        DialogButton pressed;
        bool opensDownloadPage;
        const char *autocheck;
    };
    // The third button has no manual row, as a manual offer hides it.
    const Case cases[] = {
        {"Learn More, manual", false, DialogButton::Action, true, "True"},
        {"Learn More, silent", true, DialogButton::Action, true, "True"},
        {"Remind Later, manual", false, DialogButton::Cancel, false, "True"},
        {"Remind Later, silent", true, DialogButton::Cancel, false, "True"},
        {"Don't Check Automatically", true, DialogButton::Alternate, false, "False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateHarness h;
        h.service.SetVersionLine("Quotiva,212,200");
        App &app = h.Load();
        // Removing the file shows whether the answer writes it.
        ASSERT_TRUE(QFile::remove(h.tp.prefsFilePath()));
        // Queued before the check starts, because the dialog takes its answer when it is shown.
        h.tp.dialogs.answers = {c.pressed};

        h.Check(c.silent);
        ASSERT_TRUE(h.AwaitHandled());

        ASSERT_EQ(h.tp.dialogs.shown.size(), 1u);
        EXPECT_EQ(h.tp.desktop.urls, c.opensDownloadPage ? QStringList{h.DownloadPage()} : QStringList());
        // The value in memory is checked here and the file below; the two could differ if the
        // answer were not saved.
        EXPECT_EQ(app.PrefValue(QStringLiteral("autocheck")), QLatin1String(c.autocheck));
        const QByteArray file = ReadAll(h.tp.prefsFilePath());
        // The line ends around the text make it match a whole name line followed by a whole value
        // line. The file was removed above, so the pair can be there only if the answer wrote it,
        // which pressing the third button alone does.
        EXPECT_EQ(file.contains("\nautocheck\nFalse\n"), c.pressed == DialogButton::Alternate)
            << file.constData();
    }
}

TEST(SoftwareUpdateChecker, TheUnavailableAlertNamesTheUpdateSiteAndOpensTheDownloadPage)
{
    struct Case
    {
        QByteArray updatesite; // empty: no pair in the file
        const char *caption;
        DialogButton pressed;
        bool opensDownloadPage;
    };
    const Case cases[] = {
        {"www.quotiva.example", "www.quotiva.example", DialogButton::Alternate, true},
        {"", "127.0.0.1", DialogButton::Alternate, true},
        {"www.quotiva.example", "www.quotiva.example", DialogButton::Action, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The second argument is text for the preferences file, a name line and a value line.
        // Without the pair the caption falls back to the host the program asks, here 127.0.0.1.
        UpdateHarness h(QString(),
                        c.updatesite.isEmpty() ? QByteArray() : "updatesite\n" + c.updatesite + "\n");
        h.service.SetMode(Route::Updates, Mode::NotFound);
        h.Load();
        h.tp.dialogs.answers = {c.pressed};

        // A silent check will do, since a 404 answer is told in both kinds of check.
        h.Check(true);
        ASSERT_TRUE(h.AwaitHandled());

        ASSERT_EQ(h.tp.dialogs.shown.size(), 1u);
        EXPECT_EQ(h.tp.dialogs.shown.front().AlternateActionButton.Caption, QLatin1String(c.caption));
        EXPECT_EQ(h.tp.desktop.urls, c.opensDownloadPage ? QStringList{h.DownloadPage()} : QStringList());
    }
}

TEST(SoftwareUpdateChecker, TheVersionFileIsReadUpToTheClientsPageBound)
{
    struct Case
    {
        qint64 bodySize;
        const Alert *alert;
    };
    // Past the bound the request fails like a broken connection: the server cannot be used.
    const Case cases[] = {{HTTPSocket::kPageBodyLimit, &kManualFree212},
                          {HTTPSocket::kPageBodyLimit + 1, &kUnavailable}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bodySize);
        UpdateHarness h;
        QByteArray body = "Quotiva,212,200";
        // Pads with blanks to the exact size. The version line stays complete at the front in both
        // cases, so the length alone decides between the offer and the failure. The blanks end up
        // in the third field, which must still be read as 200.
        body.append(c.bodySize - body.size(), ' ');
        // There is no Content-Length, so the client learns the size only by reading and has to
        // apply its bound as the body comes in.
        h.service.SetRawReply("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body);
        h.service.SetMode(Route::Updates, Mode::Raw);
        h.Load();

        h.Check(false);
        ASSERT_TRUE(h.AwaitHandled());

        ASSERT_EQ(h.tp.dialogs.shown.size(), 1u);
        ExpectAlert(h.tp.dialogs.shown.front(), *c.alert);
    }
}

TEST(SoftwareUpdateChecker, ChecksUnderWayAtOnceEachShowTheirOwnAlertAndGoOnceHandled)
{
    UpdateHarness h;
    // The service takes the requests but keeps its replies back until ReleaseHeld, so both checks
    // are under way at the same time.
    h.service.SetMode(Route::Updates, Mode::Held);
    h.Load();
    // The first check is answered with the running version, the second with a newer one.
    std::weak_ptr<SoftwareUpdateChecker> checkers[2];
    const char *lines[2] = {"Quotiva,211,200", "Quotiva,212,200"};
    for (int i = 0; i < 2; ++i) {
        h.service.SetVersionLine(lines[i]);
        auto checker = SoftwareUpdateChecker::New();
        // A weak pointer, so that the test watches the checker without keeping it alive. The
        // shared pointer beside it ends with each pass of the loop.
        checkers[i] = checker;
        checker->DoTheCheck();
        // The next version line may be set only after this request has arrived, or the first check
        // could be answered with the second one's line.
        ASSERT_TRUE(WaitFor([&] { return h.Requests("/versions/quotiva.txt") == i + 1; }));
    }
    // Nobody but the checks under way holds the checkers while their requests are out.
    EXPECT_FALSE(checkers[0].expired());
    EXPECT_FALSE(checkers[1].expired());
    EXPECT_EQ(h.app->UpdateChecksUnderWay.size(), 2u);

    // One reply is handled while the other's alert is open, as the event loop runs under a modal
    // alert: its alert opens over the first one.
    bool nested = false;
    h.tp.dialogs.whileOpen = [&](const MessageDialog &) {
        // Only the first alert waits for another one. Without this condition the second alert
        // would wait inside its own call as well.
        if (h.tp.dialogs.shown.size() == 1) {
            // WORKAROUND: a processEvents nested in the delivery of a posted event (Qt's glib event
            // dispatcher) does not deliver the events queued beside it until something new is
            // posted; a modal dialog's own loop gets them, as showing the dialog posts events of
            // its own. They are sent here.
            nested = WaitFor([&] {
                QCoreApplication::sendPostedEvents();
                return h.tp.dialogs.shown.size() == 2;
            });
        }
    };
    // One answer for each alert. Cancel neither opens the download page nor changes the
    // preferences.
    h.tp.dialogs.answers = {DialogButton::Cancel, DialogButton::Cancel};
    h.service.ReleaseHeld();
    ASSERT_TRUE(h.AwaitHandled());

    EXPECT_TRUE(nested);
    ASSERT_EQ(h.tp.dialogs.shown.size(), 2u);
    QStringList messages;
    for (const MessageDialog &d : h.tp.dialogs.shown)
        messages << d.Message;
    // Either reply may be handled first, so the messages are sorted before they are compared; the
    // expected list is in sorted order too.
    messages.sort();
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8(kFreeOffer212), QStringLiteral("Quotiva is up to date.")}));
    // Once handled, a check is released by the application, and nothing else holds its checker.
    EXPECT_TRUE(checkers[0].expired());
    EXPECT_TRUE(checkers[1].expired());
}

TEST(SoftwareUpdateChecker, NoReplyReachesACheckerThatWentWithTheApplication)
{
    UpdateHarness h;
    h.service.SetMode(Route::Updates, Mode::Held);
    h.Load();
    std::weak_ptr<SoftwareUpdateChecker> checker;
    {
        // The block drops the test's own pointer, which leaves the application as the holder of
        // the checker.
        auto started = SoftwareUpdateChecker::New();
        checker = started;
        started->DoTheCheck();
    }
    ASSERT_TRUE(WaitFor([&] { return h.Requests("/versions/quotiva.txt") == 1; }));

    // The application goes while the request is still unanswered and must take the checker with
    // it.
    h.app.reset();
    EXPECT_TRUE(checker.expired());
    h.service.ReleaseHeld();
    // The replies are let go and the connections end, then the events still queued are delivered.
    // Only after that does an empty list of alerts mean that no late reply was handled.
    EXPECT_TRUE(WaitFor([&] { return h.service.OpenConnectionCount() == 0; }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(h.tp.dialogs.shown.empty());
}

TEST(SoftwareUpdateChecker, ACheckerNeverStartedGoesWithItsLastHolder)
{
    UpdateHarness h;
    h.Load();
    // The shared pointer returned by New ends with this statement. The weak one has expired on the
    // next line because creating a checker does not list it with the application; starting the
    // check does.
    std::weak_ptr<SoftwareUpdateChecker> checker = SoftwareUpdateChecker::New();
    EXPECT_TRUE(checker.expired());
    EXPECT_TRUE(h.app->UpdateChecksUnderWay.empty());
}

} // namespace
