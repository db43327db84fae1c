/*
 * Reads and changes a channel through CurvePoints and CurveCount, because its points and its count
 * are separate members that must stay in step. The edits bound the count with CheckedCount first,
 * so points stored beyond it are ignored. Inserting, deleting and spanning read base, build a new
 * list and only then store it in work, while DragPoint changes its curve in place.
 */
#include "windows/palette/curveedit.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <cmath>
#include <cstdlib>

namespace {

// The channel's points as far as its count goes; a count beyond them is a range error.
size_t CheckedCount(const Tccurve& curve, int channel)
{
    const size_t n = CurveCount(curve, channel);
    // A list longer than its count is accepted; a shorter one would let the loops and iterator
    // ranges below run past its end.
    if (n > CurvePoints(curve, channel).size()) throw ERangeError();
    return n;
}

bool Near(const Tcpoint& p, int32_t x, int32_t y)
{
    return std::llabs(int64_t(x) - p.X) <= 4 && std::llabs(int64_t(y) - p.Y) <= 4;
}

} // namespace

std::vector<Tcpoint>& CurvePoints(Tccurve& curve, int channel)
{
    return channel == 0 ? curve.Red : channel == 1 ? curve.Green : curve.Blue;
}

const std::vector<Tcpoint>& CurvePoints(const Tccurve& curve, int channel)
{
    return channel == 0 ? curve.Red : channel == 1 ? curve.Green : curve.Blue;
}

uint16_t& CurveCount(Tccurve& curve, int channel)
{
    return channel == 0 ? curve.RedCount : channel == 1 ? curve.GreenCount : curve.BlueCount;
}

uint16_t CurveCount(const Tccurve& curve, int channel)
{
    return channel == 0 ? curve.RedCount : channel == 1 ? curve.GreenCount : curve.BlueCount;
}

void CopyChannel(const Tccurve& source, Tccurve& destination, int channel)
{
    const size_t n = CheckedCount(source, channel);
    const std::vector<Tcpoint>& from = CurvePoints(source, channel);
    // Points beyond the count are left behind. Source and destination must be different curves, as
    // assign may not read from the vector it fills.
    CurvePoints(destination, channel).assign(from.begin(), from.begin() + std::ptrdiff_t(n));
    CurveCount(destination, channel) = uint16_t(n);
}

void ApplyBrightnessContrast(const Tccurve& base, Tccurve& work, int32_t brightness, int32_t contrast)
{
    // The factor and the product in extended precision, as the distances were
    // always scaled: 5 x 0.9 must round the same way on every build.
    const long double factor = (100.0L - contrast) / 100.0L;
    // Built aside, so a range error part way leaves work as it was.
    Tccurve result;
    CopyCurve(base, result);
    for (int ch = 0; ch < 3; ++ch) {
        const size_t n = CheckedCount(base, ch);
        const std::vector<Tcpoint>& b = CurvePoints(base, ch);
        std::vector<Tcpoint>& w = CurvePoints(result, ch);
        for (size_t i = 0; i < n; ++i) {
            w[i].X = checkedAdd(b[i].X, brightness);
            if (i == 0) continue;
            const long double d = (long double)(int64_t(b[i].X) - b[i - 1].X);
            long double f = std::nearbyintl(d * factor);   // ties to even
            // A contrast above 100 makes the factor negative; the points then share one X instead
            // of changing order.
            if (f < 0) f = 0;
            // Tested before the cast, which is undefined for a value outside the 32-bit range.
            if (f > 2147483647.0L) throw ERangeError();
            // Adds the scaled distance to the point already moved, not to base's. With X 0, 5,
            // 255, brightness 20 and contrast 50 the result is 20, 22 (2.5 rounds to 2) and 147.
            w[i].X = checkedAdd(w[i - 1].X, int32_t(f));
        }
    }
    work = std::move(result);
}

int32_t HitPoint(const Tccurve& curve, int channel, int32_t x, int32_t y)
{
    const size_t n = CheckedCount(curve, channel);
    const std::vector<Tcpoint>& p = CurvePoints(curve, channel);
    int32_t hit = -1;
    for (size_t i = 0; i < n; ++i)
        if (Near(p[i], x, y)) hit = int32_t(i);
    return hit;
}

bool DragPoint(Tccurve& curve, int channel, int32_t s, int32_t x, int32_t y)
{
    const size_t n = CheckedCount(curve, channel);
    if (s < 0 || size_t(s) >= n) return false;
    std::vector<Tcpoint>& p = CurvePoints(curve, channel);
    const size_t i = size_t(s);
    if (i > 0 && i + 1 < n) {
        p[i].X = x;
        // Between neighbours at 40 and 80, an x of 95 ends at 79 and an x of 12 at 41.
        if (p[i + 1].X <= p[i].X) p[i].X = checkedAdd(p[i + 1].X, -1);
        if (p[i - 1].X >= p[i].X) p[i].X = checkedAdd(p[i - 1].X, 1);
    }
    p[i].Y = y < 0 ? 0 : (y > 255 ? 255 : y);
    return true;
}

bool InsertPoint(const Tccurve& base, Tccurve& work, int channel, int32_t& x, int32_t y)
{
    if (x == 0) x = 1;
    if (x == 255) x = 254;
    const size_t n = CheckedCount(base, channel);
    const std::vector<Tcpoint>& b = CurvePoints(base, channel);
    size_t seg = n;
    for (size_t i = 0; i + 1 < n; ++i)
        if (b[i].X <= x && x < b[i + 1].X) {
            seg = i;
            break;
        }
    // Left of the first point or at or beyond the last there is nothing to insert into.
    if (seg == n) return false;
    if (n >= 65535) throw ERangeError();
    // Done only after the segment is chosen: with points at 0, 100 and 255, x = 100 picks the
    // segment starting at 100 and becomes 101.
    if (b[seg].X == x) x = checkedAdd(x, 1);
    std::vector<Tcpoint> out;
    out.reserve(n + 1);
    out.insert(out.end(), b.begin(), b.begin() + std::ptrdiff_t(seg + 1));
    out.push_back(Tcpoint{x, y});
    out.insert(out.end(), b.begin() + std::ptrdiff_t(seg + 1), b.begin() + std::ptrdiff_t(n));
    CurvePoints(work, channel) = std::move(out);
    CurveCount(work, channel) = uint16_t(n + 1);
    return true;
}

bool DeletePoint(const Tccurve& base, Tccurve& work, int channel, int32_t s)
{
    const size_t n = CheckedCount(base, channel);
    if (s <= 0 || size_t(s) + 1 >= n) return false;
    const std::vector<Tcpoint>& b = CurvePoints(base, channel);
    std::vector<Tcpoint> out(b.begin(), b.begin() + std::ptrdiff_t(n));
    out.erase(out.begin() + s);
    CurvePoints(work, channel) = std::move(out);
    CurveCount(work, channel) = uint16_t(n - 1);
    return true;
}

bool SpanChannel(const Tccurve& base, Tccurve& work, int channel, int first, int last)
{
    const size_t n = CheckedCount(base, channel);
    const std::vector<Tcpoint>& b = CurvePoints(base, channel);
    if (n > 0 && b[0].X == 0 && b[n - 1].X == 255) return false;
    std::vector<Tcpoint> out;
    out.reserve(n + 2);
    out.push_back(Tcpoint{0, 255 - first});
    // Points on or outside 0 and 255 are dropped, as the two new ends take their place: X 20, 120,
    // 300 becomes 0, 20, 120, 255.
    for (size_t i = 0; i < n; ++i)
        if (b[i].X > 0 && b[i].X < 255) out.push_back(b[i]);
    out.push_back(Tcpoint{255, 255 - last});
    if (out.size() > 65535) throw ERangeError();
    // Taken before the move, which gives up the list's points.
    CurveCount(work, channel) = uint16_t(out.size());
    CurvePoints(work, channel) = std::move(out);
    return true;
}
