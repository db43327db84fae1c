// PT3 decoding against reading the same bytes without decoding. A synthetic 256 x 256
// imaging file of eight frames (over 50 million records, with line and frame markers
// and overflows) is written once to a temporary folder.
#include "formats/timeresolved/codec/pt3_decode.h"
#include "tests/formats/pt3/pt3_fixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kPix = 256;
constexpr int kFrames = 8;
constexpr int64_t kLineSyncs = 40000;        // 1 ms lines at 40 MHz
constexpr int64_t kPhotonsPerLine = 24500;

QString g_file;
int64_t g_records = 0;

// Streams records to the file, inserting overflow records as the sync count passes them.
class RecordWriter {
public:
    explicit RecordWriter(QFile& f) : f_(f) { buf_.reserve(kChunk); }
    void At(int64_t sync, uint32_t channel, uint32_t dtime)
    {
        while (sync >= (epoch_ + 1) * 65536) {
            Put(Pt3Fixture::Record(15, 0, 0));
            ++epoch_;
        }
        Put(Pt3Fixture::Record(channel, dtime, uint32_t(sync - epoch_ * 65536)));
    }
    void Flush()
    {
        f_.write(reinterpret_cast<const char*>(buf_.data()), qint64(buf_.size() * 4));
        buf_.clear();
    }
    int64_t count = 0;

private:
    void Put(uint32_t r)
    {
        // The host of this benchmark is little-endian, as is the file.
        buf_.push_back(r);
        ++count;
        if (buf_.size() == kChunk) Flush();
    }
    static constexpr size_t kChunk = size_t(1) << 20;
    QFile& f_;
    std::vector<uint32_t> buf_;
    int64_t epoch_ = 0;
};

bool WriteSyntheticFile(const QString& path)
{
    Pt3Fixture h;
    h.syncRate = 40000000;
    h.resolution = 0.008f;
    h.pixX = h.pixY = kPix;
    h.pixResol = 0.05f;
    h.acceleration = 10;
    h.tStartTo = 0.0f;
    h.tStopTo = 1.0f;
    // Exponential decay times, drawn once.
    std::vector<uint32_t> bins(4096);
    uint64_t lcg = 12345;
    for (uint32_t& b : bins) {
        lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
        const double u = (double(lcg >> 11) + 0.5) / 9007199254740992.0;
        b = uint32_t(std::min(3000.0, -std::log(u) * 350.0 + 40.0));
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(h.Header());
    RecordWriter w(f);
    const int lines = kFrames * kPix;
    for (int line = 0; line <= lines; ++line) {
        const int64_t start = int64_t(line) * kLineSyncs;
        if (line % kPix == 0) w.At(start, 15, 2);     // frame marker: not a line marker
        w.At(start, 15, 4);
        if (line == lines) break;
        for (int64_t k = 0; k < kPhotonsPerLine; ++k) {
            lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
            w.At(start + k * kLineSyncs / kPhotonsPerLine, 1 + uint32_t(lcg >> 63), bins[(lcg >> 20) & 4095]);
        }
    }
    w.Flush();
    // Now the record count is known.
    g_records = w.count;
    h.recordsField = int32_t(w.count);
    const QByteArray header = h.Header();
    f.seek(0);
    f.write(header);
    return f.error() == QFile::NoError;
}

void BM_Pt3RawRead(benchmark::State& state)
{
    std::vector<char> block(size_t(8) << 20);
    int64_t bytes = 0;
    for (auto _ : state) {
        Pt3FileSource src;
        if (src.Open(g_file) != 0) state.SkipWithError("open failed");
        bytes = 0;
        for (int64_t pos = 0; pos < src.Size();) {
            const int64_t n = src.ReadAt(pos, block.data(), int64_t(block.size()));
            if (n <= 0) break;
            pos += n;
            bytes += n;
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * g_records);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Pt3Decode(benchmark::State& state)
{
    Pt3Data d;
    for (auto _ : state) {
        if (DecodePt3(g_file, Pt3Region{}, d) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(d.Counts.data());
    }
    state.counters["image_photons"] = double(d.ImagePhotons);
    state.SetItemsProcessed(state.iterations() * g_records);
}

// Other work on the machine disturbs single runs: the ratio uses the best repetition.
BENCHMARK(BM_Pt3RawRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->UseRealTime();
BENCHMARK(BM_Pt3Decode)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    g_file = dir.filePath("synthetic.pt3");
    if (!WriteSyntheticFile(g_file)) return 1;
    std::printf("synthetic file: %lld records, %lld bytes\n", (long long)g_records,
                (long long)QFile(g_file).size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.BestOf("BM_Pt3RawRead");
    const double dec = reporter.BestOf("BM_Pt3Decode");
    if (raw > 0 && dec > 0)
        std::printf("best of 7: decode %.1f M records/s, raw read %.1f M records/s, ratio decode/raw %.2f\n",
                    g_records / dec / 1e3, g_records / raw / 1e3, dec / raw);
    benchmark::Shutdown();
    return 0;
}
