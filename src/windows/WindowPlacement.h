#pragma once

#include <QPoint>
#include <QRect>

class NSStatusItemMBS;
class QWidget;

// Where the Edit Symbols and Preferences windows open: under the status item.
namespace placement {

// The left edge that centres a window of windowWidth on the middle of the status item: L is the
// item's left edge and R its right edge, each cut to a whole number, and the window's left is the
// middle of L and R (cut to a whole number) less half the window's width, cut to a whole number.
// A status item at 900 with a width of 60 gives 694 for a window 472 wide.
int CentredLeft(double itemLeft, double itemWidth, int windowWidth);

// left moved to the left (never to the right) just enough that a window of windowWidth ends
// inside area; unchanged when area is empty, and never beyond area's left edge.
int KeptInside(int left, int windowWidth, const QRect &area);

// The top-left corner of a window of windowWidth under the status item: centred under it, kept
// inside the usable area of its screen (the status item stands at the right edge of the screen, so
// the centred place alone would leave the window's right part beyond it), its top just below the
// item.
QPoint UnderStatusItem(const NSStatusItemMBS &item, int windowWidth);

// The frame that the window manager puts round a window is known only once the window is shown,
// and it makes the window wider than its contents. Once window has its frame, this moves it left
// (never right) just enough that the frame, too, ends inside area; then it lets the window be.
void KeepFrameInside(QWidget &window, const QRect &area);

// Moves window under the status item (UnderStatusItem with the window's width) and keeps its
// frame inside the usable area of the item's screen once the window manager has framed it.
void PlaceUnderStatusItem(QWidget &window, const NSStatusItemMBS &item);

} // namespace placement
