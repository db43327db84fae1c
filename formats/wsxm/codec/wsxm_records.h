#pragma once
// In-memory records of the WSxM image writer and reader.
#include "core/palettecurve.h"
#include "platform/colors.h"
#include <QString>
#include <cstdint>
#include <vector>

// Values indexed [column][row].
using tdouble = std::vector<std::vector<double>>;

// Everything SaveWsxmImage writes. A fresh record is all zero, empty texts and arrays.
struct tstpdouble {
    int32_t Columns = 0;
    int32_t Rows = 0;
    double Minimum = 0;
    double Maximum = 0;
    double XAmplitude = 0;
    double YAmplitude = 0;
    double XOffset = 0;
    double YOffset = 0;
    double ZAmplitude = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;
    uint8_t Flim = 0;
    double FlimMin = 0;
    double FlimMax = 0;
    Tccurve Palette;
    TColor BarColor = 0;
    double BarPosX = 0;
    double BarPosY = 0;
    double BarSize = 0;
    tdouble Data;
    tdouble Data2;
};

// Everything SaveWsxmCurve writes: Data is indexed [point][column]; column 2i holds the
// x and column 2i + 1 the y of curve i.
struct tstpcurve {
    int32_t Points = 0;
    int32_t Lines = 0;
    QString XUnit;
    QString YUnit;
    QString XText;
    QString YText;
    tdouble Data;
};
