/*
 * Places, labels and draws the scale bar of a grid. Each setter stores its value and goes through
 * Changed, which refreshes the copies taken from the owner and has the owner render again. Draw
 * refreshes them once more itself, so it works from the owner's current extent and unit. The owner
 * may be null: the copies then keep their values and nothing is rendered.
 */
#include "core/bar.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>

Tbar::Tbar(TWerte* owner) : Owner(owner)
{
    Font.Name = QStringLiteral("Arial");
    Font.Size = 10;
    Font.Bold = true;
    Font.Color = clWhite;
}

// An extent of 0.7 gives 0.175, then 1.75 rounded to 2, so 0.2. Very small extents can give 0.
double Tbar::QuarterLength(double xSize)
{
    const double quarter = xSize / 4;
    // From 2^52 on every double is whole (and ten times it may not exist).
    return std::fabs(quarter) >= 0x1p52 ? quarter : nearestDouble(quarter * 10) / 10;
}

void Tbar::Update()
{
    if (Owner) {
        Width = Owner->Width;
        Height = Owner->Height;
        XSize = Owner->XSize;
        YSize = Owner->YSize;
        XUnit = Owner->XUnit;
        YUnit = Owner->YUnit;
    }
    // Placed once, the first time the owner has an extent and nothing was set.
    if (PosX == 0 && PosY == 0 && Length == 0 && XSize != 0 && YSize != 0) {
        // A position other than 0 also marks the bar as placed, so later calls leave it alone.
        PosX = 0.8;
        PosY = 0.95;
        Length = QuarterLength(XSize);
        Thickness = 2;
        // An extent of 47.2 gives 11.8 and is then shown as 12.
        if (Length > 1) Length = nearestDouble(Length);
    }
    // Whole lengths of any size are written without a point.
    const QString number = FloatToStrFixed(Length, Length >= 1 && Length == nearestDouble(Length) ? 0 : 1);
    // Lengths below 1 or with a fraction keep one decimal, such as "0.2 nm" or "2.5 nm"; 12 gives
    // "12 nm".
    Label = number + " " + XUnit;
}

void Tbar::Changed()
{
    Update();
    if (Owner) Owner->UpdateBitmap();
}

void Tbar::Draw(const TRect& rect, TCanvas& canvas)
{
    Update();
    const int32_t w = rect.Width(), h = rect.Height();
    if (XSize <= 0 || !Visible) return;
    double pixels = w / XSize * Length;
    // A tiny extent makes w / XSize infinite although the bar is short (or 0).
    if (!std::isfinite(pixels)) pixels = w * (Length / XSize);
    // A picture 400 wide with an extent of 100 and a length of 25 gives 100 pixels. At PosX 0.8
    // the bar then runs from 320 - 50 - 2 = 268 to 368.
    const int32_t len = nearest(pixels);
    const int32_t x1 = checkedAdd(nearest(w * PosX - len / 2.0), -2);
    const int32_t y1 = checkedAdd(nearest(h * PosY), -2);
    const int32_t x2 = checkedAdd(x1, len);
    const int32_t y2 = checkedAdd(y1, Thickness);

    canvas.Pen.Color = Font.Color;
    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Brush.Color = Font.Color;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Rectangle(x1, y1, x2, y2);
    // End ticks, 2 pixels wide, one thickness above and below the bar.
    const int32_t top = checkedAdd(y2, -checkedMul(2, Thickness));
    const int32_t bottom = checkedAdd(y2, Thickness);
    // A negative Thickness puts top below bottom, hence the min and max.
    canvas.Rectangle(x1 - 2, std::min(top, bottom), x1, std::max(top, bottom));
    canvas.Rectangle(x2, std::min(top, bottom), x2 + 2, std::max(top, bottom));

    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font = Font;
    const int32_t tw = canvas.TextWidth(Label);
    int32_t tx = checkedAdd(x1, nearest(len / 2.0 - tw / 2.0));
    // A label that would run over the right edge is moved left to end 2 pixels before it. The
    // 64-bit sum cannot overflow.
    if (int64_t(tx) + tw > w) tx = w - tw - 2;
    const int32_t ty = checkedAdd(y1, -checkedMul(2, canvas.Font.Size));
    canvas.TextOut(tx, ty, Label);
}

void Tbar::SetLength(double v)
{
    Length = v;
    Changed();
}

void Tbar::SetPosX(double v)
{
    PosX = v;
    Changed();
}

void Tbar::SetPosY(double v)
{
    PosY = v;
    Changed();
}

void Tbar::SetThickness(int32_t n)
{
    Thickness = n;
    Changed();
}

void Tbar::SetVisible(bool flag)
{
    Visible = flag;
    Changed();
}

void Tbar::NudgeRight() { SetPosX(PosX + 0.01); }
void Tbar::NudgeLeft() { SetPosX(PosX - 0.01); }
void Tbar::NudgeDown() { SetPosY(PosY + 0.01); }
void Tbar::NudgeUp() { SetPosY(PosY - 0.01); }

std::unique_ptr<Tbar> Tbar::Clone(TWerte* newOwner) const
{
    auto bar = std::make_unique<Tbar>(newOwner);
    // The font is set first because every setter below already renders the new owner. Label, size
    // and units are not copied: Update takes them from newOwner.
    bar->Font.Size = Font.Size;
    bar->Font.Name = Font.Name;
    bar->Font.Bold = Font.Bold;
    bar->Font.Italic = Font.Italic;
    bar->Font.Color = Font.Color;
    bar->SetLength(Length);
    bar->SetPosX(PosX);
    bar->SetPosY(PosY);
    bar->SetThickness(Thickness);
    bar->SetVisible(Visible);
    return bar;
}
