// The heuristic import's raw conversion next to reading the same bytes: a synthetic
// file with a 1000000-byte header and the largest image the import reads (512 x 512
// elements), for each element type.
#include "formats/heuristic/codec/heuristic_decode.h"
#include "bench/ratio_reporter.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// main writes one temporary file of filler header and pseudo-random element data. Both benchmarks
// fetch their block through ReadBlock; one stops there, the other also converts it to doubles, so
// their times differ by the conversion. The path reaches them through g_file, which must be set
// before the runs start.
constexpr int64_t kHeader = kHeuMaxOffset;
constexpr size_t kCount = size_t(kHeuMaxSize) * kHeuMaxSize;
QString g_file;

// Indexed by the format code, so the order must follow hfByte through hfDouble.
const char* const kNames[] = {"byte", "smallint", "integer", "bigint", "float", "double"};

// Opens the file afresh on each call, so both benchmarks carry the same open and seek cost; if
// either step fails the result is empty.
QByteArray ReadBlock(int32_t format)
{
    QFile f(g_file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(kHeader)) return {};
    return f.read(int64_t(kCount) * HeuristicElementSize(format));
}

void BM_ReadBytes(benchmark::State& state)
{
    const int32_t format = int32_t(state.range(0));
    for (auto _ : state) {
        QByteArray b = ReadBlock(format);
        benchmark::DoNotOptimize(b.constData());
    }
    state.SetLabel(kNames[format]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCount) * HeuristicElementSize(format));
}

// Reading, then converting big-endian signed elements (the slowest path of each type).
void BM_ReadAndDecode(benchmark::State& state)
{
    const int32_t format = int32_t(state.range(0));
    std::vector<double> out(kCount);
    for (auto _ : state) {
        const QByteArray b = ReadBlock(format);
        DecodeHeuristicBlock(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), format, true,
                             true, out.data(), kCount);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(kNames[format]);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCount));
}

BENCHMARK(BM_ReadBytes)->DenseRange(hfByte, hfDouble)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_ReadAndDecode)->DenseRange(hfByte, hfDouble)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    g_file = dir.filePath("synthetic.raw");
    {
        QByteArray bytes(kHeader, 'H');
        uint64_t lcg = 12345;
        // Room for 8-byte elements, the widest: 512 x 512 x 8 = 2097152 bytes after the header.
        // Narrower types read just the front of it.
        bytes.reserve(kHeader + int64_t(kCount) * 8);
        for (size_t k = 0; k < kCount * 8; ++k) {
            lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
            // The top byte is used because the low bits of a generator modulo 2^64 repeat after
            // short periods.
            bytes.append(char(lcg >> 56));
        }
        // Closed at the end of this block, so buffered data is on file before its size is printed
        // and the runs read it.
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    std::printf("synthetic file: %lld bytes\n", (long long)QFile(g_file).size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int32_t f = hfByte; f <= hfDouble; ++f) {
        // With repetitions the median run stands under the run's name.
        const std::string arg = "/" + std::to_string(f) + "/repeats:5/real_time";
        // The suffix mirrors Repetitions(5) and UseRealTime() in the registration; change them
        // together, or nothing is found and no ratio is printed.
        const auto raw = reporter.ms.find("BM_ReadBytes" + arg);
        const auto dec = reporter.ms.find("BM_ReadAndDecode" + arg);
        if (raw != reporter.ms.end() && dec != reporter.ms.end() && raw->second > 0)
            std::printf("%-9s read %.3f ms, read + decode %.3f ms, ratio %.2f\n", kNames[f], raw->second,
                        dec->second, dec->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
