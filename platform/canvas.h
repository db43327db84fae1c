#pragma once
// The drawing surface every picture, chart and export is painted on. TQtCanvas paints
// pixels; the drawing writer records shapes. Coordinates follow the class library's
// rules: Rectangle, FillRect and Ellipse exclude the right and bottom edge.
#include "platform/colors.h"
#include <QString>
#include <QImage>
#include <vector>

struct TPoint { int X = 0; int Y = 0; };
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, InsideFrame, Pattern, Clear };
enum class TPenMode { Copy, Xor, NotXor, Not };
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
    TPenMode Mode = TPenMode::Copy;
};
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
};
struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;            // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
    // Text direction in tenths of a degree, counter-clockwise (900: bottom to top).
    // TextOut turns the text about its (x, y) corner; canvases that cannot turn text
    // write it level.
    int Orientation = 0;
    // The same font as a QFont (point size; 0 or less means the default 10).
    QFont ToQFont() const;
};

// Anything that can be drawn onto a canvas as a picture.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The pixels, Format_RGB32.
    virtual QImage ToImage() const = 0;
    // Pixels of this colour are not drawn by Draw/StretchDraw when Transparent().
    virtual bool Transparent() const { return false; }
    virtual TColor TransparentColor() const { return clBlack; }
};

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    virtual ~TCanvas() = default;

    virtual void MoveTo(int x, int y) { PenPos = {x, y}; }
    virtual void LineTo(int x, int y) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void SetPixel(int x, int y, TColor c) = 0;
    // Colour of a pixel; canvases without pixels answer clBlack.
    virtual TColor GetPixel(int x, int y) const { return clBlack; }
    // start and sweep in 1/16 degree, counter-clockwise from three o'clock.
    virtual void Arc(int x1, int y1, int x2, int y2, int start16, int sweep16) = 0;
    virtual void Chord(int x1, int y1, int x2, int y2, int start16, int sweep16) = 0;
    virtual void RadialPie(int x1, int y1, int x2, int y2, int start16, int sweep16) = 0;
    virtual void Draw(int x, int y, const TGraphic& g) = 0;
    virtual void StretchDraw(const TRect& r, const TGraphic& g) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(const TRect& r) = 0;
    virtual void Polygon(const TPoint* points, int count, bool winding = false) = 0;
    void Polygon(const std::vector<TPoint>& pts) { Polygon(pts.data(), int(pts.size())); }
    // Connected lines through the points, as MoveTo to the first and LineTo to each
    // further one; the pen ends at the last point. Canvases that paint pixels do it in
    // one call, which may also set a corner pixel (or its neighbour) that single lines
    // leave out.
    virtual void Polyline(const TPoint* points, int count);
    void Polyline(const std::vector<TPoint>& pts) { Polyline(pts.data(), int(pts.size())); }
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Text with its top-left corner at (x, y); the background is filled with the
    // brush unless the brush style is Clear.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Extent of a text in the current font, in pixels.
    virtual int TextWidth(const QString& text) const;
    virtual int TextHeight(const QString& text) const;
};
