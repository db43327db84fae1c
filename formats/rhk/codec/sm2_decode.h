#pragma once
// Decoding of RHK SM2 files (".sm2", signature "STiMage" version "3.1"): pages of a
// 512-byte text header and 16-bit image data. LoadSm2File builds one image window per
// decoded page, in file order:
//
//   NewImageWindow(Width, Height); SetWindowSource(w, fileName, TypeText, Suffix);
//   SetXAxis(w, XUnit, "", XSize, XOffset); SetYAxis(w, YUnit, "", YSize, YOffset);
//   max := MaxValue; factor := AutoScaleUnit(max, ZUnit); SetZUnit(w, ZUnit);
//   SetImageValue(w, x, y, factor * Value(x, y)) for every pixel; FinishWindow(w).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Header tokens, indexed from 1 (entry 0 is unused).
using Thead = std::array<QString, 256>;

// For k from 1 to 255: stops when text holds no blank; otherwise tokens[k] := the text
// before its first blank and text := the text after it. Text after the last blank is
// not a token; tokens beyond the last one found keep their previous content.
void SplitHeaderTokens(QString text, Thead& tokens);

// One page's parameters, as the header gives them.
struct Tsm2header {
    int32_t Width = 0;
    int32_t Height = 0;
    double XSize = 0;          // x step per pixel times Width, in XUnit
    double YSize = 0;
    double XOffset = 0;
    double YOffset = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;             // not yet rescaled
};

struct Tonesm2 {
    int32_t Page = 0;          // 1-based position in the file
    Tsm2header Header;
    QString Suffix;            // "Forward" or "Backward"
    uint16_t MaxValue = 0;     // largest value (0 for an all-zero page)
    int64_t MissingValues = 0; // values the data block did not hold (taken as 0)
    // Height rows of Width values, each row mirrored left to right.
    std::vector<uint16_t> Values;

    uint16_t Value(int x, int y) const { return Values[size_t(y) * size_t(Header.Width) + size_t(x)]; }
};

struct Tsm2 {
    QString TypeText = QStringLiteral("PLEN/RHK SM2");
    int32_t PageCount = 0;                // page headers with signature and version
    std::vector<Tonesm2> Pages;
    std::vector<int32_t> SkippedPages;    // width or height outside 1..65535
};

// Reader result: 0 when the pages end at the end of the file or before a final piece
// shorter than 512 bytes; 3 when a page header lacks "STiMage" and "3.1" as its first
// two tokens (also for a file too short for any header that does not start with
// "STiMage"); 4 when a file starting with "STiMage" is too short for a header, a
// width, height, size or step token is no number, the data block runs past the end of
// the file or the pages need more values than the file can hold. With 3 and 4, Pages
// keeps the pages read before the fault.
int DecodeSm2(const uint8_t* data, size_t size, Tsm2& out);
int DecodeSm2(const QByteArray& bytes, Tsm2& out);
// Also 1 when the file does not exist and 2 when it cannot be opened or read.
int DecodeSm2File(const QString& fileName, Tsm2& out);
