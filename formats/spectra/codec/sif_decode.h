#pragma once
// Decoding of Andor SIF spectrum files: every data block (signal, and where present
// reference, background or live image) with its calibration polynomials, axis titles,
// acquisition file name and frames of 32-bit float counts. LoadSif builds one
// line-graph window per block from the result.
#include "formats/spectra/codec/sif_records.h"
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct SifBlock {
    TInstaImage Header;
    TCalibImage Calib;
    TsifImage Image;

    // Frame i (0-based), ImageLength values.
    const float* Frame(int32_t i) const { return Image.Data.data() + size_t(i) * Image.ImageLength; }
};

struct SifData {
    std::vector<SifBlock> Blocks;   // in file order; only complete blocks
};

// Number of characters of text equal to ch; a ch that is not one character counts nothing.
int32_t CountChar(std::string_view text, std::string_view ch);
// The pieces between occurrences of the one-character delimiter. Empty pieces between
// adjacent delimiters stay; a single trailing empty piece is dropped; an empty text gives
// no pieces. The views point into text.
std::vector<std::string_view> SplitString(std::string_view text, std::string_view delimiter);

// x of value j (0-based) of a frame. The polynomial runs over the detector's pixel
// number, which starts at 1 (as in the camera program's own exports):
// s = c0 + c1 p + c2 p^2 rounded to single precision, x = s + c3 p^3, p = j + 1.
double SifX(const TCalibImage& calib, uint32_t j);
// y = d0 + d1 v + d2 v^2 + d3 v^3.
double SifY(const TCalibImage& calib, float v);

// Reader result: 0 ok, 1 not found, 2 cannot open, 3 not a SIF file, 4 broken (ends
// early, a missing field, a text that is no number, a negative count, fewer values than
// frames x frame length, or no data block at all). On result 4 `out` keeps the blocks
// that were complete before the fault.
int DecodeSif(const uint8_t* data, size_t size, SifData& out);
int DecodeSif(const QString& fileName, SifData& out);
