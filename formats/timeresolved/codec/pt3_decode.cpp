#include "formats/timeresolved/codec/pt3_decode.h"
#include "formats/timeresolved/codec/pt3_records.h"
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace pt3;

int64_t Pt3MemorySource::ReadAt(int64_t pos, void* dst, int64_t n)
{
    if (pos < 0 || n <= 0 || pos >= size_) return 0;
    const int64_t k = std::min(n, size_ - pos);
    std::memcpy(dst, data_ + pos, size_t(k));
    return k;
}

int Pt3FileSource::Open(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return 1;
    if (info.isDir()) return 2;
    file_.setFileName(fileName);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return 2;
    size_ = file_.size();
    return 0;
}

int64_t Pt3FileSource::ReadAt(int64_t pos, void* dst, int64_t n)
{
    if (pos < 0 || n <= 0 || !file_.seek(pos)) return 0;
    int64_t got = 0;
    char* p = static_cast<char*>(dst);
    while (got < n) {
        const qint64 k = file_.read(p + got, n - got);
        if (k <= 0) break;
        got += k;
    }
    return got;
}

namespace {

// Four records at a time through the compiler's generic vectors (SSE2 on x86-64).
using U32x4 = uint32_t __attribute__((vector_size(16)));

inline U32x4 Load4(const uint32_t* p)
{
    U32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline bool AnyLane(U32x4 v)
{
    return (v[0] | v[1] | v[2] | v[3]) != 0;
}

constexpr int64_t kWindowRecords = int64_t(2) << 20;   // 8 MiB of records per block
constexpr int64_t kSpillRecords = int64_t(1) << 20;    // re-read chunk of an overlong line

// Everything a photon of the current line needs to find its pixel.
struct LineParams {
    int64_t lineStartSync = 0;   // photons are timed from here (sync periods)
    double windowStart = 0;
    double windowStop = 0;
    double pixelTime = 0;
    int64_t shift = 0;           // acceleration slots before pixel 1, less one
    bool mirror = false;
    int32_t* row = nullptr;      // null for line 0, which is never shown
    bool histLine = false;
    int64_t histX0 = 0;          // histogram pixels histX0 <= pixel < histX1
    int64_t histX1 = 0;
};

class Decoder {
public:
    Decoder(Pt3Source& source, const Pt3Region& region, Pt3Data& out, const Pt3Progress& progress)
        : src_(source), region_(region), out_(out), progress_(progress) {}

    int Run();

private:
    int ReadHeaders();
    int StreamRecords();
    bool Refill(int64_t end);
    void ScanImaging(int64_t from, int64_t to);
    void ScanPoint(int64_t from, int64_t to);
    void Special(int64_t index, uint32_t r);
    void LineMarker(int64_t index, uint32_t r);
    void OpenRow(int64_t line);
    bool BinLine(int64_t markerIndex, const LineParams& L);
    void BinSpan(const uint32_t* r, int64_t n, int64_t& ovf, const LineParams& L);

    Pt3Source& src_;
    const Pt3Region& region_;
    Pt3Data& out_;
    const Pt3Progress& progress_;

    // From the headers.
    int64_t dataStart_ = 0;
    int64_t records_ = 0;
    double period_ = 0;
    double resolution_ = 0;
    int32_t pixX_ = 0;
    int32_t pixY_ = 0;
    int64_t slots_ = 0;          // pixel slots of a line, both acceleration zones included
    int64_t shift_ = 0;
    bool bidirectional_ = false;

    // Record window: records [winStart_, winStart_ + winLen_) of the stream.
    std::vector<uint32_t> win_;
    int64_t winStart_ = 0;
    int64_t winLen_ = 0;
    std::vector<uint32_t> spill_;
    std::array<int32_t, kTimeBins> sink_{};
    bool readFailed_ = false;

    // Stream state, times in sync periods.
    int64_t ovf_ = 0;            // overflow offset
    int64_t lineBegin_ = 0;      // first record after the last line marker
    int64_t lineOvf_ = 0;        // overflow offset at lineBegin_
    int64_t lineStart_ = 0;
    int64_t prevMarker_ = 0;
    double linePeriod_ = 0;      // ns
    int64_t markers_ = 0;
    int64_t specials_ = 0;
    int64_t illegal_ = 0;
    int64_t overflows_ = 0;
    int64_t others_ = 0;
};

int Decoder::ReadHeaders()
{
    const int64_t size = src_.Size();
    uint8_t text[kTextHeaderSize];
    if (src_.ReadAt(kTextHeaderOffset, text, kTextHeaderSize) != kTextHeaderSize) return 4;
    if (!TextFieldIs(text + kIdentOffset, kIdentSize, kIdent, true)
        || !TextFieldIs(text + kFormatVersionOffset, kFormatVersionSize, kFormatVersion, false))
        return 3;

    uint8_t bin[kBinaryHeaderSize];
    if (src_.ReadAt(kBinaryHeaderOffset, bin, kBinaryHeaderSize) != kBinaryHeaderSize) return 4;
    Pt3Header& h = out_.Header;
    h.MeasurementMode = GetI32(bin + kMeasurementModeOffset);
    if (h.MeasurementMode != kT3Mode) return 4;

    uint8_t board[kBoardHeaderSize];
    if (src_.ReadAt(kBoardHeaderOffset, board, kBoardHeaderSize) != kBoardHeaderSize) return 4;
    h.Resolution = GetF32(board + kResolutionOffset);
    uint8_t t3[kT3HeaderSize];
    if (src_.ReadAt(kT3HeaderOffset, t3, kT3HeaderSize) != kT3HeaderSize) return 4;
    h.SyncRate = GetI32(t3 + kSyncRateOffset);
    h.Records = GetI32(t3 + kRecordsOffset);
    h.ImgHdrSize = GetI32(t3 + kImgHdrSizeOffset);
    // Without a sync rate no photon can be timed.
    if (h.SyncRate <= 0 || h.Records < 0 || h.ImgHdrSize < 0) return 4;
    period_ = 1e9 / double(h.SyncRate);
    resolution_ = double(h.Resolution);

    // The imaging header's own size places the records; a point measurement has none.
    dataStart_ = kImagingHeaderOffset + int64_t(h.ImgHdrSize) * 4;
    out_.IsImage = h.ImgHdrSize > 0;
    if (out_.IsImage) {
        if (h.ImgHdrSize < kImagingWords || dataStart_ > size) return 4;
        uint8_t img[kImagingWords * 4];
        if (src_.ReadAt(kImagingHeaderOffset, img, sizeof img) != int64_t(sizeof img)) return 4;
        auto word = [&](int i) { return GetI32(img + 4 * i); };
        auto real = [&](int i) { return GetF32(img + 4 * i); };
        h.Dimensions = word(kDimensions);
        h.ScannerIdent = word(kScannerIdent);
        h.Acceleration = word(kAcceleration);
        h.Pattern = word(kPattern);
        h.PixX = word(kPixX);
        h.PixY = word(kPixY);
        h.PixResol = real(kPixResol);
        h.TStartTo = real(kTStartTo);
        h.TStopTo = real(kTStopTo);
        h.TStartFro = real(kTStartFro);
        h.TStopFro = real(kTStopFro);
        if (h.ScannerIdent != kScannerIdentRequired) return 4;
        if (h.PixX < 1 || h.PixX > 65535 || h.PixY < 1 || h.PixY > 65535
            || int64_t(h.PixX) * h.PixY > kPt3MaxPixels)
            return 4;
        pixX_ = h.PixX;
        pixY_ = h.PixY;
        // Extended precision, as the acceleration zones were always computed.
        const long double zone = (long double)h.Acceleration / 100 * pixX_;
        slots_ = pixX_ + int64_t(zone * 2);
        shift_ = int64_t(zone) - 1;
        if (slots_ < 1) return 4;
        bidirectional_ = h.Pattern != 0 && h.Dimensions == kBidirectionalDimensions;
    }
    records_ = h.Records;
    // A record block shorter than announced is a broken file, not a shorter measurement.
    if (records_ * kRecordSize > size - dataStart_) return 4;
    return 0;
}

bool Decoder::Refill(int64_t end)
{
    // Keep the records of the open line when they fit in half the window; a longer line
    // is read again from the source at its marker.
    const int64_t cap = int64_t(win_.size());
    const int64_t keep = end - lineBegin_;
    if (out_.IsImage && lineBegin_ >= winStart_ && keep > 0 && keep <= cap / 2) {
        std::memmove(win_.data(), win_.data() + (lineBegin_ - winStart_), size_t(keep) * 4);
        winStart_ = lineBegin_;
        winLen_ = keep;
    } else {
        winStart_ = end;
        winLen_ = 0;
    }
    const int64_t n = std::min(cap - winLen_, records_ - end);
    const int64_t bytes = n * kRecordSize;
    if (src_.ReadAt(dataStart_ + end * kRecordSize, win_.data() + winLen_, bytes) != bytes) return false;
    RecordsToHost(win_.data() + winLen_, n);
    winLen_ += n;
    return true;
}

void Decoder::ScanPoint(int64_t from, int64_t to)
{
    const uint32_t* r = win_.data() + (from - winStart_);
    const int64_t n = to - from;
    int32_t* hist = out_.Histogram.data();
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t w = r[i];
        const uint32_t ch = RecordChannel(w);
        if ((kRareChannelMask >> ch) & 1u) {
            if (ch == kSpecialChannel) {
                Special(from + i, w);
                continue;
            }
            ++illegal_;
        }
        ++hist[RecordDTime(w)];
    }
}

void Decoder::ScanImaging(int64_t from, int64_t to)
{
    // Only special and illegal records need work here; photons are placed when their
    // line's marker arrives (BinLine), which never moves the window. Blocks of 16 records
    // are tested at once: channels 1 to 4 are the records 0x1000'0000 to 0x4FFF'FFFF.
    const uint32_t* r = win_.data() + (from - winStart_);
    const int64_t n = to - from;
    auto one = [&](int64_t i) {
        const uint32_t w = r[i];
        const uint32_t ch = RecordChannel(w);
        if ((kRareChannelMask >> ch) & 1u) {
            if (ch == kSpecialChannel)
                Special(from + i, w);
            else
                ++illegal_;
        }
    };
    int64_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const U32x4 rare = ((Load4(r + i) - 0x10000000u) >> 30) | ((Load4(r + i + 4) - 0x10000000u) >> 30)
                           | ((Load4(r + i + 8) - 0x10000000u) >> 30) | ((Load4(r + i + 12) - 0x10000000u) >> 30);
        if (AnyLane(rare))
            for (int k = 0; k < 16; ++k) one(i + k);
    }
    for (; i < n; ++i) one(i);
}

void Decoder::Special(int64_t index, uint32_t r)
{
    ++specials_;
    const uint32_t code = RecordDTime(r);
    if (code == kOverflowCode) {
        ovf_ += kSyncOverflow;
        ++overflows_;
    } else if (code == kLineMarkerCode) {
        if (out_.IsImage) LineMarker(index, r);
        ++markers_;
    } else {
        ++others_;
    }
}

void Decoder::LineMarker(int64_t index, uint32_t r)
{
    const int64_t m = markers_;
    const int64_t t = int64_t(RecordNSync(r)) + ovf_;
    const bool even = m % 2 == 0;
    const Pt3Header& h = out_.Header;

    LineParams L;
    L.lineStartSync = lineStart_;    // the photons so far were timed from the old start
    int64_t newStart = lineStart_;
    double a, b;
    if (bidirectional_ && even && m > 0) {
        // Return line: timed from the forward line's start, with its period.
        newStart = t;
        a = h.TStartFro;
        b = h.TStopFro;
    } else {
        linePeriod_ = double(t - prevMarker_) * period_;
        a = h.TStartTo;
        b = h.TStopTo;
    }
    const double P = linePeriod_;
    L.windowStart = P * a;
    L.windowStop = P * b;
    L.pixelTime = P * (b - a) / double(slots_);
    prevMarker_ = t;
    if (m == 0 || !bidirectional_) newStart = t;
    L.shift = shift_;
    L.mirror = bidirectional_ && even;

    // Frames follow each other: line m of the stream is line (m - 1) mod PixY + 1.
    const int64_t line = m == 0 ? 0 : (m - 1) % pixY_ + 1;
    if (line > 0) OpenRow(line);
    L.row = line == 0 ? nullptr : out_.Counts.data() + size_t(line - 1) * size_t(pixX_);
    if (region_.AllPixels) {
        L.histLine = true;
        L.histX0 = 1;
        L.histX1 = int64_t(pixX_) + 1;
    } else {
        L.histLine = line >= region_.Y0 && line < int64_t(region_.Y0) + region_.Height;
        L.histX0 = region_.X0;
        L.histX1 = int64_t(region_.X0) + region_.Width;
    }

    // A line without a usable pixel window (zero period, empty or inverted window,
    // non-finite header values) places none of its photons.
    const bool usable = L.pixelTime > 0 && std::isfinite(L.pixelTime)
                        && L.windowStart < L.windowStop;
    if (usable && !BinLine(index, L)) readFailed_ = true;

    lineStart_ = newStart;
    lineBegin_ = index + 1;
    lineOvf_ = ovf_;
}

void Decoder::OpenRow(int64_t line)
{
    // Rows are reached in order, one per marker: grow by doubling up to the whole image.
    std::vector<int32_t>& c = out_.Counts;
    const size_t need = size_t(line) * size_t(pixX_);
    if (need <= c.size()) return;
    if (need > c.capacity())
        c.reserve(std::min(std::max(need, 2 * c.capacity()), size_t(pixX_) * size_t(pixY_)));
    c.resize(need, 0);
}

bool Decoder::BinLine(int64_t markerIndex, const LineParams& L)
{
    int64_t ovf = lineOvf_;
    int64_t pos = lineBegin_;
    if (pos < winStart_) {
        // The line outgrew the window: read its beginning again.
        if (spill_.empty()) spill_.resize(size_t(kSpillRecords));
        while (pos < winStart_) {
            const int64_t n = std::min(kSpillRecords, winStart_ - pos);
            const int64_t bytes = n * kRecordSize;
            if (src_.ReadAt(dataStart_ + pos * kRecordSize, spill_.data(), bytes) != bytes) return false;
            RecordsToHost(spill_.data(), n);
            BinSpan(spill_.data(), n, ovf, L);
            pos += n;
        }
    }
    BinSpan(win_.data() + (pos - winStart_), markerIndex - pos, ovf, L);
    return true;
}

// Places the photons of one line. Each photon's slot is exact: trunc((t - window start) /
// pixel time) with t = sync offset × period + dtime × resolution. The slot is monotonic in
// the sync offset and in t, so once both ends of a range of sync offsets are checked to
// fall in one slot (for the extreme dtimes), every photon inside that range does too;
// most photons are then placed by two comparisons.
class LineBinner {
public:
    static constexpr int64_t kBefore = -1;                 // t at or before the window
    static constexpr int64_t kAfter = INT64_MAX;           // t at or after its end

    LineBinner(const LineParams& L, double period, double resolution, int64_t pixX)
        : L_(L), period_(period), invPeriod_(1 / period), res_(resolution), pixX_(pixX),
          cacheable_(std::isfinite(resolution)),
          dLow_(resolution >= 0 ? 0 : kTimeBins - 1), dHigh_(resolution >= 0 ? kTimeBins - 1 : 0) {}

    double Time(int64_t ds, uint32_t d) const { return double(ds) * period_ + double(d) * res_; }

    int64_t Slot(double t) const
    {
        if (!(t > L_.windowStart)) return kBefore;
        if (!(t < L_.windowStop)) return kAfter;
        const double q = (t - L_.windowStart) / L_.pixelTime;
        return q < 1e18 ? int64_t(q) : kAfter;
    }

    // Pixel 1..PixX of a slot, or 0 when its photons are dropped.
    int64_t PixelOfSlot(int64_t slot) const
    {
        if (slot == kBefore || slot == kAfter) return 0;
        int64_t pixel = slot - L_.shift;
        // A return line runs from pixel PixX back to pixel 1.
        if (L_.mirror) pixel = pixX_ + 1 - pixel;
        return pixel >= 1 && pixel <= pixX_ ? pixel : 0;
    }

    // Sync offsets [lo, hi) that surely map to `slot` (empty when none could be proven).
    void RangeOfSlot(int64_t slot, int64_t& lo, int64_t& hi) const
    {
        lo = hi = 0;
        if (!cacheable_) return;
        // The estimates only need to be close: each end is proven by the exact slot.
        constexpr double kLimit = 1e17;
        auto toSync = [](double x) {
            if (!(x > -kLimit)) x = -kLimit;
            if (!(x < kLimit)) x = kLimit;
            return int64_t(x);
        };
        const double lowT = double(dLow_) * res_, highT = double(dHigh_) * res_;
        int64_t a = -int64_t(kLimit), b = int64_t(kLimit);
        if (slot != kBefore) {
            const double start = slot == kAfter ? L_.windowStop : L_.windowStart + double(slot) * L_.pixelTime;
            a = toSync((start - lowT) * invPeriod_) + 1;
            for (int tries = 0; Slot(Time(a, dLow_)) != slot; ++a)
                if (++tries == 3) return;
        }
        if (slot != kAfter) {
            const double stop = slot == kBefore ? L_.windowStart : L_.windowStart + double(slot + 1) * L_.pixelTime;
            b = toSync((stop - highT) * invPeriod_);
            for (int tries = 0; Slot(Time(b - 1, dHigh_)) != slot; --b)
                if (++tries == 3) return;
        }
        if (a < b) {
            lo = a;
            hi = b;
        }
    }

private:
    const LineParams& L_;
    double period_;
    double invPeriod_;
    double res_;
    int64_t pixX_;
    bool cacheable_;
    uint32_t dLow_;     // dtime giving the earliest time for a sync offset
    uint32_t dHigh_;    // and the latest
};

void Decoder::BinSpan(const uint32_t* r, int64_t n, int64_t& ovfInOut, const LineParams& L)
{
    const LineBinner binner(L, period_, resolution_, pixX_);
    int32_t* const row = L.row;
    int32_t* const hist = out_.Histogram.data();
    int32_t* const sink = sink_.data();          // photons kept out of the histogram
    auto histFor = [&](int64_t pixel) {
        return pixel != 0 && L.histLine && pixel >= L.histX0 && pixel < L.histX1 ? hist : sink;
    };
    // The proven sync ranges of the last two slots: photons near a slot boundary fall in
    // either, so those two are kept rather than recomputed per photon.
    struct Range { int64_t slot = LineBinner::kBefore - 1, lo = 0, hi = 0, pixel = 0; };
    Range cur, prev;
    int64_t ovf = ovfInOut - L.lineStartSync;   // sync offset of the current epoch from the line start
    for (int64_t i = 0; i < n;) {
        const uint32_t w = r[i];
        if (RecordChannel(w) == kSpecialChannel) {
            // No line marker lies inside a line; other codes are ignored.
            if (RecordDTime(w) == kOverflowCode) ovf += kSyncOverflow;
            ++i;
            continue;
        }
        const int64_t ds = int64_t(RecordNSync(w)) + ovf;
        if (ds < cur.lo || ds >= cur.hi) {
            if (ds >= prev.lo && ds < prev.hi) {
                std::swap(cur, prev);
            } else {
                const int64_t slot = binner.Slot(binner.Time(ds, RecordDTime(w)));
                if (slot != cur.slot && slot != prev.slot) {
                    prev = cur;
                    cur.slot = slot;
                    cur.pixel = binner.PixelOfSlot(slot);
                    binner.RangeOfSlot(slot, cur.lo, cur.hi);
                }
                if (ds < cur.lo || ds >= cur.hi) {
                    // A photon at a slot boundary: placed by its own time.
                    const int64_t pixel = binner.PixelOfSlot(slot);
                    if (pixel != 0) {
                        if (row) ++row[pixel - 1];
                        ++histFor(pixel)[RecordDTime(w)];
                    }
                    ++i;
                    continue;
                }
            }
        }
        // Photons come in time order: the following ones up to the next special record or
        // the end of the range share this pixel.
        const uint32_t lo = uint32_t(std::clamp<int64_t>(cur.lo - ovf, 0, 65536));
        const uint32_t width = uint32_t(std::clamp<int64_t>(cur.hi - ovf, 0, 65536)) - lo;
        int32_t* const h = histFor(cur.pixel);
        auto inRange = [&](uint32_t v) {
            return (RecordChannel(v) != kSpecialChannel) & (RecordNSync(v) - lo < width);
        };
        int64_t j = i;
        for (; j + 4 <= n; j += 4) {
            const U32x4 v = Load4(r + j);
            // Out of the block: a special record, or a sync count outside the range.
            const U32x4 out = (U32x4)((v >> 28) == kSpecialChannel) | (U32x4)(((v & 0xFFFFu) - lo) >= width);
            if (AnyLane(out)) break;
            const U32x4 d = (v >> 16) & 0xFFFu;
            ++h[d[0]];
            ++h[d[1]];
            ++h[d[2]];
            ++h[d[3]];
        }
        for (; j < n && inRange(r[j]); ++j) ++h[RecordDTime(r[j])];
        if (cur.pixel != 0 && row) row[cur.pixel - 1] += int32_t(j - i);
        i = j;
    }
    ovfInOut = ovf + L.lineStartSync;
}

int Decoder::StreamRecords()
{
    win_.resize(size_t(std::min(kWindowRecords, std::max<int64_t>(records_, 1))));
    const int64_t interval = std::max<int64_t>(1, records_ / 100);
    int64_t nextReport = std::min(interval, records_);
    if (progress_) progress_(0, records_);
    int64_t pos = 0;
    while (pos < records_) {
        if (pos == winStart_ + winLen_ && !Refill(pos)) return 4;
        const int64_t to = std::min(winStart_ + winLen_, nextReport);
        if (out_.IsImage)
            ScanImaging(pos, to);
        else
            ScanPoint(pos, to);
        if (readFailed_) return 4;
        pos = to;
        if (pos == nextReport) {
            if (progress_) progress_(pos, records_);
            nextReport = std::min(records_, pos + interval);
        }
    }
    return 0;
}

int Decoder::Run()
{
    if (int rc = ReadHeaders()) return rc;
    const Pt3Header& h = out_.Header;
    out_.SyncPeriod = period_;
    out_.Resolution = resolution_;
    if (out_.IsImage) {
        out_.Image.width = uint16_t(h.PixX);
        out_.Image.height = uint16_t(h.PixY);
        out_.Image.xrange = double(h.PixX) * double(h.PixResol);
        out_.Image.yrange = double(h.PixY) * double(h.PixResol);
        out_.Image.xunit = QStringLiteral("µm");
        out_.Image.yunit = QStringLiteral("µm");
        out_.Image.zunit = QStringLiteral("counts");
    }
    if (int rc = StreamRecords()) return rc;

    out_.Photons = records_ - specials_;
    out_.IllegalChannels = illegal_;
    out_.Overflows = overflows_;
    out_.LineMarkers = markers_;
    out_.OtherSpecials = others_;
    if (out_.IsImage && markers_ > 1) out_.Frames = (markers_ - 2) / pixY_ + 1;
    for (int32_t c : out_.Counts) out_.ImagePhotons += c;
    for (int32_t c : out_.Histogram) out_.HistogramPhotons += c;
    return 0;
}

} // namespace

int DecodePt3(Pt3Source& source, const Pt3Region& region, Pt3Data& out, const Pt3Progress& progress)
{
    out = Pt3Data();
    const int rc = Decoder(source, region, out, progress).Run();
    if (rc != 0) out = Pt3Data();
    return rc;
}

int DecodePt3(const QString& fileName, const Pt3Region& region, Pt3Data& out, const Pt3Progress& progress)
{
    Pt3FileSource file;
    if (int rc = file.Open(fileName)) {
        out = Pt3Data();
        return rc;
    }
    return DecodePt3(file, region, out, progress);
}

int DecodePt3(const uint8_t* data, size_t size, const Pt3Region& region, Pt3Data& out)
{
    Pt3MemorySource mem(data, size);
    return DecodePt3(mem, region, out);
}
