#pragma once
// The files in examples/: made by our own writers from these records. Only exact
// IEEE operations (no libm), so every machine makes the same bytes.
#include "core/palettecurve.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include <algorithm>
#include <cmath>

// A golden palette: black through brown and orange to pale yellow.
inline Tccurve ExampleGoldPalette()
{
    Tccurve c;
    c.Red = {{0, 255}, {96, 120}, {176, 20}, {255, 0}};
    c.RedCount = 4;
    c.Green = {{0, 255}, {96, 200}, {176, 105}, {255, 20}};
    c.GreenCount = 4;
    c.Blue = {{0, 255}, {176, 230}, {255, 90}};
    c.BlueCount = 3;
    return c;
}

// 64 x 64 synthetic topography over 500 nm x 500 nm, heights in nm: three terraces
// 0.8 nm apart with a rounded island on the upper one and a pit on the lowest.
inline tstpdouble ExampleTopography()
{
    constexpr int n = 64;
    tstpdouble r;
    r.Columns = r.Rows = n;
    r.XAmplitude = r.YAmplitude = 500;
    r.XOffset = 0;
    r.YOffset = 0;
    r.XUnit = r.YUnit = r.ZUnit = QStringLiteral("nm");
    r.Data.assign(n, std::vector<double>(n));
    double lo = 1e300, hi = -1e300;
    for (int c = 0; c < n; ++c)
        for (int y = 0; y < n; ++y) {
            const double terrace = 0.8 * double((c + y / 2) / 24);
            const double di = double((c - 44) * (c - 44) + (y - 18) * (y - 18));
            const double island = 1.5 / (1.0 + di / 40.0);
            const double dp = double((c - 12) * (c - 12) + (y - 46) * (y - 46));
            const double pit = -0.6 / (1.0 + dp / 25.0);
            const double ripple = 0.02 * double((c * 7 + y * 13) % 11) - 0.1;
            const double z = terrace + island + pit + ripple + 0.5;
            r.Data[size_t(c)][size_t(y)] = z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    r.Minimum = lo;
    r.Maximum = hi;
    r.ZAmplitude = hi - lo;
    r.Palette = ExampleGoldPalette();
    r.BarColor = 0xFFFFFF;
    r.BarPosX = 0.8;
    r.BarPosY = 0.95;
    r.BarSize = 0.2;
    return r;
}
