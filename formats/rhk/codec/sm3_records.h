#pragma once
// Byte layout of an RHK SM3 file as the SM3 reader uses it: a plain sequence of
// pages, each a fixed header, S texts, the data block and a colour-information block.
// Little-endian; offsets are from the start of the page.
#include <cstdint>

namespace sm3 {

constexpr int64_t kPageHeaderSize = 172;
constexpr int64_t kStringCountOffset = 38;   // 16-bit unsigned
constexpr int64_t kPageTypeOffset = 44;
constexpr int64_t kWidthOffset = 64;
constexpr int64_t kHeightOffset = 68;
constexpr int64_t kDataSizeOffset = 88;      // bytes, 32-bit signed
constexpr int64_t kXScaleOffset = 100;
constexpr int64_t kYScaleOffset = 104;
constexpr int64_t kZScaleOffset = 108;
constexpr int64_t kXOffsetOffset = 116;
constexpr int64_t kYOffsetOffset = 120;

// After the header: S texts of a 16-bit length L and L 16-bit characters; the data
// (32-bit signed integers, row by row); a 16-bit length C and C bytes of colours.
constexpr int64_t kLengthSize = 2;
constexpr int64_t kCharSize = 2;
constexpr int64_t kValueSize = 4;

} // namespace sm3
