#pragma once
// An axis of the line chart (left or bottom): visibility, title, grid pen, tick marks
// and their number labels. The tick arithmetic lives here so that it can be tested
// without painting.
#include "platform/canvas.h"
#include <QString>
#include <vector>

// A pen that can be switched off (grid lines, chart frame).
struct TChartPen : TPen {
    bool Visible = true;
};

struct TChartAxisTitle {
    QString Caption;
    TFont Font;
    bool Visible = true;
};

enum class TAxisAlignment { Left, Bottom };

class TChartAxis {
public:
    explicit TChartAxis(TAxisAlignment alignment);

    TAxisAlignment Alignment;
    bool Visible = false;
    TChartAxisTitle Title;
    TChartPen Grid;              // dotted grey lines across the plot at each tick
    TFont MarksFont;             // the number labels
    TColor TickColor = clBlack;
    int TickLength = 4;          // pixels, outside the plot

    // The title is drawn when the axis and the title are visible and it has text.
    bool TitleShown() const { return Visible && Title.Visible && !Title.Caption.isEmpty(); }

    // Smallest step of the form 1, 2 or 5 times a power of ten that is at least
    // minStep; 0 when minStep is not a positive finite number.
    static double NiceStep(double minStep);
    // Multiples of step within [lo, hi] (both included, with a relative tolerance of
    // 1e-9 of a step), ascending; values within 1e-9 steps of zero are exactly 0.
    // At most maxCount values; empty for a bad range or step.
    static std::vector<double> TickValues(double lo, double hi, double step, int maxCount = 1000);
    // Label of a tick value: general number form with up to 9 significant digits.
    static QString MarkText(double v);

    // Ticks for the range [lo, hi] laid out on `pixels` pixels: the smallest nice step
    // whose pixel spacing is at least minSpacing and leaves room for the labels
    // (measured on the canvas with MarksFont: widths on a bottom axis, heights on a
    // left one). Empty when nothing fits.
    std::vector<double> ComputeTicks(double lo, double hi, double pixels, TCanvas& canvas) const;
    // Minimum distance of two ticks in pixels.
    int MinSpacing() const { return Alignment == TAxisAlignment::Bottom ? 50 : 30; }
};
