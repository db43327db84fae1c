// WSxM image decoding and encoding of a 4096 x 4096 double image (128 MiB of values)
// against moving the same bytes without any conversion: memcpy in memory, a plain
// read or write of the file on disk.
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kSide = 4096;

// Filled once by main before the benchmarks run. They only read these values, while the file named
// by g_out is overwritten by both write benchmarks.
tstpdouble g_rec;
QByteArray g_bytes;
QString g_file;
QString g_out;

// The surface is smooth but not constant: waves of up to 40 either way plus a slope of 0.001 per
// column, which reaches 4.095 at the last column.
void MakeImage()
{
    g_rec.Columns = g_rec.Rows = kSide;
    g_rec.XAmplitude = g_rec.YAmplitude = 500;
    g_rec.XUnit = g_rec.YUnit = "nm";
    g_rec.ZUnit = "nm";
    g_rec.Palette.Red = g_rec.Palette.Green = g_rec.Palette.Blue = {{0, 255}, {255, 0}};
    g_rec.Palette.RedCount = g_rec.Palette.GreenCount = g_rec.Palette.BlueCount = 2;
    g_rec.Data.assign(kSide, std::vector<double>(kSide));
    // Data is indexed column first, so the inner loop runs along one contiguous vector.
    for (int c = 0; c < kSide; ++c)
        for (int r = 0; r < kSide; ++r)
            g_rec.Data[size_t(c)][size_t(r)] = std::sin(c * 0.01) * std::cos(r * 0.013) * 40 + c * 1e-3;
}

void BM_MemcpyBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        // A new array per iteration puts the allocation into the measured time, as in the decoding
        // it is compared with. Without Qt::Uninitialized a fill of the whole array would be timed
        // as well.
        QByteArray copy(g_bytes.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), g_bytes.constData(), size_t(g_bytes.size()));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_Decode(benchmark::State& state)
{
    for (auto _ : state) {
        // Declared inside the loop, so each iteration decodes into a fresh object and pays for
        // creating and destroying it.
        TWsxmImageData d;
        if (DecodeWsxmImage(g_bytes, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Values.data());
    }
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_Encode(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray b = EncodeWsxmImage(g_rec);
        benchmark::DoNotOptimize(b.data());
    }
    // The rate counts encoded file bytes here too, not the doubles read, so that it can be set
    // beside the other benchmarks.
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_FileReadRaw(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_FileLoad(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(g_file);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        // The same open and readAll as in BM_FileReadRaw. What this benchmark takes beyond that
        // one is the decoding.
        const QByteArray b = f.readAll();
        TWsxmImageData d;
        if (DecodeWsxmImage(b, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Values.data());
    }
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_FileWriteRaw(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(g_out);
        // QFile closes at the end of each iteration, so handing over buffered data is part of the
        // time. A short write counts as a failure.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(g_bytes) != g_bytes.size())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

void BM_FileSave(benchmark::State& state)
{
    for (auto _ : state) SaveWsxmImage(g_out, g_rec);
    state.SetBytesProcessed(state.iterations() * g_bytes.size());
}

// Other work on the machine disturbs single runs: the ratios use the best repetition.
#define WSXM_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime()
WSXM_BENCH(BM_MemcpyBaseline);
WSXM_BENCH(BM_Decode);
WSXM_BENCH(BM_Encode);
WSXM_BENCH(BM_FileReadRaw);
WSXM_BENCH(BM_FileLoad);
WSXM_BENCH(BM_FileWriteRaw);
WSXM_BENCH(BM_FileSave);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Must outlive the benchmark runs: its destructor removes the folder with both files.
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    MakeImage();
    // Has to come before the runs, since every benchmark takes its input or its byte count from
    // g_bytes.
    g_bytes = EncodeWsxmImage(g_rec);
    g_file = dir.filePath("big.stp");
    g_out = dir.filePath("out.stp");
    {
        // The inner scope closes the file, so all its bytes are written out before a benchmark
        // opens it.
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly) || f.write(g_bytes) != g_bytes.size()) return 1;
    }
    std::printf("%d x %d doubles, file %lld bytes\n", kSide, kSide, (long long)g_bytes.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looks the name up with count first, because operator[] would insert an entry for a benchmark
    // that did not run. Such a name gives 0.
    auto t = [&](const char* name) { return reporter.best.count(name) ? reporter.best[name] : 0.0; };
    auto ratio = [&](const char* what, const char* a, const char* b) {
        // Pairs with a missing side, for example after a command-line filter, print nothing, which
        // also avoids dividing by 0. Times of 300 ms and 20 ms print a ratio of 15.00.
        if (t(a) > 0 && t(b) > 0)
            std::printf("%-28s %8.1f ms vs %8.1f ms  ratio %.2f\n", what, t(a), t(b), t(a) / t(b));
    };
    std::printf("best of 5:\n");
    ratio("decode / memcpy", "BM_Decode", "BM_MemcpyBaseline");
    ratio("encode / memcpy", "BM_Encode", "BM_MemcpyBaseline");
    ratio("read+decode / file read", "BM_FileLoad", "BM_FileReadRaw");
    ratio("save / file write", "BM_FileSave", "BM_FileWriteRaw");
    benchmark::Shutdown();
    return 0;
}
