/*
 * Lays out and paints a line chart onto a canvas. Paint runs ComputeLayout first, which measures
 * texts, chooses ticks and sets the scale, the offsets and clipRect_; the drawing steps then read
 * these, so they depend on that order. Curves go from data to pixels in DrawSeries, which clips
 * them and feeds a PolylineBuilder, whose finished runs end up on the canvas or, for thin lines on
 * an RGB32 bitmap, directly in the pixels. The map outlives the painting, so conversions between
 * data and pixels refer to the last one.
 */
#include "windows/linegraph/chart.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/qtcanvas.h"
#include "windows/linegraph/lineraster.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

// The largest int32_t. Its negative fits as well, so a value clamped to plus or minus this limit
// can be cast without overflow.
constexpr double kPixelLimit = 2147483647.0;

// Rounds a pixel position that is known to be small (after clipping) to the nearest
// integer, halves to even, as nearbyint does: adding and taking away 1.5 * 2^52 leaves
// the double rounded in the default rounding mode, without a library call.
inline int RoundPixel(double v)
{
    // Near this value neighbouring doubles lie exactly 1 apart, so the sum has no room for a
    // fraction: 2.5 gives 2 and 3.5 gives 4. The two operations must stay in this order and must
    // not be folded into one.
    constexpr double kShift = 6755399441055744.0;
    return int((v + kShift) - kShift);
}

// Liang-Barsky: clips the segment (x0, y0)-(x1, y1) to [l, r] x [t, b]. On success
// t0 and t1 are the parameters of the visible part.
bool ClipSegment(double x0, double y0, double x1, double y1, double l, double t, double r, double b,
                 double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // One entry per edge: left, right, top, bottom. A negative p means the segment runs inwards
    // across that edge, a positive one outwards; q is the signed distance of the start from the
    // edge, negative when it lies outside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - l, r - x0, y0 - t, b - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide by, and the whole segment is on
        // the side where its start is.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // The parameter of the crossing. From x0 = -10 to x1 = 10 with l = 0, p is -20 and q is
        // -10, so u = 0.5 and the visible part starts halfway.
        const double u = q[i] / p[i];
        if (p[i] < 0) {
            // Entering after having left already means nothing is visible. Equality passes, so
            // touching a corner still counts as a single visible point.
            if (u > t1) return false;
            t0 = std::max(t0, u);
        } else {
            if (u < t0) return false;
            t1 = std::min(t1, u);
        }
    }
    return true;
}

// Collects the points of one connected run of a curve and hands them on as one
// polyline, to the canvas or straight into the pixels. With decimation, the points of one pixel column are reduced to the
// first, the lowest, the highest and the last (in their order): within a column every
// segment is vertical, so the pixels covered stay the same.
class PolylineBuilder {
public:
    // The point vector is borrowed and emptied here, so two builders must not use the same one at
    // once. Canvas, raster and vector have to outlive the builder, because the destructor may
    // still draw.
    PolylineBuilder(TCanvas& canvas, TLineRaster* raster, std::vector<TPoint>& pts, bool decimate)
        : canvas_(canvas), raster_(raster), pts_(pts), decimate_(decimate)
    {
        pts_.clear();
    }
    ~PolylineBuilder() { End(); }

    void Add(int x, int y)
    {
        const TPoint p{x, y};
        if (!decimate_) {
            pts_.push_back(p);
            return;
        }
        // Numbers the points in order of arrival, so that FlushColumn can tell which of the
        // extremes came first and whether one of them is also the first or last point.
        ++index_;
        // Still in the open column: just the summary is updated. The strict comparisons keep the
        // earliest of several equal extremes.
        if (open_ && x == first_.X) {
            last_ = p;
            lastIndex_ = index_;
            if (y < low_.Y) { low_ = p; lowIndex_ = index_; }
            if (y > high_.Y) { high_ = p; highIndex_ = index_; }
            return;
        }
        // The column has changed, so the previous one is written out before its summary is
        // overwritten by this point.
        FlushColumn();
        open_ = true;
        first_ = last_ = low_ = high_ = p;
        firstIndex_ = lastIndex_ = lowIndex_ = highIndex_ = index_;
    }

    // Draws the run and empties the buffer, ready for the next run. A run of fewer than two points
    // has no segment and is dropped without drawing. Calling it twice is harmless, since the
    // second call finds nothing.
    void End()
    {
        FlushColumn();
        if (pts_.size() >= 2) {
            if (raster_)
                raster_->Polyline(pts_.data(), int(pts_.size()));
            else
                canvas_.Polyline(pts_.data(), int(pts_.size()));
        }
        pts_.clear();
    }

private:
    void Push(const TPoint& p)
    {
        // Skips a point equal to the one before it, which would add a segment of zero length.
        if (!pts_.empty() && pts_.back().X == p.X && pts_.back().Y == p.Y) return;
        pts_.push_back(p);
    }

    // Writes the open column as one to four points in their original order. For y = 5, 9, 3, 7, 2,
    // 6 the result is 5, 9, 2, 6: the highest value came before the lowest, so the two are
    // swapped.
    void FlushColumn()
    {
        if (!open_) return;
        open_ = false;
        Push(first_);
        const TPoint* a = &low_;
        const TPoint* b = &high_;
        int64_t ia = lowIndex_, ib = highIndex_;
        if (ia > ib) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        // An extreme that is also the first or last point is written by the lines around these
        // two, not here.
        if (ia != firstIndex_ && ia != lastIndex_) Push(*a);
        if (ib != firstIndex_ && ib != lastIndex_ && ib != ia) Push(*b);
        if (lastIndex_ != firstIndex_) Push(last_);
    }

    TCanvas& canvas_;
    TLineRaster* raster_;
    std::vector<TPoint>& pts_;
    bool decimate_;
    bool open_ = false;
    int64_t index_ = 0;
    TPoint first_, last_, low_, high_;
    int64_t firstIndex_ = 0, lastIndex_ = 0, lowIndex_ = 0, highIndex_ = 0;
};

// Restores the caller's pen, brush and font.
struct CanvasStateGuard {
    // A reference, so the canvas must outlive the guard; the other three members are copies taken
    // at construction.
    TCanvas& c;
    TPen pen;
    TBrush brush;
    TFont font;
    explicit CanvasStateGuard(TCanvas& canvas) : c(canvas), pen(canvas.Pen), brush(canvas.Brush), font(canvas.Font) {}
    ~CanvasStateGuard()
    {
        c.Pen = pen;
        c.Brush = brush;
        c.Font = font;
    }
};

// A bound pair made usable for a map: ordered, finite and of non-zero width.
void WidenRange(double& lo, double& hi)
{
    if (lo > hi) std::swap(lo, hi);
    if (hi == lo) {
        // A tenth of the value on either side: 50 becomes 45 to 55. Zero has no tenth to use and
        // becomes -1 to 1.
        const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    // Pixels per unit stay finite for any plot size, or the map has no finite offset.
    if (!(hi - lo > 0) || !std::isfinite(hi - lo) || !std::isfinite(kPixelLimit / (hi - lo))) {
        // Too close for the doubles (or too far apart): a unit range around the middle.
        const double mid = std::isfinite(lo / 2 + hi / 2) ? lo / 2 + hi / 2 : 0;
        // The middle was formed from halves because lo + hi could overflow where the halves do
        // not.
        lo = mid - 1;
        hi = mid + 1;
        // For a huge middle, adding 1 is lost in rounding. The range -1e308 to 1.5e308 has an
        // infinite width and a middle of 2.5e307, where mid - 1 equals mid + 1, so the fixed range
        // is taken.
        if (!(hi - lo > 0)) {
            lo = -1;
            hi = 1;
        }
    }
}

}  // namespace

// A title that is switched on but has nothing except empty lines counts as not shown, so it takes
// no room in the layout either.
bool TChartTitle::Shown() const
{
    if (!Visible) return false;
    for (const QString& line : Text)
        if (!line.isEmpty()) return true;
    return false;
}

// Results of ComputeLayout for one painting, handed to the drawing steps. Rectangles and the data
// edges are in pixels, extent and ticks in data units.
struct TChart::Layout {
    TRect plot;                              // the frame's rectangle
    // Pixel positions where the ends of the extent fall: XMin at dataLeft, XMax at dataRight, YMax
    // at dataTop, YMin at dataBottom.
    double dataLeft = 0, dataRight = 1, dataTop = 0, dataBottom = 1;
    TDoubleRect extent;
    std::vector<double> xTicks, yTicks;
    int markHeight = 0;
    TRect inner;                             // inside the external margin, below the title
};

TChart::TChart()
{
    Frame.Width = 2;
    Frame.Color = clBlack;
    Title.Text << QStringLiteral("test");
    Title.Brush.Color = clBtnFace;
    Title.Font.Color = clBlue;
    Title.Visible = false;
    Foot.Alignment = TTitleAlignment::Left;
    Foot.Brush.Color = clBtnFace;
    Foot.Font.Color = clBlue;
}

// Stores the size without painting; negative values become 0.
void TChart::SetBounds(int width, int height)
{
    Width = std::max(0, width);
    Height = std::max(0, height);
}

// The chart keeps ownership. The pointer stays valid while the list grows, since the list holds
// pointers to the series, but not after the series is destroyed.
TLineSeries* TChart::Series(int32_t i) const
{
    if (i < 0 || i >= SeriesCount()) throw ERangeError();
    return series_[size_t(i)].get();
}

TLineSeries* TChart::AddSeries(std::unique_ptr<TLineSeries> series)
{
    if (!series) series = std::make_unique<TLineSeries>();
    series_.push_back(std::move(series));
    return series_.back().get();
}

std::unique_ptr<TLineSeries> TChart::RemoveSeries(int32_t i)
{
    if (i < 0 || i >= SeriesCount()) throw ERangeError();
    // Ownership is moved out first, so that erasing the slot destroys an empty pointer and not the
    // series.
    std::unique_ptr<TLineSeries> s = std::move(series_[size_t(i)]);
    series_.erase(series_.begin() + i);
    return s;
}

TDoubleRect TChart::DataExtent() const
{
    TDoubleRect r;
    for (const auto& s : series_) r.Union(s->Extent());
    return r;
}

TDoubleRect TChart::CurrentExtent() const
{
    TDoubleRect r = DataExtent();
    // Without data the unit square is the starting point, and fixed bounds can still replace each
    // of its sides.
    if (r.Empty) {
        r.XMin = r.YMin = 0;
        r.XMax = r.YMax = 1;
    }
    r.Empty = false;
    // An infinite or NaN bound is ignored even when its switch is on, and the side keeps the bound
    // it had.
    if (Extent.UseXMin && std::isfinite(Extent.XMin)) r.XMin = Extent.XMin;
    if (Extent.UseXMax && std::isfinite(Extent.XMax)) r.XMax = Extent.XMax;
    if (Extent.UseYMin && std::isfinite(Extent.YMin)) r.YMin = Extent.YMin;
    if (Extent.UseYMax && std::isfinite(Extent.YMax)) r.YMax = Extent.YMax;
    // Comes after the overrides, because a fixed bound may cross the other side: XMin fixed at 20
    // over data ending at 10 gives the range 10 to 20.
    WidenRange(r.XMin, r.XMax);
    WidenRange(r.YMin, r.YMax);
    return r;
}

int32_t TChart::XGraphToImage(double x) const
{
    const double v = x * ScaleX + OffsetX;
    // Clamping would leave NaN as it is, and casting NaN to an integer is undefined, so it gets
    // the lowest value of the range.
    if (std::isnan(v)) return -int32_t(kPixelLimit);
    return int32_t(std::nearbyint(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

int32_t TChart::YGraphToImage(double y) const
{
    const double v = y * ScaleY + OffsetY;
    if (std::isnan(v)) return -int32_t(kPixelLimit);
    return int32_t(std::nearbyint(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

// Works from the heights to the widths: the bottom axis and titles settle the plot's height, the
// height decides the y ticks, their labels the left edge, and the remaining width the x ticks.
// Changes the canvas font without putting it back; Paint's guard does that.
void TChart::ComputeLayout(TCanvas& canvas, const TRect& rect, Layout& l)
{
    TRect r = rect;
    r.Left += MarginExternal;
    r.Top += MarginExternal;
    r.Right -= MarginExternal;
    r.Bottom -= MarginExternal;
    if (Title.Shown()) {
        canvas.Font = Title.Font;
        // Each line takes one row, empty ones included, plus 4 pixels of gap. DrawTitle measures
        // rows with the same text, so both agree on the height.
        r.Top += int(Title.Text.size()) * canvas.TextHeight(QStringLiteral("Ag")) + 4;
    }
    if (Foot.Shown()) {
        canvas.Font = Foot.Font;
        r.Bottom -= int(Foot.Text.size()) * canvas.TextHeight(QStringLiteral("Ag")) + 4;
    }
    l.inner = r;
    l.extent = CurrentExtent();

    canvas.Font = BottomAxis.MarksFont;
    canvas.Font.Orientation = 0;
    l.markHeight = canvas.TextHeight(QStringLiteral("0"));
    auto titleHeight = [&canvas](const TChartAxis& a) {
        canvas.Font = a.Title.Font;
        return canvas.TextHeight(a.Title.Caption);
    };

    int bottom = 0;
    if (BottomAxis.Visible) {
        // Tick, one pixel of gap and the label, the same distances that DrawAxes uses.
        bottom = BottomAxis.TickLength + 1 + l.markHeight;
        if (BottomAxis.TitleShown()) bottom += 2 + titleHeight(BottomAxis);
    }
    int top = 0;
    // A label at the top of the extent is centred Margin pixels below the plot's top, so just the
    // part of its upper half beyond Margin needs room: with height 15 and Margin 4, 7 - 4 = 3
    // pixels.
    if (LeftAxis.Visible) top = std::max(0, l.markHeight / 2 - Margin);
    TRect plot{r.Left, r.Top + top, r.Right, r.Bottom - bottom};

    // The distance from the first to the last data pixel, hence the extra 1: a plot 200 high with
    // Margin 4 spans 191.
    const double plotHeight = double(plot.Height() - 1 - 2 * Margin);
    int left = 0;
    if (LeftAxis.Visible) {
        l.yTicks = LeftAxis.ComputeTicks(l.extent.YMin, l.extent.YMax, plotHeight, canvas);
        canvas.Font = LeftAxis.MarksFont;
        canvas.Font.Orientation = 0;
        int widest = 0;
        for (double v : l.yTicks) widest = std::max(widest, canvas.TextWidth(TChartAxis::MarkText(v)));
        left = LeftAxis.TickLength + 2 + widest;
        if (LeftAxis.TitleShown()) left += 4 + titleHeight(LeftAxis);
    }
    plot.Left += left;

    if (BottomAxis.Visible) {
        // The last label may stand out to the right of the plot: narrow the plot once.
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 chooses ticks for the full width; if the plot is narrowed, pass 1 chooses
            // them again for the new width and stops.
            const double plotWidth = double(plot.Width() - 1 - 2 * Margin);
            l.xTicks = BottomAxis.ComputeTicks(l.extent.XMin, l.extent.XMax, plotWidth, canvas);
            if (pass == 1 || l.xTicks.empty() || !(plotWidth > 0)) break;
            canvas.Font = BottomAxis.MarksFont;
            canvas.Font.Orientation = 0;
            const double v = l.xTicks.back();
            // ScaleX and OffsetX still hold the previous painting's map here, so the position is
            // worked out from the extent.
            const double px = plot.Left + Margin + (v - l.extent.XMin) / (l.extent.XMax - l.extent.XMin) * plotWidth;
            const int over = int(std::ceil(px + canvas.TextWidth(TChartAxis::MarkText(v)) / 2.0)) - r.Right;
            if (over <= 0) break;
            plot.Right -= over;
        }
    }
    // Margins and labels can exceed a small rectangle. The plot then shrinks to zero size instead
    // of turning inside out, and Paint skips its contents.
    if (plot.Right < plot.Left) plot.Right = plot.Left;
    if (plot.Bottom < plot.Top) plot.Bottom = plot.Top;
    l.plot = plot;

    l.dataLeft = plot.Left + Margin;
    // Right is exclusive, so the last pixel is Right - 1. The distance of at least 1 keeps ScaleX
    // from becoming 0, by which XImageToGraph divides.
    l.dataRight = std::max(l.dataLeft + 1, double(plot.Right - 1 - Margin));
    l.dataTop = plot.Top + Margin;
    l.dataBottom = std::max(l.dataTop + 1, double(plot.Bottom - 1 - Margin));
    // With extent 0 to 10 between pixels 50 and 350, ScaleX is 30 and OffsetX is 50, so x = 5
    // lands on 200.
    ScaleX = (l.dataRight - l.dataLeft) / (l.extent.XMax - l.extent.XMin);
    OffsetX = l.dataLeft - l.extent.XMin * ScaleX;
    // Negative because pixel rows count downwards. With extent 0 to 10 between rows 20 and 220,
    // ScaleY is -20 and OffsetY is 220, so y = 10 lands on 20.
    ScaleY = -(l.dataBottom - l.dataTop) / (l.extent.YMax - l.extent.YMin);
    OffsetY = l.dataBottom - l.extent.YMin * ScaleY;
    clipRect_ = plot;
}

void TChart::Paint(TCanvas& canvas, const TRect& rect)
{
    // Must precede ComputeLayout, which already changes the font.
    CanvasStateGuard guard(canvas);
    Layout l;
    ComputeLayout(canvas, rect, l);

    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Color;
    canvas.FillRect(rect);

    DrawTitle(canvas, Title, Rect(l.inner.Left, rect.Top + MarginExternal, l.inner.Right, l.inner.Top), true);
    DrawTitle(canvas, Foot, Rect(l.inner.Left, l.inner.Bottom, l.inner.Right, rect.Bottom - MarginExternal), false);

    if (l.plot.Width() > 0 && l.plot.Height() > 0) {
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = BackColor;
        canvas.FillRect(l.plot);
        DrawGrid(canvas, l);
        DrawAllSeries(canvas, l);
        // Drawn after the curves so that it covers their ends at the edge; the clear brush keeps
        // the rectangle from filling over them.
        if (Frame.Visible && Frame.Width > 0) {
            canvas.Pen = Frame;
            canvas.Pen.Mode = TPenMode::Copy;
            canvas.Brush.Style = TBrushStyle::Clear;
            canvas.Rectangle(l.plot);
        }
    }
    DrawAxes(canvas, l);
}

void TChart::DrawTitle(TCanvas& canvas, const TChartTitle& title, const TRect& area, bool atTop)
{
    if (!title.Shown()) return;
    canvas.Font = title.Font;
    canvas.Font.Orientation = 0;
    canvas.Brush = title.Brush;
    const int h = canvas.TextHeight(QStringLiteral("Ag"));
    // The foot is placed upwards from the bottom of its area, so its 4 pixels of gap lie between
    // it and the chart.
    int y = atTop ? area.Top : area.Bottom - int(title.Text.size()) * h;
    for (const QString& line : title.Text) {
        const int w = canvas.TextWidth(line);
        int x = area.Left;
        if (title.Alignment == TTitleAlignment::Center) x = area.Left + (area.Width() - w) / 2;
        if (title.Alignment == TTitleAlignment::Right) x = area.Right - w;
        canvas.TextOut(x, y, line);
        y += h;
    }
}

void TChart::DrawGrid(TCanvas& canvas, const Layout& l)
{
    const TRect& p = l.plot;
    if (BottomAxis.Visible && BottomAxis.Grid.Visible) {
        canvas.Pen = BottomAxis.Grid;
        canvas.Pen.Mode = TPenMode::Copy;
        for (double v : l.xTicks) {
            const int x = XGraphToImage(v);
            // Lines on the outermost columns are left out, where the frame runs.
            if (x > p.Left && x < p.Right - 1) canvas.Line(x, p.Top, x, p.Bottom);
        }
    }
    if (LeftAxis.Visible && LeftAxis.Grid.Visible) {
        canvas.Pen = LeftAxis.Grid;
        canvas.Pen.Mode = TPenMode::Copy;
        for (double v : l.yTicks) {
            const int y = YGraphToImage(v);
            if (y > p.Top && y < p.Bottom - 1) canvas.Line(p.Left, y, p.Right, y);
        }
    }
}

void TChart::DrawAllSeries(TCanvas& canvas, const Layout& l)
{
    // The extent test rejects a series by its bounding box, without going through its points.
    auto shown = [&l](const TLineSeries& s) {
        if (!s.DrawsSomething()) return false;
        const TDoubleRect& e = s.Extent();
        // Wholly outside what is shown: nothing of it can be seen.
        return !e.Empty && e.XMax >= l.extent.XMin && e.XMin <= l.extent.XMax && e.YMax >= l.extent.YMin &&
               e.YMin <= l.extent.YMax;
    };
    auto pointers = [](const TLineSeries& s) {
        return s.Style.ShowPoints && s.Style.PointerStyle != TSeriesPointerStyle::psNone;
    };
    // Thin lines onto a bitmap are written straight into its pixels, clipped to it.
    QImage* image = nullptr;
    auto* qc = dynamic_cast<TQtCanvas*>(&canvas);
    // Any other canvas or pixel format leaves image null, and every curve is then drawn through
    // the canvas.
    if (qc && qc->Target() && !qc->Target()->isNull() && qc->Target()->format() == QImage::Format_RGB32)
        image = qc->Target();
    TRect clip = clipRect_;
    bool columns = false;
    if (image) {
        // clipRect_ may reach beyond the bitmap, and direct writes need a rectangle that lies
        // within it.
        clip.Left = std::max(clip.Left, 0);
        clip.Top = std::max(clip.Top, 0);
        clip.Right = std::min(clip.Right, image->width());
        clip.Bottom = std::min(clip.Bottom, image->height());
        if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
        // Dense curves of nothing but thin lines go into a column-by-column copy of the
        // plot, where their mostly vertical strokes run along the memory; copying the
        // plot there and back pays off from some points per pixel column on.
        columns = true;
        int64_t points = 0;
        for (const auto& s : series_)
            if (shown(*s)) {
                // Markers and wide lines are drawn through the canvas, not into the column copy.
                // Mixing the two would upset the drawing order, and storing the copy could cover
                // them, so one such series turns the copy off for all.
                if (pointers(*s) || (s->Style.ShowLines && s->Style.LineWidth > 1)) columns = false;
                if (s->Style.ShowLines) points += s->Count();
            }
        // A plot 600 pixels wide needs at least 4800 points, summed over the shown curves.
        columns = columns && points >= 8 * int64_t(clip.Width());
        // Earlier drawing through the canvas has to be in the image before its pixels are copied.
        qc->Flush();
        if (columns) columns_.Load(*image, clip);
    }
    for (const auto& s : series_) {
        if (!shown(*s)) continue;
        if (s->Style.ShowLines) {
            if (image && s->Style.LineWidth <= 1) {
                // The markers of the series before went through the canvas, so they are flushed
                // before this curve is written over them.
                qc->Flush();
                TLineRaster raster = columns ? columns_.Raster(s->Style.SeriesColor) : TLineRaster(*image, s->Style.SeriesColor);
                DrawSeries(canvas, *s, &raster, clip);
            } else {
                DrawSeries(canvas, *s, nullptr, clip);
            }
        }
        if (pointers(*s)) DrawPointers(canvas, *s);
    }
    // With the column copy in use, the curves reach the bitmap here.
    if (columns) columns_.Store(*image);
}

void TChart::DrawSeries(TCanvas& canvas, const TLineSeries& s, TLineRaster* raster, const TRect& clip)
{
    canvas.Pen.Color = s.Style.SeriesColor;
    canvas.Pen.Width = s.Style.LineWidth;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Mode = TPenMode::Copy;
    // Inclusive limits: Right and Bottom are exclusive, so the last visible pixel is one less.
    const double cl = clip.Left, ct = clip.Top;
    const double cr = clip.Right - 1, cb = clip.Bottom - 1;
    // The map is linear: when the corners of the series' extent land inside the clip
    // rectangle, every point does, and no clipping is needed.
    const TDoubleRect& e = s.Extent();
    const double ex0 = std::nearbyint(e.XMin * ScaleX + OffsetX), ex1 = std::nearbyint(e.XMax * ScaleX + OffsetX);
    const double ey0 = std::nearbyint(e.YMin * ScaleY + OffsetY), ey1 = std::nearbyint(e.YMax * ScaleY + OffsetY);
    // Compared after rounding, so a corner at 99.6 counts as pixel 100. If the map yields NaN the
    // comparisons fail and the clipping path is taken.
    const bool inside = std::min(ex0, ex1) >= cl && std::max(ex0, ex1) <= cr && std::min(ey0, ey1) >= ct &&
                        std::max(ey0, ey1) <= cb;
    const double sx = ScaleX, ox = OffsetX, sy = ScaleY, oy = OffsetY;
    const double* X = s.XData();
    const double* Y = s.YData();
    const int32_t n = s.Count();
    // Reducing pays off only where many points share a column.
    const bool dense = int64_t(n) >= 8 * int64_t(std::max(1, clip.Width()));
    PolylineBuilder run(canvas, raster, points_, Decimate && dense && s.Style.LineWidth <= 1);
    // havePrev says that (px0, py0) holds the previous point; running says that the current run
    // reaches exactly to that point and can be continued.
    bool havePrev = false, running = false;
    double px0 = 0, py0 = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double px = X[i] * sx + ox;
        const double py = Y[i] * sy + oy;
        if (!std::isfinite(px) || !std::isfinite(py)) {
            // No number: the curve is broken here.
            run.End();
            havePrev = running = false;
            continue;
        }
        if (inside) {
            run.Add(RoundPixel(px), RoundPixel(py));
            continue;
        }
        if (!havePrev) {
            havePrev = true;
            px0 = px;
            py0 = py;
            // A first point inside opens the run. One outside is merely remembered, as the next
            // segment may still enter the rectangle.
            if (px >= cl && px <= cr && py >= ct && py <= cb) {
                run.Add(RoundPixel(px), RoundPixel(py));
                running = true;
            }
            continue;
        }
        double t0, t1;
        // Clipping works on doubles, before rounding, because positions far outside may not fit an
        // int.
        if (!ClipSegment(px0, py0, px, py, cl, ct, cr, cb, t0, t1)) {
            if (running) run.End();
            running = false;
        } else {
            // The previous point was not part of a run, or the segment enters from outside: a new
            // run starts at the entry point.
            if (t0 > 0 || !running) {
                if (running) run.End();
                run.Add(RoundPixel(px0 + t0 * (px - px0)), RoundPixel(py0 + t0 * (py - py0)));
            }
            run.Add(RoundPixel(px0 + t1 * (px - px0)), RoundPixel(py0 + t1 * (py - py0)));
            // t1 below 1 means the curve leaves here. With the clip from 0 to 100, going from x =
            // 50 to 150 gives t1 = 0.5: the run ends at 100, and the next visible segment starts
            // another.
            running = t1 >= 1;
            if (!running) run.End();
        }
        px0 = px;
        py0 = py;
    }
    run.End();
}

// Markers are chosen by their centre: one inside is drawn whole, even where it reaches over the
// plot's edge, and one outside is left out.
void TChart::DrawPointers(TCanvas& canvas, const TLineSeries& s)
{
    canvas.Pen.Color = s.Style.PointerPenColor;
    canvas.Pen.Width = s.Style.PointerPenWidth;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = s.Style.PointerBrushColor;
    const double cl = clipRect_.Left, ct = clipRect_.Top;
    const double cr = clipRect_.Right - 1, cb = clipRect_.Bottom - 1;
    const double* X = s.XData();
    const double* Y = s.YData();
    bool havePrev = false;
    int lastX = 0, lastY = 0;
    for (int32_t i = 0; i < s.Count(); ++i) {
        const double px = X[i] * ScaleX + OffsetX;
        const double py = Y[i] * ScaleY + OffsetY;
        // Written as a negated test so that NaN, which fails every comparison, is skipped too.
        if (!(px >= cl && px <= cr && py >= ct && py <= cb)) continue;
        const int x = RoundPixel(px), y = RoundPixel(py);
        // The same marker on the same spot right again changes no pixel.
        if (havePrev && x == lastX && y == lastY) continue;
        DrawSeriesPointer(canvas, s.Style.PointerStyle, x, y, s.Style.PointerHorizSize, s.Style.PointerVertSize);
        havePrev = true;
        lastX = x;
        lastY = y;
    }
}

void TChart::DrawAxes(TCanvas& canvas, const Layout& l)
{
    const TRect& p = l.plot;
    const int tickLeft = std::min(XGraphToImage(l.extent.XMin), XGraphToImage(l.extent.XMax));
    const int tickRight = std::max(XGraphToImage(l.extent.XMin), XGraphToImage(l.extent.XMax));
    if (BottomAxis.Visible) {
        const TChartAxis& a = BottomAxis;
        canvas.Brush.Style = TBrushStyle::Clear;
        for (double v : l.xTicks) {
            const int x = XGraphToImage(v);
            // One pixel of tolerance for ticks that lie at the ends of the extent and round just
            // past them.
            if (x < tickLeft - 1 || x > tickRight + 1) continue;
            // Starts from a fresh pen, so that no width or style of the grid, curves or frame
            // carries over.
            canvas.Pen = TPen();
            canvas.Pen.Color = a.TickColor;
            canvas.Line(x, p.Bottom, x, p.Bottom + a.TickLength);
            canvas.Font = a.MarksFont;
            canvas.Font.Orientation = 0;
            const QString text = TChartAxis::MarkText(v);
            const int w = canvas.TextWidth(text);
            // Keeps the label inside the inner rectangle. Between 4 and 396, a label 40 wide at x
            // = 390 moves from 370 to 356. The inner maximum keeps the upper limit from falling
            // below the lower one, which clamp requires, when the label is wider than the space.
            const int tx = std::clamp(x - w / 2, l.inner.Left, std::max(l.inner.Left, l.inner.Right - w));
            canvas.TextOut(tx, p.Bottom + a.TickLength + 1, text);
        }
        if (a.TitleShown()) {
            canvas.Font = a.Title.Font;
            canvas.Brush.Style = TBrushStyle::Clear;
            const int w = canvas.TextWidth(a.Title.Caption);
            const int h = canvas.TextHeight(a.Title.Caption);
            canvas.TextOut(p.Left + (p.Width() - w) / 2, l.inner.Bottom - h, a.Title.Caption);
        }
    }
    if (LeftAxis.Visible) {
        const TChartAxis& a = LeftAxis;
        const int tickTop = std::min(YGraphToImage(l.extent.YMin), YGraphToImage(l.extent.YMax));
        const int tickBottom = std::max(YGraphToImage(l.extent.YMin), YGraphToImage(l.extent.YMax));
        canvas.Brush.Style = TBrushStyle::Clear;
        for (double v : l.yTicks) {
            const int y = YGraphToImage(v);
            if (y < tickTop - 1 || y > tickBottom + 1) continue;
            canvas.Pen = TPen();
            canvas.Pen.Color = a.TickColor;
            canvas.Line(p.Left - 1, y, p.Left - 1 - a.TickLength, y);
            canvas.Font = a.MarksFont;
            canvas.Font.Orientation = 0;
            const QString text = TChartAxis::MarkText(v);
            const int w = canvas.TextWidth(text);
            // Right-aligned against the ticks and centred on the tick's row, using the height
            // measured by ComputeLayout.
            canvas.TextOut(p.Left - a.TickLength - 2 - w, y - l.markHeight / 2, text);
        }
        if (a.TitleShown()) {
            canvas.Font = a.Title.Font;
            canvas.Brush.Style = TBrushStyle::Clear;
            // For turned text, w is its extent along the height: with a plot 200 high and w = 80
            // it starts 140 below the top and ends 60 below it.
            const int w = canvas.TextWidth(a.Title.Caption);
            // Turned text reads upwards from its corner: centred on the plot's height.
            if (a.Title.Font.Orientation == 900)
                canvas.TextOut(l.inner.Left, p.Top + (p.Height() + w) / 2, a.Title.Caption);
            else
                canvas.TextOut(l.inner.Left, p.Top + p.Height() / 2, a.Title.Caption);
        }
    }
}

void TChart::PaintToBitmap(TBitmap& bitmap)
{
    // Comes before painting, since the rectangle painted next covers Width x Height.
    bitmap.SetSize(Width, Height);
    Paint(bitmap.Canvas(), Rect(0, 0, Width, Height));
    bitmap.EndUpdate();
}

void TChart::CopyToClipboardBitmap()
{
    // A chart without area leaves the clipboard as it was.
    if (Width <= 0 || Height <= 0) return;
    TBitmap bmp(Width, Height);
    PaintToBitmap(bmp);
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(bmp.ToImage());
}

// h and v are half sizes around the centre. Right and bottom ends are given one pixel further, as
// exclusive limits: h = 3 spans x - 3 to x + 3, 7 pixels. Colours and width come from the caller's
// pen and brush.
void DrawSeriesPointer(TCanvas& c, TSeriesPointerStyle style, int x, int y, int h, int v)
{
    using S = TSeriesPointerStyle;
    switch (style) {
    case S::psNone:
        return;
    case S::psRectangle:
        c.Rectangle(x - h, y - v, x + h + 1, y + v + 1);
        return;
    case S::psCircle:
        c.Ellipse(x - h, y - v, x + h + 1, y + v + 1);
        return;
    case S::psCross:
        c.Line(x - h, y, x + h + 1, y);
        c.Line(x, y - v, x, y + v + 1);
        return;
    case S::psDiagCross:
        c.Line(x - h, y - v, x + h + 1, y + v + 1);
        c.Line(x - h, y + v, x + h + 1, y - v - 1);
        return;
    case S::psStar:
        DrawSeriesPointer(c, S::psCross, x, y, h, v);
        DrawSeriesPointer(c, S::psDiagCross, x, y, h, v);
        return;
    case S::psLowBracket: {
        // Three sides of a box, open at the top. The last point lies one step past the row where
        // the first begins, following the same exclusive end as the lines; the other brackets do
        // likewise.
        const TPoint pts[4] = {{x - h, y}, {x - h, y + v}, {x + h, y + v}, {x + h, y - 1}};
        c.Polyline(pts, 4);
        return;
    }
    case S::psHighBracket: {
        const TPoint pts[4] = {{x - h, y}, {x - h, y - v}, {x + h, y - v}, {x + h, y + 1}};
        c.Polyline(pts, 4);
        return;
    }
    case S::psLeftBracket: {
        const TPoint pts[4] = {{x, y - v}, {x - h, y - v}, {x - h, y + v}, {x + 1, y + v}};
        c.Polyline(pts, 4);
        return;
    }
    case S::psRightBracket: {
        const TPoint pts[4] = {{x, y - v}, {x + h, y - v}, {x + h, y + v}, {x - 1, y + v}};
        c.Polyline(pts, 4);
        return;
    }
    case S::psDiamond: {
        const TPoint pts[4] = {{x, y - v}, {x + h, y}, {x, y + v}, {x - h, y}};
        c.Polygon(pts, 4);
        return;
    }
    }
}
