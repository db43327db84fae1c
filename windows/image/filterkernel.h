#pragma once
// The separable smoothing / sharpening kernel of the filter dialog and the two-pass
// filter that applies it. Single precision throughout, as the dialog has always
// computed; edges repeat the border pixel.
#include <array>
#include <cstddef>
#include <cstdint>

struct TFilterKernel {
    int32_t N = 0;                  // half-width: weights w[-N .. N] are in use
    std::array<float, 201> W{};     // w[k] at W[k + 100]

    float At(int32_t k) const { return W[size_t(k + 100)]; }
};

// r >= 0: a normalised tent of half-width about r (r = 1 gives (1, 2, 1) / 4).
// r < 0: a sharpening kernel of half-width trunc(|r / 10| + 1) whose weights sum to
// x - N (0 when |r| is a multiple of 10). r must lie in -99 .. 99.
TFilterKernel BuildFilterKernel(float r);

// Filters the width x height block src (row-major) into dst with kernel k: rows first,
// then columns, each sum in single precision. Returns the least and greatest result
// (1e99 and -1e99 for an empty block). dst may not overlap src.
struct TFilterRange {
    double Least = 1e99;
    double Greatest = -1e99;
};
TFilterRange FilterBlock(const double* src, double* dst, int32_t width, int32_t height, const TFilterKernel& k);
