/*
 * Turns a list of spectra into row-major blocks of doubles, either point by point or as one sum
 * per spectrum, and proposes a grid shape for the sums. No state is kept; the caller provides out
 * with room for width * height values.
 */
#include "windows/linegraph/spectraimage.h"
#include <algorithm>
#include <cmath>
#include <cstring>

void FillSpectraTopView(const TSpectrumList& spectra, int32_t width, int32_t height, double* out)
{
    const size_t w = size_t(std::max(width, 0));
    for (int32_t r = 0; r < height; ++r) {
        double* row = out + size_t(r) * w;
        size_t n = 0;
        if (size_t(r) < spectra.size() && spectra[size_t(r)]) {
            const TLineSeries& s = *spectra[size_t(r)];
            // Surplus points are cut: of 5 points a row of 3 takes 3, while 2 points leave one
            // value to the fill below.
            n = std::min(size_t(std::max(s.Count(), 0)), w);
            if (n > 0) std::memcpy(row, s.YData(), n * sizeof(double));
        }
        std::fill(row + n, row + w, 0.0);
    }
}

void FillSpectraMapping(const TSpectrumList& spectra, int32_t width, int32_t height, double from, double to,
                        double* out)
{
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    const size_t have = std::min(pixels, spectra.size());
    for (size_t k = 0; k < have; ++k) {
        double sum = 0;
        // A null entry keeps its pixel, with sum 0, so later spectra do not move up.
        if (const TLineSeries* s = spectra[k].get()) {
            const double* x = s->XData();
            const double* y = s->YData();
            const int32_t n = s->Count();
            for (int32_t i = 0; i < n; ++i)
                if (x[i] >= from && x[i] <= to) sum += y[i];
        }
        out[k] = sum;
    }
    std::fill(out + have, out + pixels, 0.0);
}

void ProposeMappingSize(int32_t n, int32_t& width, int32_t& height)
{
    if (n < 1) return;
    const auto root = int32_t(std::llround(std::sqrt(double(n))));
    if (int64_t(root) * root == n) {
        width = height = root;
        return;
    }
    // For 12 the differences run 11, 4, 1; 4 by 3 only equals the best, so 3 by 4 stays.
    int64_t best = n;
    for (int32_t i = 1; i <= n; ++i) {
        if (n % i != 0) continue;
        const int64_t diff = std::llabs(int64_t(i) - n / i);
        if (diff < best) {
            best = diff;
            width = i;
            height = n / i;
        }
    }
}
