#pragma once
// Shows a TBitmap, centred and scaled proportionally (never beyond the control), and
// forwards mouse, wheel, double-click and key events plus a paint overlay hook.
// Mouse positions are handed on in bitmap coordinates.
#include "platform/wheelsteps.h"
#include <QKeyEvent>
#include <QWidget>
#include <functional>

class TBitmap;
class TCanvas;
class QPainter;

enum class TMouseButton { Left, Right, Middle };
struct TShiftState { bool Shift = false, Ctrl = false, Alt = false, Left = false, Right = false, Middle = false; };

// Qt's modifiers and buttons in the form the mouse handlers take.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
// False for buttons the handlers do not know.
bool MouseButtonOf(Qt::MouseButton b, TMouseButton& out);
// The character a key press types, with Ctrl+letter as the control characters
// #1..#26 whatever the platform puts into the event text; none for other keys.
QChar TypedKeyChar(const QKeyEvent* e);

class TPictureControl : public QWidget {
    Q_OBJECT
public:
    explicit TPictureControl(QWidget* parent = nullptr);
    void SetBitmap(TBitmap* bmp);          // not owned
    TBitmap* Bitmap() const { return bitmap_; }
    void SetStretch(bool s) { stretch_ = s; update(); }
    void SetProportional(bool p) { proportional_ = p; update(); }
    void SetCenter(bool c) { center_ = c; update(); }
    // The rectangle of the widget in which the bitmap is shown.
    QRect PictureRect() const;
    // Widget position to bitmap position and back.
    QPoint ToBitmap(const QPoint& widgetPos) const;
    QPoint FromBitmap(const QPoint& bitmapPos) const;

    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;
    // Once per whole notch (delta +-120), also when a notch comes in small parts.
    std::function<void(TShiftState, int delta, int x, int y)> OnMouseWheel;
    // Called after the bitmap is painted; draw overlays in bitmap coordinates.
    std::function<void(QPainter&)> OnPaintOverlay;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    TBitmap* bitmap_ = nullptr;
    bool stretch_ = true, proportional_ = true, center_ = true;
    TWheelSteps wheel_;
};
