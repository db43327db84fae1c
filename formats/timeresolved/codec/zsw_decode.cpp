/*
 * Turns a T3 photon stream and a sweep record into a decay curve and photon totals per step.
 * DecodeZsw reads the record first, since its N limits what Fold keeps. Fold then passes a sink to
 * ReadPt3Sweeps, which calls it with the finished histogram whenever a step ends. One histogram is
 * reused for the whole stream, so a sink must copy what it wants to keep. Finish clears partial
 * results and turns any failure into code 3.
 */
#include "formats/timeresolved/codec/zsw_decode.h"
#include "formats/timeresolved/codec/pt3_records.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>

using namespace pt3;

namespace {

constexpr int64_t kBlockRecords = int64_t(1) << 18;   // 1 MiB of records per read
// Channel-15 code that starts the next sweep step.
constexpr uint32_t kStepMarkerCode = 1;

// Assembles the value byte by byte, so the result does not depend on the host's byte order.
double GetF64(const uint8_t* p)
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(p[i]) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

} // namespace

// Checks the headers, then walks the records once. If a block read fails midway, the sink may
// already have received steps, so the caller must discard them, as Finish does.
int ReadPt3Sweeps(Pt3Source& src, const TwerteSink& sink, TZswStream& info)
{
    info = TZswStream();
    uint8_t text[kTextHeaderSize];
    if (src.ReadAt(kTextHeaderOffset, text, kTextHeaderSize) != kTextHeaderSize) return 3;
    if (!TextFieldIs(text + kIdentOffset, kIdentSize, kIdent, true)
        || !TextFieldIs(text + kFormatVersionOffset, kFormatVersionSize, kFormatVersion, false))
        return 3;
    uint8_t bin[kBinaryHeaderSize];
    if (src.ReadAt(kBinaryHeaderOffset, bin, kBinaryHeaderSize) != kBinaryHeaderSize) return 3;
    if (GetI32(bin + kMeasurementModeOffset) != kT3Mode) return 3;
    uint8_t board[kBoardHeaderSize];
    if (src.ReadAt(kBoardHeaderOffset, board, kBoardHeaderSize) != kBoardHeaderSize) return 3;
    info.Resolution = GetF32(board + kResolutionOffset);
    uint8_t t3[kT3HeaderSize];
    if (src.ReadAt(kT3HeaderOffset, t3, kT3HeaderSize) != kT3HeaderSize) return 3;
    info.Records = GetI32(t3 + kRecordsOffset);
    info.ImgHdrSize = GetI32(t3 + kImgHdrSizeOffset);
    if (info.Records < 0 || info.ImgHdrSize < 0) return 3;

    // Every record must be there: a stream cut short is no sweep.
    const int64_t start = kImagingHeaderOffset + int64_t(info.ImgHdrSize) * 4;
    const int64_t records = info.Records;
    // Records and ImgHdrSize are below 2^31, so the 64-bit sum cannot overflow. Without an imaging
    // header, 1000 records need 728 + 4000 = 4728 bytes; bytes beyond that are ignored.
    if (start + records * kRecordSize > src.Size()) return 3;

    const double binWidth = double(info.Resolution);
    // The histogram of the current step; none before the first step marker.
    auto current = std::make_unique<Twerte>();
    bool haveStep = false;
    // Stays valid throughout, because the histogram is cleared in place and never replaced. dtime
    // has 12 bits, so the index is at most 4095 and needs no range check.
    int32_t* counts = current->Counts.data();
    std::vector<uint32_t> block(size_t(std::min(std::max<int64_t>(records, 1), kBlockRecords)));
    for (int64_t pos = 0; pos < records;) {
        const int64_t n = std::min<int64_t>(records - pos, int64_t(block.size()));
        if (src.ReadAt(start + pos * kRecordSize, block.data(), n * kRecordSize) != n * kRecordSize) return 3;
        RecordsToHost(block.data(), n);
        for (int64_t i = 0; i < n; ++i) {
            const uint32_t r = block[size_t(i)];
            const uint32_t channel = RecordChannel(r);
            const uint32_t dtime = RecordDTime(r);
            // The mask has a 1 for channels 0 and 5 to 15. For channel 3, 0xFFE1 >> 3 is 0x1FFC
            // with lowest bit 0: an ordinary photon.
            if (((kRareChannelMask >> channel) & 1u) == 0) {
                // Channels 1 to 4: the common case.
                if (haveStep) ++counts[dtime];
                else ++info.EarlyPhotons;
                continue;
            }
            if (channel == kSpecialChannel) {
                if (dtime == kOverflowCode) {
                    ++info.Overflows;
                } else if (dtime == kStepMarkerCode) {
                    // A marker ends the step before it, so that histogram goes out before it is
                    // cleared. The first marker has no step to hand over.
                    if (haveStep) {
                        if (sink) sink(*current);
                        current->Counts.fill(0);
                    }
                    haveStep = true;
                    ++info.Steps;
                    current->CurveNumber = int32_t(std::min<int64_t>(info.Steps, INT32_MAX));
                    current->BinWidth = binWidth;
                } else {
                    ++info.OtherSpecials;
                }
                continue;
            }
            // Channels 0 and 5..14 should not occur; their photons count all the same.
            ++info.IllegalChannels;
            if (haveStep) ++counts[dtime];
            else ++info.EarlyPhotons;
        }
        pos += n;
    }
    // No marker follows the last step, so it is handed over here: 3 markers make 3 sink calls.
    if (haveStep && sink) sink(*current);
    // Early and illegal photons are included: 100 records with 3 step markers, 5 overflows and 2
    // other specials leave 90.
    info.Photons = records - info.Steps - info.Overflows - info.OtherSpecials;
    return 0;
}

int ReadPt3Sweeps(const QString& fileName, const TwerteSink& sink, TZswStream& info)
{
    Pt3FileSource file;
    // Not found and cannot open both become 2 here.
    if (file.Open(fileName) != 0) {
        info = TZswStream();
        return 2;
    }
    return ReadPt3Sweeps(file, sink, info);
}

namespace {
// Bytes the record and the table it announces take, from the first bytes of the file;
// 0 when they cannot be told.
int64_t SweepBytesNeeded(const uint8_t* p, int64_t size)
{
    if (size < kSweepRecordMinSize) return 0;
    const int64_t n = GetI32(p + 32);
    const bool table = size > 72 && p[72] != 0;
    // A table with N = 10 makes 80 + 240 = 320 bytes. A negative N asks for the bare record, which
    // DecodeSweepRecord then refuses.
    return table && n > 0 ? kSweepRecordSize + 24 * n : kSweepRecordSize;
}

} // namespace

int DecodeSweepRecord(const uint8_t* data, size_t size, TSweepRecord& rec, Tswdata& table)
{
    rec = TSweepRecord();
    table = Tswdata();
    if (int64_t(size) < kSweepRecordMinSize) return 3;
    // Bytes beyond the end of a short record, the table flag among them, are 0.
    uint8_t r[kSweepRecordSize] = {};
    std::memcpy(r, data, size_t(std::min<int64_t>(int64_t(size), kSweepRecordSize)));
    rec.Ident = QByteArray(reinterpret_cast<const char*>(r), 16);
    // The identifier may stand anywhere within the 16 bytes.
    if (!rec.Ident.contains(kSweepIdent)) return 3;
    rec.Start = GetF64(r + 16);
    rec.End = GetF64(r + 24);
    rec.N = GetI32(r + 32);
    rec.IntegrationTime = GetI32(r + 36);
    rec.HasTable = r[72] != 0;
    if (rec.N < 0) return 3;
    if (rec.HasTable) {
        const int64_t n = rec.N;
        // The rows must be there in full; the 32 bytes the writer puts after them are not used.
        if (kSweepRecordSize + 24 * n > int64_t(size)) return 3;
        for (int row = 0; row < 3; ++row) {
            std::vector<double>& v = table.Rows[size_t(row)];
            v.resize(size_t(n));
            const uint8_t* p = data + kSweepRecordSize + 8 * n * row;
            for (int64_t k = 0; k < n; ++k) v[size_t(k)] = GetF64(p + 8 * k);
        }
    }
    return 0;
}

int ReadSweepFile(const QString& fileName, TSweepRecord& rec, Tswdata& table)
{
    rec = TSweepRecord();
    table = Tswdata();
    if (QFileInfo(fileName).isDir()) return 2;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return 2;
    QByteArray bytes = file.read(kSweepRecordSize);
    // The first 80 bytes tell how much more to read. If the file is too short for that, nothing is
    // added and DecodeSweepRecord reports the incomplete table as 3.
    const int64_t need = SweepBytesNeeded(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
    // Never more than the file holds: a record may announce any N.
    if (need > bytes.size() && need <= file.size()) bytes += file.read(need - bytes.size());
    return DecodeSweepRecord(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), rec, table);
}

// k must lie in 0..N - 1, as the indexes of Totals do; it is not checked here.
double ZswSweeps::StepX(int64_t k) const
{
    if (Record.HasTable) return Table.Rows[1][size_t(k)];
    // Start 0, End 10 and N = 5 give a step of 2, so the last step lies at 8, not at End.
    const double step = (Record.End - Record.Start) / double(Record.N);
    return Record.Start + double(k) * step;
}

namespace {
// Folds the histograms into what the windows show.
int Fold(ZswSweeps& out, const std::function<int(const TwerteSink&)>& read)
{
    const int64_t n = out.Record.N;
    int64_t index = 0;   // 0-based step
    const TwerteSink sink = [&](const Twerte& h) {
        // With N = 3 and 5 steps, Decay sums histograms 0 to 3, BinWidth is that of histogram 3,
        // Totals gets 3 entries and histogram 4 is ignored.
        if (index <= n) {
            for (int i = 0; i < kZswDecayPoints; ++i) out.Decay[size_t(i)] += h.Counts[size_t(i)];
            out.BinWidth = h.BinWidth;
        }
        if (index < n) {
            int64_t sum = 0;
            for (int i = 0; i < kZswDecayPoints; ++i) sum += h.Counts[size_t(i)];
            out.Totals.push_back(sum);
        }
        ++index;
    };
    // The sink refers to locals of this function, so read must make its calls before it returns,
    // as ReadPt3Sweeps does.
    return read(sink);
}

int Finish(int rc, ZswSweeps& out)
{
    if (rc != 0) {
        // Resets the whole object, since Decay and Totals may hold steps from a stream that failed
        // later.
        out = ZswSweeps();
        return 3;
    }
    return 0;
}

} // namespace

int DecodeZsw(Pt3Source& pt3, const uint8_t* asw, size_t aswSize, ZswSweeps& out)
{
    out = ZswSweeps();
    int rc = DecodeSweepRecord(asw, aswSize, out.Record, out.Table);
    // ReadPt3Sweeps resets only out.Stream, so the record decoded just before survives.
    if (rc == 0) rc = Fold(out, [&](const TwerteSink& sink) { return ReadPt3Sweeps(pt3, sink, out.Stream); });
    return Finish(rc, out);
}

int DecodeZsw(const QString& pt3File, const QString& aswFile, ZswSweeps& out)
{
    out = ZswSweeps();
    int rc = ReadSweepFile(aswFile, out.Record, out.Table);
    if (rc == 0)
        rc = Fold(out, [&](const TwerteSink& sink) { return ReadPt3Sweeps(pt3File, sink, out.Stream); });
    return Finish(rc, out);
}
