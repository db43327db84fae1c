#include "core/gridrender.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <cmath>
#include <limits>
#include <numbers>
#if defined(__x86_64__) && defined(__GNUC__)
#define MILVO_X86_ROWS 1
#include <immintrin.h>
#endif

namespace gridrender {

namespace {

// Below this magnitude neither the fast rounding nor a later 32-bit sum can overflow.
constexpr double kSafe = 1073741824.0;   // 2^30

// Halves to even for |x| < 2^51 (default rounding mode).
inline double roundEven(double x)
{
    constexpr double m = 6755399441055744.0;   // 1.5 * 2^52
    return (x + m) - m;
}

// nearest(n / 2) for an integer n: n / 2 is exact, halves go to the even neighbour.
inline int64_t halfEven(int64_t n)
{
    const int64_t m = n >> 1;   // floor(n / 2)
    return m + (n & m & 1);
}

inline int32_t halfEven32(int32_t n)
{
    const int32_t m = n >> 1;
    return m + (n & m & 1);
}

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The two values the rendering rounds, each evaluated in this order (another order can
// change the last bit and so the rounding): index t = (v - mn) / rng * 255,
// dark t = 255 - 255 * (v - mn) / rng.
template <bool Dark>
inline double ruleValue(double v, double mn, double rng)
{
    if constexpr (Dark) return 255.0 - 255.0 * (v - mn) / rng;
    else return (v - mn) / rng * 255.0;
}

// Fast rows clamp t to lo..hi before rounding. For the index (0..255) that gives the
// same result as rounding first, as both bounds are integers; for dark (-255..510)
// every component clamps the same way beyond the bounds. They report whether any t
// could make a checked rounding fail (|t| >= 2^30 or NaN). Rounding is the
// processor's: halves to even.
template <bool Dark>
bool scalarRow(const double* v, int32_t from, int32_t n, double mn, double rng, double lo,
               double hi, int32_t* out)
{
    bool good = true;
    for (int32_t i = from; i < n; ++i) {
        const double t = ruleValue<Dark>(v[i], mn, rng);
        good &= (t > -kSafe) & (t < kSafe);
        out[i] = int32_t(roundEven(t > lo ? (t < hi ? t : hi) : lo));
    }
    return good;
}

#if defined(MILVO_X86_ROWS)
template <bool Dark>
__attribute__((target("avx2"))) bool avx2Row(const double* v, int32_t n, double mn, double rng,
                                             double lo, double hi, int32_t* out)
{
    const __m256d vmn = _mm256_set1_pd(mn), vrng = _mm256_set1_pd(rng), k255 = _mm256_set1_pd(255.0);
    const __m256d vlo = _mm256_set1_pd(lo), vhi = _mm256_set1_pd(hi), safe = _mm256_set1_pd(kSafe);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
    __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d d = _mm256_sub_pd(_mm256_loadu_pd(v + i), vmn);
        const __m256d t = Dark ? _mm256_sub_pd(k255, _mm256_div_pd(_mm256_mul_pd(k255, d), vrng))
                               : _mm256_mul_pd(_mm256_div_pd(d, vrng), k255);
        ok = _mm256_and_pd(ok, _mm256_cmp_pd(_mm256_and_pd(t, absMask), safe, _CMP_LT_OQ));
        const __m256d tc = _mm256_min_pd(_mm256_max_pd(t, vlo), vhi);   // NaN becomes lo
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvtpd_epi32(tc));
    }
    const bool good = _mm256_movemask_pd(ok) == 15;
    return scalarRow<Dark>(v, i, n, mn, rng, lo, hi, out) && good;
}

template <bool Dark>
bool sse2Row(const double* v, int32_t n, double mn, double rng, double lo, double hi, int32_t* out)
{
    const __m128d vmn = _mm_set1_pd(mn), vrng = _mm_set1_pd(rng), k255 = _mm_set1_pd(255.0);
    const __m128d vlo = _mm_set1_pd(lo), vhi = _mm_set1_pd(hi), safe = _mm_set1_pd(kSafe);
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
    __m128d ok = _mm_castsi128_pd(_mm_set1_epi32(-1));
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128d d = _mm_sub_pd(_mm_loadu_pd(v + i), vmn);
        const __m128d t = Dark ? _mm_sub_pd(k255, _mm_div_pd(_mm_mul_pd(k255, d), vrng))
                               : _mm_mul_pd(_mm_div_pd(d, vrng), k255);
        ok = _mm_and_pd(ok, _mm_cmplt_pd(_mm_and_pd(t, absMask), safe));
        const __m128d tc = _mm_min_pd(_mm_max_pd(t, vlo), vhi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_cvtpd_epi32(tc));
    }
    const bool good = _mm_movemask_pd(ok) == 3;
    return scalarRow<Dark>(v, i, n, mn, rng, lo, hi, out) && good;
}
#endif

template <bool Dark>
bool fastRow(const double* v, int32_t n, double mn, double rng, double lo, double hi, int32_t* out)
{
#if defined(MILVO_X86_ROWS)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? avx2Row<Dark>(v, n, mn, rng, lo, hi, out) : sse2Row<Dark>(v, n, mn, rng, lo, hi, out);
#else
    return scalarRow<Dark>(v, 0, n, mn, rng, lo, hi, out);
#endif
}

inline QRgb rgb(int r, int g, int b) { return 0xFF000000u | (QRgb(r) << 16) | (QRgb(g) << 8) | QRgb(b); }

}  // namespace

Rotation::Rotation(int32_t width, int32_t height, double angle)
    : w_(width), h_(height), identity_(angle == 0.0)
{
    const double rad = -angle * std::numbers::pi / 180.0;
    c_ = std::cos(rad);
    s_ = std::sin(rad);
    // |u| <= width and |v| <= height, so |s v + c u| stays below this bound.
    const double bound = std::fabs(s_) * height + std::fabs(c_) * width + 4.0;
    fast_ = bound < kSafe && width < (1 << 29) && height < (1 << 29);
    if (identity_) return;
    cu_.resize(size_t(width));
    su_.resize(size_t(width));
    for (int32_t x = 0; x < width; ++x) {
        const double u = (double(x) - width / 2.0) * 2 + 1;
        cu_[size_t(x)] = c_ * u;
        su_[size_t(x)] = s_ * u;
    }
}

void Rotation::Row(int32_t y, int32_t x0, int32_t n, int32_t* src) const
{
    const int32_t width = w_, height = h_;   // locals: src may not alias them
    if (identity_) {
        const int32_t base = y * width + x0;
        for (int32_t i = 0; i < n; ++i) src[i] = base + i;
        return;
    }
    const double v = (double(y) - height / 2.0) * 2 + 1;
    const double sv = s_ * v, cv = c_ * v;
    const double* cu = cu_.data() + x0;
    const double* su = su_.data() + x0;
    if (fast_) {
        // Everything fits 32 bits here; unsigned products keep the select branch-free.
        const uint32_t w = uint32_t(width), h = uint32_t(height);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t col = halfEven32(int32_t(roundEven(sv + cu[i])) - 1 + width);
            const int32_t row = halfEven32(int32_t(roundEven(cv - su[i])) - 1 + height);
            const bool inside = (uint32_t(col) < w) & (uint32_t(row) < h);
            src[i] = int32_t((uint32_t(row) * w + uint32_t(col)) | (uint32_t(inside) - 1u));
        }
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int64_t col = halfEven(int64_t(nearest(sv + cu[i])) - 1 + width);
        const int64_t row = halfEven(int64_t(nearest(cv - su[i])) - 1 + height);
        src[i] = (uint64_t(col) < uint64_t(width) && uint64_t(row) < uint64_t(height))
                     ? int32_t(row * width + col)
                     : -1;
    }
}

void IndexRow(const double* v, int32_t n, double mn, double mx, int32_t* idx)
{
    // Values far outside the display range take the end colours: a grid finished with
    // a stale range (a reader's counts above 84000 against 0..0.01) must still render.
    fastRow<false>(v, n, mn, mx - mn, 0.0, 255.0, idx);
}

void FlimRow(const double* v1, const double* v2, int32_t n, double mn, double mx, double mn2,
             double mx2, const TColor* colours, int32_t* idx, int32_t* dark, QRgb* out)
{
    // Both channels clamp before rounding (see IndexRow); a dark beyond -255..510
    // saturates every component the same way.
    fastRow<false>(v1, n, mn, mx - mn, 0.0, 255.0, idx);
    fastRow<true>(v2, n, mn2, mx2 - mn2, -255.0, 510.0, dark);
    for (int32_t i = 0; i < n; ++i) {
        const TColor base = colours[idx[i]];
        const int d = dark[i];
        out[i] = rgb(clampByte(Red(base) - d), clampByte(Green(base) - d), clampByte(Blue(base) - d));
    }
}

void IndexBlock(const double* data, int32_t width, int32_t height, double mn, double mx, uint8_t* idx)
{
    const size_t w = size_t(width);
    ParallelFor(height, std::max<int64_t>(1, (int64_t(1) << 16) / width), [&](int64_t y0, int64_t y1) {
        std::vector<int32_t> row(w);
        for (int64_t y = y0; y < y1; ++y) {
            IndexRow(data + size_t(y) * w, width, mn, mx, row.data());
            uint8_t* out = idx + size_t(y) * w;
            for (size_t i = 0; i < w; ++i) out[i] = uint8_t(row[i]);
        }
    });
}

void FlimBlock(const double* v1, const double* v2, int32_t width, int32_t height, double mn, double mx,
               double mn2, double mx2, const TColor* colours, QRgb* out)
{
    const size_t w = size_t(width);
    ParallelFor(height, std::max<int64_t>(1, (int64_t(1) << 16) / width), [&](int64_t y0, int64_t y1) {
        std::vector<int32_t> idx(w), dark(w);
        for (int64_t y = y0; y < y1; ++y) {
            const size_t at = size_t(y) * w;
            FlimRow(v1 + at, v2 + at, width, mn, mx, mn2, mx2, colours, idx.data(), dark.data(), out + at);
        }
    });
}

}  // namespace gridrender
