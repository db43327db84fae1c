#pragma once
// Keeping top-level windows inside the available area of the screen, frame included.
// Before a window is first shown its frame is not known yet; the frame of a window
// already on the screen stands in for it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Maximized or full screen: the window manager holds its size and place.
bool IsMaximized(const QWidget* window);
// The frame the window manager puts around the window (none without one).
QMargins FrameMargins(const QWidget* window);
// Available area (without panels and docks) of the screen at the point, or of the
// primary screen when no screen holds it.
QRect AvailableArea(QPoint at);
// Runs done once the window manager has framed the window (its first expose after
// this call); at once for a window on the screen already.
void WhenFramed(QWidget* window, std::function<void()> done);
// Moves the window's frame to frameTopLeft, then as little as needed to keep the
// whole frame inside the available area; a frame larger than the area keeps its
// top-left corner inside. A window not shown yet is checked again once framed.
void MoveOnScreen(QWidget* window, QPoint frameTopLeft);
// The same for the window's current place.
void KeepOnScreen(QWidget* window);
// Runs pending events until the window is on the screen with its frame, at most
// timeoutMs: windows placed below it or sized by its frame come after that.
void WaitUntilShown(QWidget* window, int timeoutMs);
// size scaled down to fit into bounds, keeping its aspect; unchanged when it fits.
QSize FitInto(QSize size, QSize bounds);
