/*
 * Keeps a second value per grid cell beside the inherited one and renders both into one picture.
 * Data and Data2 share the index row * Width + col, so they must keep the same size. Draw settles
 * the ranges of both channels first, because each pixel's colour is computed from them. It then
 * colours the rows directly, or for a turned grid colours the source cells and copies them to
 * their turned places.
 */
#include "core/flimwerte.h"
#include "core/bar.h"
#include "core/gridrender.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/prefault.h"
#include <memory>
#include <cmath>

TFlimWerte::TFlimWerte()
{
    Kind = 1;
}

void TFlimWerte::SetSize(int32_t newWidth, int32_t newHeight)
{
    Data2 = ResizedBlock(Data2, newWidth, newHeight);
    TWerte::SetSize(newWidth, newHeight);
}

// Cells outside the grid are ignored. The range only widens here: overwriting the largest value
// with a smaller one leaves Max2 until RecalcRange2 runs.
void TFlimWerte::SetValue2(int32_t col, int32_t row, double v)
{
    if (!Inside(col, row)) return;
    Data2[size_t(row) * size_t(Width) + size_t(col)] = v;
    if (AutoRange2) {
        if (Min2 >= v) Min2 = v;
        if (v >= Max2) Max2 = v;
    }
}

double TFlimWerte::GetValue2(int32_t col, int32_t row) const
{
    return Inside(col, row) ? Data2[size_t(row) * size_t(Width) + size_t(col)] : 0.0;
}

void TFlimWerte::SetAutoRange2(bool flag)
{
    AutoRange2 = flag;
    if (!UpdateLock) UpdateBitmap();
}

// While AutoRange2 is on, the next Draw replaces this value with the calculated one.
void TFlimWerte::SetMax2(double v)
{
    Max2 = v;
    if (!UpdateLock) UpdateBitmap();
}

void TFlimWerte::SetMin2(double v)
{
    Min2 = v;
    if (!UpdateLock) UpdateBitmap();
}

void TFlimWerte::RecalcRange2()
{
    // The first cell counts even when it is 0 or negative: values 0, 5 and 9 give 0 to 9. An empty
    // grid starts from 0 and ends as 0 to 0.01.
    Min2 = Max2 = GetValue2(0, 0);
    for (const double v : Data2) {
        // Written as a negation so that NaN is skipped too.
        if (!(v > 0)) continue;
        if (v <= Min2) Min2 = v;
        if (!(Max2 > v)) Max2 = v;
    }
    if (Min2 == Max2) Max2 = Min2 + 0.01;
}

void TFlimWerte::RangeFromStatistics2()
{
    // The deviation below divides by n - 1, so one value is not enough.
    if (Data2.size() < 2) throw EInvalidOp();
    const double n = double(Data2.size());
    double sum = 0;
    for (const double v : Data2) sum += v;
    const double mean = sum / n;
    double sq = 0;
    for (const double v : Data2) sq += (v - mean) * (v - mean);
    const double s = std::sqrt(sq / (n - 1));
    // Values 2, 4 and 6 have mean 4 and deviation 2, which gives the range 0 to 8.
    Min2 = mean - 2 * s;
    Max2 = mean + 2 * s;
    if (Min2 == Max2) Max2 = Min2 + 0.01;
}

void TFlimWerte::Draw(const TRect& rect, TCanvas& canvas)
{
    if (Width == 0 || Height == 0 || !Bitmap) return;
    CheckBlock(Data);
    CheckBlock(Data2);
    const gridrender::Rotation rotation(Width, Height, Angle);
    // Equal limits are recalculated even with the automatic range off, as the colour rule divides
    // by their difference.
    if (Min == Max || AutoRange) RecalcRange();
    if (Min2 == Max2 || AutoRange2) RecalcRange2();

    const std::unique_ptr<TBitmap> temp = TemporaryPicture(rect, canvas);
    TBitmap& out = temp ? *temp : *Bitmap;

    const std::vector<QRgb*> lines = out.ScanLines();
    if (rotation.Identity()) {
        gridrender::ForEachSegment(rotation, Width, Height, [&] {
            // The scratch rows are captured by value, so each worker has its own. Segments here
            // are whole rows, so Width entries are enough.
            return [&, idx = std::vector<int32_t>(size_t(Width)), dark = std::vector<int32_t>(size_t(Width))](
                       int32_t y, int32_t x0, int32_t n) mutable {
                const size_t at = size_t(y) * size_t(Width) + size_t(x0);
                gridrender::FlimRow(Data.data() + at, Data2.data() + at, n, Min, Max, Min2, Max2, Colours.data(),
                                    idx.data(), dark.data(), lines[size_t(y)] + x0);
            };
        });
    } else {
        // A pixel's colour depends on its two values alone: every source pixel's first,
        // then the turned picture copies them. Outside the grid both values are 0.
        const size_t count = size_t(Width) * size_t(Height);
        // The array starts uninitialised; FlimBlock fills every entry before DrawTurned reads one.
        const std::unique_ptr<QRgb[]> colour(new QRgb[count]);
        PrefaultBlock(colour.get(), count * sizeof(QRgb));
        gridrender::FlimBlock(Data.data(), Data2.data(), Width, Height, Min, Max, Min2, Max2, Colours.data(),
                              colour.get());
        const double zero = 0.0;
        int32_t idx, dark;
        QRgb outside;
        // One colour serves all pixels outside, worked out by the same rule as a cell holding two
        // zeros.
        gridrender::FlimRow(&zero, &zero, 1, Min, Max, Min2, Max2, Colours.data(), &idx, &dark, &outside);
        gridrender::DrawTurned(rotation, Width, Height, lines,
                               [&](int32_t k) { return k < 0 ? outside : colour[size_t(k)]; });
    }
    FinishDraw(rect, canvas, temp.get());
}
