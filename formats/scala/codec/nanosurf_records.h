#pragma once
// In-memory record of the NanoSurf text reader (".plt").
#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

struct tafm {
    int32_t Columns = 0;
    int32_t Rows = 0;
    double XRange = 0;       // metres
    double YRange = 0;
    double ZRange = 0;       // not filled by the reader
    QString XUnit;           // "m"
    QString YUnit;           // "m"
    QString ZUnit;           // "m", before rescaling
    // Columns x Rows values in file order: row 0 first, each row from column 0 up,
    // so the value (col, row) is Data[row * Columns + col].
    std::vector<double> Data;
    double Minimum = 1e99;   // as tracked while reading (start 1e99 and 0)
    double Maximum = 0;

    double Value(int32_t col, int32_t row) const { return Data[size_t(row) * size_t(Columns) + size_t(col)]; }
    // The magnitude the z unit is rescaled by: the larger of |Maximum| and |Minimum|.
    double ZMagnitude() const
    {
        return std::fabs(Maximum) > std::fabs(Minimum) ? std::fabs(Maximum) : std::fabs(Minimum);
    }
};

inline const char* const kNanoSurfTypeText = "NanoSurf AFM";
