#pragma once
// The OpenGL control of the 3D windows: a QOpenGLWidget with a compatibility-profile
// context for fixed-function GL 1.1, forwarding paint, resize, mouse, wheel, double
// click and typed characters to handlers. Qt presents the frame after OnPaint (that is
// the buffer swap).
#include "platform/picturecontrol.h"
#include "platform/wheelsteps.h"
#include <QOpenGLWidget>
#include <functional>

class TOpenGLControl : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TOpenGLControl(QWidget* parent);

    std::function<void()> OnPaint;
    std::function<void(int width, int height)> OnResize;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;
    // Once per whole notch, also when a notch comes in small parts; down: towards the user.
    std::function<void(TShiftState, bool down)> OnMouseWheel;
    std::function<void(QChar)> OnKeyPress;

    // True while OnPaint runs (the frame being drawn is the one to read back).
    bool Painting() const { return painting_; }
    // Makes the context current; false while the control has none yet.
    bool MakeCurrent();

protected:
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool painting_ = false;
    TWheelSteps wheel_;
};
