#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The About window: the program's icon, its name and the version that runs, on white, at a fixed
// size of 304 by 299 with close and minimise buttons only. It reads no preferences and changes
// nothing. It deletes itself when closed; reach it through theWindowAbout().
class WindowAbout : public QWidget
{
public:
    WindowAbout();

private:
    // Open events, raised once while the window is built: the version label's text, then the
    // window's own.
    void StaticTextVersion_Open();
    void Event_Open();

    QLabel *Canvas1;
    QLabel *StaticTextAppName;
    QLabel *StaticTextVersion;
    QFrame *Separator2;
};

// The About window's single instance: the open one, or a new one.
WindowAbout &theWindowAbout();
// The open About window, or nullptr.
WindowAbout *openWindowAbout();
