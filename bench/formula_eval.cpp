// A sheet column of a million rows computed from a formula, as the calculator does it
// (parsed once, evaluated per row, written to the value grid), next to plain C++ loops
// computing the same values into the same grid: in double, as one would write it, and
// in the 80-bit extended precision the evaluator computes in (its sine is the costly
// part of the first formula).
#include "core/werte.h"
#include "windows/tables/formula.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kRows = 1000000;

// Columns A and B (grid columns 1 and 2) hold data, C (3) receives the result.
TWerte& Sheet()
{
    static TWerte w;
    if (w.Height != kRows) {
        w.SetSize(4, kRows);
        for (int32_t r = 0; r < kRows; ++r) {
            w.SetValue(1, r, r * 0.001);
            w.SetValue(2, r, r % 360);
        }
    }
    return w;
}

// The operator tried first binds loosest: this is col(a) * (2 + sin(col(b))).
const char* const kFormulas[] = {"col(a)*2+sin(col(b))", "sqrt(abs(col(a)-col(b)))"};

template <class Real>
Real Plain(int which, Real a, Real b)
{
    constexpr Real deg = Real(3.1415926535897932385L) / 180;
    return which == 0 ? a * (2 + std::sin(b * deg)) : std::sqrt(std::fabs(a - b));
}

void BM_FormulaColumn(benchmark::State& state)
{
    const int which = int(state.range(0));
    TWerte& w = Sheet();
    for (auto _ : state) {
        TFormula f(QString::fromLatin1(kFormulas[which]), TFormulaTarget::ForSheet(w, 4));
        for (int32_t r = 0; r < kRows; ++r) w.SetValue(3, r, f.CellValue(r, 0));
        benchmark::DoNotOptimize(w.Data.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

template <class Real>
void PlainLoop(benchmark::State& state)
{
    const int which = int(state.range(0));
    TWerte& w = Sheet();
    for (auto _ : state) {
        for (int32_t r = 0; r < kRows; ++r)
            w.SetValue(3, r, double(Plain<Real>(which, w.GetValue(1, r), w.GetValue(2, r))));
        benchmark::DoNotOptimize(w.Data.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
void BM_PlainLoop(benchmark::State& state) { PlainLoop<double>(state); }
void BM_PlainLoopExtended(benchmark::State& state) { PlainLoop<long double>(state); }

BENCHMARK(BM_FormulaColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_PlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_PlainLoopExtended)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int which : {0, 1}) {
        const std::string arg = "/" + std::to_string(which) + "/repeats:3/real_time";
        const auto f = reporter.ms.find("BM_FormulaColumn" + arg);
        const auto p = reporter.ms.find("BM_PlainLoop" + arg);
        const auto x = reporter.ms.find("BM_PlainLoopExtended" + arg);
        if (f == reporter.ms.end() || p == reporter.ms.end() || x == reporter.ms.end()) continue;
        std::printf("formula_eval %s over %d rows: %.1f ms; plain loop in double %.1f ms (ratio %.1f), "
                    "in extended %.1f ms (ratio %.1f)\n",
                    kFormulas[which], kRows, f->second, p->second, f->second / p->second, x->second,
                    f->second / x->second);
    }
    benchmark::Shutdown();
    return 0;
}
