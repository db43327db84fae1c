#pragma once
// Byte layout of a Becker & Hickl SPC file (".sdt") as the SDT reader uses it. All
// numbers are little-endian; offsets are from the start of the file or of the named
// block. Only the fields the reader uses are listed.
#include <cstdint>

namespace sdt {

// File header at offset 0.
constexpr int64_t kFileHeaderSize = 42;
constexpr int64_t kRevisionOffset = 0;            // int16
constexpr int64_t kDataBlockOffsOffset = 14;      // int32: first data block header
constexpr int64_t kNoOfDataBlocksOffset = 18;     // int16
constexpr int64_t kMeasDescBlockOffsOffset = 24;  // int32: first measurement description
constexpr int64_t kHeaderValidOffset = 32;        // uint16, 0x5555 when valid (not checked)
constexpr uint16_t kHeaderValid = 0x5555;

// Measurement description block (379 bytes; the reader needs the first kMeasDescUsed).
constexpr int64_t kMeasDescSize = 379;
constexpr int64_t kTacRangeOffset = 64;   // float, seconds
constexpr int64_t kTacGainOffset = 68;    // int16
constexpr int64_t kAdcResOffset = 82;     // int16: channels per decay curve
constexpr int64_t kScanXOffset = 173;     // int32: pixels per line
constexpr int64_t kScanYOffset = 177;     // int32: lines
constexpr int64_t kMeasDescUsed = 181;

// Data block header (22 bytes; the reader needs the first kDataHeaderUsed).
constexpr int64_t kDataHeaderSize = 22;
constexpr int64_t kDataOffsOffset = 2;    // int32: offset of the counts in the file
constexpr int64_t kBlockTypeOffset = 10;  // uint16 (not used: counts are always 16-bit)
constexpr int64_t kDataHeaderUsed = 12;

constexpr int64_t kCountSize = 2;         // uint16 per channel

} // namespace sdt
