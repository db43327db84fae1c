// The FLIM grid: second channel, its range and the darkening in the rendering.
#include "core/flimwerte.h"
#include "datamodel_support.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace {

// A FLIM grid with both channels given by rows, lifetime range 0..1, intensity
// range 0..10, auto ranges off.
void FillFlim(TFlimWerte& f, const std::vector<std::vector<double>>& lifetime,
              const std::vector<std::vector<double>>& intensity)
{
    // The lifetimes go in first because they give the grid its size, and SetValue2 ignores a cell
    // outside it.
    FillRows(f, lifetime);
    // A new grid has this flag on. Left on, it would let SetValue2 widen Min2 and Max2 and
    // EndUpdate recompute them, so the fixed 0..10 below would not survive until the drawing.
    f.AutoRange2 = false;
    for (size_t r = 0; r < intensity.size(); ++r)
        for (size_t c = 0; c < intensity[r].size(); ++c) f.SetValue2(int32_t(c), int32_t(r), intensity[r][c]);
    f.Min = 0;
    f.Max = 1;
    f.Min2 = 0;
    f.Max2 = 10;
}

}  // namespace

TEST(FlimGrid, CreatedAsFlim)
{
    TFlimWerte f;
    EXPECT_EQ(f.Kind, 1);
    EXPECT_TRUE(f.AutoRange2);
    EXPECT_FALSE(f.AutoRange);
}

// The intensity v gives dark = nearest(255 - 255 * (v - Min2) / (Max2 - Min2)), which is
// subtracted from red, green and blue with a clamp to 0..255. For v = 5 dark is 128, so (221, 128,
// 44) becomes (93, 0, 0). For v = 20 dark is -255, so the subtraction brightens the colour to
// white.
TEST(FlimGrid, Darkening)
{
    // Lifetime 0.5 picks colour 128 (221, 128, 44); lifetime 1 colour 255.
    struct Case { double lifetime, intensity; TColor expect; };
    const Case cases[] = {
        {0.5, 10, RGBToColor(221, 128, 44)},   // Max2: the plain colour
        {1.0, 10, RGBToColor(249, 249, 251)},
        {0.5, 0, clBlack},                     // Min2: black
        {0.5, 5, RGBToColor(93, 0, 0)},        // halfway: minus 128, clamped at 0
        {1.0, 5, RGBToColor(121, 121, 123)},
        {0.5, 20, clWhite},                    // twice Max2: dark -255
        {0.5, -10, clBlack},                   // below Min2: dark above 255
        {0.5, 7.5, RGBToColor(157, 64, 0)},    // dark nearest(63.75) = 64
    };
    for (const auto& c : cases) {
        TFlimWerte f;
        FillFlim(f, {{c.lifetime}}, {{c.intensity}});
        f.EndUpdate();
        EXPECT_EQ(PixelAt(*f.Bitmap, 0, 0), c.expect) << c.lifetime << " / " << c.intensity;
    }
}

// The first cell starts the range whatever its sign, so a leading -2 stays the minimum, while the
// -4 in second place is skipped. If no larger value follows, the maximum is put 0.01 above the
// minimum, which keeps the divisor Max2 - Min2 from being zero.
TEST(FlimGrid, RecalcRange2)
{
    struct Case { std::vector<std::vector<double>> rows; double min, max; };
    const Case cases[] = {
        {{{0, 0}, {0, 0}}, 0, 0.01},
        {{{0, 0}, {5, 0}}, 0, 5},             // start value 0 stays the minimum
        {{{3, -4}, {0, 8}}, 3, 8},            // negatives skipped
        {{{-2, 1}, {2, 0}}, -2, 2},
    };
    for (const auto& c : cases) {
        TFlimWerte f;
        FillFlim(f, {{0, 0}, {0, 0}}, c.rows);
        f.RecalcRange2();
        EXPECT_DOUBLE_EQ(f.Min2, c.min);
        EXPECT_DOUBLE_EQ(f.Max2, c.max);
    }
}

TEST(FlimGrid, RangeFromStatistics2)
{
    TFlimWerte f;
    FillFlim(f, {{0, 0}, {0, 0}}, {{1, 2}, {3, 4}});
    f.RangeFromStatistics2();
    // The mean of 1..4 is 2.5 and the squared deviations add up to 5, divided by n - 1 = 3. The
    // range is the mean plus and minus two deviations, about -0.08 to 5.08.
    EXPECT_DOUBLE_EQ(f.Min2, 2.5 - 2 * std::sqrt(5.0 / 3.0));
    EXPECT_DOUBLE_EQ(f.Max2, 2.5 + 2 * std::sqrt(5.0 / 3.0));
}

TEST(FlimGrid, AutoRange2WidensAndDrawRecomputes)
{
    TFlimWerte f;
    FillRows(f, {{1, 1}});
    f.SetValue2(0, 0, 4);   // AutoRange2 still on from creation
    f.SetValue2(1, 0, -1);
    EXPECT_EQ(f.Max2, 4);
    EXPECT_EQ(f.Min2, -1);
    f.SetValue2(2, 0, 100);  // outside: ignored
    EXPECT_EQ(f.Max2, 4);
    // The -1 that had widened the range is skipped now, which leaves 4 as the one value, so the
    // maximum becomes 4.01.
    f.EndUpdate();           // RecalcRange2 from the positive values
    EXPECT_EQ(f.Min2, 4);
    EXPECT_EQ(f.Max2, 4.01);
}

TEST(FlimGrid, SetSizeKeepsBothChannels)
{
    TFlimWerte f;
    FillFlim(f, {{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}});
    // The width shrinks while the height grows, so the cells must be moved row by row. Cutting or
    // padding the flat array would leave the 3 of row 0 at the start of row 1.
    f.SetSize(2, 3);
    EXPECT_EQ(f.Data, (std::vector<double>{1, 2, 4, 5, 0, 0}));
    EXPECT_EQ(f.Data2, (std::vector<double>{7, 8, 10, 11, 0, 0}));
    EXPECT_EQ(f.GetValue2(1, 1), 11);
    EXPECT_EQ(f.GetValue2(-1, 0), 0);
}

TEST(FlimGrid, QuarterTurnCombinesTheSameSourcePixel)
{
    // Intensity 0 (black) on a diagonal pattern, full elsewhere; lifetimes distinct.
    const std::vector<std::vector<double>> lifetime = {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}};
    // The zeros at (column, row) (1, 0), (2, 1) and (0, 2) appear at output (0, 1), (1, 0) and (2,
    // 2). The pattern changes under the turn, so an intensity read at the unturned position would
    // show up.
    const std::vector<std::vector<double>> intensity = {{10, 0, 10}, {10, 10, 0}, {0, 10, 10}};
    TFlimWerte f;
    FillFlim(f, lifetime, intensity);
    f.Angle = 90;
    f.EndUpdate();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int col = 2 - y, row = x;   // source of output (x, y)
            const TColor expect = f.GetValue2(col, row) == 0 ? clBlack : ColourOf(f, f.GetValue(col, row));
            EXPECT_EQ(PixelAt(*f.Bitmap, x, y), expect) << x << "," << y;
        }
}

TEST(FlimGrid, TurnedPicturesMatchThePerPixelRule)
{
    // Both channels through the rotated source position, the brightness from channel 2.
    for (const auto& [w, h, angle] : {std::tuple{9, 7, 30.0}, std::tuple{1, 13, 90.0}, std::tuple{70, 1, 0.0},
                                      std::tuple{130, 97, -45.0}, std::tuple{300, 700, 370.0},
                                      std::tuple{700, 300, 0.0}, std::tuple{65, 66, 180.0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << angle);
        std::vector<std::vector<double>> l(static_cast<size_t>(h), std::vector<double>(static_cast<size_t>(w)));
        std::vector<std::vector<double>> i = l;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // Lifetimes run from 0 to 1 in steps of 1/250 and repeat after 251 cells, so
                // neighbouring cells differ.
                l[size_t(r)][size_t(c)] = (r * w + c) % 251 / 250.0;
                // The values run from -2 to 20 against the range 0..18 set below, so dark also
                // goes above 255 and below 0.
                i[size_t(r)][size_t(c)] = (c * 7 + r * 3) % 23 - 2;   // also beyond both ends
            }
        TFlimWerte f;
        FillFlim(f, l, i);
        f.Min2 = 0;
        f.Max2 = 18;
        f.Angle = angle;
        f.EndUpdate();
        const double a = -angle * std::numbers::pi / 180, co = std::cos(a), si = std::sin(a);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Positions are counted in half pixels from the middle of the picture, which keeps
                // pixel centres whole for odd and even sizes: for w = 9 u runs from -8 to 8, for w
                // = 4 from -3 to 3.
                const double u = (x - w / 2.0) * 2 + 1, v = (y - h / 2.0) * 2 + 1;
                // This undoes the half-pixel scale after the rotation. The inner rounding has to
                // stay, since dropping it can select a neighbouring cell at oblique angles.
                const int32_t col = nearest((nearest(si * v + co * u) - 1) / 2.0 + w / 2.0);
                const int32_t row = nearest((nearest(co * v - si * u) - 1) / 2.0 + h / 2.0);
                // Corners can turn to a source position outside the grid. Both channels then read
                // 0, which gives colour 0 and dark 255, hence black.
                const TColor base = ColourOf(f, f.GetValue(col, row));
                const int dark = nearest(255 - 255 * (f.GetValue2(col, row) - f.Min2) / (f.Max2 - f.Min2));
                auto part = [&](int c) { return std::clamp(c - dark, 0, 255); };
                ASSERT_EQ(PixelAt(*f.Bitmap, x, y), RGBToColor(part(Red(base)), part(Green(base)), part(Blue(base))))
                    << x << "," << y;
            }
    }
}

TEST(FlimGrid, OwnBitmapAndOtherCanvasAgree)
{
    TFlimWerte f;
    std::vector<std::vector<double>> l(7, std::vector<double>(11)), i(7, std::vector<double>(11));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 11; ++c) {
            l[size_t(r)][size_t(c)] = (r * 11 + c) / 77.0;
            i[size_t(r)][size_t(c)] = (c * 7 + r) % 13;
        }
    FillFlim(f, l, i);
    f.Angle = 30;
    f.EndUpdate();
    // The target has the grid's own size, so the stretch is 1:1 and the pixels can be compared
    // directly.
    TBitmap other(11, 7);
    f.Draw(Rect(0, 0, 11, 7), other.Canvas());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(PixelAt(other, x, y), PixelAt(*f.Bitmap, x, y)) << x << "," << y;
}

TEST(FlimGrid, FillStp)
{
    TFlimWerte f;
    FillFlim(f, {{1, 2}, {3, 4}}, {{5, 6}, {7, 8}});
    f.Min2 = 2;
    f.Max2 = 9;
    tstpdouble rec;
    f.FillStp(rec);
    EXPECT_EQ(rec.Flim, 1);
    EXPECT_EQ(rec.FlimMin, 2);
    EXPECT_EQ(rec.FlimMax, 9);
    // The record has ten more columns and rows than the 2 x 2 grid, filled with zeros, and is
    // indexed by column first.
    ASSERT_EQ(rec.Data2.size(), 12u);
    ASSERT_EQ(rec.Data2[0].size(), 12u);
    EXPECT_EQ(rec.Data2[1][0], 6);
    EXPECT_EQ(rec.Data2[0][1], 7);
    EXPECT_EQ(rec.Data2[11][11], 0);
    EXPECT_EQ(rec.Data[1][1], 4);
}
