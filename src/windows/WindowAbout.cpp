/*
 * Builds the About window from labels and a line placed at fixed coordinates, and hands out its
 * single instance. The constructor makes the children first and runs the two open handlers last,
 * because the version handler writes into a label that must already exist. The holder builds the
 * window on the first request and returns the same one until it is closed. Neither accessor shows
 * the window; that is left to the caller.
 */
#include "windows/WindowAbout.h"

#include "appstate/BundlePictures.h"
#include "platform/picture/Picture.h"
#include "statusmenu/MenuAppState.h"
#include "windows/SingleWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace {

// Only the holder exists from program start. The widget waits for the first Get, since a QWidget
// needs a running QApplication.
SingleWindow<WindowAbout> gWindowAbout;

// A one-line, left-aligned black label in the system font of the given point size.
QLabel *Label(QWidget *parent, const QString &name, const QRect &geometry, int pointSize)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // Starting from the application font keeps its family and style; only the size differs.
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

WindowAbout::WindowAbout()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WindowAbout"));
    setWindowTitle(QStringLiteral("About Quotiva"));
    // Fixed size: the window cannot be resized, so its bottom-anchored separator never moves.
    setFixedSize(304, 299);
    // Label sets no colour itself: its black text comes from this palette, which child widgets
    // inherit.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 17, 100, 100);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    // The backdrop: the icon at the canvas's top left; no picture leaves the canvas empty.
    if (const std::shared_ptr<Picture> icon = IconReflectionsmall())
        Canvas1->setPixmap(QPixmap::fromImage(icon->image()));

    // Made after Canvas1, so the text lies over the picture where the two overlap, from x = 111 to
    // 119.
    StaticTextAppName = Label(this, QStringLiteral("StaticTextAppName"), {111, 11, 175, 27}, 20);
    StaticTextAppName->setText(QStringLiteral("Quotiva"));
    StaticTextVersion = Label(this, QStringLiteral("StaticTextVersion"), {111, 34, 175, 24}, 12);
    // Replaced by StaticTextVersion_Open before the constructor returns.
    StaticTextVersion->setText(QStringLiteral("Version"));

    Separator2 = new QFrame(this);
    Separator2->setObjectName(QStringLiteral("Separator2"));
    Separator2->setFrameShape(QFrame::HLine);
    Separator2->setFrameShadow(QFrame::Sunken);
    Separator2->setGeometry(16, 223, 272, 13);

    StaticTextVersion_Open();
    Event_Open();
}

void WindowAbout::StaticTextVersion_Open()
{
    StaticTextVersion->setText(QStringLiteral("Version ") + MenuAppState::ShortVersion());
}

void WindowAbout::Event_Open()
{
    menuAppState().BringAppToFront();
}

WindowAbout &theWindowAbout()
{
    return gWindowAbout.Get();
}

WindowAbout *openWindowAbout()
{
    return gWindowAbout.Existing();
}
