/*
 * Builds a frameless window with two stacked 0 to 100 bars and centres it again whenever it is
 * shown. The constructor publishes the form through the global probar.
 */
#include "app/probar.h"
#include "app/mainwin.h"
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QProgressBar* MakeBar(QWidget* parent, const char* name, int height)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedHeight(height);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(true);
    b->setFormat(QStringLiteral("%v"));   // the position itself
    return b;
}

} // namespace

Tprobar::Tprobar(QWidget* parent)
    : TProgressForm(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    probar = this;
    setObjectName(QStringLiteral("probar"));
    setWindowTitle(QStringLiteral("probar"));
    setCursor(Qt::ForbiddenCursor);
    setFixedWidth(578);

    bar1 = MakeBar(this, "bar1", 19);
    // A hidden widget takes no room in the layout: the form is 21 pixels high with bar alone, 40
    // with both.
    bar1->hide();
    bar = MakeBar(this, "bar", 21);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);   // sized to the visible bars
    layout->addWidget(bar1);
    layout->addWidget(bar);
}

Tprobar::~Tprobar()
{
    // A later form may have taken over the global, so only its current holder clears it.
    if (probar == this) probar = nullptr;
}

void Tprobar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QSize screen = GetScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
