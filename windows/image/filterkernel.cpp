#include "windows/image/filterkernel.h"
#include <algorithm>
#include <cmath>
#include <vector>

TFilterKernel BuildFilterKernel(float r)
{
    TFilterKernel k;
    if (r >= 0) {
        const float a = r + 1.0f;
        int32_t n = int32_t(std::trunc(a));
        if (a == std::trunc(a)) --n;
        k.N = n;
        float sum = 0;
        for (int32_t i = -n; i <= n; ++i) {
            const float w = a - float(std::abs(i));
            k.W[size_t(i + 100)] = w;
            sum += w;
        }
        for (int32_t i = -n; i <= n; ++i) k.W[size_t(i + 100)] /= sum;
    } else {
        const float x = std::fabs(r / 10.0f) + 1.0f;
        const int32_t n = int32_t(std::trunc(x));
        k.N = n;
        float centre = x - float(n);
        for (int32_t i = -n; i <= n; ++i) {
            if (i == 0) continue;
            const float w = x - float(std::abs(i));
            k.W[size_t(i + 100)] = -w;
            centre += w;
        }
        k.W[100] = centre;
    }
    return k;
}

TFilterRange FilterBlock(const double* src, double* dst, int32_t width, int32_t height, const TFilterKernel& k)
{
    TFilterRange range;
    if (width <= 0 || height <= 0) return range;
    const int32_t n = k.N;
    const size_t w = size_t(width);
    // Each output is summed over k = -N .. N in that order; looping k outside and the
    // columns inside keeps that order per element and lets the compiler vectorise.
    std::vector<float> table(w * size_t(height));
    std::vector<float> padded(w + 2 * size_t(n));
    std::vector<float> acc(w);
    for (int32_t y = 0; y < height; ++y) {
        const double* in = src + size_t(y) * w;
        for (int32_t i = 0; i < n; ++i) padded[size_t(i)] = float(in[0]);
        for (size_t c = 0; c < w; ++c) padded[size_t(n) + c] = float(in[c]);
        for (int32_t i = 0; i < n; ++i) padded[size_t(n) + w + size_t(i)] = float(in[w - 1]);
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int32_t j = -n; j <= n; ++j) {
            const float wk = k.At(j);
            const float* p = padded.data() + (n + j);
            for (size_t c = 0; c < w; ++c) acc[c] += p[c] * wk;
        }
        std::copy(acc.begin(), acc.end(), table.begin() + std::ptrdiff_t(size_t(y) * w));
    }
    double lo = 1e99, hi = -1e99;
    for (int32_t y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int32_t j = -n; j <= n; ++j) {
            const float wk = k.At(j);
            const int32_t row = std::clamp(y + j, 0, height - 1);
            const float* p = table.data() + size_t(row) * w;
            for (size_t c = 0; c < w; ++c) acc[c] += p[c] * wk;
        }
        double* out = dst + size_t(y) * w;
        for (size_t c = 0; c < w; ++c) {
            const double s = acc[c];
            out[c] = s;
            if (s < lo) lo = s;
            if (s > hi) hi = s;
        }
    }
    range.Least = lo;
    range.Greatest = hi;
    return range;
}
