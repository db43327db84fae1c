#include "windows/image/filterkernel.h"
#include "platform/parallel.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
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

// Columns of a row are summed a vector at a time, each element still over k = -N .. N
// in that order from 0, so every sum is that of the plain loop: the build has no fused
// multiply-add to change the rounding, and the AVX variant only widens the vectors.
// kRegs independent sums per step keep the adder busy instead of waiting on one sum.
constexpr int kRegs = 8;
typedef float F4 __attribute__((vector_size(16)));
typedef float F8 __attribute__((vector_size(32)));

// Writes through a pointer: a 32-byte vector passed by value would change the calling
// convention between the two builds of the loop.
template <class V>
inline __attribute__((always_inline)) void Load(V* v, const float* p)
{
    std::memcpy(v, p, sizeof(V));
}

// out[c] := sum over j of rows[j][c] * w[j], for c in 0 .. width - 1.
template <class V>
inline __attribute__((always_inline)) void SumRowsT(const float* const* rows, const float* w,
                                                    int32_t taps, float* out, size_t width)
{
    constexpr size_t lanes = sizeof(V) / sizeof(float);
    size_t c = 0;
    for (; c + kRegs * lanes <= width; c += kRegs * lanes) {
        V acc[kRegs] = {};
        for (int32_t j = 0; j < taps; ++j) {
            const float* row = rows[j] + c;
            const V wk = w[j] - V{};   // every lane w[j], also for -0
            V x;
#pragma GCC unroll 8
            for (int r = 0; r < kRegs; ++r) {
                Load(&x, row + r * lanes);
                acc[r] += x * wk;
            }
        }
#pragma GCC unroll 8
        for (int r = 0; r < kRegs; ++r) std::memcpy(out + c + r * lanes, &acc[r], sizeof(V));
    }
    for (; c + lanes <= width; c += lanes) {
        V a = {};
        for (int32_t j = 0; j < taps; ++j) {
            const V wk = w[j] - V{};
            V x;
            Load(&x, rows[j] + c);
            a += x * wk;
        }
        std::memcpy(out + c, &a, sizeof(V));
    }
    for (; c < width; ++c) {
        float s = 0;
        for (int32_t j = 0; j < taps; ++j) s += rows[j][c] * w[j];
        out[c] = s;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void SumRowsAvx(const float* const* rows, const float* w, int32_t taps,
                                                float* out, size_t width)
{
    SumRowsT<F8>(rows, w, taps, out, width);
}
#endif

void SumRows(const float* const* rows, const float* w, int32_t taps, float* out, size_t width)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return SumRowsAvx(rows, w, taps, out, width);
#endif
    SumRowsT<F4>(rows, w, taps, out, width);
}

// Columns per strip of pass 2: the taps rows of a strip stay in the core's cache.
constexpr size_t kStrip = 512;

} // namespace

TFilterRange FilterBlock(const double* src, double* dst, int32_t width, int32_t height, const TFilterKernel& k)
{
    TFilterRange range;
    if (width <= 0 || height <= 0) return range;
    const int32_t n = k.N, taps = 2 * n + 1;
    const size_t w = size_t(width);
    const float* weights = k.W.data() + (100 - n);
    // Rows are independent in pass 1 and columns in pass 2: each is split over the cores.
    const int64_t grain = std::max<int64_t>(1, (int64_t(1) << 16) / (int64_t(w) * taps));
    // Not zeroed: pass 1 writes every element, and the pages are first touched in parallel.
    const std::unique_ptr<float[]> table(new float[w * size_t(height)]);

    // Pass 1, along rows: padded with its border values, tap j reads it shifted by j.
    ParallelFor(height, grain, [&](int64_t y0, int64_t y1) {
        std::vector<float> padded(w + 2 * size_t(n));
        std::vector<const float*> shifted(static_cast<size_t>(taps), nullptr);
        for (int32_t j = 0; j < taps; ++j) shifted[size_t(j)] = padded.data() + j;
        for (int64_t y = y0; y < y1; ++y) {
            const double* in = src + size_t(y) * w;
            for (int32_t i = 0; i < n; ++i) padded[size_t(i)] = float(in[0]);
            for (size_t c = 0; c < w; ++c) padded[size_t(n) + c] = float(in[c]);
            for (int32_t i = 0; i < n; ++i) padded[size_t(n) + w + size_t(i)] = float(in[w - 1]);
            SumRows(shifted.data(), weights, taps, table.get() + size_t(y) * w, w);
        }
    });

    // Pass 2, along columns: tap j reads the pass-1 row y + j - N, clamped. A sum starts
    // from +0 and so is never -0: sums that compare equal have the same bits, and the
    // pieces' least and greatest join in any order to the running ones.
    double lo = 1e99, hi = -1e99;
    std::mutex joinLock;
    ParallelFor(height, grain, [&](int64_t y0, int64_t y1) {
        std::vector<const float*> rows(static_cast<size_t>(taps), nullptr);
        std::vector<float> sums(kStrip);
        double least = 1e99, most = -1e99;
        for (size_t c0 = 0; c0 < w; c0 += kStrip) {
            const size_t sw = std::min(kStrip, w - c0);
            for (int64_t y = y0; y < y1; ++y) {
                for (int32_t j = 0; j < taps; ++j)
                    rows[size_t(j)] = table.get() + size_t(std::clamp<int64_t>(y + j - n, 0, height - 1)) * w + c0;
                SumRows(rows.data(), weights, taps, sums.data(), sw);
                double* out = dst + size_t(y) * w + c0;
                for (size_t c = 0; c < sw; ++c) {
                    const double s = sums[c];
                    out[c] = s;
                    least = s < least ? s : least;
                    most = s > most ? s : most;
                }
            }
        }
        std::lock_guard lock(joinLock);
        lo = least < lo ? least : lo;
        hi = most > hi ? most : hi;
    });
    range.Least = lo;
    range.Greatest = hi;
    return range;
}
