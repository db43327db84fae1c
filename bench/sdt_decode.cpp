// SDT decoding and the line-graph window made from it, next to reading the same bytes.
// A synthetic 256 x 256 scan of 256-channel decays (65536 curves, 16.8 million points,
// 32 MiB of counts) is written once to a temporary folder.
#include "app/filewin.h"
#include "app/mainwin.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/codec/sdt_decode.h"
#include "formats/timeresolved/sdt_load.h"
#include "tests/formats/sdt/sdt_fixture.h"
#include "windows/linegraph/specwin.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPix = 256, kChannels = 256;
constexpr int64_t kPoints = int64_t(kPix) * kPix * kChannels;

QString g_file;
TForm1* g_form = nullptr;

bool WriteSyntheticFile(const QString& path)
{
    SdtFixture f;
    f.scanX = f.scanY = kPix;
    f.adcRes = kChannels;
    f.tacGain = 4;
    // A decay per pixel, its height following the pixel.
    f.count = [](int64_t c, int j) {
        const double peak = 50 + double(c % 997);
        return uint16_t(j < 20 ? 2 : peak * std::exp(-(j - 20) / 40.0));
    };
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(f.Bytes()) > 0;
}

// Heap bytes in use (small blocks and mapped large ones).
int64_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return int64_t(m.uordblks) + int64_t(m.hblkhd);
}

// The baseline: the file's bytes into a fresh buffer, as any reader must.
void BM_SdtRawRead(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) state.SkipWithError("open failed");
        const qint64 n = f.size();
        std::unique_ptr<char[]> buf(new char[size_t(n)]);
        if (f.read(buf.get(), n) != n) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buf.get());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The least the window's storage needs: the decoded curves copied straight into
// 65536 line series.
void BM_SdtSeriesFill(benchmark::State& state)
{
    SdtData d;
    if (DecodeSdt(g_file, d) != 0) state.SkipWithError("decode failed");
    for (auto _ : state) {
        std::vector<std::unique_ptr<TLineSeries>> spectra;
        spectra.reserve(size_t(d.Curves()));
        for (int64_t c = 0; c < d.Curves(); ++c) {
            auto s = std::make_unique<TLineSeries>();
            s->Reserve(d.Channels);
            const uint16_t* v = d.Curve(c);
            for (int32_t j = 0; j < d.Channels; ++j) s->Add(d.Times[size_t(j)], double(v[j]));
            spectra.push_back(std::move(s));
        }
        benchmark::DoNotOptimize(spectra.data());
        state.PauseTiming();
        spectra.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_SdtDecode(benchmark::State& state)
{
    for (auto _ : state) {
        SdtData d;
        if (DecodeSdt(g_file, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Counts.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The reader of the open dispatch: decode, 65536 curves through AddSeries/AddPoint,
// FinishWindow (render of the first curve, show, window list); the window is deleted
// outside the timing.
void BM_SdtLoadWindow(benchmark::State& state)
{
    int64_t grown = 0;
    for (auto _ : state) {
        const int64_t before = HeapInUse();
        if (LoadSdtFile(g_file) != 0) state.SkipWithError("load failed");
        state.PauseTiming();
        grown = HeapInUse() - before;
        auto* win = dynamic_cast<Tspecwin*>(g_form->GetWerte(g_form->GetWerteCount()));
        if (!win || win->Spectra.size() != size_t(kPix) * kPix) state.SkipWithError("no window");
        g_form->DeleteWerte(win);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["window_MiB"] = double(grown) / (1 << 20);
    state.counters["bytes_per_point"] = double(grown) / double(kPoints);
    state.counters["file_MiB"] = double(QFile(g_file).size()) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Stepping to the next curve of the finished window ("w"): one curve rendered.
void BM_SdtNextCurve(benchmark::State& state)
{
    if (LoadSdtFile(g_file) != 0) state.SkipWithError("load failed");
    auto* win = dynamic_cast<Tspecwin*>(g_form->GetWerte(g_form->GetWerteCount()));
    if (!win) return;
    for (auto _ : state) {
        if (win->CurrentSpectrum + 1 >= int32_t(win->Spectra.size())) win->CurrentSpectrum = 0;
        win->FormKeyPress(QChar('w'));
        benchmark::DoNotOptimize(win->Picture());
    }
    g_form->DeleteWerte(win);
}

// Other work on the machine disturbs single runs: the ratio uses the best repetition.
BENCHMARK(BM_SdtRawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SdtDecode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SdtSeriesFill)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_SdtLoadWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_SdtNextCurve)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            const double t = r.GetAdjustedRealTime();
            if (!times.count(name) || t < times[name]) times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

// The offscreen platform cannot raise windows; that is no news in every iteration.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains(QLatin1String("does not support raise"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    g_file = dir.filePath("synthetic.sdt");
    if (!WriteSyntheticFile(g_file)) return 1;
    std::printf("synthetic file: %d x %d x %d, %lld bytes\n", kPix, kPix, kChannels,
                (long long)QFile(g_file).size());
    auto form = std::make_unique<TForm1>();
    g_form = form.get();
    auto filewin = std::make_unique<TFilewin>();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.times["BM_SdtRawRead"];
    const double dec = reporter.times["BM_SdtDecode"];
    const double fill = reporter.times["BM_SdtSeriesFill"];
    const double win = reporter.times["BM_SdtLoadWindow"];
    if (raw > 0 && dec > 0 && fill > 0 && win > 0)
        std::printf("best: raw read %.1f ms, decode %.1f ms (ratio %.2f); series fill %.1f ms, load with window "
                    "%.1f ms (ratio to decode + fill %.2f, to raw %.1f)\n",
                    raw, dec, dec / raw, fill, win, win / (dec + fill), win / raw);
    benchmark::Shutdown();
    return 0;
}
