#pragma once
// Small fixtures shared by the grid, render, scale-bar and FLIM tests.
#include "core/werte.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include <QString>
#include <vector>

// A grid filled from rows of values, locked while filled, with a fixed display range
// and no extent (so no scale bar is drawn).
template <class Grid>
void FillRows(Grid& g, const std::vector<std::vector<double>>& rows)
{
    g.BeginUpdate();
    g.SetSize(int32_t(rows[0].size()), int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) g.SetValue(int32_t(c), int32_t(r), rows[r][c]);
}

inline TColor PixelAt(const TBitmap& b, int x, int y) { return RgbToColor(b.ScanLine(y)[x]); }

// Palette colour of a value under the grid's range: index (v - Min) / (Max - Min) * 255,
// rounded (halves to even) and clamped to 0..255.
inline TColor ColourOf(const TWerte& g, double v)
{
    int32_t i = nearest((v - g.Min) / (g.Max - g.Min) * 255);
    return g.Colours[size_t(i < 0 ? 0 : (i > 255 ? 255 : i))];
}

// Records the shapes and texts drawn; text is 7 pixels per character wide.
class RecordingCanvas : public TCanvas {
public:
    struct Shape { QString kind; int a, b, c, d; TColor pen, brush; };
    std::vector<Shape> shapes;
    struct Text { int x, y; QString text; TFont font; };
    std::vector<Text> texts;

    void LineTo(int, int) override {}
    void Line(int, int, int, int) override {}
    void SetPixel(int, int, TColor) override {}
    void Arc(int, int, int, int, int, int) override {}
    void Chord(int, int, int, int, int, int) override {}
    void RadialPie(int, int, int, int, int, int) override {}
    void Draw(int, int, const TGraphic&) override {}
    void StretchDraw(const TRect& r, const TGraphic&) override
    {
        shapes.push_back({"stretch", r.Left, r.Top, r.Right, r.Bottom, Pen.Color, Brush.Color});
    }
    void Ellipse(int, int, int, int) override {}
    void FillRect(const TRect& r) override
    {
        shapes.push_back({"fill", r.Left, r.Top, r.Right, r.Bottom, Pen.Color, Brush.Color});
    }
    void Polygon(const TPoint*, int, bool) override {}
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        shapes.push_back({"rect", x1, y1, x2, y2, Pen.Color, Brush.Color});
    }
    using TCanvas::Rectangle;
    void TextOut(int x, int y, const QString& t) override { texts.push_back({x, y, t, Font}); }
    int TextWidth(const QString& t) const override { return 7 * int(t.size()); }
};
