#include "windows/view3d/glcontrol.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s;
    s.Shift = m & Qt::ShiftModifier;
    s.Ctrl = m & Qt::ControlModifier;
    s.Alt = m & Qt::AltModifier;
    s.Left = b & Qt::LeftButton;
    s.Right = b & Qt::RightButton;
    s.Middle = b & Qt::MiddleButton;
    return s;
}

bool ButtonOf(Qt::MouseButton b, TMouseButton& out)
{
    switch (b) {
    case Qt::LeftButton: out = TMouseButton::Left; return true;
    case Qt::RightButton: out = TMouseButton::Right; return true;
    case Qt::MiddleButton: out = TMouseButton::Middle; return true;
    default: return false;
    }
}

} // namespace

QChar TypedKeyChar(const QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(char16_t(e->key() - Qt::Key_A + 1));
    if (e->key() == Qt::Key_Backspace) return QChar(char16_t(8));
    const QString t = e->text();
    return t.isEmpty() ? QChar() : t.front();
}

TOpenGLControl::TOpenGLControl(QWidget* parent) : QOpenGLWidget(parent)
{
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
    if (ButtonOf(e->button(), b) && OnMouseDown) OnMouseDown(b, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseReleaseEvent(QMouseEvent* e)
{
    TMouseButton b;
    const QPoint p = e->position().toPoint();
    if (ButtonOf(e->button(), b) && OnMouseUp) OnMouseUp(b, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TOpenGLControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void TOpenGLControl::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta != 0 && OnMouseWheel) OnMouseWheel(ShiftOf(e->modifiers(), e->buttons()), delta < 0);
    e->accept();
}

void TOpenGLControl::keyPressEvent(QKeyEvent* e)
{
    const QChar c = TypedKeyChar(e);
    if (!c.isNull() && OnKeyPress) OnKeyPress(c);
    else QOpenGLWidget::keyPressEvent(e);
}
