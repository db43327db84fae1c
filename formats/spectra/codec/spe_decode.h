#pragma once
// Decoding of WinSpec SPE files (version 2.x): the 4100-byte header, the x calibration
// and the frames. Every row of every frame becomes one curve of xdim points; the x
// values come from the calibration polynomial (wavelength, wavenumber, Raman shift or
// pixel). LoadSpeFile builds the line-graph window from the result.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class QIODevice;

// Growable one-dimensional array of doubles.
using singlearray = std::vector<double>;

// The reader's copy of the header fields it uses, in the header's order and with its
// types, and what the reader derives from them.
struct spedaten {
    float exp_sec = 0;            // exposure time, s
    uint16_t xdim = 0;            // points per row
    int16_t datatype = 0;         // 0 float32, 1 int32, 2 int16, 3 uint16
    uint16_t ydim = 0;            // rows per frame
    int32_t NumFrames = 0;
    uint16_t RoiStartX = 0;       // first region of interest
    uint16_t RoiGroupX = 0;
    int32_t WinView_id = 0;
    uint8_t CalibUnit = 0;        // current unit of the x calibration
    double Polynom[6] = {};       // c0 .. c5
    double LaserLine = 0;         // nm

    QString XTitle;
    QString YTitle;
    QString XUnit;
    QString YUnit;
    singlearray XValues;          // xdim values
    // Show counts above 1100 in thousands. Never set by the reader.
    bool kcounts = false;
};

// A header announcing more points than the file holds is filled with zeros up to this
// many missing points; beyond it only the curves that hold data from the file are kept.
// So memory follows the file's size, and every file that holds its data is shown.
constexpr int64_t kSpeZeroFillPoints = int64_t(1) << 20;

struct SpeData {
    spedaten Header;
    int32_t Curves = 0;           // frames x rows
    int32_t Points = 0;           // xdim
    // The values read from the file, little-endian in the header's data type: the
    // first Taken of the Curves x Points values, curve after curve. The rest are 0.
    std::vector<uint8_t> Data;
    int64_t Taken = 0;
    bool Over1100 = false;        // some value exceeds 1100
    double Divisor = 1;           // 1000 for kilo-counts
    QString TypeText = QStringLiteral("Winspec SPE");

    double X(int32_t i) const { return Header.XValues[size_t(i)]; }
    // Value k (curve after curve) as stored in the file.
    double Value(int64_t k) const;
    double Y(int32_t curve, int32_t i) const { return Value(int64_t(curve) * Points + i) / Divisor; }
};

// Fills the x values, the x axis title and the x unit from the calibration.
void CalibrateSpeAxis(spedaten& header);
// The exposure as the intensity texts show it: "50.0m" below 0.1 s, else "1.0".
QString SpeExposureText(double seconds);

// Reader result: 0 ok, 3 wrong format (no points per row in the binary header, as in
// files with several regions of interest, or more curves than a line graph can count),
// 4 broken (shorter than the header, wrong WinView identifier, no frames). On failure `out` is
// left as a fresh SpeData. The device must be open; it is read from its start.
int DecodeSpe(QIODevice& file, SpeData& out, bool kcounts = false);
int DecodeSpe(const uint8_t* data, size_t size, SpeData& out, bool kcounts = false);
