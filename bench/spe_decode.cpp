// SPE decoding against reading the same bytes without decoding. The samples are small,
// so a synthetic file is written once: 1340-point uint16 spectra, 5000 frames (13 MB,
// 6.7 million points), the shape of a long kinetic series. No value exceeds 1100, so
// the decoder scans all of them.
#include "formats/spectra/codec/spe_decode.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kXdim = 1340;
constexpr int kFrames = 5000;
QString g_file;

template <class T>
void Put(std::vector<char>& b, size_t pos, T v) { std::memcpy(b.data() + pos, &v, sizeof v); }

bool WriteSyntheticFile(const QString& path)
{
    // The host of this benchmark is little-endian, as is the file.
    std::vector<char> b(4100 + size_t(kXdim) * kFrames * 2, 0);
    Put<float>(b, 10, 0.5f);
    Put<uint16_t>(b, 42, kXdim);
    Put<int16_t>(b, 108, 3);
    Put<uint16_t>(b, 656, 1);
    Put<int32_t>(b, 1446, kFrames);
    Put<uint16_t>(b, 1512, 1);
    Put<uint16_t>(b, 1516, 1);
    Put<int32_t>(b, 2996, 19088743);
    b[3016] = 4;
    Put<double>(b, 3263, 493.5);
    Put<double>(b, 3271, 0.26);
    uint32_t lcg = 1;
    for (size_t i = 0; i < size_t(kXdim) * kFrames; ++i) {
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

BENCHMARK(BM_SpeRawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SpeDecode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();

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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    g_file = dir.filePath("synthetic.spe");
    if (!WriteSyntheticFile(g_file)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.times["BM_SpeRawRead"];
    const double dec = reporter.times["BM_SpeDecode"];
    if (raw > 0 && dec > 0)
        std::printf("best of 5: decode %.1f M points/s, raw read %.1f M points/s, ratio decode/raw %.2f\n",
                    kXdim * double(kFrames) / dec / 1e3, kXdim * double(kFrames) / raw / 1e3, dec / raw);
    benchmark::Shutdown();
    return 0;
}
