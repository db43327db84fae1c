/*
 * Keeps one cut as a start point, an end point and a derived centre, and shows it on the windows
 * attached to it. A gesture runs GrabAt, then DragTo for each move, then Release; the first DragTo
 * of a new cut only places the start. DragTo and Changed refill the dependent views before
 * repainting, while the point setters only repaint. Draw scales the stored data pixels to the
 * window's rectangle, so the same cut fits windows of different sizes.
 */
#include "core/linecut.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kTolerance = 4;   // data pixels

int32_t Add(int32_t a, int32_t b) { return checkedAdd(a, b); }

int32_t Sub(int32_t a, int32_t b)
{
    // The difference of two 32-bit values fits in 64 bits, so the range check sees the true
    // result: 2147483647 - (-1) gives 2147483648 and throws.
    const int64_t r = int64_t(a) - int64_t(b);
    if (r < INT32_MIN || r > INT32_MAX) throw EIntOverflow();
    return int32_t(r);
}

// Hit tests work in 64 bits: a far-away pointer is simply not near.
bool Near(int32_t x, int32_t y, int32_t px, int32_t py)
{
    // Each axis is tested on its own, so the hit area is a 9 by 9 square: an offset of (4, 4)
    // hits, (5, 0) does not.
    return std::llabs(int64_t(x) - px) <= kTolerance && std::llabs(int64_t(y) - py) <= kTolerance;
}

} // namespace

TLineCut::TLineCut(int32_t dataWidth, int32_t dataHeight)
    : DataWidth(dataWidth), DataHeight(dataHeight)
{
}

TLineCut::~TLineCut()
{
    for (TLineCutView* w : Windows) {
        if (ProfileMode) w->ClearLineGraph();
        if (RectMode) w->ClearCutWindow();
        // Draw skips a cut whose four end coordinates are 0, so they are cleared before the
        // repaint.
        StartX = StartY = EndX = EndY = 0;
        Marker1 = Marker2 = 0;
        w->RepaintImage();
    }
    Windows.clear();
}

void TLineCut::AddWindow(TLineCutView* window)
{
    Windows.push_back(window);
    Repaint();
}

int TLineCut::IndexOfWindow(const TLineCutView* window) const
{
    const auto it = std::find(Windows.begin(), Windows.end(), window);
    // A window added twice has two entries; this finds the first, and so RemoveWindow takes out
    // only that one.
    return it == Windows.end() ? -1 : int(it - Windows.begin());
}

void TLineCut::RemoveWindow(TLineCutView* window)
{
    const int i = IndexOfWindow(window);
    if (i < 0) throw ERangeError(QStringLiteral("List index (-1) out of bounds"));
    Windows.erase(Windows.begin() + i);
}

int TLineCut::hitPart(int32_t x, int32_t y) const
{
    // The order decides when parts overlap: on a very short cut the start wins over the end, and
    // both win over the centre.
    if (Near(x, y, StartX, StartY)) return 1;
    if (Near(x, y, EndX, EndY)) return 2;
    if (Near(x, y, CenterX, CenterY)) return 3;
    // The whole inside of a rectangle moves it, edges included. This relies on the start lying
    // left of and above the end, which DragTo enforces.
    if (RectMode && StartX <= x && x <= EndX && StartY <= y && y <= EndY) return 3;
    return 0;
}

bool TLineCut::GrabAt(int32_t x, int32_t y)
{
    Handle = hitPart(x, y);
    // An unplaced cut accepts a press anywhere, since DragTo will put its start there.
    return Handle != 0 || Placing;
}

bool TLineCut::IsOver(int32_t x, int32_t y) const { return hitPart(x, y) != 0; }

void TLineCut::DragTo(int32_t x, int32_t y)
{
    if (Placing) Handle = 1;
    switch (Handle) {
    case 1:
        StartX = x;
        StartY = y;
        break;
    case 2:
        EndX = x;
        EndY = y;
        break;
    case 3: {
        // The half extent is kept and the pointer becomes the centre: start 10, centre 15, end 20
        // dragged to 30 gives 25 and 35.
        const int32_t dx = Sub(CenterX, StartX);
        const int32_t dy = Sub(CenterY, StartY);
        StartX = Sub(x, dx);
        StartY = Sub(y, dy);
        EndX = Add(x, dx);
        EndY = Add(y, dy);
        break;
    }
    default:
        break;
    }
    if (RectMode) {
        // A rectangle cannot turn inside out; dragging one end past the other leaves it one pixel
        // wide or high.
        if (StartX >= EndX) EndX = Add(StartX, 1);
        if (StartY >= EndY) EndY = Add(StartY, 1);
    }
    // Halving the signed difference avoids the sum of both ends and rounds towards the start: 10
    // to 15 gives 12, 15 to 10 gives 13.
    CenterX = Sub(StartX, Sub(StartX, EndX) / 2);
    CenterY = Sub(StartY, Sub(StartY, EndY) / 2);
    if (Placing) {
        Handle = 2;   // the following drags move the end point
        Placing = false;
        // There is no end point to show yet, so views and windows wait for the next drag.
        return;
    }
    UpdateViews();
    Repaint();
}

void TLineCut::centreFromEnds()
{
    CenterX = Add(StartX, EndX) / 2;
    CenterY = Add(StartY, EndY) / 2;
}

void TLineCut::SetStartX(int32_t v) { SetStart(TPoint{v, StartY}); }
void TLineCut::SetStartY(int32_t v) { SetStart(TPoint{StartX, v}); }
void TLineCut::SetEndX(int32_t v) { SetEnd(TPoint{v, EndY}); }
void TLineCut::SetEndY(int32_t v) { SetEnd(TPoint{EndX, v}); }

void TLineCut::SetStart(TPoint p)
{
    StartX = p.X;
    StartY = p.Y;
    centreFromEnds();
    Repaint();
}

void TLineCut::SetEnd(TPoint p)
{
    EndX = p.X;
    EndY = p.Y;
    centreFromEnds();
    Repaint();
}

void TLineCut::Changed()
{
    // Code that writes the point fields directly calls this afterwards; the centre must be right
    // before views, hit tests or Draw read it.
    centreFromEnds();
    UpdateViews();
    Repaint();
}

void TLineCut::UpdateViews()
{
    // Copy: a view's update may attach or detach windows.
    const std::vector<TLineCutView*> views = Windows;
    // With neither mode set, no view is refilled.
    if (ProfileMode)
        for (TLineCutView* w : views) w->UpdateLineGraph(*this);
    if (RectMode)
        for (TLineCutView* w : views) w->UpdateCutWindow(*this);
}

void TLineCut::Repaint()
{
    for (TLineCutView* w : Windows) w->RepaintImage();
}

void TLineCut::Draw(const TRect& rect, TCanvas& canvas) const
{
    const int w = rect.Width();
    const int h = rect.Height();
    if (StartX == 0 && StartY == 0 && EndX == 0 && EndY == 0) return;
    if (DataWidth <= 0 || DataHeight <= 0) return;   // nothing to scale against

    auto toScreen = [&](int32_t px, int32_t py) {
        // Data 256 wide in a rectangle 512 wide puts x = 64 at 128. The rectangle's left and top
        // are not added.
        return TPoint{nearest(double(px) / DataWidth * w), nearest(double(py) / DataHeight * h)};
    };
    const TPoint s = toScreen(StartX, StartY);
    const TPoint e = toScreen(EndX, EndY);
    const TPoint c = toScreen(CenterX, CenterY);

    if (RectMode) {
        // A one-pixel frame in the brush colour, as a frame rectangle is drawn.
        const TPen pen = canvas.Pen;
        // Pen and brush are saved because the frame needs a clear brush, which leaves the picture
        // visible inside.
        const TBrush brush = canvas.Brush;
        canvas.Pen = TPen{brush.Color, 1, TPenStyle::Solid, TPenMode::Copy};
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Rectangle(std::min(s.X, e.X), std::min(s.Y, e.Y), std::max(s.X, e.X), std::max(s.Y, e.Y));
        canvas.Pen = pen;
        canvas.Brush = brush;
    } else {
        canvas.Pen.Color = clWhite;
        canvas.Pen.Style = TPenStyle::Solid;
        // Xor with white inverts what lies beneath, so the line shows on dark and bright data
        // alike.
        canvas.Pen.Mode = TPenMode::Xor;
        canvas.Pen.Width = 2;
        canvas.MoveTo(s.X, s.Y);
        canvas.LineTo(e.X, e.Y);
        canvas.Rectangle(Sub(c.X, 4), Sub(c.Y, 4), Add(c.X, 4), Add(c.Y, 4));
    }

    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Pen.Color = clBlack;
    // Each end gets a black ring and a green one shifted up and left by a pixel. The start's box
    // is 9 wide and the end's 7, which shows the direction.
    canvas.Ellipse(Sub(s.X, 4), Sub(s.Y, 4), Add(s.X, 5), Add(s.Y, 5));
    canvas.Ellipse(Sub(e.X, 3), Sub(e.Y, 3), Add(e.X, 4), Add(e.Y, 4));
    canvas.Pen.Color = clGreen;
    canvas.Ellipse(Sub(s.X, 5), Sub(s.Y, 5), Add(s.X, 4), Add(s.Y, 4));
    canvas.Ellipse(Sub(e.X, 4), Sub(e.Y, 4), Add(e.X, 3), Add(e.Y, 3));

    // Markers come as a pair: one alone is not drawn.
    if (Marker1 == 0 || Marker2 == 0 || !ProfileMode) return;
    double angle;
    // A vertical line has no finite slope, so its angle is set directly. The arctangent covers
    // only lines running to the right; half a turn is added for the others.
    if (e.X == s.X)
        angle = e.Y >= s.Y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    else
        angle = std::atan((double(e.Y) - s.Y) / (double(e.X) - s.X));
    if (s.X > e.X) angle += std::numbers::pi;   // markers lie from the start towards the end

    auto marker = [&](double f, TColor color) {
        // On a horizontal line starting at 50 in a rectangle 400 wide, a marker of 0.25 lands at
        // 150.
        const int mx = nearest(w * std::cos(angle) * f + s.X);
        const int my = nearest(h * std::sin(angle) * f + s.Y);
        canvas.Pen.Color = color;
        canvas.Pen.Mode = TPenMode::Copy;
        canvas.Ellipse(Sub(mx, 3), Sub(my, 3), Add(mx, 3), Add(my, 3));
    };
    marker(Marker1, clGreen);
    marker(Marker2, clRed);
}
