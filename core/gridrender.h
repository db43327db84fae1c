#pragma once
// Row-wise building blocks of the grid rendering, shared by the plain and the FLIM
// grid. Every result equals the per-pixel rule with nearest() (halves to even,
// checked into 32 bits); the fast paths only run where no check can fail, and a
// segment that might fail is redone with the checked rule so the same error is raised.
#include "platform/colors.h"
#include "platform/parallel.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace gridrender {

// Output pixel -> source element of a grid turned about its centre.
class Rotation {
public:
    Rotation(int32_t width, int32_t height, double angle);
    // Angle 0: every output pixel shows the same column and row.
    bool Identity() const { return identity_; }
    // Source element (row * width + col) of the n pixels from column x0 of output
    // row y; -1 outside the grid.
    void Row(int32_t y, int32_t x0, int32_t n, int32_t* src) const;

private:
    int32_t w_, h_;
    double c_, s_;
    bool identity_;
    bool fast_;                 // no rounded coordinate can leave 32 bits
    std::vector<double> cu_;    // c * u of every column
    std::vector<double> su_;    // s * u of every column
};

// Longest segment ForEachSegment hands out for a turned grid.
constexpr int32_t kTile = 64;

// Longest segment ForEachSegment hands out (the scratch rows a segment needs).
inline int32_t SegmentLength(const Rotation& r, int32_t width)
{
    return r.Identity() ? width : std::min(kTile, width);
}

// Visits the output as segments (y, x0, n), each pixel once. Whole rows when the grid
// is not turned; otherwise 64 x 64 tiles, so that the source pixels read stay close
// together. Bands of rows go to the cores: makeSegment() gives each band's worker its
// own segment function (with its own scratch rows); segments must only write their
// own pixels.
template <class MakeSegment>
void ForEachSegment(const Rotation& r, int32_t width, int32_t height, MakeSegment&& makeSegment)
{
    const int32_t band = r.Identity() ? 1 : kTile;
    const int64_t bands = (int64_t(height) + band - 1) / band;
    const int64_t grain = std::max<int64_t>(1, (int64_t(1) << 16) / (int64_t(band) * width));
    ParallelFor(bands, grain, [&](int64_t b0, int64_t b1) {
        auto segment = makeSegment();
        for (int64_t b = b0; b < b1; ++b) {
            const int32_t y0 = int32_t(b * band), y1 = std::min(height, y0 + band);
            if (r.Identity()) {
                for (int32_t y = y0; y < y1; ++y) segment(y, 0, width);
                continue;
            }
            for (int32_t x0 = 0; x0 < width; x0 += kTile) {
                const int32_t n = std::min(kTile, width - x0);
                for (int32_t y = y0; y < y1; ++y) segment(y, x0, n);
            }
        }
    });
}

// The turned picture: output pixel (x, y) of the rows `lines` := pixel(k) of its source
// element k, -1 outside the grid. Bands go to the cores as in ForEachSegment.
template <class Pixel>
void DrawTurned(const Rotation& r, int32_t width, int32_t height, const std::vector<QRgb*>& lines, const Pixel& pixel)
{
    ForEachSegment(r, width, height, [&] {
        return [&, src = std::vector<int32_t>(size_t(SegmentLength(r, width)))](int32_t y, int32_t x0,
                                                                               int32_t n) mutable {
            r.Row(y, x0, n, src.data());
            QRgb* line = lines[size_t(y)] + x0;
            for (int32_t i = 0; i < n; ++i) line[i] = pixel(src[size_t(i)]);
        };
    });
}

// IndexRow of a whole width x height block into bytes, rows split over the cores: a
// turned picture then reads one byte a pixel instead of a double.
void IndexBlock(const double* data, int32_t width, int32_t height, double mn, double mx, uint8_t* idx);

// Palette index of each value: nearest((v - mn) / (mx - mn) * 255) clamped to 0..255.
void IndexRow(const double* v, int32_t n, double mn, double mx, int32_t* idx);

// Pixels of a FLIM segment: base := colours[palette index of v1]; dark :=
// nearest(255 - 255 * (v2 - mn2) / (mx2 - mn2)), not clamped; each component
// base - dark clamped to 0..255. idx and dark are scratch rows of n entries.
void FlimRow(const double* v1, const double* v2, int32_t n, double mn, double mx, double mn2,
             double mx2, const TColor* colours, int32_t* idx, int32_t* dark, QRgb* out);

// FlimRow of whole width x height blocks into out, rows split over the cores.
void FlimBlock(const double* v1, const double* v2, int32_t width, int32_t height, double mn, double mx,
               double mn2, double mx2, const TColor* colours, QRgb* out);

}  // namespace gridrender
