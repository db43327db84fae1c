/*
 * FilterImage registers a copy of an image window, points the dialog at source and copy, and
 * fradiusChange then recomputes the copy from the source. The source data is only read, so a new
 * radius starts from the unfiltered values again. The slider handlers go through the fradius box,
 * whose valueChanged signal leads back to fradiusChange. Dragging, StartRadius and clamping_ keep
 * these linked controls from answering their own changes.
 */
#include "windows/image/filterwindow.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/screenplace.h"
#include "windows/image/filterkernel.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

Tfilterwin* filterwin = nullptr;

Tfilterwin::Tfilterwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("filterwin"));
    setWindowTitle(QStringLiteral("filterwin"));
    if (!filterwin) filterwin = this;
    resize(260, 90);

    Label1 = new QLabel(QStringLiteral("Radius"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 60, 22);
    fradius = new TFloatSpinEdit(this);
    fradius->setObjectName(QStringLiteral("fradius"));
    fradius->setGeometry(72, 8, 90, 28);
    fradius->setRange(-100, 100);
    fradius->setSingleStep(1);
    fradius->setValue(1);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(8, 48, 244, 30);
    TrackBar1->setRange(-10, 10);
    TrackBar1->setValue(0);

    // Connected after the start values are set, so building the dialog starts no recomputation.
    connect(fradius, &QDoubleSpinBox::valueChanged, this, [this] { fradiusChange(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar1, &QSlider::sliderPressed, this, [this] { TrackBar1MouseDown(); });
    connect(TrackBar1, &QSlider::sliderMoved, this, [this] { TrackBar1MouseMove(); });
    connect(TrackBar1, &QSlider::sliderReleased, this, [this] { TrackBar1MouseUp(); });
    if (Form1) Form1->AddToolWindow(this);
}

Tfilterwin::~Tfilterwin()
{
    if (filterwin == this) filterwin = nullptr;
}

void Tfilterwin::FilterImage(TForm2* source)
{
    if (!source || !source->Werte || !Form1) return;
    TForm2* copy = source->Duplicate(QStringLiteral("Filter"));
    Form1->AddWerte(copy);
    if (WindowList) WindowList->RefreshList();
    // The copy keeps its cascade place; the dialog goes under the source.
    MoveOnScreen(this, QPoint(source->RightEdge() - frameGeometry().width() / 2 + 10, source->BottomEdge() + 10));
    Source = source;
    Target = copy;
    if (copy->ScreenName) copy->ScreenName->Modified = true;
    setWindowTitle(QStringLiteral("Filtering ") + (source->ScreenName ? source->ScreenName->FullName() : QString()));
    show();
    raise();
    // Called directly because the radius box has not changed, so no signal would fill the new
    // copy.
    fradiusChange();
}

void Tfilterwin::fradiusChange()
{
    if (clamping_) return;
    if (fradius->value() > 99 || fradius->value() < -99) {
        // setValue emits valueChanged at once and re-enters this method. The flag makes that inner
        // call return, and the outer one carries on with the clamped value, so typing 100 filters
        // once, with 99.
        clamping_ = true;
        fradius->setValue(std::clamp(fradius->value(), -99.0, 99.0));
        clamping_ = false;
    }
    const float r = float(fradius->value());
    if (!Source || !Target || !Source->Werte || !Target->Werte) return;
    const TWerte& src = *Source->Werte;
    TWerte& dst = *Target->Werte;

    const TFilterKernel kernel = BuildFilterKernel(r);
    // Written locked, rendered once by Redraw below.
    const bool wasLocked = dst.UpdateLock;
    // A lock that was already set stays set afterwards: the old state is put back below instead of
    // being cleared.
    dst.BeginUpdate();
    if (dst.Width != src.Width || dst.Height != src.Height) dst.SetSize(src.Width, src.Height);
    const TFilterRange range = FilterBlock(src.Data.data(), dst.Data.data(), src.Width, src.Height, kernel);
    if (dst.AutoRange && src.Width > 0 && src.Height > 0) {
        // What storing each value one by one would have done to the range.
        dst.Min = std::min(dst.Min, range.Least);
        dst.Max = std::max(dst.Max, range.Greatest);
    }
    if (r < 0) {
        // Sharpening changes the level: back onto the display range the copy took from
        // the source. A flat result (no spread to rescale) goes to the bottom of it.
        const double spread = range.Greatest - range.Least;
        const double lo = dst.Min, scale = dst.Max - dst.Min;
        // Results from 2 to 6 on a display range of 0 to 100 turn 3 into (3 - 2) / 4 * 100 + 0 =
        // 25.
        for (double& v : dst.Data) v = spread > 0 ? (v - range.Least) / spread * scale + lo : lo;
    }
    dst.UpdateLock = wasLocked;
    Target->IconValid = false;
    Target->Redraw();
}

void Tfilterwin::TrackBar1Change()
{
    const int p = TrackBar1->value();
    // During a drag TrackBar1MouseMove sets the radius from the grab position, and adding the
    // position here as well would count it twice. Position 0 is the centred rest state.
    if (Dragging || p == 0) return;
    {
        const QSignalBlocker block(TrackBar1);
        TrackBar1->setValue(0);
    }
    fradius->setValue(fradius->value() + p);
}

void Tfilterwin::TrackBar1MouseDown()
{
    Dragging = true;
    StartRadius = fradius->value();
}

void Tfilterwin::TrackBar1MouseMove()
{
    // Measured from the radius at the grab, not from the last move: grabbed at 5, position -3
    // gives 2, and moving back to 0 gives 5 again.
    if (Dragging) fradius->setValue(TrackBar1->sliderPosition() + StartRadius);
}

void Tfilterwin::TrackBar1MouseUp()
{
    Dragging = false;
    // Dragging is already false here, but TrackBar1Change ignores position 0, so centring the
    // slider leaves the radius alone.
    TrackBar1->setValue(0);
    fradiusChange();
}
