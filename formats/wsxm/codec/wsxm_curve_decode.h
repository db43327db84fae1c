#pragma once
// Decoding of WSxM curve files ("... curve file" on line 2): the short text header and
// the table of TAB- or blank-separated numbers, one row per point, x and y of every
// curve side by side. No windows.
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

struct TWsxmCurvePoint {
    double X = 0;
    double Y = 0;
};

struct TWsxmCurveData {
    int32_t Lines = 1;       // "Number of lines:", 1 when absent
    int32_t Points = 0;      // "Number of points:", the count of data rows when absent
    QString XUnit;           // any unit holding "µ" reads as "µm"
    QString YUnit;
    QString XText;           // axis titles; an empty title is the unit
    QString YText;
    // One entry per curve; a curve ends before the first point that repeats the one
    // before it exactly (how the writer pads shorter curves).
    std::vector<std::vector<TWsxmCurvePoint>> Curves;
};

// Decodes a whole file. Returns 0 on success; 3 when line 1 is not a WSxM
// copyright line or line 2 names no curve file; 4 for a negative count or more than
// 65536 curves where the file could not hold 4 bytes for each. Rows beyond "Number of points"
// + 10 and numbers beyond 2 x lines + 10 on a row are ignored. A number that does not
// convert (empty, a thousands separator, letters) and a malformed count throw
// EConvertError. `out` is filled only on success.
int32_t DecodeWsxmCurve(QByteArrayView bytes, TWsxmCurveData& out);
