// Decoding of a sweep's entries against reading the same stream bytes without decoding.
// A synthetic photon stream of 500 steps (over 50 million records, with step markers
// and overflows) and its sweep record are written once to a temporary folder.
#include "formats/timeresolved/codec/zsw_decode.h"
#include "tests/formats/pt3/pt3_fixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>

namespace {

// The stream holds 500 * 100000 photons, 500 step markers and 30517 overflow records (the last
// photon is at sync 1999999960, and 65536 goes into that 30517 times): 50031017 records of 4
// bytes.
constexpr int kSteps = 500;
constexpr int64_t kPhotonsPerStep = 100000;
constexpr int64_t kStepSyncs = 4000000;      // 100 ms steps at 40 MHz

QString g_pt3, g_asw;
// Counts markers and overflows as well as photons. It goes into the file header and is the item
// count of both benchmarks.
int64_t g_records = 0;

// Needs g_pt3 and g_asw to be set. Returns false when a file cannot be opened or written.
bool WriteSyntheticFiles()
{
    Pt3Fixture h;
    h.imgHdrSize = 0;
    h.syncRate = 40000000;
    h.resolution = 0.008f;
    // Arrival times are drawn once into a table, so that the photon loop needs no logarithm per
    // record.
    std::vector<uint32_t> bins(4096);
    // A fixed seed makes the stream the same in every run.
    uint64_t lcg = 12345;
    for (uint32_t& b : bins) {
        lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^53. The added 0.5 keeps u above 0, where the logarithm
        // would be infinite.
        const double u = (double(lcg >> 11) + 0.5) / 9007199254740992.0;
        // An exponential decay with a mean of 350 bins, starting at bin 40 and cut at 3000. For u
        // = 0.5 this is 0.693 * 350 + 40, so bin 282.
        b = uint32_t(std::min(3000.0, -std::log(u) * 350.0 + 40.0));
    }
    QFile f(g_pt3);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Holds the place for now: the record count is known only after the stream is written.
    f.write(h.Header());
    std::vector<uint32_t> buf;
    buf.reserve(size_t(1) << 20);
    int64_t epoch = 0;
    // The host of this benchmark is little-endian, as is the file.
    auto put = [&](uint32_t r) {
        buf.push_back(r);
        ++g_records;
        // The reserved capacity sets the size of a write, at least 2^20 records or 4 MiB. clear()
        // keeps the capacity, so the buffer does not grow.
        if (buf.size() == buf.capacity()) {
            f.write(reinterpret_cast<const char*>(buf.data()), qint64(buf.size() * 4));
            buf.clear();
        }
    };
    auto at = [&](int64_t sync, uint32_t channel, uint32_t dtime) {
        // A record carries only the sync within its block of 65536, so one overflow record is
        // written for each block passed. Sync 70000 in epoch 0 gives one overflow and then 4464.
        // Calls must come with syncs that never decrease.
        while (sync >= (epoch + 1) * 65536) {
            put(Pt3Fixture::Record(15, 0, 0));
            ++epoch;
        }
        put(Pt3Fixture::Record(channel, dtime, uint32_t(sync - epoch * 65536)));
    };
    for (int s = 0; s < kSteps; ++s) {
        const int64_t start = int64_t(s) * kStepSyncs;
        // The marker shares channel 15 with the overflow record; its 1 instead of 0 tells them
        // apart.
        at(start, 15, 1);
        for (int64_t k = 0; k < kPhotonsPerStep; ++k) {
            lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
            // Photons are 40 syncs apart. The top bit of the generator picks channel 1 or 2, bits
            // 20 to 31 the table entry.
            at(start + k * kStepSyncs / kPhotonsPerStep, 1 + uint32_t(lcg >> 63), bins[(lcg >> 20) & 4095]);
        }
    }
    // Writes the rest that did not fill the buffer.
    f.write(reinterpret_cast<const char*>(buf.data()), qint64(buf.size() * 4));
    h.recordsField = int32_t(g_records);
    f.seek(0);
    f.write(h.Header());
    if (f.error() != QFile::NoError) return false;

    // The sweep record: identifier, start 500, end 1000, the step count, 100 ms.
    QByteArray rec(80, '\0');
    std::memcpy(rec.data(), "DRQ_Sweep", 9);
    const double startEnd[2] = {500, 1000};
    const int32_t counts[2] = {kSteps, 100};
    std::memcpy(rec.data() + 16, startEnd, 16);
    std::memcpy(rec.data() + 32, counts, 8);
    QFile a(g_asw);
    return a.open(QIODevice::WriteOnly | QIODevice::Truncate) && a.write(rec) == 80;
}

void BM_ZswRawRead(benchmark::State& state)
{
    std::vector<char> block(size_t(1) << 20);
    for (auto _ : state) {
        Pt3FileSource src;
        if (src.Open(g_pt3) != 0) state.SkipWithError("open failed");
        for (int64_t pos = 0; pos < src.Size();) {
            const int64_t n = src.ReadAt(pos, block.data(), int64_t(block.size()));
            // A read may return fewer bytes than asked for, so pos moves by n. Stopping at 0 or an
            // error keeps the loop from running forever.
            if (n <= 0) break;
            pos += n;
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * g_records);
}

void BM_ZswDecode(benchmark::State& state)
{
    // Lives outside the loop so that the step count of the last decoding can be reported
    // afterwards.
    ZswSweeps s;
    for (auto _ : state) {
        if (DecodeZsw(g_pt3, g_asw, s) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(s.Totals.data());
    }
    state.counters["steps"] = double(s.Stream.Steps);
    state.SetItemsProcessed(state.iterations() * g_records);
}

// Other work on the machine disturbs single runs: the ratio uses the best repetition.
BENCHMARK(BM_ZswRawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->UseRealTime();
BENCHMARK(BM_ZswDecode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    g_pt3 = dir.filePath("data.pt3");
    g_asw = dir.filePath("data.asw");
    if (!WriteSyntheticFiles()) return 1;
    std::printf("synthetic stream: %lld records, %lld bytes\n", (long long)g_records,
                (long long)QFile(g_pt3).size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.BestOf("BM_ZswRawRead");
    const double dec = reporter.BestOf("BM_ZswDecode");
    // Times are in milliseconds, so records per millisecond divided by 1000 are millions per
    // second: 50 million records in 200 ms give 250.
    if (raw > 0 && dec > 0)
        std::printf("best of 7: decode %.1f M records/s, raw read %.1f M records/s, ratio decode/raw %.2f\n",
                    g_records / dec / 1e3, g_records / raw / 1e3, dec / raw);
    benchmark::Shutdown();
    return 0;
}
