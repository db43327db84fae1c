// The WSxM image window: decode first, so that a bad file never leaves a half-made
// window, then build it through the window functions.
#include "core/bar.h"
#include "core/flimwerte.h"
#include "core/unitscale.h"
#include "windows/windowfunctions.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/wsxm_load.h"
#include "windows/image/imagewin.h"
#include "windows/palette/colorwin.h"

namespace {

// The palette the window takes: the palette editor reads the file's palette lines
// (the decoder's scan has taken them out already) and the grid takes its WorkCurve;
// without an editor the lines go over the default palette. Checked on a spare grid,
// so that a palette the colour table rejects raises before any window exists.
Tccurve FilePalette(const TWsxmImageData& d, const TWerte& defaults)
{
    Tccurve curve;
    if (colorwin) {
        colorwin->loadlut(d.PalettePoints);
        CopyCurve(colorwin->WorkCurve, curve);
    } else {
        CopyCurve(defaults.Palette, curve);
        ApplyWsxmPalette(d.PalettePoints, curve);
    }
    TWerte probe;
    probe.SetPalette(curve);
    return curve;
}

// The bar setters would render the grid each time although it is locked; setting
// the fields and updating the bar is the same state, and FinishWindow renders once.
void SetScaleBar(Tbar& bar, const TWsxmImageData& d, double xSize)
{
    bar.Thickness = 2;
    bar.Update();
    bar.Font.Color = d.BarColor;
    if (d.BarSize != 0) {
        bar.Length = d.BarSize * xSize;
        bar.Update();
    }
    if (d.BarPosX != 0) {
        bar.PosX = d.BarPosX;
        bar.Update();
    }
    if (d.BarPosY != 0) {
        bar.PosY = d.BarPosY;
        bar.Update();
    }
}

} // namespace

int32_t ReadWsxmImage(QByteArrayView bytes, const QString& fileName)
{
    TWsxmImageData d;
    const int32_t result = DecodeWsxmImage(bytes, d);
    if (result != 0) return result;

    Tccurve palette;
    if (d.HasPalette) {
        TWerte defaults;
        palette = FilePalette(d, defaults);
    }

    double maxValue = d.MaxValue;
    QString zUnit = d.ZUnit;
    const double factor = AutoScaleUnit(maxValue, zUnit);

    const int32_t columns = d.Columns, rows = d.Rows;
    TForm2* win = d.Flim ? NewFlimWindow(columns, rows) : NewImageWindow(columns, rows);
    SetWindowSource(win, fileName, QStringLiteral("Nanotec WSxM"), QString());
    SetXAxis(win, d.XUnit, QString(), d.XAmplitude, d.XOffset);
    SetYAxis(win, d.YUnit, QString(), d.YAmplitude, d.YOffset);
    SetZUnit(win, zUnit);

    const double* v = d.Values.data();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) SetImageValue(win, c, r, factor * *v++);
    if (d.Flim && !d.Values2.empty()) {
        const double* v2 = d.Values2.data();
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) SetFlimValue2(win, c, r, *v2++);
    }

    TWerte& grid = *win->Werte;
    grid.SetDefaultPalette();
    if (d.HasPalette) grid.SetPalette(palette);
    SetScaleBar(*grid.ScaleBar, d, grid.XSize);
    FinishWindow(win);

    // A stored range replaces the computed one only when both ends are given.
    const bool range = d.Minimum != 0 && d.Maximum != 0;
    auto* flim = dynamic_cast<TFlimWerte*>(&grid);
    const bool range2 = flim && d.FlimMin != 0 && d.FlimMax != 0;
    if (range || range2) {
        grid.BeginUpdate();   // one rendering for all four setters
        if (range) {
            grid.SetMin(factor * d.Minimum);
            grid.SetMax(factor * d.Maximum);
        }
        if (range2) {
            flim->SetMin2(d.FlimMin);
            flim->SetMax2(d.FlimMax);
        }
        grid.EndUpdate();
        win->UpdateIcon();
        if (win->Image) win->Image->update();
    }
    return 0;
}
