// The line chart: axis ticks, series storage, extents and the pixel map, painting onto a
// bitmap (pixels where the curve is, clipping, decimation) and onto the drawing writer.
#include "formats/export/codec/odgwriter.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/linegraph/chart.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TLineSeries* AddLine(TChart& chart, std::initializer_list<std::pair<double, double>> pts, TColor color)
{
    TLineSeries* s = chart.AddSeries();
    for (const auto& p : pts) s->Add(p.first, p.second);
    s->Style.SeriesColor = color;
    return s;
}

// Number of pixels of exactly this colour inside the rectangle (right, bottom excluded).
int CountColor(TBitmap& bmp, TColor c, const TRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.Top); y < std::min(bmp.Height(), r.Bottom); ++y) {
        const QRgb* line = bmp.ScanLine(y);
        for (int x = std::max(0, r.Left); x < std::min(bmp.Width(), r.Right); ++x)
            if (line[x] == ColorToRgb(c)) ++n;
    }
    return n;
}

// Number of pixels inked in colour c on white, anti-aliased edges included: at least half
// way from white to c, and near that blend. Text ink depends on the font, so text is judged
// by this rather than by exact colours.
int CountInk(TBitmap& bmp, TColor c, const TRect& r)
{
    const QRgb ink = ColorToRgb(c);
    const double dr = 255 - qRed(ink), dg = 255 - qGreen(ink), db = 255 - qBlue(ink);
    const double len2 = dr * dr + dg * dg + db * db;
    int n = 0;
    for (int y = std::max(0, r.Top); y < std::min(bmp.Height(), r.Bottom); ++y) {
        const QRgb* line = bmp.ScanLine(y);
        for (int x = std::max(0, r.Left); x < std::min(bmp.Width(), r.Right); ++x) {
            const double pr = 255 - qRed(line[x]), pg = 255 - qGreen(line[x]), pb = 255 - qBlue(line[x]);
            const double a = (pr * dr + pg * dg + pb * db) / len2;
            const double er = pr - a * dr, eg = pg - a * dg, eb = pb - a * db;
            if (a >= 0.5 && er * er + eg * eg + eb * eb < 30 * 30) ++n;
        }
    }
    return n;
}

TRect Whole(const TBitmap& b) { return Rect(0, 0, b.Width(), b.Height()); }

}  // namespace

TEST(ChartAxis, NiceStepsAreOneTwoFiveTimesAPowerOfTen)
{
    const struct { double minStep, step; } cases[] = {
        {0.7, 1}, {1, 1}, {1.01, 2}, {2, 2}, {3, 5}, {5.5, 10}, {0.2, 0.2}, {0.031, 0.05}, {1234, 2000}, {7e-9, 1e-8},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TChartAxis::NiceStep(c.minStep), c.step) << c.minStep;
    EXPECT_EQ(TChartAxis::NiceStep(0), 0);
    EXPECT_EQ(TChartAxis::NiceStep(-1), 0);
    EXPECT_EQ(TChartAxis::NiceStep(NaN), 0);
    EXPECT_EQ(TChartAxis::NiceStep(std::numeric_limits<double>::infinity()), 0);
}

TEST(ChartAxis, TickValuesCoverTheRangeAndSnapToZero)
{
    EXPECT_EQ(TChartAxis::TickValues(-5, 20, 5), (std::vector<double>{-5, 0, 5, 10, 15, 20}));
    EXPECT_EQ(TChartAxis::TickValues(2, 8, 5), (std::vector<double>{5}));
    // 0.1 * -3 + 0.1 * 3 style noise: the middle tick is exactly zero.
    const std::vector<double> t = TChartAxis::TickValues(-0.3, 0.3, 0.1);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[3], 0.0);
    EXPECT_EQ(TChartAxis::MarkText(t[4]), "0.1");
    EXPECT_EQ(TChartAxis::MarkText(t[6]), "0.3");
    // Ends that are multiples within rounding noise are kept.
    EXPECT_EQ(TChartAxis::TickValues(0.1 * 3, 0.9, 0.3).size(), 3u);
    // Bad input gives no ticks instead of a loop without end.
    EXPECT_TRUE(TChartAxis::TickValues(1, 0, 1).empty());
    EXPECT_TRUE(TChartAxis::TickValues(0, 1, 0).empty());
    EXPECT_TRUE(TChartAxis::TickValues(NaN, 1, 1).empty());
    EXPECT_TRUE(TChartAxis::TickValues(0, 1e300, 1e-300).empty());
    EXPECT_EQ(TChartAxis::MarkText(1234.5), "1234.5");
    EXPECT_EQ(TChartAxis::MarkText(-2e-5), "-0.00002");
    EXPECT_EQ(TChartAxis::MarkText(2e-6), "2E-6");
}

TEST(ChartAxis, TicksLeaveRoomForTheirLabels)
{
    TBitmap bmp(10, 10);
    TChartAxis bottom(TAxisAlignment::Bottom);
    const std::vector<double> t = bottom.ComputeTicks(400, 900, 500, bmp.Canvas());
    ASSERT_GE(t.size(), 2u);
    const double spacing = (t[1] - t[0]) * 500 / 500;
    EXPECT_GE(spacing, bottom.MinSpacing());
    int widest = 0;
    bmp.Canvas().Font = bottom.MarksFont;
    for (double v : t) widest = std::max(widest, bmp.Canvas().TextWidth(TChartAxis::MarkText(v)));
    EXPECT_GT(spacing, widest);
    EXPECT_GE(t.front(), 400);
    EXPECT_LE(t.back(), 900);
    // Long labels force a wider step than short ones on the same pixels.
    const std::vector<double> longer = bottom.ComputeTicks(1000400, 1000900, 500, bmp.Canvas());
    ASSERT_GE(longer.size(), 2u);
    EXPECT_GE(longer[1] - longer[0], t[1] - t[0]);
    EXPECT_TRUE(bottom.ComputeTicks(0, 1, 0, bmp.Canvas()).empty());
}

TEST(LineSeries, StoresPointsInOrderWithTheirExtent)
{
    TLineSeries s;
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.Extent().Empty);
    s.Add(3, -1);
    s.Add(1, 5);
    s.Add(NaN, 100);   // no number: kept, but not part of the extent
    s.Add(2, 0.5);
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.GetX(0), 3);
    EXPECT_EQ(s.GetY(1), 5);
    EXPECT_EQ(s.GetX(3), 2);
    EXPECT_EQ(s.XData()[1], 1);
    const TDoubleRect& e = s.Extent();
    EXPECT_FALSE(e.Empty);
    EXPECT_EQ(e.XMin, 1);
    EXPECT_EQ(e.XMax, 3);
    EXPECT_EQ(e.YMin, -1);
    EXPECT_EQ(e.YMax, 5);
    EXPECT_THROW(s.GetX(4), ERangeError);
    EXPECT_THROW(s.GetY(-1), ERangeError);
    s.SetXY(0, 10, -7);
    EXPECT_EQ(s.Extent().XMax, 10);
    EXPECT_EQ(s.Extent().YMin, -7);

    TLineSeries copy;
    copy.AssignPoints(s);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetX(0), 10);
    EXPECT_EQ(copy.Extent().XMax, 10);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.Extent().Empty);
    EXPECT_EQ(copy.Count(), 4);
}

TEST(LineSeries, CopyStyleTakesTheSevenValuesOnly)
{
    TLineSeries a, b;
    a.Style.PointerPenWidth = 3;
    a.Style.PointerPenColor = clRed;
    a.Style.PointerBrushColor = clGreen;
    a.Style.SeriesColor = clBlue;
    a.Style.PointerStyle = TSeriesPointerStyle::psCircle;
    a.Style.ShowLines = false;
    a.Style.ShowPoints = true;
    a.Style.Title = "first";
    a.Style.LineWidth = 5;
    b.CopyStyleFrom(a);
    EXPECT_EQ(b.Style.PointerPenWidth, 3);
    EXPECT_EQ(b.Style.PointerPenColor, clRed);
    EXPECT_EQ(b.Style.PointerBrushColor, clGreen);
    EXPECT_EQ(b.Style.SeriesColor, clBlue);
    EXPECT_EQ(b.Style.PointerStyle, TSeriesPointerStyle::psCircle);
    EXPECT_FALSE(b.Style.ShowLines);
    EXPECT_TRUE(b.Style.ShowPoints);
    EXPECT_EQ(b.Style.Title, "");
    EXPECT_EQ(b.Style.LineWidth, 1);
    a.Add(1, 1);
    EXPECT_EQ(b.Count(), 0);
}

TEST(Chart, SeriesListAddsAndRemoves)
{
    TChart chart;
    TLineSeries* a = chart.AddSeries();
    TLineSeries* b = chart.AddSeries(std::make_unique<TLineSeries>());
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.Series(0), a);
    EXPECT_EQ(chart.Series(1), b);
    EXPECT_THROW(chart.Series(2), ERangeError);
    std::unique_ptr<TLineSeries> removed = chart.RemoveSeries(0);
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(chart.Series(0), b);
    EXPECT_THROW(chart.RemoveSeries(1), ERangeError);
    chart.ClearSeries();
    EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST(Chart, CurrentExtentUsesDataAndFixedBounds)
{
    TChart chart;
    AddLine(chart, {{-5, 2}, {20, 8}}, clBlack);
    AddLine(chart, {{0, -1}}, clBlack);
    TDoubleRect e = chart.CurrentExtent();
    EXPECT_EQ(e.XMin, -5);
    EXPECT_EQ(e.XMax, 20);
    EXPECT_EQ(e.YMin, -1);
    EXPECT_EQ(e.YMax, 8);

    chart.Extent.UseXMax = true;
    chart.Extent.XMax = 10;
    chart.Extent.YMin = 100;   // not switched on: ignored
    e = chart.CurrentExtent();
    EXPECT_EQ(e.XMax, 10);
    EXPECT_EQ(e.YMin, -1);

    // Bounds given the wrong way round are swapped; equal bounds are widened.
    chart.Extent.UseXMin = true;
    chart.Extent.XMin = 30;
    e = chart.CurrentExtent();
    EXPECT_EQ(e.XMin, 10);
    EXPECT_EQ(e.XMax, 30);

    TChart flat;
    AddLine(flat, {{1, 50}, {2, 50}, {3, 50}}, clBlack);
    e = flat.CurrentExtent();
    EXPECT_LT(e.YMin, 50);
    EXPECT_GT(e.YMax, 50);
    TChart zero;
    AddLine(zero, {{0, 0}}, clBlack);
    e = zero.CurrentExtent();
    EXPECT_EQ(e.XMin, -1);
    EXPECT_EQ(e.XMax, 1);

    TChart empty;
    e = empty.CurrentExtent();
    EXPECT_FALSE(e.Empty);
    EXPECT_LT(e.XMin, e.XMax);
}

TEST(Chart, PaintSetsTheMapBetweenDataAndPixels)
{
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    chart.LeftAxis.Title.Caption = "counts";
    chart.BottomAxis.Title.Caption = "nm";
    AddLine(chart, {{400, 0}, {500, 10}, {600, 5}}, clRed);
    TBitmap bmp(500, 350);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    const TRect clip = chart.ClipRect();
    EXPECT_GT(clip.Left, 20);       // room for the labels and the turned title
    EXPECT_LT(clip.Bottom, 330);    // room for the labels and the title
    EXPECT_GT(clip.Width(), 300);
    // The visible extent fills the frame up to the margin.
    EXPECT_EQ(chart.XGraphToImage(400), clip.Left + chart.Margin);
    EXPECT_EQ(chart.XGraphToImage(600), clip.Right - 1 - chart.Margin);
    EXPECT_EQ(chart.YGraphToImage(10), clip.Top + chart.Margin);
    EXPECT_EQ(chart.YGraphToImage(0), clip.Bottom - 1 - chart.Margin);
    EXPECT_NEAR(chart.XImageToGraph(chart.XGraphToImage(500)), 500, 1);
    EXPECT_NEAR(chart.YImageToGraph(chart.YGraphToImage(5)), 5, 0.1);
    EXPECT_DOUBLE_EQ(chart.XImageToGraph(chart.OffsetX + 450 * chart.ScaleX), 450);
    // Far outside: clamped, never an overflow.
    EXPECT_EQ(chart.XGraphToImage(1e300), 2147483647);
    EXPECT_EQ(chart.XGraphToImage(-1e300), -2147483647);
    EXPECT_EQ(chart.YGraphToImage(-1e300), 2147483647);

    // A tiny rectangle still paints and maps without failing.
    TBitmap tiny(3, 3);
    EXPECT_NO_THROW(chart.Paint(tiny.Canvas(), Whole(tiny)));
    EXPECT_TRUE(std::isfinite(chart.ScaleX));
}

// A range of a few hundred smallest doubles (a damaged calibration) once gave an
// infinite scale, a NaN offset and tick positions that overflowed.
TEST(Chart, NarrowRangesKeepAFiniteMap)
{
    for (const double width : {2.1432741461990924e-306, 4.9e-324, 1e-301}) {
        for (const bool alongX : {true, false}) {
            TChart chart;
            chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
            if (alongX)
                AddLine(chart, {{0, 0}, {width, 1}}, clRed);
            else
                AddLine(chart, {{0, 0}, {1, width}}, clRed);
            TBitmap bmp(500, 350);
            chart.Paint(bmp.Canvas(), Whole(bmp));
            EXPECT_TRUE(std::isfinite(chart.ScaleX) && std::isfinite(chart.OffsetX)) << width;
            EXPECT_TRUE(std::isfinite(chart.ScaleY) && std::isfinite(chart.OffsetY)) << width;
            const TRect clip = chart.ClipRect();
            EXPECT_GE(chart.XGraphToImage(0), clip.Left) << width;
            EXPECT_LE(chart.YGraphToImage(0), clip.Bottom) << width;
        }
    }
}

TEST(Chart, CurvePixelsLieOnTheLineAndInsideTheFrame)
{
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    // A horizontal red line at y = 5 and a blue one rising through the plot.
    AddLine(chart, {{0, 5}, {10, 5}}, clRed);
    AddLine(chart, {{0, 0}, {10, 10}}, clBlue);
    TBitmap bmp(400, 300);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    const int row = chart.YGraphToImage(5);
    const int x0 = chart.XGraphToImage(0), x1 = chart.XGraphToImage(10);
    // Every column of the red line between its ends, except where the blue one crosses.
    const int red = CountColor(bmp, clRed, Rect(x0, row, x1, row + 1));
    EXPECT_GE(red, x1 - x0 - 3);
    EXPECT_EQ(CountColor(bmp, clRed, Whole(bmp)), red);
    // The blue line passes through the middle of the plot.
    const int mx = chart.XGraphToImage(5), my = chart.YGraphToImage(5);
    EXPECT_GT(CountColor(bmp, clBlue, Rect(mx - 2, my - 2, mx + 3, my + 3)), 0);
    // Within a pixel: where a slanted line rounds to depends on the plot's size, and so on the label font.
    const int nx = chart.XGraphToImage(9), ny = chart.YGraphToImage(9);
    EXPECT_GT(CountColor(bmp, clBlue, Rect(nx - 1, ny - 1, nx + 2, ny + 2)), 0);
    // Background inside and outside the frame stays white away from lines and labels.
    EXPECT_EQ(RgbToColor(bmp.ScanLine(chart.YGraphToImage(8.5))[chart.XGraphToImage(2.2)]), clWhite);
    EXPECT_EQ(RgbToColor(bmp.ScanLine(1)[bmp.Width() - 2]), clWhite);
    // The frame is black, 2 pixels wide.
    const TRect clip = chart.ClipRect();
    EXPECT_EQ(RgbToColor(bmp.ScanLine(clip.Top + 40)[clip.Left]), clBlack);
    EXPECT_EQ(RgbToColor(bmp.ScanLine(clip.Bottom - 1)[clip.Left + 40]), clBlack);
}

TEST(Chart, CurvesAreClippedToThePlotAndBrokenAtMissingNumbers)
{
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    TLineSeries* s = AddLine(chart, {{0, 0}, {5, 5}, {10, 10}, {20, 20}}, clRed);
    chart.Extent.UseXMax = chart.Extent.UseYMax = true;
    chart.Extent.XMax = 10;
    chart.Extent.YMax = 10;
    TBitmap bmp(400, 300);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    const TRect clip = chart.ClipRect();
    EXPECT_GT(CountColor(bmp, clRed, clip), 100);
    EXPECT_EQ(CountColor(bmp, clRed, Whole(bmp)), CountColor(bmp, clRed, clip));
    // A series far above what is shown draws nothing at all.
    AddLine(chart, {{0, 100}, {10, 200}}, clGreen);
    // Missing numbers split the curve: no red pixels between x = 4.5 and 5.5 ...
    s->Clear();
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0}) s->Add(x, 2);
    s->Add(NaN, 2);
    s->Add(6, 2);
    s->Add(7, 2);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    EXPECT_EQ(CountColor(bmp, clGreen, Whole(bmp)), 0);
    const int row = chart.YGraphToImage(2);
    EXPECT_EQ(CountColor(bmp, clRed, Rect(chart.XGraphToImage(4.2), row, chart.XGraphToImage(5.8), row + 1)), 0);
    // ... while both parts are drawn.
    EXPECT_GT(CountColor(bmp, clRed, Rect(chart.XGraphToImage(1), row, chart.XGraphToImage(3), row + 1)), 10);
    EXPECT_GT(CountColor(bmp, clRed, Rect(chart.XGraphToImage(6), row, chart.XGraphToImage(7), row + 1)), 10);
}

TEST(Chart, DecimatedCurvesGiveTheSamePixels)
{
    // Dense noisy curves (many points per pixel column), curves partly outside a fixed
    // extent, a missing number and a sparse one: the picture must not change.
    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0, 1);
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    const TColor colors[] = {clRed, clBlue, clGreen, clBlack};
    for (int k = 0; k < 4; ++k) {
        TLineSeries* s = chart.AddSeries();
        s->Style.SeriesColor = colors[k];
        const int n = k == 3 ? 37 : 8192;
        for (int i = 0; i < n; ++i) {
            const double x = 1000.0 * i / n;
            s->Add(x, 100 * std::exp(-(x - 300 - 100 * k) * (x - 300 - 100 * k) / 5000) + 5 * noise(rng) + 20 * k);
        }
        if (k == 1) s->SetXY(4000, 500, NaN);
    }
    for (bool fixed : {false, true}) {
        chart.Extent.UseYMax = chart.Extent.UseXMin = fixed;
        chart.Extent.YMax = 80;
        chart.Extent.XMin = 250;
        TBitmap a(500, 350), b(500, 350);
        chart.Decimate = true;
        chart.Paint(a.Canvas(), Whole(a));
        chart.Decimate = false;
        chart.Paint(b.Canvas(), Whole(b));
        EXPECT_TRUE(a.Image() == b.Image()) << "fixed extent " << fixed;
        EXPECT_GT(CountColor(a, clRed, chart.ClipRect()), 200);
    }
}

TEST(Chart, PolylineDrawsWhatLinesToEachPointDraw)
{
    // The canvas's one-call polyline covers every pixel of the chain of LineTo calls and
    // adds at most the corner pixels (and their neighbours) that single lines leave out.
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> d(5, 195);
    std::vector<TPoint> pts;
    for (int i = 0; i < 300; ++i) pts.push_back({d(rng), d(rng)});
    pts.push_back(pts.back());   // a segment of no length
    TBitmap a(200, 200), b(200, 200);
    a.Canvas().Pen.Color = b.Canvas().Pen.Color = clWhite;
    a.Canvas().Polyline(pts);
    b.Canvas().MoveTo(pts[0].X, pts[0].Y);
    for (size_t i = 1; i < pts.size(); ++i) b.Canvas().LineTo(pts[i].X, pts[i].Y);
    int chain = 0, extra = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inPoly = a.ScanLine(y)[x] != 0xFF000000u;
            const bool inChain = b.ScanLine(y)[x] != 0xFF000000u;
            chain += inChain;
            EXPECT_FALSE(inChain && !inPoly) << x << "," << y;
            if (inPoly && !inChain) {
                ++extra;
                int dist = 1 << 30;
                for (const TPoint& p : pts) dist = std::min(dist, std::max(std::abs(p.X - x), std::abs(p.Y - y)));
                EXPECT_LE(dist, 1) << x << "," << y;
            }
        }
    EXPECT_GT(chain, 5000);
    EXPECT_LT(extra, 300);
    EXPECT_EQ(a.Canvas().PenPos.X, pts.back().X);
    EXPECT_EQ(a.Canvas().PenPos.Y, pts.back().Y);
}

TEST(Chart, HiddenSeriesAndPointsOnly)
{
    TChart chart;
    TLineSeries* hidden = AddLine(chart, {{0, 0}, {10, 10}}, clGreen);
    hidden->Style.ShowLines = false;
    hidden->Style.ShowPoints = true;
    hidden->Style.PointerStyle = TSeriesPointerStyle::psNone;   // draws nothing
    TLineSeries* points = AddLine(chart, {{0, 10}, {5, 5}, {10, 0}}, clBlue);
    points->Style.ShowLines = false;
    points->Style.ShowPoints = true;
    points->Style.PointerStyle = TSeriesPointerStyle::psCircle;
    points->Style.PointerPenColor = clRed;
    points->Style.PointerBrushColor = clYellow;
    TBitmap bmp(300, 300);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    EXPECT_EQ(CountColor(bmp, clGreen, Whole(bmp)), 0);
    EXPECT_EQ(CountColor(bmp, clBlue, Whole(bmp)), 0);
    // A circle around each point: filled yellow, outlined red, nothing between them.
    const int cx = chart.XGraphToImage(5), cy = chart.YGraphToImage(5);
    EXPECT_EQ(RgbToColor(bmp.ScanLine(cy)[cx]), clYellow);
    EXPECT_GT(CountColor(bmp, clRed, Rect(cx - 5, cy - 5, cx + 6, cy + 6)), 8);
    const int qx = chart.XGraphToImage(2.5), qy = chart.YGraphToImage(7.5);
    EXPECT_EQ(CountColor(bmp, clRed, Rect(qx - 2, qy - 2, qx + 3, qy + 3)), 0);
}

TEST(Chart, TitleAndTurnedAxisTitle)
{
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    AddLine(chart, {{0, 0}, {1, 1}}, clBlack);
    TBitmap bmp(400, 300);
    chart.Paint(bmp.Canvas(), Whole(bmp));
    const int plainTop = chart.ClipRect().Top;
    // The design title "test" is hidden; shown, it pushes the plot down, in blue.
    chart.Title.Visible = true;
    chart.Title.Brush.Color = clWhite;
    chart.Paint(bmp.Canvas(), Whole(bmp));
    EXPECT_GT(chart.ClipRect().Top, plainTop + 8);
    EXPECT_GT(CountInk(bmp, clBlue, Rect(0, 0, 400, chart.ClipRect().Top)), 5);

    // The left title reads upwards: its ink is taller than wide.
    chart.Title.Visible = false;
    chart.LeftAxis.Title.Caption = "Intensity counts";
    chart.LeftAxis.Title.Font.Color = clRed;
    chart.Paint(bmp.Canvas(), Whole(bmp));
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < chart.ClipRect().Left; ++x)
            if (CountInk(bmp, clRed, Rect(x, y, x + 1, y + 1))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_GT(maxY - minY, 3 * (maxX - minX));
    EXPECT_LT(maxX - minX, 25);
}

TEST(Chart, PaintsOntoTheDrawingWriter)
{
    TChart chart;
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    chart.LeftAxis.Title.Caption = "counts";
    chart.BottomAxis.Title.Caption = "wavelength";
    TLineSeries* s = AddLine(chart, {}, clRed);
    for (int i = 0; i < 4096; ++i) s->Add(i, std::sin(i / 100.0));
    Todg odg;
    odg.BeginGroup();
    chart.Paint(odg, Rect(0, 0, 515, 367));
    odg.EndGroup();
    const QString xml = QString::fromUtf8(Todg::XmlText(odg.Content()));
    EXPECT_TRUE(xml.contains("draw:g"));
    EXPECT_TRUE(xml.contains(">counts<"));
    EXPECT_TRUE(xml.contains(">wavelength<"));
    EXPECT_TRUE(xml.contains("svg:stroke-color=\"#FF0000\""));   // the curve's style
    EXPECT_TRUE(xml.contains("draw:rect"));                      // background and frame
    // The curve arrives as lines, decimated to a few per pixel column, not 4095.
    const int lines = int(xml.count("<draw:line "));
    EXPECT_GT(lines, 300);
    EXPECT_LT(lines, 4 * 515);
    // Painting restored the canvas's pen, brush and font.
    EXPECT_EQ(odg.Pen.Color, TPen().Color);
    EXPECT_EQ(odg.Font.Name, TFont().Name);
}

TEST(Chart, CopiesItselfToTheClipboard)
{
    TChart chart;
    chart.SetBounds(320, 200);
    AddLine(chart, {{0, 0}, {1, 1}}, clRed);
    chart.CopyToClipboardBitmap();
    const QImage img = QGuiApplication::clipboard()->image();
    EXPECT_EQ(img.width(), 320);
    EXPECT_EQ(img.height(), 200);
}
