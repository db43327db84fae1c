#pragma once
// Decoding of RHK SM3 files (".sm3"): pages one after the other, each a header, texts,
// 32-bit data and colour information. The reader's own prefix table (ChoosePrefix) is
// applied here, so a page is ready for its window. LoadSm3File builds one image window
// per decoded page, in file order:
//
//   NewImageWindow(Width, Height); SetWindowSource(w, fileName, TypeText, Suffix);
//   SetXAxis(w, XUnit, "", XSize, XOffset); SetYAxis(w, YUnit, "", YSize, YOffset);
//   SetZUnit(w, ZUnit); SetImageValue(w, x, y, Value(x, y)) for every pixel;
//   FinishWindow(w).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// Puts the SI prefix chosen by |value| in front of unitText (an existing prefix is not
// recognised; an empty text becomes the bare prefix), multiplies value by the factor
// and returns it: below 4e-9 "p", 4e-6 "n", 0.004 "µ", 4 "m", 4000 none, 4e6 "k",
// otherwise "M".
double ChoosePrefix(double& value, QString& unitText);

// One page, ready for its window.
struct Tonesm3 {
    int32_t Page = 0;          // 1-based position in the file
    int32_t PageType = 0;      // gives Suffix and ZUnit
    QString Suffix;            // "Topo", "Err", "APD" or empty
    uint16_t Width = 0;
    uint16_t Height = 0;
    double XSize = 0;          // |Width * x scale| after ChoosePrefix, in XUnit
    double YSize = 0;
    double XOffset = 0;        // x offset times the factor of XSize, in XUnit
    double YOffset = 0;
    QString XUnit;             // "m" with its prefix
    QString YUnit;
    QString ZUnit;             // the page type's unit with its prefix
    float ZScale = 0;          // physical units per count
    double MaxValue = -1e99;   // largest integer times ZScale, before the prefix
    double ZFactor = 1;        // ChoosePrefix(MaxValue, unit)
    int64_t MissingValues = 0; // integers the data block did not hold (taken as 0)
    // Height rows of Width integers of the page data, each row mirrored left to right,
    // so that Counts[y * Width + x] belongs to the window pixel (x, y).
    std::vector<int32_t> Counts;

    // The window value: ZFactor * (integer * ZScale).
    double Value(int x, int y) const
    {
        return ZFactor * (double(Counts[size_t(y) * Width + size_t(x)]) * double(ZScale));
    }
};

struct Sm3SkippedPage {
    int32_t Page = 0;          // width or height outside 1..65535
};

struct Tsm3 {
    QString Name;              // left empty, as the reader never names it
    QString TypeText = QStringLiteral("RHK SM3");
    int32_t PageCount = 0;     // complete page headers read
    std::vector<Tonesm3> Pages;
    std::vector<Sm3SkippedPage> Skipped;
};

// Reader result: 0 when the pages end at the end of the file or before a final piece
// shorter than a page header; 4 when the file holds no page header at all, or a page
// ends inside its texts, data or colour block, or the pages need more values than the
// file can hold. With 4, Pages keeps the pages read before the fault (a page whose data
// were complete but whose colour block is cut short is kept too).
int DecodeSm3(const uint8_t* data, size_t size, Tsm3& out);
int DecodeSm3(const QByteArray& bytes, Tsm3& out);
// Also 1 when the file does not exist and 2 when it cannot be opened or read.
int DecodeSm3File(const QString& fileName, Tsm3& out);
