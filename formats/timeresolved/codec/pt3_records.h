#pragma once
// Byte layout of a PicoHarp 300 T3-mode file as the PT3 reader uses it. All numbers are
// little-endian; offsets are from the start of the file or of the named header.
#include <bit>
#include <cstdint>
#include <cstring>

namespace pt3 {

// Text header.
constexpr int64_t kTextHeaderOffset = 0;
constexpr int64_t kTextHeaderSize = 328;
constexpr int64_t kIdentOffset = 0;
constexpr int64_t kIdentSize = 16;
constexpr int64_t kFormatVersionOffset = 16;
constexpr int64_t kFormatVersionSize = 6;
constexpr char kIdent[] = "PicoHarp 300";
constexpr char kFormatVersion[] = "2.0";

// Binary header.
constexpr int64_t kBinaryHeaderOffset = 328;
constexpr int64_t kBinaryHeaderSize = 208;
constexpr int64_t kMeasurementModeOffset = 20;
constexpr int32_t kT3Mode = 3;

// Board header (exactly one is read).
constexpr int64_t kBoardHeaderOffset = 536;
constexpr int64_t kBoardHeaderSize = 156;
constexpr int64_t kResolutionOffset = 48;   // float, ns per arrival-time bin

// T3 header.
constexpr int64_t kT3HeaderOffset = 692;
constexpr int64_t kT3HeaderSize = 36;
constexpr int64_t kSyncRateOffset = 12;     // CntRate0, Hz
constexpr int64_t kRecordsOffset = 28;
constexpr int64_t kImgHdrSizeOffset = 32;   // 32-bit words of imaging header that follow

// Imaging header: the first 15 words are read, any further words are skipped.
constexpr int64_t kImagingHeaderOffset = 728;
constexpr int32_t kImagingWords = 15;
enum ImagingWord : int {
    kDimensions = 0,
    kScannerIdent = 1,
    kAcceleration = 3,
    kPattern = 4,
    kPixX = 8,
    kPixY = 9,
    kPixResol = 10,
    kTStartTo = 11,
    kTStopTo = 12,
    kTStartFro = 13,
    kTStopFro = 14,
};
constexpr int32_t kScannerIdentRequired = 1;
constexpr int32_t kBidirectionalDimensions = 3;

// T3 record: bits 0-15 nsync, 16-27 dtime (or marker code), 28-31 channel.
constexpr int64_t kRecordSize = 4;
constexpr uint32_t kSpecialChannel = 15;
constexpr uint32_t kOverflowCode = 0;
constexpr uint32_t kLineMarkerCode = 4;
constexpr int64_t kSyncOverflow = 65536;
constexpr int kTimeBins = 4096;

inline uint32_t RecordChannel(uint32_t r) { return r >> 28; }
inline uint32_t RecordDTime(uint32_t r) { return (r >> 16) & 0xFFFu; }
inline uint32_t RecordNSync(uint32_t r) { return r & 0xFFFFu; }

// Channels 1 to 4 are detectors, 15 is special; the rest should not occur.
// One bit test covers "special or illegal", the rare path of the record loop.
constexpr uint32_t kRareChannelMask = 0xFFE1u;   // channels 0, 5..15

inline uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }
inline float GetF32(const uint8_t* p)
{
    const uint32_t u = GetU32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Turns a block of raw little-endian records, read straight into 32-bit storage, into
// host order (nothing to do on little-endian hosts).
inline void RecordsToHost(uint32_t* r, int64_t n)
{
    if constexpr (std::endian::native == std::endian::big) {
        for (int64_t i = 0; i < n; ++i) r[i] = __builtin_bswap32(r[i]);
    }
}

// Ident and FormatVersion are compared after dropping control characters and blanks
// (codes below 33): the Ident at both ends, the version at its end only.
inline bool TextFieldIs(const uint8_t* p, int64_t size, const char* want, bool trimFront)
{
    int64_t a = 0, b = size;
    if (trimFront)
        while (a < b && p[a] < 33) ++a;
    while (b > a && p[b - 1] < 33) --b;
    const int64_t len = int64_t(std::strlen(want));
    return b - a == len && std::memcmp(p + a, want, size_t(len)) == 0;
}

} // namespace pt3
