#pragma once
// The value loop shared by the SM4 and SM3 readers: 32-bit integers row by row, copied
// with every row mirrored left to right. The integers stay as they are (4 bytes a
// pixel, like the file); a page's value is integer times z scale.
#include "formats/rhk/codec/rhk_bytes.h"
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace rhk {

// Writes width * height integers to out (row y at out + y * width) from those at p, of
// which only the first `avail` bytes exist; the integers beyond are taken as 0 and
// counted in `missing`. Returns the largest integer times scale, or `start` when that
// is not larger (as a NaN never is).
inline double MirrorInt32Rows(const uint8_t* p, int64_t avail, int64_t width, int64_t height,
                              float scale, double start, int32_t* out, int64_t& missing)
{
    const int64_t ints = std::max<int64_t>(avail, 0) / 4;
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    missing = 0;
    for (int64_t r = 0; r < height; ++r) {
        int32_t* dst = out + r * width + (width - 1);
        const int64_t have = std::clamp<int64_t>(ints - r * width, 0, width);
        if (have > 0) {
            const uint8_t* src = p + r * width * 4;
            for (int64_t c = 0; c < have; ++c) {
                int32_t v;
                if constexpr (std::endian::native == std::endian::little)
                    std::memcpy(&v, src + 4 * c, 4);
                else
                    v = GetI32(src + 4 * c);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                dst[-c] = v;
            }
        }
        if (have < width) {
            for (int64_t c = have; c < width; ++c) dst[-c] = 0;
            lo = std::min(lo, 0);
            hi = std::max(hi, 0);
            missing += width - have;
        }
    }
    if (width <= 0 || height <= 0) return start;
    // Rounding keeps order, so the largest product comes from the largest integer for a
    // positive scale and from the smallest for a negative one.
    const double z = scale;
    const double largest = double(z >= 0 ? hi : lo) * z;
    return largest > start ? largest : start;
}

} // namespace rhk
