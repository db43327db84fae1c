#pragma once
// A FLIM image grid: channel 1 (lifetime, the inherited values) picks the palette
// colour, channel 2 (photon intensity) scales its brightness.
#include "core/werte.h"

class TFlimWerte : public TWerte {
public:
    std::vector<double> Data2;   // channel 2, row-major like Data
    bool AutoRange2 = true;
    double Max2 = 0;             // shown at full brightness
    double Min2 = 0;             // shown black

    TFlimWerte();

    void SetSize(int32_t newWidth, int32_t newHeight) override;
    void Draw(const TRect& rect, TCanvas& canvas) override;

    void SetValue2(int32_t col, int32_t row, double v);
    double GetValue2(int32_t col, int32_t row) const;
    void SetAutoRange2(bool flag);
    void SetMax2(double v);
    void SetMin2(double v);
    // Range of the positive channel-2 values, starting from the value at (0, 0).
    void RecalcRange2();
    void RangeFromStatistics2();
};
