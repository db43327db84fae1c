// Painting a line chart of 100 spectra x 4096 points into a 1024 x 768 bitmap, next to
// the least such a picture needs: the same curves, already in pixels, drawn with one
// QPainter::drawPolyline per curve onto a cleared QImage.
#include "platform/bitmap.h"
#include "windows/linegraph/chart.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Both benchmarks work on one chart, filled on first use, so the chart's paint and the polyline
// baseline see the same curves. The baseline asks that chart for the pixel position of its points
// before timing starts, then times clearing, pen setup and drawing. main runs both through a
// RatioReporter, looks up their times by run name and prints one ratio with Decimate on and one
// with it off.
constexpr int kSeries = 100, kPoints = 4096, kWidth = 1024, kHeight = 768;

// Decay-like curves with counting noise, each a little different.
void FillChart(TChart& chart)
{
    // The fixed seed repeats the same noise in every run of the program, so times stay comparable.
    std::mt19937_64 rng(11);
    std::normal_distribution<double> noise(0, 1);
    chart.LeftAxis.Visible = chart.BottomAxis.Visible = true;
    chart.LeftAxis.Title.Caption = "counts";
    chart.BottomAxis.Title.Caption = "ns";
    for (int s = 0; s < kSeries; ++s) {
        TLineSeries* series = chart.AddSeries();
        series->Reserve(kPoints);
        // Red and green stay within 0 to 255 up to the last curve (s = 99 gives 198 and 57); blue
        // wraps by the mask, as s = 7 gives 259 & 255 = 3.
        series->Style.SeriesColor = RGBToColor(s * 2, 255 - s * 2, (s * 37) & 255);
        // Decay constant in points, from 300 for the first curve to 1290 for the last.
        const double tau = 300 + 10 * s;
        for (int i = 0; i < kPoints; ++i) {
            const double t = i * 0.0125;
            const double v = 1000 * std::exp(-i / tau) + 20;
            series->Add(t, v + std::sqrt(v) * noise(rng));
        }
    }
    chart.SetBounds(kWidth, kHeight);
}

TChart& SharedChart()
{
    static TChart chart;
    static bool filled = false;
    if (!filled) {
        FillChart(chart);
        filled = true;
    }
    return chart;
}

void BM_ChartPaint(benchmark::State& state)
{
    TChart& chart = SharedChart();
    chart.Decimate = state.range(0) != 0;
    TBitmap bmp(kWidth, kHeight);
    for (auto _ : state) {
        chart.Paint(bmp.Canvas(), Rect(0, 0, kWidth, kHeight));
        bmp.EndUpdate();
        benchmark::DoNotOptimize(bmp.ScanLine(0)[0]);
    }
    // The chart outlives this benchmark, so the flag goes back to true for whoever paints it next.
    chart.Decimate = true;
    state.SetItemsProcessed(int64_t(state.iterations()) * kSeries * kPoints);
}

void BM_Baseline(benchmark::State& state)
{
    // The curves in the pixels the chart itself maps them to.
    TChart& chart = SharedChart();
    TBitmap probe(kWidth, kHeight);
    chart.Paint(probe.Canvas(), Rect(0, 0, kWidth, kHeight));
    std::vector<std::vector<QPoint>> curves(kSeries);
    for (int s = 0; s < kSeries; ++s) {
        const TLineSeries* series = chart.Series(s);
        curves[size_t(s)].reserve(kPoints);
        for (int i = 0; i < series->Count(); ++i)
            curves[size_t(s)].emplace_back(chart.XGraphToImage(series->GetX(i)), chart.YGraphToImage(series->GetY(i)));
    }
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(0xFFFFFFFFu);
        QPainter p(&img);
        for (int s = 0; s < kSeries; ++s) {
            QPen pen(QColor::fromRgb(ColorToRgb(chart.Series(s)->Style.SeriesColor)));
            // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
            pen.setWidth(0);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawPolyline(curves[size_t(s)].data(), int(curves[size_t(s)].size()));
        }
        p.end();
        benchmark::DoNotOptimize(img.constScanLine(0)[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSeries * kPoints);
}

BENCHMARK(BM_ChartPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, which picks its platform plugin while being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.ms.find("BM_Baseline");
    if (base != reporter.ms.end()) {
        // These must equal the registered names with their Arg value. Adding Repetitions or
        // UseRealTime to the registration lengthens the names, and the lookup then skips the line
        // without a message.
        for (const char* name : {"BM_ChartPaint/1", "BM_ChartPaint/0"}) {
            const auto run = reporter.ms.find(name);
            if (run == reporter.ms.end()) continue;
            std::printf("chart_render %dx%d points, %s: %.2f ms, baseline drawPolyline %.2f ms, ratio %.2f\n", kSeries,
                        kPoints, run->first.back() == '1' ? "Decimate on" : "Decimate off", run->second, base->second,
                        run->second / base->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
