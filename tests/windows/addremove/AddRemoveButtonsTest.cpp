/*
 * Drives a control holding an add and a remove button with hand-made mouse events, and checks
 * which button reads as pressed, which callback runs on release and which picture is drawn. The
 * Buttons fixture writes plain-coloured pictures into a Resources folder, points the platform at
 * it and logs the callbacks. Mouse delivers events straight to the control, and Drawn samples one
 * pixel in each button's area.
 */
#include "windows/AddRemoveButtons.h"

#include "app/App.h"
#include "appstate/BundlePictures.h"
#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Four different colours let one sampled pixel tell both the button and its state. The comparisons
// are exact, so the pictures must be stored in a lossless format.
const QRgb kAdd = qRgb(200, 0, 0);
const QRgb kAddPressed = qRgb(100, 0, 0);
const QRgb kRemove = qRgb(0, 0, 200);
const QRgb kRemovePressed = qRgb(0, 0, 100);

// The control in a bundle whose four button pictures are plain colours: the add pictures 23 wide,
// the remove pictures 22, both 20 high.
struct Buttons
{
    explicit Buttons(const QStringList &missing = {})
    {
        const QString resources = tp.dir.filePath(QStringLiteral("Resources"));
        QDir().mkpath(resources);
        const struct
        {
            const char *file;
            int width;
            QRgb colour;
        } pictures[] = {
            {"PicAdd.pct", 23, kAdd},
            {"PicAddPressed.pct", 23, kAddPressed},
            {"PicRemove.pct", 22, kRemove},
            {"PicRemovePressed.pct", 22, kRemovePressed},
        };
        for (const auto &p : pictures) {
            if (missing.contains(QLatin1String(p.file)))
                continue;
            QImage image(p.width, 20, QImage::Format_RGB32);
            image.fill(p.colour);
            // The format is named because Qt would otherwise choose it from the suffix, and .pct
            // is none it can write.
            image.save(QDir(resources).filePath(QLatin1String(p.file)), "PNG");
        }
        tp.folders.SetResources(resources);
        ForgetBundlePictures();
        // 45 is 23 + 22, the two picture widths side by side.
        control.resize(45, 20);
        // The callbacks capture this, so a fixture must stay where it was built; a copy would
        // still report to the old one.
        control.Add = [this] { Raised("Add"); };
        control.Remove = [this] { Raised("Remove"); };
    }

    void Raised(const char *event)
    {
        raised << QLatin1String(event);
        // Read inside the callback, so it holds the state during the release and not after it.
        pressedWhileRaised.push_back(control.Pressed());
    }

    void Mouse(QEvent::Type type, int x, int y)
    {
        // Qt gives a move no causing button and leaves a released button out of the held ones. A
        // move sent from here is thus a drag with the left button down.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), control.mapToGlobal(QPointF(x, y)), button, held,
                          Qt::NoModifier);
        // Handled before the call returns and without a hit test, so points such as x 45 or -5
        // reach the control as well.
        QCoreApplication::sendEvent(&control, &event);
    }

    // The colours of the add and the remove button's areas as drawn now.
    std::pair<QRgb, QRgb> Drawn()
    {
        const QImage image = control.grab().toImage();
        // The add area spans x 1 to 22 and the remove area 23 to 44, so both points lie about
        // mid-button. They match the control's coordinates at a device pixel ratio of 1.
        return {image.pixel(11, 10), image.pixel(33, 10)};
    }

    // Declared first because app is built from its platform; destruction runs the other way, so tp
    // outlives app and the control.
    TestPlatform tp;
    App app{tp.platform()};
    AddRemoveButtons control;
    QStringList raised;
    std::vector<int> pressedWhileRaised;
};

enum Kind { Down, Drag, Up };

// One mouse event and the state it must leave: 0 for no button, 1 for add, 2 for remove.
struct Step
{
    Kind kind;
    int x;
    int y;
    int pressedAfter; // the button drawn pressed afterwards
};

// A drag or release counts on rows 1 to 19, while a press also takes row 0. The button first
// pressed does not bind the result: down on add at x 10 and up on remove at x 33 raises Remove.
TEST(AddRemoveButtons, PressDragAndReleaseFollowTheRegionsAndTheReleaseDecides)
{
    const struct
    {
        const char *name;
        std::vector<Step> steps;
        QStringList raised;
    } cases[] = {
        {"x 0 belongs to neither button", {{Down, 0, 10, 0}, {Up, 0, 10, 0}}, {}},
        {"x 1 is the add button", {{Down, 1, 10, 1}, {Up, 1, 10, 0}}, {"Add"}},
        {"x 22 is the add button", {{Down, 22, 10, 1}, {Up, 22, 10, 0}}, {"Add"}},
        {"x 23 is the remove button", {{Down, 23, 10, 2}, {Up, 23, 10, 0}}, {"Remove"}},
        {"x 44 is the remove button", {{Down, 44, 10, 2}, {Up, 44, 10, 0}}, {"Remove"}},
        {"x 45 lies beyond the control", {{Down, 45, 10, 0}, {Up, 45, 10, 0}}, {}},
        {"pressed on add, released on remove",
         {{Down, 10, 10, 1}, {Drag, 30, 10, 2}, {Drag, 33, 12, 2}, {Up, 33, 12, 0}},
         {"Remove"}},
        {"dragged out of the control and released outside",
         {{Down, 10, 10, 1}, {Drag, 10, 25, 0}, {Drag, -5, 10, 0}, {Up, -5, 25, 0}},
         {}},
        {"dragged out and back in",
         {{Down, 30, 10, 2}, {Drag, 60, 10, 0}, {Drag, 30, 5, 2}, {Up, 30, 5, 0}},
         {"Remove"}},
        {"the top row shows pressed on a press only",
         {{Down, 10, 0, 1}, {Drag, 10, 0, 0}, {Drag, 10, 1, 1}, {Up, 10, 0, 0}},
         {}},
        {"a press on the top row released inside", {{Down, 30, 0, 2}, {Up, 30, 1, 0}}, {"Remove"}},
        {"the bottom row 19 counts, 20 does not",
         {{Down, 10, 19, 1}, {Drag, 10, 20, 0}, {Drag, 10, 19, 1}, {Up, 10, 19, 0}},
         {"Add"}},
        {"a release on row 20 raises nothing", {{Down, 10, 10, 1}, {Up, 10, 20, 0}}, {}},
        {"dragged onto x 0", {{Down, 10, 10, 1}, {Drag, 0, 10, 0}, {Up, 0, 10, 0}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Buttons b;
        for (const Step &s : c.steps) {
            b.Mouse(s.kind == Down   ? QEvent::MouseButtonPress
                    : s.kind == Drag ? QEvent::MouseMove
                                     : QEvent::MouseButtonRelease,
                    s.x, s.y);
            EXPECT_EQ(b.control.Pressed(), s.pressedAfter) << "after the step at " << s.x << ", " << s.y;
        }
        EXPECT_EQ(b.raised, c.raised);
    }
}

TEST(AddRemoveButtons, EachClickRaisesOneEventWhileItsButtonStillShowsPressed)
{
    Buttons b;
    for (int x : {5, 30, 5}) {
        b.Mouse(QEvent::MouseButtonPress, x, 10);
        b.Mouse(QEvent::MouseButtonRelease, x, 10);
    }
    EXPECT_EQ(b.raised, (QStringList{"Add", "Remove", "Add"}));
    EXPECT_EQ(b.pressedWhileRaised, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(b.control.Pressed(), 0);
}

TEST(AddRemoveButtons, MovingOverTheControlWithoutAPressDoesNothing)
{
    Buttons b;
    // Built by hand because Mouse sends its moves with the left button held.
    QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&b.control, &hover);
    EXPECT_EQ(b.control.Pressed(), 0);
    EXPECT_TRUE(b.raised.isEmpty());
}

TEST(AddRemoveButtons, DrawsTheFourPicturesFromThePressedButton)
{
    Buttons b;
    EXPECT_EQ(b.Drawn(), std::make_pair(kAdd, kRemove));
    b.Mouse(QEvent::MouseButtonPress, 10, 10);
    EXPECT_EQ(b.Drawn(), std::make_pair(kAddPressed, kRemove));
    b.Mouse(QEvent::MouseMove, 30, 10);
    EXPECT_EQ(b.Drawn(), std::make_pair(kAdd, kRemovePressed));
    // y 30 is below the control, so neither button shows pressed although the mouse button is
    // still down.
    b.Mouse(QEvent::MouseMove, 30, 30);
    EXPECT_EQ(b.Drawn(), std::make_pair(kAdd, kRemove));
    b.Mouse(QEvent::MouseButtonRelease, 30, 30);
    EXPECT_EQ(b.Drawn(), std::make_pair(kAdd, kRemove));
}

TEST(AddRemoveButtons, APictureThatCannotBeLoadedLeavesItsAreaAndTheRestDraws)
{
    // One picture of each button is missing, in opposite states: add is blank while idle, remove
    // while pressed. A blank area shows the window background, and its button still raises its
    // event.
    Buttons b({"PicRemovePressed.pct", "PicAdd.pct"});
    const QRgb background = b.control.palette().color(QPalette::Window).rgb();
    EXPECT_EQ(b.Drawn(), std::make_pair(background, kRemove));
    b.Mouse(QEvent::MouseButtonPress, 30, 10);
    EXPECT_EQ(b.Drawn(), std::make_pair(background, background));
    b.Mouse(QEvent::MouseButtonRelease, 30, 10);
    EXPECT_EQ(b.raised, QStringList{"Remove"});
    b.Mouse(QEvent::MouseButtonPress, 10, 10);
    EXPECT_EQ(b.Drawn(), std::make_pair(kAddPressed, kRemove));
}

TEST(AddRemoveButtons, OpenIsRaisedOnceWhenTheControlFirstShows)
{
    Buttons b;
    int opened = 0;
    b.control.Open = [&opened] { ++opened; };
    b.control.show();
    b.control.hide();
    b.control.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(b.control.focusPolicy(), Qt::NoFocus);
}

} // namespace
