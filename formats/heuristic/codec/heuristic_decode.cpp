/*
 * Works out a raw image's offset, size and element type from the file length, and turns raw bytes
 * into doubles. Both halves take the bytes per element from HeuristicElementSize, so a guessed
 * layout and the decoded block agree. The decoder picks an unsigned type of the element's width,
 * DecodeAs loads each element through ReadRaw in the wanted byte order, and a small converter then
 * reads the bits as signed, unsigned or floating. No state is kept between calls.
 */
#include "formats/heuristic/codec/heuristic_decode.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

inline uint8_t Swap(uint8_t v) { return v; }
inline uint16_t Swap(uint16_t v) { return __builtin_bswap16(v); }
inline uint32_t Swap(uint32_t v) { return __builtin_bswap32(v); }
inline uint64_t Swap(uint64_t v) { return __builtin_bswap64(v); }

int32_t ClampSize(double v)
{
    return int32_t(std::clamp(v, double(kHeuMinSize), double(kHeuMaxSize)));
}

int32_t ClampOffset(int64_t v)
{
    // A negative value, from an image that needs more bytes than the file has, becomes 0. Clamping
    // in 64 bits before narrowing keeps a large remainder from wrapping.
    return int32_t(std::clamp<int64_t>(v, 0, kHeuMaxOffset));
}

// A load in the file's byte order, swapped where it differs from the host's.
template <class U, bool BigEndian>
U ReadRaw(const uint8_t* p)
{
    U v;
    // Copying the bytes lets p have any alignment, which a cast to U* would not.
    std::memcpy(&v, p, sizeof(U));
    if constexpr (sizeof(U) > 1 && (BigEndian != (std::endian::native == std::endian::big))) v = Swap(v);
    return v;
}

// One tight loop per element type and byte order, chosen once, not per element.
template <class U, class Convert>
void DecodeAs(const uint8_t* bytes, size_t whole, bool bigEndian, double* out, Convert convert)
{
    if (bigEndian)
        for (size_t k = 0; k < whole; ++k) out[k] = convert(ReadRaw<U, true>(bytes + k * sizeof(U)));
    else
        for (size_t k = 0; k < whole; ++k) out[k] = convert(ReadRaw<U, false>(bytes + k * sizeof(U)));
}

} // namespace

int32_t HeuristicElementSize(int32_t format)
{
    switch (format) {
    case hfByte: return 1;
    case hfSmallInt: return 2;
    case hfInteger: return 4;
    case hfBigInt: return 8;
    case hfFloat: return 4;
    case hfDouble: return 8;
    case hfAscii: return 1;
    default: return 1;
    }
}

bool GuessHeuristicLayout(THeuLayout& l)
{
    const int64_t c = HeuristicElementSize(l.Format);
    if (l.SizeFix && l.OffsetFix) {
        // Bytes per pixel, truncated toward zero; the integer entries stand for each size.
        const int64_t n = (l.FileBytes - l.Offset) / (int64_t(l.Width) * l.Height);
        // Counts of 5 to 7, above 8 or below 0 leave the format alone. With 33000 bytes, offset
        // 232 and 128 x 128 pixels, 32768 / 16384 gives 2, so small int is chosen.
        if (n == 0 || n == 1) l.Format = hfByte;
        else if (n == 2 || n == 3) l.Format = hfSmallInt;
        else if (n == 4) l.Format = hfInteger;
        else if (n == 8) l.Format = hfBigInt;
        return true;
    }
    if (l.SizeFix) {
        l.Offset = ClampOffset(l.FileBytes - int64_t(l.Width) * l.Height * c);
        return true;
    }
    if (l.OffsetFix) {
        if (l.Offset > l.FileBytes) return false;
        l.Width = ClampSize(std::trunc(std::sqrt(double(l.FileBytes - l.Offset) / double(c))));
        l.Height = l.Width;
        return true;
    }
    // A 65636-byte file of 4-byte elements holds 16409 of them; the root, 128.09, gives 128 x 128
    // and leaves 65636 - 65536 = 100 as the offset.
    l.Width = ClampSize(std::trunc(std::sqrt(double(l.FileBytes) / double(c))));
    l.Height = l.Width;
    l.Offset = ClampOffset(l.FileBytes - int64_t(l.Width) * l.Height * c);
    return true;
}

void DecodeHeuristicBlock(const uint8_t* bytes, size_t size, int32_t format, bool isSigned,
                          bool bigEndian, double* out, size_t count)
{
    if (count == 0) return;
    const size_t c = size_t(HeuristicElementSize(format));
    // The division drops a trailing partial element: 10 bytes of 4-byte elements give 2, so with a
    // count of 4 the last two outputs are zeros. Null bytes count as no input.
    const size_t whole = std::min(count, bytes ? size / c : 0);
    std::fill(out + whole, out + count, 0.0);
    switch (format) {
    case hfByte:
        if (isSigned) DecodeAs<uint8_t>(bytes, whole, false, out, [](uint8_t v) { return double(int8_t(v)); });
        else DecodeAs<uint8_t>(bytes, whole, false, out, [](uint8_t v) { return double(v); });
        break;
    case hfSmallInt:
        if (isSigned) DecodeAs<uint16_t>(bytes, whole, bigEndian, out, [](uint16_t v) { return double(int16_t(v)); });
        else DecodeAs<uint16_t>(bytes, whole, bigEndian, out, [](uint16_t v) { return double(v); });
        break;
    case hfInteger:
        if (isSigned) DecodeAs<uint32_t>(bytes, whole, bigEndian, out, [](uint32_t v) { return double(int32_t(v)); });
        else DecodeAs<uint32_t>(bytes, whole, bigEndian, out, [](uint32_t v) { return double(v); });
        break;
    case hfBigInt:
        // Unsigned: the signed reading, plus 2^64 when the top bit is set.
        if (isSigned) DecodeAs<uint64_t>(bytes, whole, bigEndian, out, [](uint64_t v) { return double(int64_t(v)); });
        else
            DecodeAs<uint64_t>(bytes, whole, bigEndian, out, [](uint64_t v) {
                // The sum is made in double, so large results are rounded: all bits set reads as
                // -1 and comes out as 2^64.
                return int64_t(v) < 0 ? double(int64_t(v)) + 18446744073709551616.0 : double(int64_t(v));
            });
        break;
    case hfFloat:
        DecodeAs<uint32_t>(bytes, whole, bigEndian, out, [](uint32_t v) {
            float f;
            std::memcpy(&f, &v, 4);
            return double(f);
        });
        break;
    case hfDouble:
        DecodeAs<uint64_t>(bytes, whole, bigEndian, out, [](uint64_t v) {
            double d;
            std::memcpy(&d, &v, 8);
            return d;
        });
        break;
    default:   // "ASCII" is not read; no selection converts nothing
        std::fill(out, out + whole, 0.0);
        break;
    }
}
