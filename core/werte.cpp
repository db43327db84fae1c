/*
 * Renders a grid of doubles as palette colours, into its own bitmap or onto another canvas. A
 * palette curve is first expanded into 256 colours; Draw then turns each value into an index
 * through Min and Max and looks the colour up. The display setters store their field and re-render
 * unless UpdateLock is set, so a series of changes belongs between BeginUpdate and EndUpdate.
 * Resizing replaces Data before Width and Height, because the copying still needs the old row
 * length.
 */
#include "core/werte.h"
#include "core/bar.h"
#include "core/gridrender.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/prefault.h"
#include <algorithm>
#include <cmath>

namespace {

// Y counts downwards: the stored intensity is 255 - Y, so red climbs from 0 at index 0 to 249 at
// index 255.
constexpr Tcpoint kDefaultRed[] = {{0, 255}, {32, 136}, {94, 57}, {152, 17}, {188, 6}, {255, 6}};
constexpr Tcpoint kDefaultGreen[] = {{0, 255}, {17, 255}, {47, 234}, {106, 159},
                                     {182, 47}, {232, 7},  {255, 6}};
constexpr Tcpoint kDefaultBlue[] = {{0, 255}, {85, 255}, {160, 179}, {220, 42}, {255, 4}};

template <size_t N>
void setChannel(std::vector<Tcpoint>& points, uint16_t& count, const Tcpoint (&src)[N])
{
    points.assign(src, src + N);
    count = uint16_t(N);
}

// 255 - y, which must be a valid intensity where it is stored unclamped.
int endIntensity(int32_t y)
{
    // Widened to 64 bits, since 255 minus a large negative y would not fit 32.
    const int64_t i = 255 - int64_t(y);
    if (i < 0 || i > 255) throw ERangeError();
    return int(i);
}

// Intensity table of one palette channel: head, linear segments, tail.
std::array<int, 256> channelTable(const std::vector<Tcpoint>& p, uint16_t count)
{
    // Guards p[0] and p[count - 1] below; points beyond count are ignored.
    if (count == 0 || count > p.size()) throw ERangeError();
    std::array<int, 256> t{};
    // Indices up to the first point take its intensity. A first point left of the table leaves no
    // head to fill, and its Y is then not range-checked.
    const int64_t e = std::min<int64_t>(p[0].X, 255);
    if (e >= 0) std::fill(t.begin(), t.begin() + e + 1, endIntensity(p[0].Y));
    for (size_t s = 0; s + 1 < count; ++s) {
        const int64_t x0 = p[s].X, x1 = p[s + 1].X;
        const int64_t dx = x1 - x0;
        const double a = 255.0 - p[s].Y;
        const double b = 255.0 - p[s + 1].Y;
        // Red's default first segment goes from intensity 0 at 0 to 119 at 32, a slope of 3.71875,
        // so index 8 gets nearest(29.75) = 30. Two points at the same X get slope 0, which avoids
        // dividing by zero.
        const float slope = dx <= 0 ? 0.0f : float((b - a) / double(dx));
        // k runs from 0 at x0; only positions inside the table are written.
        for (int64_t q = std::max<int64_t>(x0, 0); q <= std::min<int64_t>(x1, 255); ++q) {
            const int32_t v = nearest(double(q - x0) * double(slope) + a);
            // Points along the curve are clamped, whereas the head and tail raise for an intensity
            // outside 0..255.
            t[size_t(q)] = v < 0 ? 0 : (v > 255 ? 255 : v);
        }
    }
    // The tail starts on the last point's own index; a last point beyond 255 leaves nothing to
    // fill.
    const int64_t q0 = std::max<int64_t>(p[count - 1].X, 0);
    if (q0 <= 255) std::fill(t.begin() + q0, t.end(), endIntensity(p[count - 1].Y));
    return t;
}

// Ends the bitmap's update bracket also when rendering raises.
struct UpdateBracket {
    TBitmap& b;
    explicit UpdateBracket(TBitmap& bm) : b(bm) { b.BeginUpdate(); }
    ~UpdateBracket() { b.EndUpdate(); }
};

}  // namespace

TWerte::TWerte()
    : ScaleBar(std::make_unique<Tbar>(this)), Bitmap(std::make_unique<TBitmap>())
{
    SetDefaultPalette();
}

// Defined here, where Tbar and TBitmap are complete types, as their unique_ptr members need for
// deletion.
TWerte::~TWerte() = default;

void TWerte::CheckBlock(const std::vector<double>& block) const
{
    if (block.size() != size_t(Width) * size_t(Height)) throw ERangeError();
}

std::vector<double> TWerte::ResizedBlock(const std::vector<double>& block, int32_t newWidth,
                                         int32_t newHeight) const
{
    if (newWidth < 0 || newHeight < 0) throw ERangeError();
    CheckBlock(block);
    const int32_t n = checkedMul(newWidth, newHeight);
    std::vector<double> next(size_t(n), 0.0);
    const int32_t cw = std::min(Width, newWidth), ch = std::min(Height, newHeight);
    // Copied row by row because the row length changes: going from 3 x 2 to 2 x 3, old rows start
    // at 0 and 3, new ones at 0 and 2, and the third row stays 0.
    for (int32_t r = 0; r < ch; ++r)
        std::copy_n(block.begin() + ptrdiff_t(r) * Width, cw, next.begin() + ptrdiff_t(r) * newWidth);
    return next;
}

void TWerte::SetSize(int32_t newWidth, int32_t newHeight)
{
    // Must run while Width and Height still describe Data; if it raises, the grid keeps its old
    // state.
    Data = ResizedBlock(Data, newWidth, newHeight);
    Width = newWidth;
    Height = newHeight;
    if (Bitmap) Bitmap->SetSize(newWidth, newHeight);
    ScaleBar->Changed();
}

// The setting does not survive a rendering that recomputes the range, which Draw does when
// AutoRange is on or Min equals Max.
void TWerte::SetMin(double v)
{
    Min = v;
    if (!UpdateLock) UpdateBitmap();
}

void TWerte::SetMax(double v)
{
    Max = v;
    if (!UpdateLock) UpdateBitmap();
}

void TWerte::SetAngle(double degrees)
{
    Angle = degrees;
    if (!UpdateLock) UpdateBitmap();
}

void TWerte::SetAutoRange(bool flag)
{
    AutoRange = flag;
    if (!UpdateLock) UpdateBitmap();
}

void TWerte::SetValue(int32_t col, int32_t row, double v)
{
    if (!Inside(col, row)) return;
    Data[size_t(row) * size_t(Width) + size_t(col)] = v;
    // Only widens: overwriting the largest value with a smaller one leaves Max alone until the
    // range is recomputed.
    if (AutoRange) {
        if (Min >= v) Min = v;
        if (v >= Max) Max = v;
    }
}

double TWerte::GetValue(int32_t col, int32_t row) const
{
    return Inside(col, row) ? Data[size_t(row) * size_t(Width) + size_t(col)] : 0.0;
}

void TWerte::UpdateBitmap()
{
    if (!Bitmap) return;
    UpdateBracket bracket(*Bitmap);
    // The rectangle is the whole bitmap, so at grid size Draw can write its rows without a
    // temporary picture.
    Draw(Rect(0, 0, Bitmap->Width(), Bitmap->Height()), Bitmap->Canvas());
}

void TWerte::RecalcRange()
{
    // The corner value counts even when it is 0, while later zeros are skipped: 5, 0, 7 gives
    // 5..7, but 0, 5, 7 gives 0..7. An empty grid starts from 0.
    Min = Max = GetValue(0, 0);
    for (const double v : Data) {
        if (v == 0) continue;
        if (v <= Min) Min = v;
        if (!(Max > v)) Max = v;
    }
    // A constant grid still needs a span to map onto colours: all 5 becomes 5..5.01.
    if (Min == Max) Max = Min + 0.01;
}

void TWerte::RangeFromStatistics()
{
    // The variance divides by n - 1, so a single value has none.
    if (Data.size() < 2) throw EInvalidOp();
    const double n = double(Data.size());
    double sum = 0;
    for (const double v : Data) sum += v;
    const double mean = sum / n;
    double sq = 0;
    for (const double v : Data) sq += (v - mean) * (v - mean);
    const double s = std::sqrt(sq / (n - 1));
    // Values 1, 2, 3 have mean 2 and deviation 1, giving the range 0..4. Nothing is re-rendered
    // here, and with AutoRange on the next Draw replaces this range.
    Min = mean - 2 * s;
    Max = mean + 2 * s;
    if (Min == Max) Max = Min + 0.01;
}

void TWerte::SetPalette(const Tccurve& curve)
{
    CopyCurve(curve, Palette);
    // Rebuilt even under the lock; only the rendering is put off.
    BuildColourTable();
    if (!UpdateLock) UpdateBitmap();
}

void TWerte::SetDefaultPalette()
{
    setChannel(Palette.Red, Palette.RedCount, kDefaultRed);
    setChannel(Palette.Green, Palette.GreenCount, kDefaultGreen);
    setChannel(Palette.Blue, Palette.BlueCount, kDefaultBlue);
    BuildColourTable();
}

std::array<TColor, 256> CurveColours(const Tccurve& curve)
{
    const auto r = channelTable(curve.Red, curve.RedCount);
    const auto g = channelTable(curve.Green, curve.GreenCount);
    const auto b = channelTable(curve.Blue, curve.BlueCount);
    std::array<TColor, 256> colours{};
    for (size_t i = 0; i < 256; ++i) colours[i] = RGBToColor(r[i], g[i], b[i]);
    return colours;
}

void TWerte::BuildColourTable()
{
    // Without red points the present colours stay; an empty green or blue channel raises instead.
    if (Palette.RedCount == 0) return;
    Colours = CurveColours(Palette);
}

void TWerte::EndUpdate()
{
    // The lock is a flag, not a counter, so the first EndUpdate ends nested brackets too.
    UpdateLock = false;
    UpdateBitmap();
}

std::unique_ptr<TBitmap> TWerte::TemporaryPicture(const TRect& rect, const TCanvas& canvas) const
{
    // Draw addresses scan lines by grid row and column, so direct writing needs a bitmap of
    // exactly grid size; a shifted or scaled rect has to go through StretchDraw.
    if (Bitmap && &canvas == &Bitmap->Canvas() && Bitmap->Width() == Width &&
        Bitmap->Height() == Height && rect.Left == 0 && rect.Top == 0 && rect.Right == Width &&
        rect.Bottom == Height)
        return nullptr;
    auto temp = std::make_unique<TBitmap>(Width, Height);
    temp->SetTransparent(true);
    temp->SetTransparentColor(clBlack);
    return temp;
}

void TWerte::FinishDraw(const TRect& rect, TCanvas& canvas, const TBitmap* picture)
{
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = clBlack;
    // Rows written straight into the owned bitmap need neither: black background
    // plus a copy with black transparent is the copy.
    if (picture) {
        // The whole bitmap area, so no pixel of an earlier rendering shows through
        // a transparent black pixel.
        canvas.FillRect(Rect(0, 0, Bitmap->Width(), Bitmap->Height()));
        canvas.StretchDraw(rect, *picture);
    }
    if (ScaleBar->Visible) ScaleBar->Draw(rect, canvas);
}

void TWerte::Draw(const TRect& rect, TCanvas& canvas)
{
    if (Width == 0 || Height == 0 || !Bitmap) return;
    CheckBlock(Data);
    const gridrender::Rotation rotation(Width, Height, Angle);
    // Has to come before any index is computed, as the indices depend on both limits.
    if (Min == Max || AutoRange) RecalcRange();

    QRgb lut[256];
    // Converted once per rendering, so the pixel loops only index a table.
    for (int i = 0; i < 256; ++i) lut[i] = ColorToRgb(Colours[size_t(i)]);

    const std::unique_ptr<TBitmap> temp = TemporaryPicture(rect, canvas);
    TBitmap& out = temp ? *temp : *Bitmap;

    const std::vector<QRgb*> lines = out.ScanLines();
    if (rotation.Identity()) {
        gridrender::ForEachSegment(rotation, Width, Height, [&] {
            // Every function made here owns a row-sized index buffer, so none shares scratch
            // memory with another; it is mutable because it writes into that buffer.
            return [&, idx = std::vector<int32_t>(size_t(Width))](int32_t y, int32_t x0, int32_t n) mutable {
                gridrender::IndexRow(Data.data() + size_t(y) * size_t(Width) + size_t(x0), n, Min, Max, idx.data());
                QRgb* line = lines[size_t(y)] + x0;
                for (int32_t i = 0; i < n; ++i) line[i] = lut[idx[size_t(i)]];
            };
        });
    } else {
        // The palette index depends on the value alone: every value's first, then the
        // turned picture reads one byte a pixel. Outside the grid the value is 0.
        const size_t count = size_t(Width) * size_t(Height);
        // Plain new leaves the bytes uninitialised, which a vector would not; IndexBlock fills
        // them.
        const std::unique_ptr<uint8_t[]> idx(new uint8_t[count]);
        PrefaultBlock(idx.get(), count);
        gridrender::IndexBlock(Data.data(), Width, Height, Min, Max, idx.get());
        const double zero = 0.0;
        int32_t zeroIdx;
        gridrender::IndexRow(&zero, 1, Min, Max, &zeroIdx);
        const QRgb outside = lut[zeroIdx];
        // A negative k marks a pixel outside the turned grid, which gets the colour of value 0.
        gridrender::DrawTurned(rotation, Width, Height, lines,
                               [&](int32_t k) { return k < 0 ? outside : lut[idx[size_t(k)]]; });
    }
    FinishDraw(rect, canvas, temp.get());
}

void TWerte::CopyShapeTo(TWerte& copy) const
{
    copy.SetSize(Width, Height);
    copy.XSize = XSize;
    copy.YSize = YSize;
    copy.XOffset = XOffset;
    copy.YOffset = YOffset;
    copy.XUnit = XUnit;
    copy.YUnit = YUnit;
    copy.ZUnit = ZUnit;
}

std::unique_ptr<TWerte> TWerte::Clone() const
{
    auto copy = std::make_unique<TWerte>();
    // Locks the copy so that the setters below do not each render it.
    copy->BeginUpdate();
    CopyShapeTo(*copy);
    copy->SetPalette(Palette);
    copy->SetMax(Max);
    copy->SetMin(Min);
    copy->SetAngle(Angle);
    // The cloned bar is bound to the copy, not to this grid.
    copy->ScaleBar = ScaleBar->Clone(copy.get());
    // Fits because CopyShapeTo has already set the same size. AutoRange stays off in the copy, so
    // the rendering in EndUpdate keeps the copied range unless Min equals Max.
    copy->Data = Data;
    copy->EndUpdate();
    return copy;
}

void TWerte::FillMatrix(std::vector<std::vector<double>>& m, const std::vector<double>& block) const
{
    CheckBlock(block);
    const int32_t cols = checkedAdd(Width, 10), rows = checkedAdd(Height, 10);
    m.assign(size_t(cols), std::vector<double>(size_t(rows), 0.0));
    // Transposed in bands of columns so that reads and writes both stay sequential.
    constexpr int32_t band = 64;
    // A width of 150 is handled as columns 0..63, 64..127 and 128..149.
    for (int32_t c0 = 0; c0 < Width; c0 += band) {
        const int32_t c1 = std::min(Width, c0 + band);
        for (int32_t r = 0; r < Height; ++r) {
            const double* line = block.data() + size_t(r) * size_t(Width);
            for (int32_t c = c0; c < c1; ++c) m[size_t(c)][size_t(r)] = line[c];
        }
    }
}
