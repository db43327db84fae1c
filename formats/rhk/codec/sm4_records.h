#pragma once
// Byte layout of an RHK SM4 file as the SM4 reader uses it. Little-endian throughout;
// offsets are from the start of the file or of the named block.
#include <cstdint>

namespace sm4 {

// File header, after two leading bytes that are skipped.
constexpr int64_t kFileHeaderOffset = 2;
constexpr int64_t kFileHeaderSize = 56;
constexpr int64_t kObjectListCountOffset = 40;   // in the file header

// Object entry: type ID, offset, size (32-bit each).
constexpr int64_t kObjectSize = 12;
constexpr int64_t kFileObjectListOffset = kFileHeaderOffset + kFileHeaderSize;   // 58

enum ObjectType : int32_t {
    kPageIndexHeader = 1,
    kPageHeader = 3,
    kPageData = 4,
};

// Page index header: page count, object list count, 8 reserved bytes; then one object
// entry that is skipped; then the page index array.
constexpr int64_t kPageIndexHeaderSize = 16;
constexpr int64_t kPageIndexArrayOffset = kPageIndexHeaderSize + kObjectSize;   // from the header

// Page index entry (32 bytes), followed by its own object entries.
constexpr int64_t kPageIndexEntrySize = 32;
constexpr int64_t kEntryDataTypeOffset = 16;
constexpr int64_t kEntryObjectCountOffset = 24;

// Page header: the 180 bytes read.
constexpr int64_t kPageHeaderSize = 180;
constexpr int64_t kPageTypeOffset = 4;
constexpr int64_t kWidthOffset = 24;
constexpr int64_t kHeightOffset = 28;
constexpr int64_t kXScaleOffset = 56;
constexpr int64_t kYScaleOffset = 60;
constexpr int64_t kZScaleOffset = 64;
constexpr int64_t kXOffsetOffset = 72;
constexpr int64_t kYOffsetOffset = 76;

// Page data: 32-bit signed integers, row by row.
constexpr int64_t kValueSize = 4;

} // namespace sm4
