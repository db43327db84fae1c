/*
 * The dialog edits the Max2 and Min2 of the FLIM grid held by one image window. SetTarget chooses
 * that window, and ShowFlimScale then copies the grid's range into the two boxes and remembers it
 * for RestoreFlimRange. Edits in the boxes go straight to the grid and repaint the image. While
 * code fills the boxes, filling_ suppresses that write-back. Methods that touch the grid first ask
 * LiveTarget whether the window still holds it.
 */
#include "windows/image/flimscale.h"
#include "windows/base/basewin.h"
#include "core/flimwerte.h"
#include "windows/base/shell.h"
#include "platform/bitmap.h"
#include "platform/picturecontrol.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QFrame>
#include <QPushButton>
#include <algorithm>
#include <cmath>

Tflimwin* flimwin = nullptr;

Tflimwin::Tflimwin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("flimwin"));
    setWindowTitle(QStringLiteral("FLIM"));
    if (!flimwin) flimwin = this;
    bar_ = std::make_unique<TBitmap>(1, 256);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 50, 256);
    Panel1->setFixedSize(50, 256);
    colorbar = new TPictureControl(Panel1);
    colorbar->setObjectName(QStringLiteral("colorbar"));
    colorbar->setGeometry(0, 0, 50, 256);
    colorbar->SetStretch(true);
    colorbar->SetProportional(false);
    colorbar->SetCenter(false);
    colorbar->SetBitmap(bar_.get());

    spinmax = new TFloatSpinEdit(this);
    spinmax->setObjectName(QStringLiteral("spinmax"));
    spinmax->setGeometry(66, 8, 110, 28);
    spinmin = new TFloatSpinEdit(this);
    spinmin->setObjectName(QStringLiteral("spinmin"));
    spinmin->setGeometry(66, 236, 110, 28);
    for (TFloatSpinEdit* box : {spinmax, spinmin}) {
        box->setRange(-100000, 100000);
        box->setSingleStep(1);
    }
    Autoscale = new QPushButton(QStringLiteral("Autoscale"), this);
    Autoscale->setObjectName(QStringLiteral("Autoscale"));
    Autoscale->setGeometry(66, 100, 110, 30);
    Autoscale1 = new QPushButton(QStringLiteral("Scale 5% 95%"), this);
    Autoscale1->setObjectName(QStringLiteral("Autoscale1"));
    Autoscale1->setGeometry(66, 140, 110, 30);
    setFixedSize(184, 272);

    connect(spinmax, &QDoubleSpinBox::valueChanged, this, [this] { spinmaxChange(); });
    connect(spinmin, &QDoubleSpinBox::valueChanged, this, [this] { spinminChange(); });
    connect(Autoscale, &QPushButton::clicked, this, [this] { AutoscaleClick(); });
    connect(Autoscale1, &QPushButton::clicked, this, [this] { Autoscale1Click(); });
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tflimwin::~Tflimwin()
{
    // Members are destroyed before the QWidget base deletes its children, so without this delete
    // colorbar would outlive bar_ and keep pointing at it.
    delete colorbar;   // it only shows the bitmap this window frees
    colorbar = nullptr;
    if (flimwin == this) flimwin = nullptr;
}

void Tflimwin::FormCreate()
{
    bar_->SetSize(1, 256);
    // One pixel per row is enough, as the control stretches the bitmap. Grey 0 goes to row 255 and
    // grey 255 to row 0.
    for (int a = 0; a <= 255; ++a) bar_->ScanLine(255 - a)[0] = qRgb(a, a, a);
    colorbar->update();
}

void Tflimwin::SetTarget(Tbasewin* window)
{
    window_ = window;
    // Null for a null window and for a grid of another type. The pointer is raw and does not
    // notice when the grid goes away, so use it through LiveTarget.
    Target = window ? dynamic_cast<TFlimWerte*>(window->Werte.get()) : nullptr;
}

TFlimWerte* Tflimwin::LiveTarget() const
{
    // Compares addresses without dereferencing Target. window_ turns null when the window is
    // destroyed, and a window that has been given another grid fails the last test.
    if (!Target || !window_ || window_->Werte.get() != Target) return nullptr;
    return Target;
}

void Tflimwin::Rerender()
{
    if (auto* image = dynamic_cast<TForm2*>(window_.data())) image->RepaintImage();
}

void Tflimwin::SetBoxes(double maxValue, double minValue)
{
    // The boxes never clamp the range they are given.
    for (TFloatSpinEdit* box : {spinmax, spinmin}) {
        // The larger and smaller value are sorted out first because the maximum may lie below the
        // minimum. Infinite or NaN values must not become limits of a box.
        const double hi = std::max(maxValue, minValue), lo = std::min(maxValue, minValue);
        if (std::isfinite(hi) && box->maximum() < hi) box->setMaximum(hi);
        if (std::isfinite(lo) && box->minimum() > lo) box->setMinimum(lo);
    }
    // setValue emits valueChanged, so callers set filling_ around this method; otherwise the first
    // box would write to the grid and repaint while the second still shows its old value.
    spinmax->setValue(maxValue);
    spinmin->setValue(minValue);
}

void Tflimwin::ShowFlimScale()
{
    TFlimWerte* data = LiveTarget();
    if (!data) return;
    // The autoscale buttons end up here too, so after them RestoreFlimRange returns to the
    // autoscaled range.
    SavedMax2 = data->Max2;
    SavedMin2 = data->Min2;
    {
        // The boxes take the target's own values: nothing to write back.
        const bool old = filling_;
        filling_ = true;
        for (TFloatSpinEdit* box : {spinmax, spinmin}) {
            // Leaves room to raise the maximum by hand: Max2 = 500 lifts the limit from 100000 to
            // 500000, while Max2 = 50 leaves it at 100000.
            if (std::isfinite(1000 * SavedMax2)) box->setMaximum(std::max(box->maximum(), 1000 * SavedMax2));
            if (std::isfinite(SavedMin2)) box->setMinimum(std::min(box->minimum(), SavedMin2 / 1000));
        }
        SetBoxes(SavedMax2, SavedMin2);
        // A hundredth of the range per step, so a range of 0 to 250 steps by 2.5.
        const double step = (SavedMax2 - SavedMin2) / 100;
        spinmax->setSingleStep(step);
        spinmin->setSingleStep(step);
        filling_ = old;
    }
    Rerender();
    show();
}

void Tflimwin::RestoreFlimRange()
{
    TFlimWerte* data = LiveTarget();
    if (!data) return;
    // The saved pair itself is not changed, so restoring can be repeated.
    data->SetMax2(SavedMax2);
    data->SetMin2(SavedMin2);
    const bool old = filling_;
    filling_ = true;
    SetBoxes(SavedMax2, SavedMin2);
    filling_ = old;
    Rerender();
}

void Tflimwin::spinmaxChange()
{
    if (filling_) return;
    if (TFlimWerte* data = LiveTarget()) data->SetMax2(spinmax->value());
    Rerender();
}

void Tflimwin::spinminChange()
{
    if (filling_) return;
    if (TFlimWerte* data = LiveTarget()) data->SetMin2(spinmin->value());
    Rerender();
}

void Tflimwin::AutoscaleClick()
{
    TFlimWerte* data = LiveTarget();
    if (!data) return;
    data->RecalcRange2();
    // The new range is rendered here, as the boxes take it without writing it back.
    if (!data->UpdateLock) data->UpdateBitmap();
    ShowFlimScale();
}

void Tflimwin::Autoscale1Click()
{
    TFlimWerte* data = LiveTarget();
    if (!data) return;
    // Same order as in AutoscaleClick: new range, then bitmap, then boxes. A locked grid skips the
    // bitmap update.
    data->RangeFromStatistics2();
    if (!data->UpdateLock) data->UpdateBitmap();
    ShowFlimScale();
}
