/*
 * Chooses round tick values for an axis and formats their labels. ComputeTicks takes a step from
 * NiceStep, lists its multiples with TickValues, and moves to a larger step until the labels have
 * room.
 */
#include "windows/linegraph/chartaxis.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>

TChartAxis::TChartAxis(TAxisAlignment alignment) : Alignment(alignment)
{
    Title.Font.Name = QStringLiteral("Arial");
    Title.Font.Size = 11;    // about 15 pixels high on a 96 dpi surface
    Title.Font.Bold = true;
    if (alignment == TAxisAlignment::Left) Title.Font.Orientation = 900;
    Grid.Color = clGray;
    Grid.Style = TPenStyle::Dot;
    MarksFont.Name = QStringLiteral("Arial");
    MarksFont.Size = 9;
}

double TChartAxis::NiceStep(double minStep)
{
    // Zero means no usable step; ComputeTicks then ends with no ticks.
    if (!(minStep > 0) || !std::isfinite(minStep)) return 0;
    // The power of ten at or below minStep: 0.3 gives 0.1, and the loop then settles on 0.5.
    const double decade = std::pow(10.0, std::floor(std::log10(minStep)));
    if (!(decade > 0) || !std::isfinite(decade)) return 0;
    for (double m : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        // A small tolerance so that a minStep of exactly 0.2 gives 0.2, not 0.5.
        const double s = m * decade;
        if (s >= minStep * (1 - 1e-12)) return s;
    }
    return 20 * decade;
}

std::vector<double> TChartAxis::TickValues(double lo, double hi, double step, int maxCount)
{
    std::vector<double> ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0) || !std::isfinite(step) || hi < lo)
        return ticks;
    // The tolerance keeps ticks at the ends: 0.3 / 0.1 comes out just below 3 and would lose its
    // last tick.
    const double first = std::ceil(lo / step - 1e-9);
    const double last = std::floor(hi / step + 1e-9);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first + 1 > maxCount) return ticks;
    for (double k = first; k <= last; k += 1) {
        // Multiplying avoids the error that repeated adding would build up.
        double v = k * step;
        // Also turns a negative zero into plain 0.
        if (std::fabs(v) < step * 1e-9) v = 0;
        ticks.push_back(v);
    }
    return ticks;
}

QString TChartAxis::MarkText(double v)
{
    return FloatToStr(v, 9);
}

std::vector<double> TChartAxis::ComputeTicks(double lo, double hi, double pixels, TCanvas& measure) const
{
    const double range = hi - lo;
    if (!(pixels >= 1) || !(range > 0) || !std::isfinite(range)) return {};
    const TFont saved = measure.Font;
    measure.Font = MarksFont;
    measure.Font.Orientation = 0;
    const int textHeight = measure.TextHeight(QStringLiteral("0"));
    // Converts the minimum spacing from pixels to data units.
    double step = NiceStep(MinSpacing() * range / pixels);
    std::vector<double> ticks;
    // Each round takes the next nice step; the labels shrink in relation to the spacing
    // within a few rounds.
    for (int round = 0; round < 12 && step > 0; ++round) {
        ticks = TickValues(lo, hi, step);
        const double spacing = step * pixels / range;
        int need = textHeight + 4;
        if (Alignment == TAxisAlignment::Bottom) {
            int widest = 0;
            for (double v : ticks) widest = std::max(widest, measure.TextWidth(MarkText(v)));
            need = widest + 8;
        }
        if (spacing >= need) break;
        // The factor leads to the next step: 1, 2, 5, 10.
        step = NiceStep(step * 1.5);
        // If the rounds run out, no ticks are returned rather than crowded ones.
        ticks.clear();
    }
    measure.Font = saved;
    return ticks;
}
