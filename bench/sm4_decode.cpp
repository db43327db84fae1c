// SM4 decoding of the largest sample next to reading its bytes, with the ratio.
// Skips (exit 0) when the samples are absent.
#include "formats/rhk/codec/sm4_decode.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cstdio>
#include <map>
#include <string>

namespace {

// Compares decoding an SM4 file from its path, decoding it from bytes already in memory, and just
// reading it. main picks the file and stores its path here before the benchmarks run, since the
// registered functions receive nothing but the state. The reporter then supplies a time per
// benchmark name, and the others are divided by that of BM_ReadBytes.
QString g_file;

// Returns an empty array when the file cannot be opened, the same result as for an empty file.
QByteArray ReadAll(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void BM_ReadBytes(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray b = ReadAll(g_file);
        benchmark::DoNotOptimize(b.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(g_file).size());
}

void BM_DecodeFile(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh object per iteration, so building and destroying it is part of the measured
        // time.
        Tsm4 f;
        if (DecodeSm4File(g_file, f) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(f.Pages.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(g_file).size());
}

void BM_DecodeMemory(benchmark::State& state)
{
    // Read once before the loop, so the timing holds the decoding without the file access.
    const QByteArray bytes = ReadAll(g_file);
    for (auto _ : state) {
        Tsm4 f;
        if (DecodeSm4(bytes, f) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(f.Pages.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // QDir::Size sorts the largest file first, which is why first() below is the one to measure.
    const QFileInfoList files = QDir(QStringLiteral(MILVO_SAMPLES_DIR "/sm4"))
                                    .entryInfoList(QDir::Files, QDir::Size);
    if (files.isEmpty()) {
        std::printf("SM4 samples not present, nothing to measure\n");
        return 0;
    }
    g_file = files.first().absoluteFilePath();
    std::printf("file: %s (%lld bytes)\n", qPrintable(files.first().fileName()),
                static_cast<long long>(files.first().size()));
    benchmark::RegisterBenchmark("BM_ReadBytes", BM_ReadBytes);
    benchmark::RegisterBenchmark("BM_DecodeFile", BM_DecodeFile);
    benchmark::RegisterBenchmark("BM_DecodeMemory", BM_DecodeMemory);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark filter can leave the baseline out; then no ratio is printed. With 2 ms reading
    // and 5 ms decoding the line shows 2.50.
    const auto base = reporter.ms.find("BM_ReadBytes");
    if (base != reporter.ms.end() && base->second > 0)
        for (const auto& [name, t] : reporter.ms)
            if (name != base->first) std::printf("ratio %s / BM_ReadBytes = %.2f\n", name.c_str(), t / base->second);
    benchmark::Shutdown();
    return 0;
}
