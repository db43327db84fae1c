/*
 * Turns Qt's mouse and wheel events into callbacks in bitmap coordinates and paints the bitmap
 * with an optional overlay. PictureRect computes the shown rectangle afresh on each use from the
 * widget size, the bitmap size and the three flags. Painting, ToBitmap and FromBitmap all build on
 * it, so a click maps to the pixel drawn under it. An event whose callback is unset goes on to
 * QWidget.
 */
#include "platform/picturecontrol.h"
#include "platform/bitmap.h"
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TShiftState s;
    s.Shift = mods & Qt::ShiftModifier;
    s.Ctrl = mods & Qt::ControlModifier;
    s.Alt = mods & Qt::AltModifier;
    s.Left = buttons & Qt::LeftButton;
    s.Right = buttons & Qt::RightButton;
    s.Middle = buttons & Qt::MiddleButton;
    return s;
}

// On false, out is left unset, so a caller must test the result before it reads the button.
bool MouseButtonOf(Qt::MouseButton b, TMouseButton& out)
{
    switch (b) {
    case Qt::LeftButton: out = TMouseButton::Left; return true;
    case Qt::RightButton: out = TMouseButton::Right; return true;
    case Qt::MiddleButton: out = TMouseButton::Middle; return true;
    default: return false;
    }
}

QChar TypedKeyChar(const QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Backspace) return QChar(8);
    // Ctrl+C gives 3: Key_C is two after Key_A, plus 1.
    if ((e->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = e->text();
    return text.isEmpty() ? QChar() : text.at(0);
}

namespace {

// Floor division, so positions left of or above the picture stay negative.
int floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // C++ division rounds toward zero: -1 / 4 is 0 with remainder -1, so q is lowered to -1.
    // Otherwise positions just left of the picture would count as column 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return int(q);
}

} // namespace

TPictureControl::TPictureControl(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The pointer is read at every paint and mouse conversion, so the bitmap must stay alive until
// another one or null is set.
void TPictureControl::SetBitmap(TBitmap* bmp)
{
    bitmap_ = bmp;
    update();
}

QRect TPictureControl::PictureRect() const
{
    if (!bitmap_ || bitmap_->Width() <= 0 || bitmap_->Height() <= 0) return QRect();
    const int bw = bitmap_->Width(), bh = bitmap_->Height();
    const int cw = width(), ch = height();
    int w = bw, h = bh;
    // With stretch_ the picture grows or shrinks to fit; with proportional_ alone it only shrinks.
    // A 200x100 bitmap in a 100x100 control gets scale 0.5, so 100x50, and centring puts it at y =
    // 25.
    if (stretch_ || (proportional_ && (bw > cw || bh > ch))) {
        if (proportional_) {
            const double scale = std::min(double(cw) / bw, double(ch) / bh);
            // A very flat or narrow bitmap could round to 0 here; the rectangle would then be
            // empty and nothing would be shown.
            w = std::max(1, int(std::lround(bw * scale)));
            h = std::max(1, int(std::lround(bh * scale)));
        } else {
            w = cw;
            h = ch;
        }
    }
    const int x = center_ ? (cw - w) / 2 : 0;
    const int y = center_ ? (ch - h) / 2 : 0;
    return QRect(x, y, w, h);
}

// The result is not clamped: a position beside the picture gives a negative value or one past the
// last pixel, and handlers must expect that. Without a picture the widget position comes back
// unchanged, which also avoids dividing by zero.
QPoint TPictureControl::ToBitmap(const QPoint& widgetPos) const
{
    const QRect r = PictureRect();
    if (r.isEmpty()) return widgetPos;
    return QPoint(floorDiv(int64_t(widgetPos.x() - r.left()) * bitmap_->Width(), r.width()),
                  floorDiv(int64_t(widgetPos.y() - r.top()) * bitmap_->Height(), r.height()));
}

// Gives the top-left of the bitmap pixel, rounded down. In a shrunk picture this does not always
// reverse ToBitmap: at half size, pixel 3 goes to 1, and 1 goes back to 2.
QPoint TPictureControl::FromBitmap(const QPoint& bitmapPos) const
{
    const QRect r = PictureRect();
    if (r.isEmpty()) return bitmapPos;
    return QPoint(r.left() + floorDiv(int64_t(bitmapPos.x()) * r.width(), bitmap_->Width()),
                  r.top() + floorDiv(int64_t(bitmapPos.y()) * r.height(), bitmap_->Height()));
}

void TPictureControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = PictureRect();
    if (r.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(r, bitmap_->Image());
    if (OnPaintOverlay) {
        p.save();
        p.translate(r.left(), r.top());
        // From here one unit is one bitmap pixel, so the overlay follows the picture at every
        // size.
        p.scale(double(r.width()) / bitmap_->Width(), double(r.height()) / bitmap_->Height());
        OnPaintOverlay(p);
        p.restore();
    }
}

void TPictureControl::mousePressEvent(QMouseEvent* e)
{
    TMouseButton b;
    if (!OnMouseDown || !MouseButtonOf(e->button(), b)) return QWidget::mousePressEvent(e);
    const QPoint p = ToBitmap(e->position().toPoint());
    OnMouseDown(b, ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TPictureControl::mouseMoveEvent(QMouseEvent* e)
{
    if (!OnMouseMove) return QWidget::mouseMoveEvent(e);
    const QPoint p = ToBitmap(e->position().toPoint());
    OnMouseMove(ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TPictureControl::mouseReleaseEvent(QMouseEvent* e)
{
    TMouseButton b;
    if (!OnMouseUp || !MouseButtonOf(e->button(), b)) return QWidget::mouseReleaseEvent(e);
    const QPoint p = ToBitmap(e->position().toPoint());
    // Qt's buttons() no longer holds the button just released, so the shift state lacks it; b
    // tells which one it was.
    OnMouseUp(b, ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TPictureControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // QWidget's default passes a double click to mousePressEvent, so without this callback the
    // second press still reaches OnMouseDown.
    if (!OnDblClick) return QWidget::mouseDoubleClickEvent(e);
    OnDblClick();
}

void TPictureControl::wheelEvent(QWheelEvent* e)
{
    if (!OnMouseWheel) return QWidget::wheelEvent(e);
    const QPoint p = ToBitmap(e->position().toPoint());
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons());
    // Add returns a signed number of whole notches; n counts down to zero from either side, so -2
    // makes two calls with -120.
    for (int n = wheel_.Add(e->angleDelta().y()); n != 0; n += n > 0 ? -1 : 1)
        OnMouseWheel(shift, n > 0 ? 120 : -120, p.x(), p.y());
    e->accept();
}
