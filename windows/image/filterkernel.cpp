#include "windows/image/filterkernel.h"
#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {

// Four floats in one register: the columns of a row are summed four at a time, each
// element still over k = -N .. N in that order, so the result is that of the plain
// loop (the build has no fused multiply-add to change the rounding).
typedef float F4 __attribute__((vector_size(16)));
constexpr size_t kLanes = 8;   // columns per step: two registers

inline F4 Load(const float* p)
{
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }

// out[c] := sum over j of rows[j][c] * w[j], for c in 0 .. width - 1.
void SumRows(const float* const* rows, const float* w, int32_t taps, float* out, size_t width)
{
    size_t c = 0;
    for (; c + kLanes <= width; c += kLanes) {
        F4 a = {0, 0, 0, 0}, b = {0, 0, 0, 0};
        for (int32_t j = 0; j < taps; ++j) {
            const F4 wk = {w[j], w[j], w[j], w[j]};
            a += Load(rows[j] + c) * wk;
            b += Load(rows[j] + c + 4) * wk;
        }
        Store(out + c, a);
        Store(out + c + 4, b);
    }
    for (; c < width; ++c) {
        float s = 0;
        for (int32_t j = 0; j < taps; ++j) s += rows[j][c] * w[j];
        out[c] = s;
    }
}

} // namespace

TFilterRange FilterBlock(const double* src, double* dst, int32_t width, int32_t height, const TFilterKernel& k)
{
    TFilterRange range;
    if (width <= 0 || height <= 0) return range;
    const int32_t n = k.N, taps = 2 * n + 1;
    const size_t w = size_t(width);
    const float* weights = k.W.data() + (100 - n);
    std::vector<const float*> rows(static_cast<size_t>(taps), nullptr);

    // Pass 1 results are needed only for the rows under the column kernel: keep them in
    // a ring of taps rows (small enough to stay in cache), each row filtered once.
    const int32_t ringRows = std::min(taps, height);
    std::vector<float> ring(w * size_t(ringRows));
    std::vector<float> padded(w + 2 * size_t(n));
    std::vector<const float*> shifted(static_cast<size_t>(taps), nullptr);
    int32_t nextRow = 0;
    auto filterRow = [&](int32_t y) {
        // Pass 1, along a row: padded with its border values, tap j reads it shifted by j.
        const double* in = src + size_t(y) * w;
        for (int32_t i = 0; i < n; ++i) padded[size_t(i)] = float(in[0]);
        for (size_t c = 0; c < w; ++c) padded[size_t(n) + c] = float(in[c]);
        for (int32_t i = 0; i < n; ++i) padded[size_t(n) + w + size_t(i)] = float(in[w - 1]);
        for (int32_t j = 0; j < taps; ++j) shifted[size_t(j)] = padded.data() + j;
        SumRows(shifted.data(), weights, taps, ring.data() + size_t(y % ringRows) * w, w);
    };

    // Pass 2, along columns: tap j reads the pass-1 row y + j - N, clamped.
    std::vector<float> sums(w);
    double lo = 1e99, hi = -1e99;
    for (int32_t y = 0; y < height; ++y) {
        for (const int32_t last = std::min(height - 1, y + n); nextRow <= last; ++nextRow) filterRow(nextRow);
        for (int32_t j = 0; j < taps; ++j)
            rows[size_t(j)] = ring.data() + size_t(std::clamp(y + j - n, 0, height - 1) % ringRows) * w;
        SumRows(rows.data(), weights, taps, sums.data(), w);
        double* out = dst + size_t(y) * w;
        for (size_t c = 0; c < w; ++c) {
            const double s = sums[c];
            out[c] = s;
            lo = s < lo ? s : lo;
            hi = s > hi ? s : hi;
        }
    }
    range.Least = lo;
    range.Greatest = hi;
    return range;
}
