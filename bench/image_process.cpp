// Recomputing a processed copy as the flatten and rotate dialogs do on every change of
// a control (flatten, mirror, the final resampling), next to a plain copy of the same
// grid into the same target: the least any recomputation must do.
#include "core/werte.h"
#include "windows/image/flatten.h"
#include "windows/image/rotate.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kSize = 2048;

std::unique_ptr<TWerte> MakeGrid(int n)
{
    auto g = std::make_unique<TWerte>();
    g->BeginUpdate();
    g->SetSize(n, n);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g->Data[size_t(r) * size_t(n) + size_t(c)] = 0.001 * c + 0.002 * r + d(rng);
    return g;
}

struct Grids {
    std::unique_ptr<TWerte> Source = MakeGrid(kSize);
    std::unique_ptr<TWerte> Target = MakeGrid(kSize);
};

Grids& Shared()
{
    static Grids grids;
    return grids;
}

void BM_Copy(benchmark::State& state)
{
    Grids& g = Shared();
    for (auto _ : state) {
        std::copy(g.Source->Data.begin(), g.Source->Data.end(), g.Target->Data.begin());
        benchmark::DoNotOptimize(g.Target->Data.data());
        benchmark::ClobberMemory();
    }
}

// range(0): method (0 offset, 1 linear); range(1): direction (0 X, 1 Y).
void BM_Flatten(benchmark::State& state)
{
    Grids& g = Shared();
    for (auto _ : state) {
        FlattenGrid(*g.Source, *g.Target, int(state.range(0)), int(state.range(1)));
        benchmark::DoNotOptimize(g.Target->Data.data());
        benchmark::ClobberMemory();
    }
}

void BM_Mirror(benchmark::State& state)
{
    Grids& g = Shared();
    for (auto _ : state) {
        MirrorGrid(*g.Source, *g.Target, true, true);
        benchmark::DoNotOptimize(g.Target->Data.data());
        benchmark::ClobberMemory();
    }
}

// The resampling of "OK" at a quarter turn (same size) and at 30 degrees (larger).
void BM_Rotate(benchmark::State& state)
{
    Grids& g = Shared();
    TWerte target;
    target.BeginUpdate();
    for (auto _ : state) {
        RotateGrid(*g.Source, target, double(state.range(0)), false, false);
        benchmark::DoNotOptimize(target.Data.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flatten)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mirror)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate)->Arg(90)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.ms.find("BM_Copy");
    if (base != reporter.ms.end()) {
        for (const auto& [name, ms] : reporter.ms) {
            if (name == "BM_Copy") continue;
            std::printf("image_process %s %dx%d: %.2f ms, plain copy %.2f ms, ratio %.2f\n", name.c_str(), kSize,
                        kSize, ms, base->second, ms / base->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
