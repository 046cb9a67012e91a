/*
 * Restores or shows a window, then raises and activates it.
 */
#include "windows/SingleWindow.h"

void ShowWindow(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}
