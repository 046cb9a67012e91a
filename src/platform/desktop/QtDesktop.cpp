#include "platform/desktop/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <QWidget>

void QtDesktop::ShowURL(const QString &url)
{
    // TolerantMode keeps characters such as "^" as the program wrote them.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void QtDesktop::ActivateApp()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // The status item's dock window never takes the focus; only real windows come forward.
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->property("quotivaDock").toBool())
            continue;
        w->raise();
        w->activateWindow();
    }
}

void QtDesktop::Quit(int exitCode)
{
    // Queued, so that the handler that asked for it runs to its end first.
    QTimer::singleShot(0, QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); });
}
