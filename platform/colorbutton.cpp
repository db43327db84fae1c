/*
 * A click opens the colour dialog, and an accepted colour goes through SetButtonColor, which
 * stores it, schedules a repaint and then tells the listener.
 */
#include "platform/colorbutton.h"
#include "platform/ui.h"
#include <QPainter>
#include <QStyleOptionButton>

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void TColorButton::SetButtonColor(TColor color)
{
    // Stopping here also ends the recursion when a listener sets the same colour again.
    if (color == color_) return;
    color_ = color;
    update();
    if (OnColorChanged) OnColorChanged();
}

void TColorButton::Choose()
{
    TColor c = color_;
    if (Ui::Get().ChooseColor(c)) SetButtonColor(c);
}

void TColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // The colour as a swatch inside the button's frame.
    QPainter p(this);
    const QRect r = rect().adjusted(5, 5, -5, -5);
    p.fillRect(r, ToQColor(color_));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
