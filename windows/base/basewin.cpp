/*
 * Sizes, places, activates and hides a data window, keeping the main window and the window list in
 * step with it. The constructor fills the members and settles the size first, because the cascade
 * placement works from the final size. Activation arrives through event and makes this the active
 * window of Form1; closing ends in FormClose, which hides the window and refreshes the list. Form1
 * and WindowList are shared globals, tested for null before they are dereferenced.
 */
#include "windows/base/basewin.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QPixmap>

Tbasewin::Tbasewin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName,
                   QSize designSize, Qt::WindowFlags flags, QSize windowSize)
    : QWidget(Form1, flags | Qt::Window)
{
    ScreenName = std::move(screenName);
    Werte = std::make_unique<TWerte>();
    Werte->SetSize(width, height);
    NIcon = std::make_unique<TBitmap>(32, 32);

    resize(designSize);
    if (windowSize.isValid()) {
        resize(windowSize);
    } else {
        // Each dimension applies alone: width 300 with height 0 gives 300 by the design height.
        if (width > 0) resize(width, this->height());
        if (height > 0) resize(this->width(), height);
    }
    // Painting is double-buffered by Qt already.
    if (ScreenName) setWindowTitle(ScreenName->FullName());
    CascadePlacement();
}

Tbasewin::~Tbasewin()
{
    hide();
    // Normally DeleteWerte has removed the entry already; a window freed any other
    // way must not stay in the list or stay active.
    if (WindowList) WindowList->RemoveWindow(this);
    if (Form1 && Form1->ActiveWin == this) Form1->SetActiveWin(nullptr);
}

void Tbasewin::CascadePlacement()
{
    const QSize screen = GetScreenSize();
    int left = 1;
    int top = (Form1 ? Form1->frameGeometry().y() + Form1->frameGeometry().height() : 0) + 25;
    bool maximize = false;
    setWindowState(Qt::WindowNoState);
    // GetWerteCount() serves as the index of the last registered window, so 0 still means there is
    // one to follow.
    if (Form1 && Form1->GetWerteCount() >= 0) {
        if (const Tbasewin* last = Form1->GetWerte(Form1->GetWerteCount())) {
            top = last->TopEdge();
            left = last->RightEdge() + 15;
            // Not shown yet, the window has no frame of its own: another's stands in.
            const QSize frame = size().grownBy(FrameMargins(this));
            // On a 1920 pixel wide screen with the last right edge at 1500, left is 1515; a 410
            // pixel frame would end at 1925, so a new row starts 25 pixels below the last window.
            if (left + frame.width() > screen.width()) {
                top = last->BottomEdge() + 25;
                left = 1;
                maximize = top + frame.height() >= screen.height();
            }
        }
    }
    // Placed first: moving a maximized window would make Qt restore it.
    MoveOnScreen(this, QPoint(left, top));
    if (maximize) setWindowState(Qt::WindowMaximized);
}

// Steps scale the current width, so down and up do not cancel out: 400 gives 360, then 396.
void Tbasewin::FormMouseWheelDown() { resize(nearest(width() * 0.9), height()); }

void Tbasewin::FormMouseWheelUp() { resize(nearest(width() * 1.1), height()); }

void Tbasewin::UpdateIcon()
{
    if (Werte && Werte->Bitmap)
        setWindowIcon(QIcon(QPixmap::fromImage(NIcon->ToImage())));
    else
        setWindowIcon(QIcon());
    if (WindowList) WindowList->RefreshWindowItem(this);
    IconValid = true;
}

void Tbasewin::SetWerte(std::unique_ptr<TWerte> grid) { Werte = std::move(grid); }

void Tbasewin::FormActivate()
{
    if (!Form1) return;
    Form1->SetActiveWin(this);
    const QString name = ScreenName ? ScreenName->FullName() : windowTitle();
    Form1->setWindowTitle(MilvoVersion + " - " + name + " (Total: " +
                          IntToStr(int64_t(Form1->GetWerteCount()) + 1) + " Files)");
    if (WindowList) WindowList->RefreshWindowItem(this);
}

void Tbasewin::FormClose()
{
    hide();
    if (WindowList) WindowList->RefreshList();
}

void Tbasewin::ShowWindow()
{
    show();
    raise();
    activateWindow();
}

bool Tbasewin::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void Tbasewin::closeEvent(QCloseEvent* e)
{
    // Closing only hides: the window stays registered with its data.
    e->ignore();
    // Virtual, so a descendant's override also runs when the user closes the window.
    FormClose();
}

bool IsClass(const Tbasewin* win, const QString& className)
{
    // A null window matches no class name.
    return win && QString::compare(win->ClassName(), className, Qt::CaseInsensitive) == 0;
}
