#pragma once
// Palette control points and the three-channel palette curve. Kept free of widgets:
// the WSxM codec and the palette editor use it as well as the value grid.
#include <cstdint>
#include <vector>

struct Tcpoint {
    int32_t X = 0;   // position in the colour table, 0..255
    int32_t Y = 0;   // stored value; the channel intensity is 255 - Y
};

struct Tccurve {
    std::vector<Tcpoint> Red;
    uint16_t RedCount = 0;
    std::vector<Tcpoint> Green;
    uint16_t GreenCount = 0;
    std::vector<Tcpoint> Blue;
    uint16_t BlueCount = 0;
};

// Deep copy: counts, then each channel's points resized to its count.
void CopyCurve(const Tccurve& source, Tccurve& destination);
