// The filter dialog's recompute on a 2048 x 2048 grid (both passes, single precision,
// borders repeated), next to the least any recompute must do: copy the source values
// into the target grid.
#include "windows/image/filterkernel.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 2048;

const std::vector<double>& Source()
{
    static const std::vector<double> v = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        std::vector<double> out(size_t(kSize) * kSize);
        for (double& x : out) x = d(rng);
        return out;
    }();
    return v;
}

// state.range(0): the radius in tenths (the box takes fractions).
void BM_Filter(benchmark::State& state)
{
    const std::vector<double>& src = Source();
    std::vector<double> dst(src.size());
    const TFilterKernel k = BuildFilterKernel(float(state.range(0)) / 10.0f);
    for (auto _ : state) {
        const TFilterRange r = FilterBlock(src.data(), dst.data(), kSize, kSize, k);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSize * kSize);
}

void BM_Copy(benchmark::State& state)
{
    const std::vector<double>& src = Source();
    std::vector<double> dst(src.size());
    for (auto _ : state) {
        std::copy(src.begin(), src.end(), dst.begin());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSize * kSize);
}

// The filter uses the cores: real time, and the fastest of five repetitions, as other
// work on the machine disturbs single runs.
BENCHMARK(BM_Filter)->Arg(10)->Arg(50)->Arg(-100)->Arg(990)->Unit(benchmark::kMillisecond)->MinTime(0.3)
    ->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto best = [&](const std::string& run) { return reporter.bestRun.count(run) ? reporter.bestRun[run] : 0.0; };
    const double base = best("BM_Copy");
    if (base > 0)
        for (int r : {10, 50, -100, 990}) {
            const double run = best("BM_Filter/" + std::to_string(r));
            if (run <= 0) continue;
            std::printf("image_filter %dx%d radius %.1f: %.2f ms, copy %.2f ms, ratio %.1f\n", kSize, kSize,
                        r / 10.0, run, base, run / base);
        }
    benchmark::Shutdown();
    return 0;
}
