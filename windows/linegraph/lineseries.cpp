/*
 * Keeps a curve's points in two parallel arrays together with a cached bounding rectangle.
 * Appending widens the cache, overwriting a point marks it stale, and Extent rescans the points
 * only when it is stale.
 */
#include "windows/linegraph/lineseries.h"
#include "platform/errors.h"
#include <algorithm>
#include <cmath>

void TDoubleRect::Include(double x, double y)
{
    // One bad coordinate drops the whole point: (NaN, 5) does not widen y either.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (Empty) {
        XMin = XMax = x;
        YMin = YMax = y;
        Empty = false;
        return;
    }
    XMin = std::min(XMin, x);
    XMax = std::max(XMax, x);
    YMin = std::min(YMin, y);
    YMax = std::max(YMax, y);
}

void TDoubleRect::Union(const TDoubleRect& r)
{
    // An empty rectangle still holds zeros, which would pull the point (0, 0) into the result.
    if (r.Empty) return;
    Include(r.XMin, r.YMin);
    Include(r.XMax, r.YMax);
}

void TLineSeries::Clear()
{
    x_.clear();
    y_.clear();
    extent_ = TDoubleRect();
    extentValid_ = true;
}

void TLineSeries::Add(double x, double y)
{
    x_.push_back(x);
    y_.push_back(y);
    // A stale extent is left alone, as Extent will rescan the new point with the others.
    if (extentValid_) extent_.Include(x, y);
}

void TLineSeries::Reserve(int32_t n)
{
    // A negative n would turn into a huge size_t.
    if (n <= 0) return;
    x_.reserve(size_t(n));
    y_.reserve(size_t(n));
}

void TLineSeries::AssignPoints(const TLineSeries& other)
{
    if (&other == this) return;
    x_ = other.x_;
    y_ = other.y_;
    extent_ = other.Extent();
    extentValid_ = true;
}

double TLineSeries::GetX(int32_t i) const
{
    if (i < 0 || i >= Count()) throw ERangeError();
    return x_[size_t(i)];
}

double TLineSeries::GetY(int32_t i) const
{
    if (i < 0 || i >= Count()) throw ERangeError();
    return y_[size_t(i)];
}

void TLineSeries::SetXY(int32_t i, double x, double y)
{
    if (i < 0 || i >= Count()) throw ERangeError();
    x_[size_t(i)] = x;
    y_[size_t(i)] = y;
    // The old point may have been an extreme, and Include can only widen, so a full rescan is
    // needed.
    extentValid_ = false;
}

// The reference is to the cache itself, so its contents change with later edits of the series.
const TDoubleRect& TLineSeries::Extent() const
{
    if (!extentValid_) {
        extent_ = TDoubleRect();
        for (size_t i = 0; i < x_.size(); ++i) extent_.Include(x_[i], y_[i]);
        extentValid_ = true;
    }
    return extent_;
}

void TLineSeries::CopyStyleFrom(const TLineSeries& other)
{
    Style.PointerPenWidth = other.Style.PointerPenWidth;
    Style.PointerPenColor = other.Style.PointerPenColor;
    Style.PointerBrushColor = other.Style.PointerBrushColor;
    Style.SeriesColor = other.Style.SeriesColor;
    Style.PointerStyle = other.Style.PointerStyle;
    Style.ShowLines = other.Style.ShowLines;
    Style.ShowPoints = other.Style.ShowPoints;
}

bool TLineSeries::DrawsSomething() const
{
    if (x_.empty()) return false;
    return Style.ShowLines || (Style.ShowPoints && Style.PointerStyle != TSeriesPointerStyle::psNone);
}
