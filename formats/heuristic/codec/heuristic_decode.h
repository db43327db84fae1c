#pragma once
// The heuristic import's arithmetic, free of widgets: the layout guess from nothing but
// the file size, and the conversion of a raw block of elements into doubles.
#include <cstddef>
#include <cstdint>

// Element types in the order of the dialog's format list.
enum THeuFormat : int32_t {
    hfByte = 0,
    hfSmallInt = 1,
    hfInteger = 2,
    hfBigInt = 3,
    hfFloat = 4,
    hfDouble = 5,
    hfAscii = 6,
};

// Limits of the dialog's fields; guessed values are held inside them.
constexpr int32_t kHeuMinSize = 1;
constexpr int32_t kHeuMaxSize = 512;
constexpr int32_t kHeuMaxOffset = 1000000;

// Bytes of one element; no selection (or an unknown index) counts as 1.
int32_t HeuristicElementSize(int32_t format);

// The dialog's fields as the guess reads and writes them.
struct THeuLayout {
    int64_t FileBytes = 0;
    int32_t Offset = 0;
    int32_t Width = 128;
    int32_t Height = 128;
    int32_t Format = hfInteger;   // -1: no selection
    bool OffsetFix = false;
    bool SizeFix = false;
};

// Fills in what is not fixed: a square image that fills the file (and the header
// before it), or with both fixed, the element type from the bytes per pixel. Returns
// false, changing nothing, when a fixed offset lies beyond the end of the file
// (there is no square to fit).
bool GuessHeuristicLayout(THeuLayout& layout);

// Converts count elements of the given format from bytes (element k at k x size,
// little-endian unless bigEndian) into out. An element not wholly inside the size
// bytes given is 0; "ASCII" and unknown formats give zeros. The signed flag applies
// to the integer types only.
void DecodeHeuristicBlock(const uint8_t* bytes, size_t size, int32_t format, bool isSigned,
                          bool bigEndian, double* out, size_t count);
