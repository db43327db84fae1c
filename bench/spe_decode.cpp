// SPE decoding against reading the same bytes without decoding. The samples are small,
// so synthetic files are written once: 1340-point uint16 spectra, 5000 frames (13 MB,
// 6.7 million points), the shape of a long kinetic series; and a camera stack of 17
// frames of 1024 x 1024 uint16 (35 MB, a curve per row), decoded and loaded into its
// line graph, with the peak memory of each next to reading its bytes. No value
// exceeds 1100, so the decoder scans all of them.
#include "app/filewin.h"
#include "app/mainwin.h"
#include "formats/spectra/codec/spe_decode.h"
#include "formats/spectra/spe_load.h"
#include "windows/linegraph/specwin.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kXdim = 1340;
constexpr int kFrames = 5000;
constexpr int kStackSide = 1024;
constexpr int kStackFrames = 17;
constexpr int64_t kStackPoints = int64_t(kStackSide) * kStackSide * kStackFrames;
QString g_file;
QString g_stack;
TForm1* g_form = nullptr;

template <class T>
void Put(std::vector<char>& b, size_t pos, T v) { std::memcpy(b.data() + pos, &v, sizeof v); }

bool WriteSyntheticFile(const QString& path, int xdim, int ydim, int frames)
{
    // The host of this benchmark is little-endian, as is the file.
    const size_t points = size_t(xdim) * ydim * frames;
    std::vector<char> b(4100 + points * 2, 0);
    Put<float>(b, 10, 0.5f);
    Put<uint16_t>(b, 42, uint16_t(xdim));
    Put<int16_t>(b, 108, 3);
    Put<uint16_t>(b, 656, uint16_t(ydim));
    Put<int32_t>(b, 1446, frames);
    Put<uint16_t>(b, 1512, 1);
    Put<uint16_t>(b, 1516, 1);
    Put<int32_t>(b, 2996, 19088743);
    b[3016] = 4;
    Put<double>(b, 3263, 493.5);
    Put<double>(b, 3271, 0.26);
    uint32_t lcg = 1;
    for (size_t i = 0; i < points; ++i) {
        lcg = lcg * 1664525u + 1013904223u;
        Put<uint16_t>(b, 4100 + 2 * i, uint16_t(100 + (lcg >> 23)));
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b.data(), qint64(b.size())) == qint64(b.size());
}

// The decoder keeps the data bytes in memory, so the baseline reads them into memory too.
void BM_SpeRawRead(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kXdim) * kFrames);
}

void BM_SpeDecode(benchmark::State& state)
{
    SpeData d;
    for (auto _ : state) {
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly) || DecodeSpe(f, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Data.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kXdim) * kFrames);
}

// Resident memory in MiB from /proc/self/status ("VmRSS", "VmHWM").
double StatusMiB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qsizetype(std::strlen(key)) + 1).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// Peak resident memory that `work` adds: the high-water mark is reset (Linux) first.
// Measured on a benchmark's first run only: later runs reuse memory the allocator
// kept from it and would show less.
double PeakMiB(const std::function<void()>& work)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) return 0;
    reset.close();
    const double before = StatusMiB("VmRSS:");
    work();
    return StatusMiB("VmHWM:") - before;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_SpeStackRawRead(benchmark::State& state)
{
    static const double peak = PeakMiB([] { benchmark::DoNotOptimize(ReadAll(g_stack).constData()); });
    state.counters["peak_MiB"] = peak;
    for (auto _ : state) {
        const QByteArray bytes = ReadAll(g_stack);
        if (bytes.isEmpty()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetItemsProcessed(state.iterations() * kStackPoints);
}

bool DecodeStack()
{
    QFile f(g_stack);
    SpeData d;
    const bool ok = f.open(QIODevice::ReadOnly) && DecodeSpe(f, d) == 0 && d.Curves == kStackSide * kStackFrames;
    benchmark::DoNotOptimize(d.Data.data());
    return ok;
}

void BM_SpeStackDecode(benchmark::State& state)
{
    static const double peak = PeakMiB([] { DecodeStack(); });
    state.counters["peak_MiB"] = peak;
    for (auto _ : state)
        if (!DecodeStack()) state.SkipWithError("decode failed");
    state.SetItemsProcessed(state.iterations() * kStackPoints);
}

// The reader of the open dispatch: decode, a curve per row through AddSeries/AddPoint,
// FinishWindow; the window is deleted outside the timing.
Tspecwin* LoadStack()
{
    if (LoadSpeFile(g_stack) != 0) return nullptr;
    auto* win = dynamic_cast<Tspecwin*>(g_form->GetWerte(g_form->GetWerteCount()));
    return win && win->Spectra.size() == size_t(kStackSide) * kStackFrames ? win : nullptr;
}

void BM_SpeStackLoadWindow(benchmark::State& state)
{
    static const double peak = [] {
        Tspecwin* measured = nullptr;
        const double mib = PeakMiB([&] { measured = LoadStack(); });
        if (measured) g_form->DeleteWerte(measured);
        QCoreApplication::processEvents();
        return mib;
    }();
    state.counters["peak_MiB"] = peak;
    for (auto _ : state) {
        Tspecwin* win = LoadStack();
        state.PauseTiming();
        if (!win) state.SkipWithError("load failed");
        else g_form->DeleteWerte(win);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStackPoints);
}

BENCHMARK(BM_SpeRawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SpeDecode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SpeStackRawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SpeStackDecode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SpeStackLoadWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
// Console output plus the best real time of each benchmark, for the ratio.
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
    g_file = dir.filePath("synthetic.spe");
    g_stack = dir.filePath("stack.spe");
    if (!WriteSyntheticFile(g_file, kXdim, 1, kFrames)) return 1;
    if (!WriteSyntheticFile(g_stack, kStackSide, kStackSide, kStackFrames)) return 1;
    auto form = std::make_unique<TForm1>();
    g_form = form.get();
    auto filewin = std::make_unique<TFilewin>();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.times["BM_SpeRawRead"];
    const double dec = reporter.times["BM_SpeDecode"];
    if (raw > 0 && dec > 0)
        std::printf("best of 5: decode %.1f M points/s, raw read %.1f M points/s, ratio decode/raw %.2f\n",
                    kXdim * double(kFrames) / dec / 1e3, kXdim * double(kFrames) / raw / 1e3, dec / raw);
    const double stackRaw = reporter.times["BM_SpeStackRawRead"];
    const double stackDec = reporter.times["BM_SpeStackDecode"];
    const double stackWin = reporter.times["BM_SpeStackLoadWindow"];
    if (stackRaw > 0 && stackDec > 0 && stackWin > 0)
        std::printf("stack, best: raw read %.1f ms, decode %.1f ms (ratio %.2f), load with window %.1f ms "
                    "(ratio %.1f)\n",
                    stackRaw, stackDec, stackDec / stackRaw, stackWin, stackWin / stackRaw);
    benchmark::Shutdown();
    return 0;
}
