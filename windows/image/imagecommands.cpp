// The commands of the image window's popup menus. Processing commands never change
// this window: each makes a registered copy and points a shared dialog at both; only
// the recalibration works on the window itself.
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "windows/base/windowhooks.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/screenplace.h"
#include "windows/image/cutpict.h"
#include "windows/image/filterwindow.h"
#include "windows/image/flatten.h"
#include "windows/image/imagewin.h"
#include "windows/image/resize.h"
#include "windows/image/rotate.h"
#include "windows/image/setupwindow.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// The action belongs to parent, not to the menu: QMenu::addAction does not take ownership.
QAction* AddItem(QMenu* menu, QObject* parent, const char* name, const QString& caption)
{
    auto* item = new QAction(caption, parent);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

// Shows a tool dialog at a place and brings it to the front.
void ShowAt(QWidget* dialog, QPoint at)
{
    MoveOnScreen(dialog, at);
    dialog->show();
    dialog->raise();
}

} // namespace

// CreateLineActions must have run before this, since ImageMeasure and MenuLine are added here but
// created and connected there. Imagemenu and Linemenu must exist as well.
void TForm2::CreateMenus()
{
    Menudata = AddItem(Imagemenu, this, "Menudata", QStringLiteral("Show Data"));
    ImageRepaint = AddItem(Imagemenu, this, "ImageRepaint", QStringLiteral("Repaint"));
    Imagemenu->addAction(ImageMeasure);
    Process = Imagemenu->addMenu(QStringLiteral("Process"));
    Process->setObjectName(QStringLiteral("Process"));
    Process->addAction(MenuLine);
    Menucut = AddItem(Process, this, "Menucut", QStringLiteral("Cut Picture"));
    Menufilter = AddItem(Process, this, "Menufilter", QStringLiteral("Filter"));
    MenuFlatten = AddItem(Process, this, "MenuFlatten", QStringLiteral("Flatten"));
    MenuResize = AddItem(Process, this, "MenuResize", QStringLiteral("Resize"));
    menurotate = AddItem(Process, this, "menurotate", QStringLiteral("Rotate/Mirror"));
    image3d = AddItem(Imagemenu, this, "image3d", QStringLiteral("3D Mode"));
    ImageColors = AddItem(Imagemenu, this, "ImageColors", QStringLiteral("Change Colors"));
    Menuadd = AddItem(Linemenu, this, "Menuadd", QStringLiteral("Add Image"));
    Linedelete = AddItem(Linemenu, this, "Linedelete", QStringLiteral("Delete Line"));

    // The lambda drops the checked flag that triggered carries, so handlers without parameters can
    // be connected.
    const auto on = [this](QAction* item, void (TForm2::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Menudata, &TForm2::MenudataClick);
    on(ImageRepaint, &TForm2::ImageRepaintClick);
    on(Menucut, &TForm2::MenucutClick);
    on(Menufilter, &TForm2::MenufilterClick);
    on(MenuFlatten, &TForm2::MenuFlattenClick);
    on(MenuResize, &TForm2::MenuResizeClick);
    on(menurotate, &TForm2::menurotateClick);
    on(image3d, &TForm2::image3dClick);
    on(ImageColors, &TForm2::ImageColorsClick);
    on(Menuadd, &TForm2::MenuaddClick);
    on(Linedelete, &TForm2::LinedeleteClick);
}

QPoint TForm2::DialogPlace(int dialogWidth) const
{
    // The dialog is centred 10 pixels right of this window's right edge and starts 10 below its
    // bottom: a right edge at 500 and a dialog 200 wide give x = 500 - 100 + 10 = 410.
    return QPoint(RightEdge() - dialogWidth / 2 + 10, BottomEdge() + 10);
}

TForm2* TForm2::MakeProcessedCopy(const QString& step, bool besideSource)
{
    // Callers must expect null, which means that there is no shell or no data and that no copy was
    // made.
    if (!Form1 || !Werte) return nullptr;
    TForm2* copy = Duplicate(step);
    // The copy is registered before the list is refreshed, so that the refresh can take it in.
    Form1->AddWerte(copy);
    if (WindowList) WindowList->RefreshList();
    if (besideSource) MoveOnScreen(copy, QPoint(RightEdge() + 10, TopEdge()));
    if (copy->ScreenName) copy->ScreenName->Modified = true;
    return copy;
}

void TForm2::MenuFlattenClick()
{
    if (!Form3) return;
    TForm2* copy = MakeProcessedCopy(QStringLiteral("Flatten"), true);
    if (!copy) return;
    // Source and Target are both replaced before methodeChange runs; with one still old, the
    // result would go to or come from the image of an earlier command.
    Form3->Source = this;
    Form3->Target = copy;
    Form3->setWindowTitle("Flatten " + (ScreenName ? ScreenName->FullName() : QString()));
    ShowAt(Form3, DialogPlace(Form3->frameGeometry().width()));
    // The combo boxes keep their last choice and send no signal here, so the first result has to
    // be asked for.
    Form3->methodeChange();
}

void TForm2::menurotateClick()
{
    // Form3 is required too, because its frame width places the rotate dialog below.
    if (!rotatewin || !Form3) return;
    // Before the copy exists: unchecking must not preview on the last target.
    rotatewin->ClearMirrors();
    TForm2* copy = MakeProcessedCopy(QStringLiteral("Rotate"), true);
    if (!copy) return;
    rotatewin->Source = this;
    rotatewin->Target = copy;
    rotatewin->setWindowTitle("Rotate " + (ScreenName ? ScreenName->FullName() : QString()));
    // The two line buttons need a cut to work from, so they are enabled only while this window has
    // an active line.
    rotatewin->lineh->setEnabled(ActiveLine != nullptr);
    rotatewin->linev->setEnabled(ActiveLine != nullptr);
    ShowAt(rotatewin, DialogPlace(Form3->frameGeometry().width()));
    rotatewin->rotangleChange();
}

void TForm2::MenuResizeClick()
{
    // Unlike Flatten and Rotate, this command makes no copy at this point; it only hands the
    // window to the dialog.
    if (!resizewin || !Werte) return;
    resizewin->Fill(this);
    ShowAt(resizewin, QPoint(LeftEdge(), BottomEdge() + 10));
}

void TForm2::MenudataClick()
{
    if (!Form1 || !Werte || !ScreenName) return;
    // The hook is optional, and the command does nothing while it is unset.
    if (WindowHooks.ShowAsMatrix) WindowHooks.ShowAsMatrix(*this);
}

void TForm2::MenucutClick()
{
    if (cutpictwin) cutpictwin->CutPicture(this);
}

void TForm2::MenufilterClick()
{
    // FilterImage makes and registers its own copy, so MakeProcessedCopy must not be called here
    // as well or two copies would appear.
    if (filterwin) filterwin->FilterImage(this);
}

void TForm2::ImageDblClick()
{
    if (setupwin) setupwin->SetupImage(this);
}

void TForm2::image3dClick()
{
    if (WindowHooks.Make3dView) WindowHooks.Make3dView(*this);
}
