// Turning 100 spectra x 4096 points into an image, as "Do it!" does it: the values
// written straight into the grid, the range computed, one render at the window's size
// (500 pixels wide); the top view's values also alone. Baselines: the least each mode must do with the same points,
// a memcpy of every y array (top view) and one plain sum over every y (mapping).
#include "core/werte.h"
#include "platform/bitmap.h"
#include "windows/linegraph/spectraimage.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSpectra = 100, kPoints = 4096;

const TSpectrumList& Spectra()
{
    static TSpectrumList list = [] {
        TSpectrumList l;
        std::mt19937_64 rng(7);
        std::normal_distribution<double> noise(0, 1);
        for (int s = 0; s < kSpectra; ++s) {
            auto series = std::make_unique<TLineSeries>();
            series->Reserve(kPoints);
            for (int i = 0; i < kPoints; ++i) {
                const double v = 1000 * std::exp(-i / (300.0 + 10 * s)) + 20;
                series->Add(i * 0.0125, v + std::sqrt(v) * noise(rng));
            }
            l.push_back(std::move(series));
        }
        return l;
    }();
    return list;
}

// The grid's values as the dialog writes them: sized in place, filled.
void Fill(TWerte& g, int w, int h, bool topView)
{
    g.BeginUpdate();
    g.Data.resize(size_t(w) * size_t(h));
    g.Width = w;
    g.Height = h;
    if (topView) FillSpectraTopView(Spectra(), w, h, g.Data.data());
    else FillSpectraMapping(Spectra(), w, h, 10.0, 30.0, g.Data.data());
    g.UpdateLock = false;
}

void BM_TopView(benchmark::State& state)
{
    TWerte g;
    TBitmap picture(500, 12);   // 4096 x 100 shown 500 wide
    for (auto _ : state) {
        Fill(g, kPoints, kSpectra, true);
        g.RecalcRange();
        g.Draw(Rect(0, 0, 500, 12), picture.Canvas());
        picture.EndUpdate();
        benchmark::DoNotOptimize(g.Data.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSpectra * kPoints);
}

// The values alone, without range and render.
void BM_TopViewFill(benchmark::State& state)
{
    TWerte g;
    for (auto _ : state) {
        Fill(g, kPoints, kSpectra, true);
        benchmark::DoNotOptimize(g.Data.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSpectra * kPoints);
}

void BM_CopyBaseline(benchmark::State& state)
{
    std::vector<double> out(size_t(kSpectra) * kPoints);
    for (auto _ : state) {
        for (int s = 0; s < kSpectra; ++s)
            std::memcpy(out.data() + size_t(s) * kPoints, Spectra()[size_t(s)]->YData(), kPoints * sizeof(double));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSpectra * kPoints);
}

void BM_Mapping(benchmark::State& state)
{
    TWerte g;
    TBitmap picture(200, 200);
    for (auto _ : state) {
        Fill(g, 10, 10, false);
        g.RecalcRange();
        g.Draw(Rect(0, 0, 200, 200), picture.Canvas());
        picture.EndUpdate();
        benchmark::DoNotOptimize(g.Data.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSpectra * kPoints);
}

void BM_SumBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        double total = 0;
        for (const auto& s : Spectra()) {
            const double* y = s->YData();
            for (int i = 0; i < kPoints; ++i) total += y[i];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSpectra * kPoints);
}

BENCHMARK(BM_TopView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TopViewFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Spectra();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto [run, base] : {std::pair{"BM_TopView", "BM_CopyBaseline"}, std::pair{"BM_TopViewFill", "BM_CopyBaseline"}, std::pair{"BM_Mapping", "BM_SumBaseline"}}) {
        const auto r = reporter.ms.find(run), b = reporter.ms.find(base);
        if (r == reporter.ms.end() || b == reporter.ms.end()) continue;
        std::printf("spectra_image %dx%d points, %s: %.3f ms, baseline %s %.3f ms, ratio %.2f\n", kSpectra, kPoints,
                    run, r->second, base, b->second, r->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
