#pragma once
// What an image asks of the line graph made from it (its LineGraph). The line-graph
// window implements it, so the image needs no knowledge of that window.
#include <cstdint>

class TLineCut;
class TWerte;

class TProfileGraph {
public:
    virtual ~TProfileGraph() = default;
    // Pixel-spectrum mode: spectrum index shown, when there is one.
    virtual void ShowPixelSpectrum(int64_t index) = 0;
    // Profile mode: the first spectrum becomes the values of grid along the cut.
    virtual void ShowProfile(const TWerte& grid, const TLineCut& cut) = 0;
    // Measure markers, x in data units.
    virtual void ShowProfileMarkers(double marker1, double marker2) = 0;
    virtual double ProfileMarker1() const = 0;
    virtual double ProfileMarker2() const = 0;
};
