#pragma once
// Keeping top-level windows inside the available area of the screen, frame included.
// Before a window is first shown its frame is not known yet; the frame of a window
// already on the screen stands in for it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the window manager puts around the window (none without one).
QMargins FrameMargins(const QWidget* window);
// Available area (without panels and docks) of the screen at the point, or of the
// primary screen when no screen holds it.
QRect AvailableArea(QPoint at);
// Moves the window's frame to frameTopLeft, then as little as needed to keep the
// whole frame inside the available area; a frame larger than the area keeps its
// top-left corner inside.
void MoveOnScreen(QWidget* window, QPoint frameTopLeft);
// The same for the window's current place.
void KeepOnScreen(QWidget* window);
// size scaled down to fit into bounds, keeping its aspect; unchanged when it fits.
QSize FitInto(QSize size, QSize bounds);
