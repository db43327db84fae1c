#pragma once
// Decoding of WSxM "SxM Image file" bytes into a plain record: header keys, the
// palette blocks, the scale bar and the values of one or two channels. No windows.
#include "core/palettecurve.h"
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "formats/wsxm/codec/wsxm_text.h"
#include "platform/colors.h"
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

// Kind of a WSxM file from its first two lines (what LoadWsxmFile dispatches on).
TWsxmKind DetectWsxmFile(QByteArrayView bytes);

// "Image Data Type": 16-bit unsigned ("integer"), 16-bit signed ("short", and the
// default when the key is absent), 32-bit float or 64-bit double, little-endian.
enum class TWsxmDataType { Integer, Short, Float, Double };

struct TWsxmImageData {
    int32_t Columns = 0;
    int32_t Rows = 0;
    int64_t HeaderSize = 0;          // byte offset of the first value
    TWsxmDataType DataType = TWsxmDataType::Short;
    bool Flim = false;               // "Head Type" ... "FLIM": make a FLIM window
    double XAmplitude = 0;           // physical width and height, in XUnit / YUnit
    double YAmplitude = 0;
    double XOffset = 0;              // in XUnit / YUnit as well
    double YOffset = 0;
    QString XUnit;                   // any unit holding "µ" reads as "µm"
    QString YUnit;
    QString ZUnit = QStringLiteral("a.u.");
    double Minimum = 0;              // "Minimum:" / "Maximum:", 0 when absent or no number
    double Maximum = 0;
    double FlimMin = 0;
    double FlimMax = 0;
    bool HasPalette = false;         // a "[Blue Info]" line was seen
    // The control points in file order, read by the palette file's line rules, to be
    // stored with ApplyWsxmPalette on the palette editor's curve (channels and
    // entries the file leaves out keep theirs).
    std::vector<TWsxmPalettePoint> PalettePoints;
    TColor BarColor = clWhite;       // "Color:" of the scale bar
    double BarPosX = 0;              // fractions of width and height; 0 = leave the bar's
    double BarPosY = 0;
    double BarSize = 0;              // fraction of the x extent; 0 = leave the bar's length
    // Largest value of the first channel as read (from -2147483646, so that an image
    // whose heights are all negative gets its prefix from them); picks the z unit prefix.
    double MaxValue = 0;
    // Values, row-major: element r * Columns + c is column c, row r. Values missing from
    // a short file are 0. Values2 is the FLIM second channel (all 0 unless the data are
    // doubles) and empty for other images.
    std::vector<double> Values;
    std::vector<double> Values2;
};

// Decodes a whole file. Returns 0 on success; 3 ("Wrong Fileformat") when line 1 is not
// a WSxM copyright line, line 2 names no image, the header gives no column or row
// count, no "Image header size" or a data type none of integer, short, float, double;
// 4 ("File broken") for a negative header size or a grid that the file cannot
// justify (over 2^31 - 1 values, or values that would need more than twice the file's
// size plus 1 MiB in the stored type). `out` is filled only on success.
// A header number that does not convert throws EConvertError, a colour component
// outside 0..255 or a palette index outside 0..65534 throws ERangeError (only when the
// file has a palette for the latter and for palette number errors), as the load ends
// with those run-time errors.
int32_t DecodeWsxmImage(QByteArrayView bytes, TWsxmImageData& out);
