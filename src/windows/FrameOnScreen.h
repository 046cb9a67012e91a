#pragma once

#include <QRect>

class QWidget;

// A window placed before it is first shown is placed by the width of its client area: its frame
// (the window manager's borders and title bar) is not known until the window manager has framed
// it. Once the frame is known, the first time only, a frame that reaches beyond area's right edge
// is moved left just enough to end inside it (never to the right, and never beyond area's left
// edge). Later moves are the user's and stay as they are. Nothing happens without a frame (no
// window manager) or with an empty area.
void KeepFrameInside(QWidget *window, const QRect &area);
