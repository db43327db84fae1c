/*
 * Cuts a rectangle out of an image through a dialog that works in physical units. CutPicture
 * creates the result window and a TLineCut for the rectangle, or shows the result that already
 * exists; DoitClick turns the typed numbers into pixels and moves the rectangle; closing runs
 * FormClose, which unlinks the result and deletes the rectangle. CutPicture sets Cut but neither
 * Source nor CutWindow, and DoitClick and FormClose return at once while Source is null. The cut
 * belongs to Form1->LineCuts, so these two fetch it through LiveCut.
 */
#include "windows/image/cutpict.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "windows/image/flatten.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

Tcutpictwin* cutpictwin = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}

TFloatSpinEdit* MakeBox(QWidget* parent, const char* name, const QRect& at)
{
    auto* b = new TFloatSpinEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    // Physical positions: offsets may be negative and a rectangle dragged leftwards
    // has a negative width, so the boxes must not clip what the drag filled in.
    b->setRange(-DBL_MAX, DBL_MAX);
    b->setSingleStep(1);
    b->setValue(1);
    return b;
}

} // namespace

Tcutpictwin::Tcutpictwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("cutpictwin"));
    setWindowTitle(QStringLiteral("cutpictwin"));
    // The first dialog becomes the global one; a further instance leaves the pointer alone, and
    // the destructor clears it only for the instance it points to.
    if (!cutpictwin) cutpictwin = this;
    resize(330, 120);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("X"), QRect(8, 12, 20, 22));
    xstart = MakeBox(this, "xstart", QRect(30, 8, 90, 28));
    xunit1 = MakeLabel(this, "xunit1", QString(), QRect(124, 12, 36, 22));
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Width"), QRect(164, 12, 50, 22));
    xwidth = MakeBox(this, "xwidth", QRect(214, 8, 90, 28));
    xunit2 = MakeLabel(this, "xunit2", QString(), QRect(306, 12, 24, 22));
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Y"), QRect(8, 48, 20, 22));
    ystart = MakeBox(this, "ystart", QRect(30, 44, 90, 28));
    yunit1 = MakeLabel(this, "yunit1", QString(), QRect(124, 48, 36, 22));
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Height"), QRect(164, 48, 50, 22));
    yheight = MakeBox(this, "yheight", QRect(214, 44, 90, 28));
    yunit2 = MakeLabel(this, "yunit2", QString(), QRect(306, 48, 24, 22));
    Doit = new QPushButton(QStringLiteral("Do it"), this);
    Doit->setObjectName(QStringLiteral("Doit"));
    Doit->setGeometry(124, 82, 80, 30);
    connect(Doit, &QPushButton::clicked, this, [this] { DoitClick(); });
    if (Form1) Form1->AddToolWindow(this);
}

Tcutpictwin::~Tcutpictwin()
{
    if (cutpictwin == this) cutpictwin = nullptr;
}

// Cut is a plain pointer and does not turn null when its object is freed, as the QPointer members
// do. The search compares addresses only, so a stale Cut is never dereferenced.
TLineCut* Tcutpictwin::LiveCut() const
{
    if (!Cut || !Form1) return nullptr;
    const auto& cuts = Form1->LineCuts;
    return std::find(cuts.begin(), cuts.end(), Cut) != cuts.end() ? Cut : nullptr;
}

void Tcutpictwin::PlaceUnder(const TForm2* image)
{
    // The flatten, rotate and cut dialogs share one placement under the image, the
    // one the flatten dialog's width gives.
    if (image) MoveOnScreen(this, image->DialogPlace(Form3 ? Form3->frameGeometry().width() : frameGeometry().width()));
}

void Tcutpictwin::ShowRect(double x, double width, double y, double height)
{
    xstart->setValue(x);
    xwidth->setValue(width);
    ystart->setValue(y);
    yheight->setValue(height);
}

void Tcutpictwin::CutPicture(TForm2* source)
{
    if (!source || !source->Werte || !Form1) return;
    // An existing result is only brought up again: no second rectangle is made, and Cut keeps its
    // value.
    if (source->CutWindow) {
        source->CutWindow->ShowWindow();
    } else {
        source->PrepareCutWindow();
        // The unique_ptr owns the cut until release() hands it to LineCuts; ActiveLine and Cut
        // merely point to it.
        auto cut = std::make_unique<TLineCut>(source->Werte->Width, source->Werte->Height);
        cut->ProfileMode = false;
        cut->RectMode = true;
        cut->AddWindow(source);
        source->ActiveLine = cut.get();
        Cut = cut.get();
        Form1->LineCuts.push_back(cut.release());
    }
    if (source->CutWindow && source->CutWindow->ScreenName) source->CutWindow->ScreenName->Modified = true;
    xunit1->setText(source->Werte->XUnit);
    xunit2->setText(source->Werte->XUnit);
    yunit1->setText(source->Werte->YUnit);
    yunit2->setText(source->Werte->YUnit);
    setWindowTitle(QStringLiteral("Cutting ") + (source->ScreenName ? source->ScreenName->FullName() : QString()));
}

void Tcutpictwin::DoitClick()
{
    TLineCut* cut = LiveCut();
    if (!cut || !Source || !Source->Werte) return;
    const TWerte& g = *Source->Werte;
    // No extent, no way from units to pixels.
    if (g.Width <= 0 || g.Height <= 0 || g.XSize == 0 || g.YSize == 0) return;
    // Pixels per unit. With Width 200, XSize 50 and XOffset 10, sx is 4; xstart 20.3 and xwidth -5
    // give start 41 (10.3 * 4 = 41.2) and end 21 (5.3 * 4 = 21.2), and the result grid is |-20| =
    // 20 wide. The offset counts for positions but not for sizes.
    const double sx = g.Width / g.XSize, sy = g.Height / g.YSize;
    if (CutWindow && CutWindow->Werte)
        CutWindow->Werte->SetSize(std::abs(nearest(xwidth->value() * sx)), std::abs(nearest(yheight->value() * sy)));
    cut->SetStartX(nearest((xstart->value() - g.XOffset) * sx));
    cut->SetEndX(nearest((xstart->value() + xwidth->value() - g.XOffset) * sx));
    cut->SetStartY(nearest((ystart->value() - g.YOffset) * sy));
    cut->SetEndY(nearest((ystart->value() + yheight->value() - g.YOffset) * sy));
    // Comes last, when the result grid has its size and all four edges are set, so nothing is
    // updated from a half-moved rectangle.
    cut->Changed();
}

void Tcutpictwin::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void Tcutpictwin::FormClose()
{
    // Source is also null once the source window has been destroyed; then there is nothing left to
    // unlink or repaint.
    if (!Source) return;
    TForm2* source = Source;
    // Clearing the link makes the next CutPicture on this image start a new result instead of
    // showing the finished one.
    source->CutWindow = nullptr;
    if (TForm2* result = CutWindow) {
        result->FormResize();
        result->IconValid = false;
        result->Redraw();
        if (result->ScreenName) result->ScreenName->Modified = true;
    }
    // Looked up before Cut is cleared, since LiveCut reads that member; clearing it before the
    // deletion leaves no pointer to a freed cut here.
    TLineCut* cut = LiveCut();
    Cut = nullptr;
    if (cut) {
        // LinedeleteClick takes no argument, so the rectangle is made the active line first, in
        // case another line was selected meanwhile.
        source->ActiveLine = cut;
        source->LinedeleteClick();
    }
    source->RepaintImage();
    // The cut is finished; closing again changes nothing.
    Source = nullptr;
    CutWindow = nullptr;
}
