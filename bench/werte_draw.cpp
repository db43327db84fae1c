// Rendering a grid into its own bitmap, next to the least a rendering must do: one
// palette lookup per value into an array of the same size, no rotation.
#include "core/werte.h"
#include "platform/bitmap.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Measures TWerte::UpdateBitmap on random grids of two sizes and three angles against a plain
// table lookup over the same values. Both sides draw their data from this function, whose fixed
// seed makes them equal for equal n. main runs the benchmarks, then rebuilds their names from size
// and angle to fetch the best times and print the ratios.
std::vector<double> RandomValues(int n)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> v(size_t(n) * size_t(n));
    for (double& x : v) x = d(rng);
    return v;
}

std::unique_ptr<TWerte> MakeGrid(int n, double angle)
{
    auto g = std::make_unique<TWerte>();
    g->BeginUpdate();
    g->SetSize(n, n);
    g->Data = RandomValues(n);
    // Narrower than the data, which spans -1 to 1, so some values fall outside the range at both
    // ends.
    g->Min = -0.9;
    g->Max = 0.9;
    g->Angle = angle;
    g->UpdateLock = false;
    return g;
}

void BM_Draw(benchmark::State& state)
{
    // The first argument is the side length, the second the angle.
    const int n = int(state.range(0));
    auto g = MakeGrid(n, double(state.range(1)));
    for (auto _ : state) {
        g->UpdateBitmap();
        benchmark::DoNotOptimize(g->Bitmap->ScanLine(0)[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n * n);
}

void BM_Baseline(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<double> v = RandomValues(n);
    std::vector<QRgb> out(v.size());
    QRgb lut[256];
    // Opaque grey: the product puts i into red, green and blue, so 128 becomes 0xFF808080.
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | QRgb(i * 0x010101);
    const double mn = -0.9, scale = 255 / 1.8;
    for (auto _ : state) {
        for (size_t i = 0; i < v.size(); ++i) {
            // A value of 0 gives 127. The ends of the data give -14 and 269, so the clamp is
            // needed to stay inside the table.
            const int k = int((v[i] - mn) * scale);
            out[i] = lut[std::clamp(k, 0, 255)];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n * n);
}

// The rendering uses the cores: real time, and the fastest of five repetitions, as
// other work on the machine disturbs single runs.
BENCHMARK(BM_Draw)->Args({1024, 0})->Args({1024, 30})->Args({1024, 90})->Args({4096, 0})->Args({4096, 30})
    ->Args({4096, 90})->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5)->UseRealTime();
// Takes no angle, so one baseline per size serves all three angles.
BENCHMARK(BM_Baseline)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object, which chooses its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Yields 0 for a benchmark that did not run, and the loops below skip such entries.
    auto best = [&](const std::string& run) { return reporter.bestRun.count(run) ? reporter.bestRun[run] : 0.0; };
    for (int n : {1024, 4096}) {
        const double base = best("BM_Baseline/" + std::to_string(n));
        if (base <= 0) continue;
        for (int angle : {0, 30, 90}) {
            const double draw = best("BM_Draw/" + std::to_string(n) + "/" + std::to_string(angle));
            if (draw <= 0) continue;
            std::printf("werte_draw %dx%d angle %d: %.2f ms, baseline %.2f ms, ratio %.2f\n", n, n, angle, draw,
                        base, draw / base);
        }
    }
    benchmark::Shutdown();
    return 0;
}
