#pragma once
// In-memory records of the Omicron SCALA readers (count and topography images).
#include <QString>
#include <cstdint>
#include <vector>

// Count (APD) image: the ".par" fields, then every pixel of the data file.
struct tscalalong {
    int32_t Width = 0;       // "Image Size in X"
    int32_t Height = 0;      // "Image Size in Y"
    double XSize = 0;        // "Field X Size in nm", in XUnit
    double YSize = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;           // "a.u."
    // Width x Height values in file order: row 0 first, each row from column 0 up,
    // so the pixel (col, row) is Data[row * Width + col].
    std::vector<int32_t> Data;
    QString Suffix;          // "APD(forward)"

    int32_t Value(int32_t col, int32_t row) const { return Data[size_t(row) * size_t(Width) + size_t(col)]; }
};

// Topography or error image: as above, values already multiplied by the channel's
// scale factor.
struct tscalaint {
    int32_t Width = 0;
    int32_t Height = 0;
    double XSize = 0;
    double YSize = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;           // from the channel block that names the data file
    std::vector<double> Data;  // raw 16-bit value x Factor, same order as tscalalong
    double Factor = 1.0;     // scale factor of the channel (1 when no block names the file)
    QString Suffix;          // "Topo(forward)", "Err(backward)", ...

    double Value(int32_t col, int32_t row) const { return Data[size_t(row) * size_t(Width) + size_t(col)]; }
};

// Type text of both readers' windows.
inline const char* const kScalaTypeText = "Omicron Scala";
