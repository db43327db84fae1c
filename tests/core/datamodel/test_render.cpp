// Rendering of the value grid: colours, rotation, transparency and the background.
#include "core/bar.h"
#include "core/werte.h"
#include "datamodel_support.h"
#include "platform/errors.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

// The per-pixel rule written out plainly: output (x, y) shows this source pixel.
TColor ReferencePixel(const TWerte& g, int x, int y)
{
    const double a = -g.Angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double u = (x - g.Width / 2.0) * 2 + 1, v = (y - g.Height / 2.0) * 2 + 1;
    const int32_t xr = nearest(s * v + c * u), yr = nearest(c * v - s * u);
    const int32_t col = nearest((xr - 1) / 2.0 + g.Width / 2.0);
    const int32_t row = nearest((yr - 1) / 2.0 + g.Height / 2.0);
    return ColourOf(g, g.GetValue(col, row));
}

// A w x h grid of distinct values 1..w*h, range 1..w*h, finished.
void Ramp(TWerte& g, int w, int h, double angle)
{
    std::vector<std::vector<double>> rows(size_t(h), std::vector<double>(size_t(w), 0.0));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) rows[size_t(r)][size_t(c)] = r * w + c + 1;
    FillRows(g, rows);
    g.Min = 1;
    g.Max = w * h;
    g.Angle = angle;
    g.EndUpdate();
}

}  // namespace

TEST(GridRendering, AngleZeroShowsEachValueInPlace)
{
    TWerte g;
    FillRows(g, {{0, 5, 10}, {2.5, 7.5, 20}});
    g.Min = 0;
    g.Max = 10;
    g.EndUpdate();
    const TBitmap& b = *g.Bitmap;
    EXPECT_EQ(PixelAt(b, 0, 0), clBlack);                      // Min
    EXPECT_EQ(PixelAt(b, 2, 0), RGBToColor(249, 249, 251));   // Max
    EXPECT_EQ(PixelAt(b, 2, 1), RGBToColor(249, 249, 251));   // above Max: clamped
    EXPECT_EQ(PixelAt(b, 1, 0), g.Colours[128]);              // 127.5 -> 128
    EXPECT_EQ(PixelAt(b, 0, 1), g.Colours[64]);               // 63.75 -> 64
    EXPECT_EQ(PixelAt(b, 1, 1), g.Colours[191]);              // 191.25 -> 191
}

TEST(GridRendering, QuarterTurn)
{
    TWerte g;
    Ramp(g, 3, 3, 90);
    // Output (x, y) shows column 2 - y of row x.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(*g.Bitmap, x, y), ColourOf(g, g.GetValue(2 - y, x))) << x << "," << y;
}

TEST(GridRendering, MatchesThePerPixelRule)
{
    struct Case { int w, h; double angle; };
    // Small grids, 1-px sides, and grids of several tiles and several bands per core.
    const Case cases[] = {{7, 5, 30}, {6, 4, 45}, {5, 8, 90}, {4, 4, 180}, {9, 6, -90},
                          {8, 8, 12.5}, {1, 1, 30}, {5, 3, 0}, {1, 77, 45}, {129, 1, 180},
                          {257, 300, 90}, {301, 255, 270}, {200, 133, 0.3}, {133, 200, -30},
                          {99, 101, 390}, {64, 65, 765}, {1100, 700, 30}, {1100, 700, 0},
                          {700, 1100, -200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.angle);
        TWerte g;
        Ramp(g, c.w, c.h, c.angle);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(PixelAt(*g.Bitmap, x, y), ReferencePixel(g, x, y)) << x << "," << y;
    }
}

TEST(GridRendering, OwnBitmapAndOtherCanvasAgree)
{
    for (double angle : {0.0, 30.0}) {
        TWerte g;
        Ramp(g, 13, 9, angle);
        TBitmap other(13, 9);
        g.Draw(Rect(0, 0, 13, 9), other.Canvas());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(PixelAt(other, x, y), PixelAt(*g.Bitmap, x, y)) << angle << ": " << x << "," << y;
    }
}

TEST(GridRendering, BlackIsTransparentInTheStretch)
{
    TWerte g;
    FillRows(g, {{0, 10}});
    g.Min = 0;
    g.Max = 10;
    g.EndUpdate();
    TBitmap target(10, 4);
    target.Canvas().Brush.Color = clWhite;
    target.Canvas().FillRect(Rect(0, 0, 10, 4));
    g.Draw(Rect(4, 0, 8, 2), target.Canvas());
    // The background covers the owned bitmap's size (2 x 1) only.
    EXPECT_EQ(PixelAt(target, 0, 0), clBlack);
    EXPECT_EQ(PixelAt(target, 1, 0), clBlack);
    EXPECT_EQ(PixelAt(target, 2, 0), clWhite);
    EXPECT_EQ(PixelAt(target, 0, 1), clWhite);
    // Value 0 is black and lets the white show; value 10 is stretched to 2 x 2.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(PixelAt(target, 4, y), clWhite);
        EXPECT_EQ(PixelAt(target, 5, y), clWhite);
        EXPECT_EQ(PixelAt(target, 6, y), RGBToColor(249, 249, 251));
        EXPECT_EQ(PixelAt(target, 7, y), RGBToColor(249, 249, 251));
    }
}

TEST(GridRendering, ResizedBitmapKeepsNoStalePixels)
{
    TWerte g;
    FillRows(g, {{10, 10}, {10, 10}});
    g.Min = 0;
    g.Max = 10;
    g.EndUpdate();
    g.Bitmap->SetSize(4, 4);   // a window shows the grid larger
    g.UpdateBitmap();
    EXPECT_EQ(PixelAt(*g.Bitmap, 3, 3), RGBToColor(249, 249, 251));
    g.SetValue(1, 1, 0);        // now black, so transparent in the stretch
    g.UpdateBitmap();
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) EXPECT_EQ(PixelAt(*g.Bitmap, x, y), clBlack) << x << "," << y;
}

TEST(GridRendering, LockGatesSettersButNotSetSize)
{
    TWerte g;
    FillRows(g, {{0, 10}});
    g.Min = 0;
    g.Max = 10;
    g.EndUpdate();
    ASSERT_EQ(PixelAt(*g.Bitmap, 1, 0), RGBToColor(249, 249, 251));
    g.BeginUpdate();
    g.SetMax(20);
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 0), RGBToColor(249, 249, 251));
    g.SetSize(2, 1);            // same size, still re-renders
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 0), g.Colours[128]);
    g.SetValue(1, 0, 20);       // values never re-render
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 0), g.Colours[128]);
    g.EndUpdate();
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 0), RGBToColor(249, 249, 251));
}

TEST(GridRendering, AutoRangeRecomputesBeforeDrawing)
{
    TWerte g;
    FillRows(g, {{2, 4}});
    g.Min = 100;
    g.Max = 200;
    g.AutoRange = true;
    g.EndUpdate();
    EXPECT_EQ(g.Min, 2);
    EXPECT_EQ(g.Max, 4);
    EXPECT_EQ(PixelAt(*g.Bitmap, 0, 0), clBlack);
}

TEST(GridRendering, ValuesFarOutsideTheRangeTakeTheEndColours)
{
    // A reader's counts against the 0..0.01 range of the empty grid, huge values and
    // NaN must render (end colours; NaN as colour 0) instead of stopping the load.
    TWerte g;
    FillRows(g, {{-1e300, 1e5}, {1e300, std::nan("")}});
    g.Min = 0;
    g.Max = 0.01;
    g.EndUpdate();
    EXPECT_EQ(PixelAt(*g.Bitmap, 0, 0), g.Colours[0]);
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 0), g.Colours[255]);
    EXPECT_EQ(PixelAt(*g.Bitmap, 0, 1), g.Colours[255]);
    EXPECT_EQ(PixelAt(*g.Bitmap, 1, 1), g.Colours[0]);
}

TEST(GridRendering, ScaleBarIsDrawnOverThePicture)
{
    TWerte g;
    FillRows(g, std::vector<std::vector<double>>(100, std::vector<double>(100, 0.0)));
    g.XSize = 100;
    g.YSize = 100;
    g.Min = 0;
    g.Max = 1;
    g.EndUpdate();
    // Defaults: 25 long at (0.8, 0.95), 2 thick: pixels 66..90 of rows 93..94.
    EXPECT_EQ(PixelAt(*g.Bitmap, 66, 93), clWhite);
    EXPECT_EQ(PixelAt(*g.Bitmap, 90, 94), clWhite);
    EXPECT_EQ(PixelAt(*g.Bitmap, 50, 50), clBlack);
    g.ScaleBar->SetVisible(false);
    EXPECT_EQ(PixelAt(*g.Bitmap, 66, 93), clBlack);
}
