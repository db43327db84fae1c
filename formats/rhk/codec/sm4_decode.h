#pragma once
// Decoding of RHK SM4 files (".sm4"): a little-endian file of object lists that point
// to a page index, page headers and page data. Every page becomes one image, spectra
// and line pages included (points across, curves down). LoadSm4File builds one image
// window per decoded page, in page order:
//
//   fx := AutoScaleUnit(XSize, XUnit); XOffset := XOffset * fx; the same for Y;
//   NewImageWindow(Width, Height); SetWindowSource(w, fileName, TypeText, Suffix);
//   SetXAxis(w, XUnit, "", XSize, XOffset); SetYAxis(w, YUnit, "", YSize, YOffset);
//   max := MaxValue; fz := AutoScaleUnit(max, ZUnit); SetZUnit(w, ZUnit);
//   SetImageValue(w, x, y, fz * Value(x, y)) for every pixel; FinishWindow(w).
//
// Value(x, y) is the integer times the z scale, as a double.
//
// The SI rescaling stays with the window layer, so this decoder keeps physical units.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// One page, ready for its window.
struct Tonesm4 {
    int32_t Page = 0;          // 1-based position in the page index
    int32_t DataType = 0;      // from the page index: 0 image, 1 line/spectra, ...
    int32_t PageType = 0;      // from the page header; gives Suffix and ZUnit
    QString Suffix;            // "_Topo", "_Err", "_APD" or empty
    uint16_t Width = 0;        // pixels per row
    uint16_t Height = 0;       // rows
    double XSize = 0;          // |Width * x scale|, in XUnit (not yet rescaled)
    double YSize = 0;
    double XOffset = 0;        // x offset of the header, in XUnit
    double YOffset = 0;
    QString XUnit;             // "m"
    QString YUnit;             // "m"
    QString ZUnit;             // "m", "V", "Hz" or empty (not yet rescaled)
    float ZScale = 0;          // physical units per count
    double MaxValue = -1e99;   // largest value (NaN values are never the largest)
    // Integers the data object did not hold; they are taken as 0.
    int64_t MissingValues = 0;
    // Height rows of Width integers of the page data, each row mirrored left to right,
    // so that Counts[y * Width + x] belongs to the window pixel (x, y).
    std::vector<int32_t> Counts;

    double Value(int x, int y) const
    {
        return double(Counts[size_t(y) * Width + size_t(x)]) * double(ZScale);
    }
};

// Why a page of the index was not decoded (the rest of the file still is).
enum class Sm4Skip {
    NoHeader,    // no page-header object in the index
    NoData,      // no page-data object in the index
    BadSize,     // width or height below 1
    TooLarge,    // width or height above 65535 (a long noise spectrum, say): more than
                 // a page can hold, though the file itself may be sound
};

struct Sm4SkippedPage {
    int32_t Page = 0;
    Sm4Skip Reason = Sm4Skip::NoHeader;
};

struct Tsm4 {
    QString Name;                  // the file name (empty when decoded from memory)
    QString TypeText = QStringLiteral("RHK SM4");
    int32_t PageCount = 0;         // pages in the file's page index
    std::vector<Tonesm4> Pages;    // decoded pages in index order
    std::vector<Sm4SkippedPage> Skipped;
};

// Reader result: 0 ok; 3 when no object of type 1 (page index) is listed; 4 when the
// file is shorter than its header, a list, count, offset or size does not fit the file,
// or the pages need more values than the file can hold. With 4, Pages keeps the pages
// decoded before the fault (complete, in order) so they can still be shown; with any
// other failure `out` is left empty.
int DecodeSm4(const uint8_t* data, size_t size, Tsm4& out);
int DecodeSm4(const QByteArray& bytes, Tsm4& out);
// Also 1 when the file does not exist and 2 when it cannot be opened or read.
int DecodeSm4File(const QString& fileName, Tsm4& out);
