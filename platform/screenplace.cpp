#include "platform/screenplace.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

QMargins OwnFrame(const QWidget* w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

} // namespace

QMargins FrameMargins(const QWidget* window)
{
    if (window && window->isVisible()) return OwnFrame(window);
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !w->isWindow()) continue;
        if (w->windowFlags() & (Qt::FramelessWindowHint | Qt::Popup | Qt::ToolTip)) continue;
        const QMargins m = OwnFrame(w);
        if (!m.isNull()) return m;
    }
    return QMargins();
}

QRect AvailableArea(QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void MoveOnScreen(QWidget* window, QPoint frameTopLeft)
{
    if (!window) return;
    // A window that was never sized takes its own size when shown: take it now.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QMargins m = FrameMargins(window);
    const QSize frame = window->size().grownBy(m);
    const QRect area = AvailableArea(frameTopLeft);
    QPoint p = frameTopLeft;
    if (!area.isEmpty()) {
        p.setX(std::max(std::min(p.x(), area.right() + 1 - frame.width()), area.left()));
        p.setY(std::max(std::min(p.y(), area.bottom() + 1 - frame.height()), area.top()));
    }
    window->move(p);
}

void KeepOnScreen(QWidget* window)
{
    if (window) MoveOnScreen(window, window->frameGeometry().topLeft());
}

QSize FitInto(QSize size, QSize bounds)
{
    if (size.isEmpty() || bounds.isEmpty()) return size;
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    const double scale = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    return QSize(std::max(1, int(std::floor(size.width() * scale))), std::max(1, int(std::floor(size.height() * scale))));
}
