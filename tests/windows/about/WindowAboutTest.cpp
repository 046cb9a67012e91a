/*
 * Checks the About window from its controls and drawn pixels to its life as a single window. Each
 * test starts with no such window and with a generated icon in a private Resources folder, then
 * opens the window through theWindowAbout() or the menu command. openWindowAbout() tells whether
 * one exists without making it, and the desktop's activation counter shows how often the open
 * events ran. Closing has to be followed by the delivery of deferred deletions before a test can
 * rely on the window being gone.
 */
#include "windows/WindowAbout.h"

#include "appstate/BundlePictures.h"
#include "statusmenu/common/MenuHarness.h"
#include "windows/SingleWindow.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// An application with a Resources folder of its own, holding a small stand-in of the icon unless
// told otherwise; no About window is open before or after a test.
class WindowAboutTest : public ::testing::Test
{
protected:
    // The harness member is already built here, and it is destroyed only after the destructor's
    // body, so both CloseAll calls run while the fake platform is alive.
    WindowAboutTest()
    {
        CloseAll();
        ForgetBundlePictures();
        const QString resources = h.tp.dir.filePath(QStringLiteral("Quotiva.app/Resources"));
        QDir().mkpath(resources);
        icon.fill(qRgb(0x12, 0x34, 0x56));
        // One red pixel off the centre and off the diagonal gives away an icon that is shifted,
        // mirrored or scaled, which a plain fill would hide.
        icon.setPixel(3, 4, qRgb(255, 0, 0));
        iconFile = QDir(resources).filePath(QStringLiteral("Icon(Reflection) small.png"));
        EXPECT_TRUE(icon.save(iconFile));
        h.tp.folders.SetResources(resources);
    }
    ~WindowAboutTest() override
    {
        CloseAll();
        ForgetBundlePictures();
    }

    static void CloseAll()
    {
        // With no window open this deletes a null pointer, which does nothing. Deferred deletions
        // wait for an event loop that a test does not run, so they are delivered by hand.
        delete openWindowAbout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Closes the window as its close button does.
    static void CloseByUser(WindowAbout &window)
    {
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static int AboutWindowsOpen()
    {
        int n = 0;
        // Matching by type or by title also counts a window of another class that carries the
        // title; one that matches both adds 1, not 2. Hidden windows are in the list too.
        for (QWidget *w : QApplication::topLevelWidgets())
            n += dynamic_cast<WindowAbout *>(w) != nullptr ||
                 w->windowTitle() == QLatin1String("About Quotiva");
        return n;
    }

    // Gives nullptr when no child has both this object name and this type.
    template <class T> static T *Control(WindowAbout &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    menutest::MenuHarness h;
    QImage icon{100, 100, QImage::Format_RGB32};
    QString iconFile;
};

TEST_F(WindowAboutTest, ShowsTheIconNameAndVersionOnWhiteAtAFixedSize)
{
    WindowAbout &window = theWindowAbout();
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("About Quotiva"));
    EXPECT_EQ(window.size(), QSize(304, 299));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(304, 299));
    EXPECT_EQ(window.maximumSize(), QSize(304, 299)) << "not resizable";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "no zoom button";

    struct Expected
    {
        const char *name;
        QRect geometry;
        const char *text; // nullptr: not a text label
        int pointSize;
    };
    // The canvas reaches to x = 119 and the labels begin at x = 111, so they overlap by 9 pixels;
    // the icon pixels sampled below lie left of that strip.
    const Expected controls[] = {
        {"Canvas1", {20, 17, 100, 100}, nullptr, 0},
        {"StaticTextAppName", {111, 11, 175, 27}, "Quotiva", 20},
        {"StaticTextVersion", {111, 34, 175, 24}, "Version 2.1.1", 12},
    };
    for (const Expected &c : controls) {
        SCOPED_TRACE(c.name);
        auto *label = Control<QLabel>(window, c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), c.geometry);
        if (c.text) {
            EXPECT_EQ(label->text(), QLatin1String(c.text));
            EXPECT_EQ(label->font().pointSize(), c.pointSize);
            EXPECT_EQ(label->font().family(), QApplication::font().family());
            EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
            EXPECT_FALSE(label->wordWrap());
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }
    // Ties the literal in the table to the program's own version: when the version changes, the
    // literals in these tests must change with it.
    EXPECT_EQ(Control<QLabel>(window, "StaticTextVersion")->text(),
              QStringLiteral("Version ") + AppState::ShortVersion());

    auto *canvas = Control<QLabel>(window, "Canvas1");
    EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
    // QImage comparison also compares the formats, so the pixmap's image is first brought to the
    // icon's RGB32.
    EXPECT_EQ(canvas->pixmap().toImage().convertToFormat(QImage::Format_RGB32), icon);

    auto *separator = Control<QFrame>(window, "Separator2");
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->geometry(), QRect(16, 223, 272, 13));
    EXPECT_EQ(separator->frameShape(), QFrame::HLine);

    // The window as drawn: white where no control is, the icon at the canvas's place.
    const QImage drawn = window.grab().toImage();
    // The three points lie above and left of the canvas, between the labels and the separator, and
    // near the bottom right corner.
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(150, 150), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(300, 295), QColor(Qt::white));
    // Canvas origin (20, 17) plus the red pixel's (3, 4) gives (23, 21) in the window.
    EXPECT_EQ(drawn.pixelColor(20 + 3, 17 + 4), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(20 + 50, 17 + 50), QColor(0x12, 0x34, 0x56));
}

TEST_F(WindowAboutTest, OpeningBringsTheProgramToTheFrontOnce)
{
    WindowAbout &window = theWindowAbout();
    // Making the window already activates the program, before anything shows it.
    EXPECT_EQ(h.tp.desktop.activations, 1);
    ShowWindow(window);
    EXPECT_EQ(&theWindowAbout(), &window);
    EXPECT_EQ(h.tp.desktop.activations, 1) << "its open events run once per window";
}

TEST_F(WindowAboutTest, OneWindowWhileOpenAndANewOneAfterTheUserClosedIt)
{
    WindowAbout *first = &theWindowAbout();
    ShowWindow(*first);
    EXPECT_EQ(&theWindowAbout(), first);
    EXPECT_EQ(AboutWindowsOpen(), 1);

    CloseByUser(*first);
    EXPECT_EQ(openWindowAbout(), nullptr);
    EXPECT_EQ(AboutWindowsOpen(), 0);

    WindowAbout &second = theWindowAbout();
    EXPECT_EQ(openWindowAbout(), &second);
    // The counter tells the windows apart; comparing addresses would not, since the second may be
    // allocated where the first one was.
    EXPECT_EQ(h.tp.desktop.activations, 2) << "a new window runs its open events again";
    EXPECT_EQ(Control<QLabel>(second, "StaticTextVersion")->text(), QStringLiteral("Version 2.1.1"));
}

TEST_F(WindowAboutTest, AMissingIconLeavesTheCanvasEmpty)
{
    // The file has to go before the window is made, while the icon has not been asked for in this
    // test.
    ASSERT_TRUE(QFile::remove(iconFile));
    WindowAbout &window = theWindowAbout();
    EXPECT_TRUE(Control<QLabel>(window, "Canvas1")->pixmap().isNull());
    // The middle of the canvas shows the window's white background where the icon's fill would be.
    EXPECT_EQ(window.grab().toImage().pixelColor(20 + 50, 17 + 50), QColor(Qt::white));
}

TEST_F(WindowAboutTest, TheAboutCommandShowsTheOneWindowAndBringsTheProgramToTheFront)
{
    h.ChartsAtOnce();
    h.Start();
    h.Quote("AAPL");
    h.Publish();

    ASSERT_TRUE(h.Choose("About Quotiva"));
    WindowAbout *window = openWindowAbout();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window's open event, then the command.
    EXPECT_EQ(h.tp.desktop.activations, 2);

    // Choosing the command again must restore the minimized window instead of opening another. The
    // count rises from 2 to 3 only, because the open event does not run again and the command
    // alone activates.
    window->showMinimized();
    ASSERT_TRUE(h.Choose("About Quotiva"));
    EXPECT_EQ(openWindowAbout(), window);
    EXPECT_EQ(AboutWindowsOpen(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(h.tp.desktop.activations, 3);
}

} // namespace
