#pragma once
// In-memory record of the SCAN image reader (".dat" with a ".sca" companion).
#include <QString>
#include <cstdint>
#include <vector>

struct tsca {
    int32_t Width = 0;       // both the image size N
    int32_t Height = 0;
    double XSize = 0;        // metres
    double YSize = 0;
    double XOffset = 0;      // metres
    double YOffset = 0;
    QString XUnit;           // "m"
    QString YUnit;           // "m"
    QString ZUnit;           // "a.u."
    // N x N values in file order: column 0 from row N-1 up to row 0, then column 1, ...
    // so the pixel (col, row) is Data[col * N + (N - 1 - row)].
    std::vector<uint16_t> Data;
    double Version = 0;      // from the first ".sca" line
    QString Suffix;          // "_APD", "Topo", "Err" or empty, from the channel letter

    uint16_t Value(int32_t col, int32_t row) const
    {
        return Data[size_t(col) * size_t(Height) + size_t(Height - 1 - row)];
    }
};

inline const char* const kScanTypeText = "Scan.exe";
