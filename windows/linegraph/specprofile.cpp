// The line graph as the image it was made from drives it: pixel spectra, the profile
// along a line cut and the measure markers.
#include "windows/linegraph/specprofile.h"
#include "windows/base/shell.h"
#include "core/linecut.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QAction>
#include <algorithm>
#include <cmath>
#include <cstdlib>

// An index outside the spectra leaves the current curve on show. It is compared in 64 bits before
// it is narrowed.
void Tspecwin::ShowPixelSpectrum(int64_t index)
{
    if (index >= 0 && index < int64_t(Spectra.size())) {
        CurrentSpectrum = int32_t(index);
        Redraw();
    }
}

void Tspecwin::ShowProfile(const TWerte& g, const TLineCut& cut)
{
    if (Spectra.empty()) Spectra.push_back(std::make_unique<TLineSeries>());
    TLineSeries& series = *Spectra.front();
    // Only the points go; the style survives from one profile to the next.
    series.Clear();
    CurrentSpectrum = 0;

    // Widened before subtracting, so distant end points cannot overflow an int.
    const int64_t dx = int64_t(cut.EndX) - cut.StartX;
    const int64_t dy = int64_t(cut.EndY) - cut.StartY;
    // One sample per pixel of the longer side: a cut from (10, 10) to (13, 14) has n = 4 and steps
    // of 0.75 and 1. A cut of length zero leaves the series empty.
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n > 0 && g.Width > 0 && g.Height > 0) {
        series.Reserve(checkedInt32(n));
        const double stepX = double(dx) / double(n), stepY = double(dy) / double(n);
        double x = cut.StartX, y = cut.StartY;
        for (int64_t i = 0; i < n; ++i) {
            // Stepping comes before sampling, so the start pixel is left out and the last sample
            // falls on the end.
            x += stepX;
            y += stepY;
            // The cut's coordinates index the grid directly, as the drawing maps them.
            const double v = g.GetValue(nearest(x), nearest(y));
            // Each axis is scaled by itself, as pixels need not be square. With 100 pixels for 50
            // units both ways, an offset of 3 and 4 pixels becomes 1.5 and 2, a distance of 2.5.
            const double ax = (x - cut.StartX) / g.Width * g.XSize;
            const double ay = (y - cut.StartY) / g.Height * g.YSize;
            series.Add(std::sqrt(ax * ax + ay * ay), v);
        }
    }
    Image1Resize();
}

void Tspecwin::ShowProfileMarkers(double marker1, double marker2)
{
    specmeasure->setChecked(true);
    Marker1 = marker1;
    Marker2 = marker2;
    // Any value but 0 makes Image1MouseMove show dX and dY; 3 does so without attaching a marker
    // to the mouse.
    if (MarkerDrag == 0) MarkerDrag = 3;
    Image1Resize();
}

// Needs Form1 and the image's Werte, both used unchecked. The two windows are linked both ways, so
// marker drags in the graph can repaint the image.
void OpenLineGraph(TForm2& image)
{
    std::unique_ptr<Tscreenname> name =
        image.ScreenName ? image.ScreenName->Derive(QStringLiteral("curve")) : std::make_unique<Tscreenname>();
    auto* graph = new Tspecwin(0, 0, std::move(name));
    image.LineGraph = graph;
    graph->SourceImage = &image;
    graph->setWindowTitle(graph->ScreenName->FullName());
    Form1->AddWerte(graph);
    graph->Chart.Title.Text = QStringList{graph->windowTitle()};
    MoveOnScreen(graph, QPoint(image.LeftEdge() + image.width() + 15, image.TopEdge()));
    graph->Chart.BottomAxis.Title.Caption = image.Werte->XUnit;
    graph->Chart.LeftAxis.Title.Caption = image.Werte->ZUnit;
    // The captions label the axes, while these copies feed the cursor read-out.
    graph->XUnit = image.Werte->XUnit;
    graph->YUnit = image.Werte->ZUnit;
    if (graph->Spectra.empty()) {
        auto first = std::make_unique<TLineSeries>();
        // ShowProfile reuses this first series with its style, so profiles are drawn as a plain
        // line.
        first->Style.PointerStyle = TSeriesPointerStyle::psNone;
        graph->Spectra.push_back(std::move(first));
        graph->CurrentSpectrum = 0;
    }
    graph->ShowWindow();
}
