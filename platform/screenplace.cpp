#include "platform/screenplace.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

QMargins OwnFrame(const QWidget* w)
{
    // The platform window knows the frame as soon as the window manager has put it
    // on; the widget's own frame geometry may lag behind.
    if (const QWindow* handle = w->windowHandle()) return handle->frameMargins();
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

constexpr int kSettleMs = 100;

// On the screen, framed by the window manager if there is one.
bool Framed(const QWidget* w)
{
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

} // namespace

bool IsMaximized(const QWidget* window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

QMargins FrameMargins(const QWidget* window)
{
    if (window && Framed(window)) return OwnFrame(window);
    // A maximized window has a thinner frame than a normal one: only the last resort.
    QMargins maximized;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isWindow() || !Framed(w)) continue;
        const Qt::WindowType type = w->windowType();
        if ((w->windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip) continue;
        const QMargins m = OwnFrame(w);
        if (m.isNull()) continue;
        if (!IsMaximized(w)) return m;
        maximized = m;
    }
    return maximized;
}

void WhenFramed(QWidget* window, std::function<void()> done)
{
    if (!window) return;
    if (Framed(window)) {
        done();
        return;
    }
    // Watches the widget until it is shown, then its platform window for the first
    // expose (the platform window is not made early for this: Qt would place it
    // before its flags and size are final).
    struct TFirstExpose : QObject {
        QPointer<QWidget> target;
        std::function<void()> run;
        bool watching = false;
        void Watch()
        {
            if (watching || !target || !target->windowHandle()) return;
            watching = true;
            target->windowHandle()->installEventFilter(this);
        }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == target && e->type() == QEvent::Show) Watch();
            if (o != target && e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) {
                o->removeEventFilter(this);
                if (target) target->removeEventFilter(this);
                // The window manager's word on the framed window's place comes just
                // after it is mapped: give Qt a moment to take it in.
                QTimer::singleShot(kSettleMs, this, [this] {
                    if (target) run();
                    deleteLater();
                });
            }
            return false;
        }
    };
    auto* filter = new TFirstExpose;
    filter->setParent(window);
    filter->target = window;
    filter->run = std::move(done);
    window->installEventFilter(filter);
    if (window->isVisible()) filter->Watch();
}

QRect AvailableArea(QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Where the window's frame goes to lie inside the area when its top-left is at.
QPoint InsidePlace(QWidget* window, QPoint at)
{
    // A window that was never sized takes its own size when shown: take it now.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QSize frame = window->size().grownBy(FrameMargins(window));
    const QRect area = AvailableArea(at);
    if (area.isEmpty()) return at;
    return QPoint(std::max(std::min(at.x(), area.right() + 1 - frame.width()), area.left()),
                  std::max(std::min(at.y(), area.bottom() + 1 - frame.height()), area.top()));
}

} // namespace

void MoveOnScreen(QWidget* window, QPoint frameTopLeft)
{
    // A maximized window fills the area already; moving it would restore it.
    if (!window || IsMaximized(window)) return;
    const QPoint p = InsidePlace(window, frameTopLeft);
    window->move(p);
    // The frame is known for sure once the window manager has put it on (and the
    // window may have grown since): check again then. A shown window moved before
    // its frame was known may have been placed with its inner corner at p instead.
    if (!Framed(window))
        WhenFramed(window, [window, frameTopLeft, p] {
            const QMargins m = FrameMargins(window);
            if (!m.isNull() && window->frameGeometry().topLeft() == p - QPoint(m.left(), m.top()))
                window->move(InsidePlace(window, frameTopLeft));
            KeepOnScreen(window);
        });
}

void KeepOnScreen(QWidget* window)
{
    if (!window || IsMaximized(window)) return;
    // Moved only when it must: a window already inside stays exactly where it is.
    const QPoint at = window->frameGeometry().topLeft();
    const QPoint p = InsidePlace(window, at);
    if (p != at) window->move(p);
}

void WaitUntilShown(QWidget* window, int timeoutMs)
{
    if (!window) return;
    QElapsedTimer timer;
    timer.start();
    // A window manager frames a window before it maps it: once exposed, it is framed.
    while (timer.elapsed() < timeoutMs && !(window->windowHandle() && window->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

QSize FitInto(QSize size, QSize bounds)
{
    if (size.isEmpty() || bounds.isEmpty()) return size;
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    const double scale = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    return QSize(std::max(1, int(std::floor(size.width() * scale))), std::max(1, int(std::floor(size.height() * scale))));
}
