/*
 * Turns Qt's paint, resize and input events into calls of optional handlers, so the owning window
 * needs no subclass of its own. An unset handler is skipped. Mouse positions are passed on rounded
 * to whole pixels in the control's coordinates.
 */
#include "windows/view3d/glcontrol.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

TOpenGLControl::TOpenGLControl(QWidget* parent) : QOpenGLWidget(parent)
{
    // The format has to be set before Qt creates the context, hence in the constructor.
    QSurfaceFormat fmt = format();
    fmt.setRenderableType(QSurfaceFormat::OpenGL);
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    fmt.setVersion(2, 1);
    fmt.setDepthBufferSize(24);
    setFormat(fmt);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

bool TOpenGLControl::MakeCurrent()
{
    if (!isValid()) return false;
    makeCurrent();
    return true;
}

void TOpenGLControl::paintGL()
{
    painting_ = true;
    // The destructor resets the flag on every way out of the handler, an exception included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};
    if (OnPaint) OnPaint();
}

void TOpenGLControl::resizeGL(int w, int h)
{
    if (OnResize) OnResize(w, h);
}

void TOpenGLControl::mousePressEvent(QMouseEvent* e)
{
    TMouseButton b;
    const QPoint p = e->position().toPoint();
    if (MouseButtonOf(e->button(), b) && OnMouseDown) OnMouseDown(b, ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseReleaseEvent(QMouseEvent* e)
{
    TMouseButton b;
    const QPoint p = e->position().toPoint();
    if (MouseButtonOf(e->button(), b) && OnMouseUp) OnMouseUp(b, ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void TOpenGLControl::wheelEvent(QWheelEvent* e)
{
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons());
    // Counts down to zero from either side: 2 calls the handler twice with down false, -1 once
    // with down true.
    for (int n = wheel_.Add(e->angleDelta().y()); n != 0 && OnMouseWheel; n += n > 0 ? -1 : 1)
        OnMouseWheel(shift, n < 0);
    e->accept();
}

void TOpenGLControl::keyPressEvent(QKeyEvent* e)
{
    // A key without a character, or without a handler, goes to the base class.
    const QChar c = TypedKeyChar(e);
    if (!c.isNull() && OnKeyPress) OnKeyPress(c);
    else QOpenGLWidget::keyPressEvent(e);
}
