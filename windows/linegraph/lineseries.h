#pragma once
// One curve of a line graph: its points as two contiguous arrays (x and y in insertion
// order) plus the style it is drawn with. No per-point objects, labels or colours: a
// file with a curve per pixel makes tens of thousands of these.
#include "platform/colors.h"
#include <QString>
#include <cstdint>
#include <vector>

enum class TSeriesPointerStyle {
    psNone, psRectangle, psCircle, psCross, psDiagCross, psStar,
    psLowBracket, psHighBracket, psLeftBracket, psRightBracket, psDiamond
};

// How a series is drawn. Only the line colour, lines shown, points shown and the
// pointer's style, pen width, pen colour and fill colour are copied between series
// (CopyStyleFrom); the rest stays at its defaults.
struct TSeriesStyle {
    TColor SeriesColor = clBlack;        // colour of the connecting line
    int LineWidth = 1;                   // width of the connecting line
    bool ShowLines = true;
    bool ShowPoints = false;
    TSeriesPointerStyle PointerStyle = TSeriesPointerStyle::psRectangle;
    int PointerPenWidth = 1;
    TColor PointerPenColor = clBlack;
    TColor PointerBrushColor = clBlack;
    int PointerHorizSize = 4;            // half width of a pointer in pixels
    int PointerVertSize = 4;             // half height
    QString Title;
};

// Smallest and largest finite x and y; Empty when the series holds no finite point.
struct TDoubleRect {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    bool Empty = true;
    void Include(double x, double y);
    void Union(const TDoubleRect& r);
};

class TLineSeries {
public:
    TSeriesStyle Style;

    int32_t Count() const { return int32_t(x_.size()); }
    void Clear();
    // Appends (x, y).
    void Add(double x, double y);
    void Reserve(int32_t n);
    // Replaces the points by those of another series (the style stays).
    void AssignPoints(const TLineSeries& other);
    // ERangeError for an index outside 0 .. Count - 1.
    double GetX(int32_t i) const;
    double GetY(int32_t i) const;
    void SetXY(int32_t i, double x, double y);
    // The arrays themselves, Count() long.
    const double* XData() const { return x_.data(); }
    const double* YData() const { return y_.data(); }

    // Smallest and largest x and y over the finite points.
    const TDoubleRect& Extent() const;

    // The seven values that make a spectrum look as it does, copied in the order
    // pointer pen width, pointer pen colour, pointer fill colour, line colour, pointer
    // style, lines shown, points shown.
    void CopyStyleFrom(const TLineSeries& other);

    // Whether anything of it is drawn at all.
    bool DrawsSomething() const;

private:
    std::vector<double> x_, y_;
    mutable TDoubleRect extent_;
    mutable bool extentValid_ = true;
};
