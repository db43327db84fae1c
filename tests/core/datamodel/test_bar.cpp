// The scale bar: defaults, label texts, geometry and its setters.
#include "core/bar.h"
#include "core/werte.h"
#include "datamodel_support.h"
#include <gtest/gtest.h>

namespace {

// A 100 x 100 grid in nm with the given extent (square).
void Extent(TWerte& g, double size)
{
    FillRows(g, std::vector<std::vector<double>>(100, std::vector<double>(100, 0.0)));
    g.XSize = size;
    g.YSize = size;
    g.XUnit = "nm";
}

}  // namespace

TEST(ScaleBar, DefaultsOnlyOnceTheGridHasAnExtent)
{
    TWerte g;
    Extent(g, 0);
    Tbar& bar = *g.ScaleBar;
    RecordingCanvas canvas;
    // With a zero extent Draw paints nothing and stores no defaults, so they can still be chosen
    // once the grid has a size.
    bar.Draw(Rect(0, 0, 100, 100), canvas);
    EXPECT_TRUE(canvas.shapes.empty());
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_EQ(bar.Length, 0);
    EXPECT_EQ(bar.Thickness, 0);

    g.XSize = g.YSize = 100;
    bar.Update();
    EXPECT_EQ(bar.Length, 25);
    EXPECT_DOUBLE_EQ(bar.PosX, 0.8);
    EXPECT_DOUBLE_EQ(bar.PosY, 0.95);
    EXPECT_EQ(bar.Thickness, 2);
    EXPECT_EQ(bar.Label, "25 nm");
    EXPECT_EQ(bar.Width, 100);
    EXPECT_EQ(bar.XUnit, "nm");

    // Stored from now on, also when the extent changes.
    g.XSize = g.YSize = 3;
    // A fresh bar on an extent of 3 would get 0.8, as the next test shows; the stored 25 has to
    // win.
    bar.Update();
    EXPECT_EQ(bar.Length, 25);
}

TEST(ScaleBar, DefaultLengthFromTheExtent)
{
    // The lengths are a quarter of the extent, rounded to a whole number from 1 up and to one
    // decimal below: 5 / 4 = 1.25 gives 1, 3 / 4 = 0.75 gives 0.8 and 1 / 4 = 0.25 gives 0.2.
    struct { double size, length; const char* label; } cases[] = {
        {100, 25, "25 nm"}, {3, 0.8, "0.8 nm"}, {5, 1, "1 nm"}, {1, 0.2, "0.2 nm"}};
    for (const auto& c : cases) {
        TWerte g;
        Extent(g, c.size);
        g.ScaleBar->Update();
        EXPECT_DOUBLE_EQ(g.ScaleBar->Length, c.length) << c.size;
        EXPECT_EQ(g.ScaleBar->Label, c.label) << c.size;
    }
}

TEST(ScaleBar, LabelTexts)
{
    struct { double length; const char* label; } cases[] = {
        {0.5, "0.5 nm"}, {2, "2 nm"}, {2.5, "2.5 nm"}, {1, "1 nm"}, {120, "120 nm"}};
    for (const auto& c : cases) {
        TWerte g;
        Extent(g, 100);
        // The setter renews the label itself; no Update is needed.
        g.ScaleBar->SetLength(c.length);
        EXPECT_EQ(g.ScaleBar->Label, c.label) << c.length;
    }
}

TEST(ScaleBar, Geometry)
{
    TWerte g;
    Extent(g, 100);
    RecordingCanvas canvas;
    g.ScaleBar->Draw(Rect(0, 0, 100, 100), canvas);
    ASSERT_EQ(canvas.shapes.size(), 3u);
    // PosX is the bar's centre: nearest(80 - 12.5) is 68 with halves to even, less the thickness
    // of 2 gives 66, and 25 pixels on is 91. PosY 0.95 puts the lower edge at 95.
    struct { int a, b, c, d; } expect[] = {
        {66, 93, 91, 95},    // the bar
        {64, 91, 66, 97},    // left tick, a thickness above and below
        {91, 91, 93, 97}};   // right tick
    for (size_t i = 0; i < 3; ++i) {
        const auto& s = canvas.shapes[i];
        EXPECT_EQ(s.kind, "rect");
        EXPECT_EQ((std::vector<int>{s.a, s.b, s.c, s.d}),
                  (std::vector<int>{expect[i].a, expect[i].b, expect[i].c, expect[i].d})) << i;
        EXPECT_EQ(s.pen, clWhite);
        EXPECT_EQ(s.brush, clWhite);
    }
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "25 nm");
    EXPECT_EQ(canvas.texts[0].x, 61);   // centred over the bar: 66 + nearest(12.5 - 17.5)
    EXPECT_EQ(canvas.texts[0].y, 73);   // two font sizes above the bar
    EXPECT_TRUE(canvas.texts[0].font.Bold);
    EXPECT_EQ(canvas.texts[0].font.Name, "Arial");

    // Only the rectangle's size counts, not its position.
    RecordingCanvas shifted;
    g.ScaleBar->Draw(Rect(500, 500, 600, 600), shifted);
    EXPECT_EQ(shifted.shapes[0].a, 66);
}

TEST(ScaleBar, LabelMovedAtTheRightEdge)
{
    TWerte g;
    Extent(g, 100);
    g.ScaleBar->Update();   // defaults: 25 nm, 35 pixels of text
    g.ScaleBar->SetPosX(0.95);
    RecordingCanvas canvas;
    g.ScaleBar->Draw(Rect(0, 0, 100, 100), canvas);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.shapes[0].a, 80);
    // Centred, the text would start at 75 and end at 110, outside the 100 pixels. It is moved left
    // to end 2 pixels before the edge.
    EXPECT_EQ(canvas.texts[0].x, 100 - 35 - 2);
}

TEST(ScaleBar, NudgeLeftGoesNegative)
{
    TWerte g;
    Extent(g, 100);
    Tbar& bar = *g.ScaleBar;
    bar.SetLength(10);   // something set: no defaults any more
    bar.SetPosY(0.5);
    bar.NudgeLeft();
    // PosX was still 0 because setting a length first had switched the defaults off; one nudge is
    // a hundredth of the width, and nothing clamps it at zero.
    EXPECT_DOUBLE_EQ(bar.PosX, -0.01);
    RecordingCanvas canvas;
    bar.Draw(Rect(0, 0, 100, 100), canvas);
    EXPECT_EQ(canvas.shapes[0].a, -8);   // nearest(-1 - 5) - 2
    EXPECT_EQ(canvas.shapes[0].c, 2);
    bar.NudgeRight();
    bar.NudgeDown();
    bar.NudgeUp();
    // Compared with a tolerance, since adding and subtracting 0.01 may leave a rounding error.
    EXPECT_NEAR(bar.PosX, 0, 1e-12);
    EXPECT_NEAR(bar.PosY, 0.5, 1e-12);
}

TEST(ScaleBar, InvisibleBarKeepsItsPlace)
{
    TWerte g;
    Extent(g, 100);
    Tbar& bar = *g.ScaleBar;
    bar.Update();
    // Hiding affects drawing only: length and position stay stored for when the bar is shown
    // again.
    bar.SetVisible(false);
    EXPECT_EQ(bar.Length, 25);
    EXPECT_DOUBLE_EQ(bar.PosX, 0.8);
    RecordingCanvas canvas;
    bar.Draw(Rect(0, 0, 100, 100), canvas);
    EXPECT_TRUE(canvas.shapes.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST(ScaleBar, CloneCopiesFontAndPlace)
{
    TWerte g;
    Extent(g, 100);
    Tbar& bar = *g.ScaleBar;
    bar.Font.Color = clRed;
    bar.Font.Size = 14;
    bar.Font.Italic = true;
    bar.SetLength(30);
    bar.SetPosX(0.5);
    bar.SetPosY(0.25);
    bar.SetThickness(4);
    bar.SetVisible(false);
    TWerte other;
    auto copy = bar.Clone(&other);
    // The copy belongs to the grid passed in, not to the one it was cloned from.
    EXPECT_EQ(copy->Owner, &other);
    EXPECT_EQ(copy->Font.Color, clRed);
    EXPECT_EQ(copy->Font.Size, 14);
    EXPECT_TRUE(copy->Font.Italic);
    // Bold was never set here; it is the bar's default and must survive beside the changed font
    // settings.
    EXPECT_TRUE(copy->Font.Bold);
    EXPECT_EQ(copy->Length, 30);
    EXPECT_EQ(copy->PosX, 0.5);
    EXPECT_EQ(copy->PosY, 0.25);
    EXPECT_EQ(copy->Thickness, 4);
    EXPECT_FALSE(copy->Visible);
}
