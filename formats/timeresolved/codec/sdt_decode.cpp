/*
 * Decodes an SDT file or memory block into layout, time axis and 16-bit counts. Both DecodeSdt
 * overloads reset the output, wrap their input in a ByteSource and call Decode. Decode follows the
 * offsets in the file header to the measurement description and the data block header, and checks
 * the announced size before it allocates. It fills a local result and moves it out only at the
 * end, so a failure leaves the caller's object fresh.
 */
#include "formats/timeresolved/codec/sdt_decode.h"
#include "formats/timeresolved/codec/sdt_records.h"
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

using namespace sdt;

namespace {

// Random access to the bytes: all n bytes at pos, or false.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t Size() const = 0;
    virtual bool ReadAt(int64_t pos, void* dst, int64_t n) = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(int64_t(size)) {}
    int64_t Size() const override { return size_; }
    bool ReadAt(int64_t pos, void* dst, int64_t n) override
    {
        // Compares n with the bytes left, because pos + n could overflow. Negative block offsets
        // from the header are refused here too; Decode passes them on unchecked.
        if (pos < 0 || n < 0 || pos > size_ || n > size_ - pos) return false;
        if (n > 0) std::memcpy(dst, data_ + pos, size_t(n));
        return true;
    }

private:
    const uint8_t* data_;
    int64_t size_;
};

class FileSource final : public ByteSource {
public:
    // Keeps a reference, so the QFile must stay open and outlive this object.
    explicit FileSource(QFile& f) : f_(f), size_(f.size()) {}
    int64_t Size() const override { return size_; }
    bool ReadAt(int64_t pos, void* dst, int64_t n) override
    {
        if (pos < 0 || n < 0 || pos > size_ || n > size_ - pos || !f_.seek(pos)) return false;
        char* p = static_cast<char*>(dst);
        // A read may deliver fewer bytes than asked, so the loop goes on until n have arrived.
        for (int64_t got = 0; got < n;) {
            const qint64 k = f_.read(p + got, n - got);
            if (k <= 0) return false;
            got += k;
        }
        return true;
    }

private:
    QFile& f_;
    int64_t size_;
};

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
int16_t I16(const uint8_t* p) { return int16_t(U16(p)); }
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }
float F32(const uint8_t* p) { return std::bit_cast<float>(U32(p)); }

// Channel j at j x 1e9 x range / gain / channels ns, evaluated in that order.
void FillTimes(SdtData& d)
{
    const SdtHeader& h = d.Header;
    const int32_t n = d.Channels;
    d.Times.resize(size_t(n));
    // A range of 5e-8 s, gain 5 and 1000 channels give a step of 0.01 ns, so channel 500 lies at 5
    // ns. Gain 0 gives infinity or not a number, a negative gain a falling axis; the test below
    // turns both into channel numbers.
    const double step = 1e9 * double(h.TacRange) / double(h.TacGain) / double(n);
    d.TimesAreChannels = !(std::isfinite(step) && step > 0);
    for (int32_t j = 0; j < n; ++j)
        d.Times[size_t(j)] = d.TimesAreChannels
                                 ? double(j)
                                 : double(j) * 1e9 * double(h.TacRange) / double(h.TacGain) / double(n);
}

int Decode(ByteSource& src, SdtData& out)
{
    SdtData d;
    SdtHeader& h = d.Header;

    uint8_t fh[kFileHeaderSize];
    if (!src.ReadAt(0, fh, kFileHeaderSize)) return 4;
    h.Revision = I16(fh + kRevisionOffset);
    h.DataBlockOffs = I32(fh + kDataBlockOffsOffset);
    h.NoOfDataBlocks = I16(fh + kNoOfDataBlocksOffset);
    h.MeasDescBlockOffs = I32(fh + kMeasDescBlockOffsOffset);
    h.HeaderValid = U16(fh + kHeaderValidOffset);

    uint8_t md[kMeasDescUsed];
    if (!src.ReadAt(h.MeasDescBlockOffs, md, kMeasDescUsed)) return 4;
    h.TacRange = F32(md + kTacRangeOffset);
    h.TacGain = I16(md + kTacGainOffset);
    h.AdcRes = I16(md + kAdcResOffset);
    h.ScanX = I32(md + kScanXOffset);
    h.ScanY = I32(md + kScanYOffset);

    uint8_t dh[kDataHeaderUsed];
    if (!src.ReadAt(h.DataBlockOffs, dh, kDataHeaderUsed)) return 4;
    h.DataOffs = I32(dh + kDataOffsOffset);
    h.BlockType = U16(dh + kBlockTypeOffset);
    // Must precede the size check below: a negative offset would make the room after it look
    // larger than the file.
    if (h.DataOffs < 0 || h.DataOffs > src.Size()) return 4;

    // A measurement without a scan is a single curve.
    const bool scanned = h.ScanX > 0 && h.ScanY > 0;
    d.Width = scanned ? h.ScanX : 1;
    d.Height = scanned ? h.ScanY : 1;
    d.Channels = h.AdcRes > 0 ? h.AdcRes : 0;
    const int64_t curves = d.Curves();   // both factors below 2^31: no overflow
    if (curves > kSdtMaxCurves || (d.Channels == 0 && curves > kSdtMaxEmptyCurves)) return 4;
    const int64_t values = curves * d.Channels;   // below 2^35
    // Keeps the resize within what the file holds: 256 x 256 pixels of 256 channels are 16777216
    // values, so 33554432 bytes must follow DataOffs.
    if (values > (src.Size() - h.DataOffs) / kCountSize) return 4;

    d.Counts.resize(size_t(values));
    if (!src.ReadAt(h.DataOffs, d.Counts.data(), values * kCountSize)) return 4;
    // The bytes were read unchanged into 16-bit storage, so a big-endian host must swap them.
    if constexpr (std::endian::native == std::endian::big)
        for (uint16_t& v : d.Counts) v = uint16_t((v >> 8) | (v << 8));
    FillTimes(d);

    out = std::move(d);
    return 0;
}

} // namespace

int DecodeSdt(const uint8_t* data, size_t size, SdtData& out)
{
    out = SdtData();
    MemorySource src(data, size);
    return Decode(src, out);
}

int DecodeSdt(const QString& fileName, SdtData& out)
{
    out = SdtData();
    const QFileInfo info(fileName);
    // Tested before opening, because a failed open alone would not tell a missing file (1) from an
    // unreadable one (2).
    if (!info.exists()) return 1;
    if (info.isDir()) return 2;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return 2;
    FileSource src(f);
    return Decode(src, out);
}
