#pragma once
// The line chart of a line-graph window, painted onto any canvas: a bitmap for the
// window and the clipboard, the drawing writer for ".odg" files. It is never shown as a
// control of its own.
//
// Layout of a painting into a rectangle: the background (Color), the title at the top
// and the foot at the bottom, the left axis (labels, rotated title) and the bottom
// axis (labels, title) outside the plot area, the plot area filled with BackColor and
// framed by Frame. Inside the frame a margin of Margin pixels surrounds the visible
// extent, so that curves at its ends stay clear of the frame. Curves are clipped to
// the plot area.
//
// Pixel map (set by every painting): pixel x = x * ScaleX + OffsetX, pixel y =
// y * ScaleY + OffsetY (ScaleY is negative: y grows upwards).
#include "platform/canvas.h"
#include "windows/linegraph/chartaxis.h"
#include "windows/linegraph/lineraster.h"
#include "windows/linegraph/lineseries.h"
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class QImage;

// The face colour of buttons and title bars.
constexpr TColor clBtnFace = 0xF0F0F0;

enum class TTitleAlignment { Left, Center, Right };

struct TChartTitle {
    QStringList Text;
    TFont Font;
    TBrush Brush;
    bool Visible = false;
    TTitleAlignment Alignment = TTitleAlignment::Center;
    bool Shown() const;
};

// Bounds that override the data's own: each Use switch fixes one bound.
struct TChartExtent {
    bool UseXMin = false, UseYMin = false, UseXMax = false, UseYMax = false;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

class TChart {
public:
    TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    int Width = 400;                 // size of the last painting (SetBounds)
    int Height = 300;
    TColor Color = clWhite;          // behind everything
    TColor BackColor = clWhite;      // inside the frame
    TChartPen Frame;
    TChartTitle Title;
    TChartTitle Foot;
    TChartAxis LeftAxis{TAxisAlignment::Left};
    TChartAxis BottomAxis{TAxisAlignment::Bottom};
    TChartExtent Extent;
    int Margin = 4;                  // between the frame and the visible extent
    int MarginExternal = 4;          // between the painted rectangle and its contents
    // Lines of width 1 with many points per pixel column are reduced to at most four
    // points per column before drawing (first, lowest, highest, last), which leaves the
    // picture unchanged.
    bool Decimate = true;

    void SetBounds(int width, int height);

    // The series, drawn in list order. The chart owns them.
    int32_t SeriesCount() const { return int32_t(series_.size()); }
    // ERangeError for an index outside the list.
    TLineSeries* Series(int32_t i) const;
    // Adds a series (a fresh one when none is given) and returns it.
    TLineSeries* AddSeries(std::unique_ptr<TLineSeries> series = nullptr);
    // Removes the series and returns it (the caller may drop it).
    std::unique_ptr<TLineSeries> RemoveSeries(int32_t i);
    void ClearSeries() { series_.clear(); }

    // Smallest and largest x and y over all points of all series.
    TDoubleRect DataExtent() const;
    // What is shown: the data extent with the fixed bounds of Extent applied, never
    // empty and never of zero width or height (then widened around the value).
    TDoubleRect CurrentExtent() const;

    // The map of the last painting.
    double ScaleX = 1, ScaleY = -1, OffsetX = 0, OffsetY = 0;
    // Data to pixel: clamped to +-2147483647, then rounded to the nearest integer.
    int32_t XGraphToImage(double x) const;
    int32_t YGraphToImage(double y) const;
    double XImageToGraph(double px) const { return (px - OffsetX) / ScaleX; }
    double YImageToGraph(double py) const { return (py - OffsetY) / ScaleY; }
    // The plot area (inside the frame) of the last painting.
    TRect ClipRect() const { return clipRect_; }

    // Paints the whole chart into the rectangle of the canvas; sets the pixel map.
    // The canvas's pen, brush and font are as before afterwards.
    void Paint(TCanvas& canvas, const TRect& rect);
    // Paints at Width x Height into a bitmap of that size.
    void PaintToBitmap(TBitmap& bitmap);
    // The chart at Width x Height as a bitmap on the clipboard.
    void CopyToClipboardBitmap();

private:
    struct Layout;
    void ComputeLayout(TCanvas& canvas, const TRect& rect, Layout& out);
    void DrawTitle(TCanvas& canvas, const TChartTitle& title, const TRect& area, bool atTop);
    void DrawGrid(TCanvas& canvas, const Layout& l);
    void DrawAllSeries(TCanvas& canvas, const Layout& l);
    void DrawSeries(TCanvas& canvas, const TLineSeries& s, TLineRaster* raster, const TRect& clip);
    void DrawPointers(TCanvas& canvas, const TLineSeries& s);
    void DrawAxes(TCanvas& canvas, const Layout& l);

    std::vector<std::unique_ptr<TLineSeries>> series_;
    TRect clipRect_;
    std::vector<TPoint> points_;     // reused between series: no allocation per curve
    TColumnBuffer columns_;          // the plot by columns while thin curves are drawn
};

// Draws one point marker centred on (x, y) with the canvas's pen and brush.
void DrawSeriesPointer(TCanvas& canvas, TSeriesPointerStyle style, int x, int y, int hsize, int vsize);
