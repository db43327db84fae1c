// SIF decoding against reading the same bytes without decoding: a synthetic kinetic
// series (4000 frames of 1024 values, 16 MB, new text layout) written once to a
// temporary folder, and the largest real file when the samples are present.
#include "formats/spectra/codec/sif_decode.h"
#include "tests/formats/sif/sif_fixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times reading a SIF file's bytes into memory and decoding it through DecodeSif. main writes the
// synthetic file, adds the sample if it exists, and registers both functions for each path under
// names ending in that file's label. After the runs it looks the times up by those same names and
// prints decode over raw. The temporary folder must outlive the runs, as each iteration goes back
// to the path.
void SifRawRead(benchmark::State& state, QString file)
{
    int64_t bytes = 0;
    for (auto _ : state) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        const QByteArray b = f.readAll();
        bytes = b.size();
        benchmark::DoNotOptimize(b.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void SifDecode(benchmark::State& state, QString file)
{
    // One result object serves the whole run, so constructing it stays outside the timing.
    SifData d;
    for (auto _ : state) {
        if (DecodeSif(file, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Blocks.data());
    }
    // Counts the size on disk, not the decoded size, so the byte rate has the same basis as the
    // raw read.
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    SifBlockFixture f;
    f.modern = true;
    f.frames = 4000;
    f.length = 1024;
    const QString synthetic = dir.filePath("kinetic.sif");
    {
        // The inner scope closes the file, which flushes buffered bytes before a benchmark opens
        // it.
        QFile out(synthetic);
        if (!out.open(QIODevice::WriteOnly) || out.write(SifFile(f)) < 0) return 1;
    }
    std::vector<std::pair<std::string, QString>> files{{"synthetic", synthetic}};
    const QString sample = QStringLiteral(MILVO_SAMPLES_DIR "/sif/image.sif");
    if (QFile::exists(sample)) files.push_back({"image.sif", sample});
    else std::printf("sample image.sif not present: synthetic file only\n");

    // Other work on the machine disturbs single runs: the ratio uses the best repetition.
    for (const auto& [name, file] : files) {
        benchmark::RegisterBenchmark(("SifRawRead_" + name).c_str(), SifRawRead, file)
            ->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5)->UseRealTime();
        benchmark::RegisterBenchmark(("SifDecode_" + name).c_str(), SifDecode, file)
            ->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5)->UseRealTime();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, file] : files) {
        const double raw = reporter.best["SifRawRead_" + name];
        const double dec = reporter.best["SifDecode_" + name];
        // With 12 ms decoding and 4 ms reading the ratio prints as 3.00; without a positive raw
        // time it prints as 0.00.
        std::printf("%s: %lld bytes, best decode %.2f ms, raw read %.2f ms, ratio decode/raw %.2f\n", name.c_str(),
                    (long long)QFile(file).size(), dec, raw, raw > 0 ? dec / raw : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
