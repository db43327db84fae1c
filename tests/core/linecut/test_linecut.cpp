// Line cuts: placing, hit tests, dragging, detaching from windows and drawing.
#include "core/linecut.h"
#include "platform/errors.h"
#include <gtest/gtest.h>
#include <climits>
#include <memory>

namespace {

// Stands in for a window and counts the calls a cut makes to it, so a test can tell which
// notifications were sent and how often.
struct FakeView : TLineCutView {
    int profileUpdates = 0, cutUpdates = 0, lineGraphCleared = 0, cutWindowCleared = 0, repaints = 0;
    void UpdateLineGraph(TLineCut&) override { ++profileUpdates; }
    void UpdateCutWindow(TLineCut&) override { ++cutUpdates; }
    void ClearLineGraph() override { ++lineGraphCleared; }
    void ClearCutWindow() override { ++cutWindowCleared; }
    void RepaintImage() override { ++repaints; }
};

// Records the shapes drawn, with the pen each was drawn with.
struct Shape {
    QString kind;
    int x1, y1, x2, y2;
    // The pen is held by value, so a later change to the canvas pen does not alter a recorded
    // shape.
    TPen pen;
    TBrushStyle brush;
};

// Keeps a list of lines, ellipses, fills, polygons and rectangles in drawing order, which lets the
// tests address them by index. Pixels, arcs, chords, pies, images and text are dropped and do not
// count in shapes.size().
class RecordingCanvas : public TCanvas {
public:
    std::vector<Shape> shapes;
    // The line is recorded before PenPos moves, since its start is the old position. Moving the
    // pen afterwards lets a following LineTo continue from there.
    void LineTo(int x, int y) override { add("line", PenPos.X, PenPos.Y, x, y); PenPos = {x, y}; }
    void Line(int x1, int y1, int x2, int y2) override { add("line", x1, y1, x2, y2); }
    void SetPixel(int, int, TColor) override {}
    void Arc(int, int, int, int, int, int) override {}
    void Chord(int, int, int, int, int, int) override {}
    void RadialPie(int, int, int, int, int, int) override {}
    void Draw(int, int, const TGraphic&) override {}
    void StretchDraw(const TRect&, const TGraphic&) override {}
    void Ellipse(int x1, int y1, int x2, int y2) override { add("ellipse", x1, y1, x2, y2); }
    void FillRect(const TRect& r) override { add("fill", r.Left, r.Top, r.Right, r.Bottom); }
    void Polygon(const TPoint*, int, bool) override { add("polygon", 0, 0, 0, 0); }
    void Rectangle(int x1, int y1, int x2, int y2) override { add("rect", x1, y1, x2, y2); }
    void TextOut(int, int, const QString&) override {}
    int TextWidth(const QString&) const override { return 0; }
    int TextHeight(const QString&) const override { return 0; }

private:
    void add(const char* kind, int x1, int y1, int x2, int y2)
    {
        shapes.push_back({QString::fromLatin1(kind), x1, y1, x2, y2, Pen, Brush.Style});
    }
};

// Gives a finished cut on size x size data. Placing has to be cleared, because an unplaced cut
// draws nothing, is grabbed from anywhere and takes its first drag as the start point.
std::unique_ptr<TLineCut> PlacedCut(int sx, int sy, int ex, int ey, int size = 100)
{
    auto cut = std::make_unique<TLineCut>(size, size);
    cut->Placing = false;
    cut->SetStart({sx, sy});
    cut->SetEnd({ex, ey});
    return cut;
}

} // namespace

TEST(TLineCut, FirstDragPlacesStartThenDragsMoveTheEnd)
{
    TLineCut cut(100, 100);
    FakeView view;
    // The view is put in the list directly, as AddWindow would repaint it and spoil the repaint
    // count of 0 checked below.
    cut.Windows.push_back(&view);
    cut.ProfileMode = true;

    EXPECT_TRUE(cut.GrabAt(50, 50));   // anywhere while placing
    EXPECT_EQ(cut.Handle, 0);

    // The first drag sets the start, ends the placing and switches to handle 2, so that the next
    // drag of the same gesture pulls the end.
    cut.DragTo(10, 20);
    EXPECT_EQ(cut.StartX, 10);
    EXPECT_EQ(cut.StartY, 20);
    EXPECT_EQ(cut.Handle, 2);
    EXPECT_FALSE(cut.Placing);
    EXPECT_EQ(view.profileUpdates, 0);   // placing neither updates nor repaints
    EXPECT_EQ(view.repaints, 0);

    cut.DragTo(30, 40);
    EXPECT_EQ(cut.EndX, 30);
    EXPECT_EQ(cut.EndY, 40);
    EXPECT_EQ(cut.CenterX, 20);
    EXPECT_EQ(cut.CenterY, 30);
    EXPECT_EQ(view.profileUpdates, 1);
    EXPECT_EQ(view.repaints, 1);

    cut.Release();
    EXPECT_EQ(cut.Handle, 0);
    EXPECT_FALSE(cut.GrabAt(90, 90));   // placed: a miss is a miss
    // The view is declared after the cut and is therefore destroyed first. The cut's destructor
    // calls the views still in the list, so the list must be emptied before the view is gone.
    cut.Windows.clear();
}

TEST(TLineCut, HitTestsUseFourDataPixelsAndStartWins)
{
    auto cut = PlacedCut(10, 20, 50, 60);   // centre (30, 40)
    struct Case { int x, y; bool hit; int handle; };
    // A hit needs both the x and the y distance to be at most 4, so the area is a square: (14, 24)
    // is 4 away from the start in both directions and hits, while (15, 24) is 5 away in x and
    // misses.
    const Case cases[] = {
        {14, 24, true, 1}, {6, 16, true, 1}, {15, 24, false, 0}, {14, 25, false, 0},
        {54, 56, true, 2}, {26, 44, true, 3}, {40, 40, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut->IsOver(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(cut->Handle, 0);   // IsOver leaves the handle alone
        EXPECT_EQ(cut->GrabAt(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(cut->Handle, c.handle) << c.x << "," << c.y;
        // Resets the handle to 0, which the IsOver check of the next case relies on.
        cut->Release();
    }
    // Inside a rectangle grabs the whole cut.
    cut->RectMode = true;
    EXPECT_TRUE(cut->GrabAt(40, 40));
    EXPECT_EQ(cut->Handle, 3);
    // Overlapping handles: the start is tested first.
    auto shortCut = PlacedCut(0, 0, 3, 0);
    // The point is 2 away from the start and 1 away from both the centre (1, 0) and the end (3,
    // 0). The order of the tests decides, not the shortest distance.
    EXPECT_TRUE(shortCut->GrabAt(2, 0));
    EXPECT_EQ(shortCut->Handle, 1);
}

TEST(TLineCut, MovingTheWholeCutGoesThroughTheCentre)
{
    auto cut = PlacedCut(0, 0, 5, 0);
    EXPECT_EQ(cut->CenterX, 2);
    cut->Handle = 3;
    // The centre of 0..5 is 2, because half of the odd length is cut down. The drag puts the
    // centre at 12 and both ends 2 away from it, giving 10 and 14.
    cut->DragTo(12, 0);
    EXPECT_EQ(cut->StartX, 10);   // an odd length loses one pixel
    EXPECT_EQ(cut->EndX, 14);
    EXPECT_EQ(cut->CenterX, 12);
}

TEST(TLineCut, RectangleKeepsEndRightOfAndBelowStart)
{
    auto cut = PlacedCut(10, 10, 20, 20);
    cut->RectMode = true;
    cut->Handle = 1;
    // The start is dragged past the old end at (20, 20). In rectangle mode the end is pushed to
    // one pixel beyond the start, so width and height stay at least 1.
    cut->DragTo(25, 30);
    EXPECT_EQ(cut->StartX, 25);
    EXPECT_EQ(cut->EndX, 26);
    EXPECT_EQ(cut->StartY, 30);
    EXPECT_EQ(cut->EndY, 31);
    // A line cut may point anywhere.
    auto line = PlacedCut(10, 10, 20, 20);
    line->Handle = 1;
    line->DragTo(25, 30);
    EXPECT_EQ(line->EndX, 20);
    EXPECT_EQ(line->CenterX, 23);   // 25 - (25 - 20) div 2
}

TEST(TLineCut, CoordinateOverflowIsAnErrorNotAWrap)
{
    auto cut = PlacedCut(0, 0, 10, 0);
    cut->Handle = 3;
    // Half the length is 5, and adding it to INT32_MAX - 2 leaves the 32-bit range.
    EXPECT_THROW(cut->DragTo(INT32_MAX - 2, 0), EIntOverflow);
    cut->Handle = 0;
    // The distance from INT32_MIN to the start at 0 or the end at 10 does not fit in 32 bits, yet
    // the test has to answer with a plain miss.
    EXPECT_FALSE(cut->IsOver(INT32_MIN, INT32_MAX));   // far away, no overflow either
}

TEST(TLineCut, DestroyingDetachesFromEveryWindow)
{
    // The views are declared outside the block so that they outlive the cuts, whose destructors
    // call them at its closing brace.
    FakeView a, b, c;
    {
        TLineCut profile(10, 10);
        profile.ProfileMode = true;
        profile.AddWindow(&a);
        profile.AddWindow(&b);
        EXPECT_EQ(a.repaints, 2);   // adding repaints every window
        EXPECT_EQ(profile.IndexOfWindow(&b), 1);
        EXPECT_EQ(profile.IndexOfWindow(&c), -1);
        EXPECT_THROW(profile.RemoveWindow(&c), ERangeError);
        TLineCut rect(10, 10);
        rect.RectMode = true;
        rect.AddWindow(&c);
    }
    // The mode decides what is cleared: a profile cut clears the line graph of its windows, a
    // rectangle cut the cut window.
    EXPECT_EQ(a.lineGraphCleared, 1);
    EXPECT_EQ(b.lineGraphCleared, 1);
    EXPECT_EQ(a.cutWindowCleared, 0);
    EXPECT_EQ(c.cutWindowCleared, 1);
    EXPECT_EQ(c.lineGraphCleared, 0);
    // Two repaints came from the two AddWindow calls and the third from the destructor.
    EXPECT_EQ(a.repaints, 3);
}

TEST(TLineCut, ChangedUpdatesTheViewsOfItsMode)
{
    FakeView v;
    auto cut = PlacedCut(0, 0, 10, 10);
    cut->RectMode = true;
    cut->Windows.push_back(&v);
    // Writing the field leaves the centre behind. Changed then derives it as 4 + (10 - 4) / 2 = 7
    // and informs the views.
    cut->StartX = 4;   // direct change, then Changed recentres
    cut->Changed();
    EXPECT_EQ(cut->CenterX, 7);
    EXPECT_EQ(v.cutUpdates, 1);
    EXPECT_EQ(v.profileUpdates, 0);
    cut->SetEnd({20, 20});   // setters do not update the views
    EXPECT_EQ(v.cutUpdates, 1);
    cut->Windows.clear();
}

TEST(TLineCutDraw, UnplacedCutDrawsNothing)
{
    TLineCut cut(100, 100);
    RecordingCanvas canvas;
    cut.Draw(Rect(0, 0, 200, 200), canvas);
    EXPECT_TRUE(canvas.shapes.empty());
}

TEST(TLineCutDraw, LineIsScaledToTheRectangleWithHandles)
{
    auto cut = PlacedCut(10, 20, 30, 20);   // data 100 x 100 drawn at 200 x 200
    RecordingCanvas canvas;
    cut->Draw(Rect(0, 0, 200, 200), canvas);
    // The order is the line, the centre box and four ellipses, and the indices below depend on it.
    ASSERT_EQ(canvas.shapes.size(), 6u);
    const Shape& line = canvas.shapes[0];
    EXPECT_EQ(line.kind, "line");
    EXPECT_EQ(line.x1, 20);
    EXPECT_EQ(line.y1, 40);
    EXPECT_EQ(line.x2, 60);
    EXPECT_EQ(line.y2, 40);
    // White in Xor mode inverts the picture below, so the line stands out on dark and bright
    // areas.
    EXPECT_EQ(line.pen.Mode, TPenMode::Xor);
    EXPECT_EQ(line.pen.Color, clWhite);
    EXPECT_EQ(line.pen.Width, 2);
    const Shape& centre = canvas.shapes[1];
    EXPECT_EQ(centre.kind, "rect");
    // The centre (20, 20) in data lands on (40, 40), and the box reaches 4 pixels to each side
    // whatever the scale.
    EXPECT_EQ(centre.x1, 36);
    EXPECT_EQ(centre.y2, 44);
    // End handles: black, then green, in copy mode.
    const int expected[4][4] = {{16, 36, 25, 45}, {57, 37, 64, 44}, {15, 35, 24, 44}, {56, 36, 63, 43}};
    for (int i = 0; i < 4; ++i) {
        const Shape& s = canvas.shapes[2 + i];
        EXPECT_EQ(s.kind, "ellipse");
        EXPECT_EQ(s.x1, expected[i][0]);
        EXPECT_EQ(s.y1, expected[i][1]);
        EXPECT_EQ(s.x2, expected[i][2]);
        EXPECT_EQ(s.y2, expected[i][3]);
        EXPECT_EQ(s.pen.Mode, TPenMode::Copy);
        EXPECT_EQ(s.pen.Color, i < 2 ? clBlack : clGreen);
    }
}

TEST(TLineCutDraw, RectangleIsAFrameInTheBrushColour)
{
    auto cut = PlacedCut(10, 10, 30, 40);
    cut->RectMode = true;
    RecordingCanvas canvas;
    canvas.Brush.Color = clYellow;
    canvas.Pen.Color = clBlue;
    cut->Draw(Rect(0, 0, 100, 100), canvas);
    // One shape fewer than for a line cut.
    ASSERT_EQ(canvas.shapes.size(), 5u);
    const Shape& frame = canvas.shapes[0];
    EXPECT_EQ(frame.kind, "rect");
    EXPECT_EQ(frame.x1, 10);
    EXPECT_EQ(frame.y2, 40);
    EXPECT_EQ(frame.pen.Color, clYellow);
    EXPECT_EQ(frame.pen.Width, 1);
    // With a clear brush the rectangle is not filled, so the picture inside the frame stays
    // visible.
    EXPECT_EQ(frame.brush, TBrushStyle::Clear);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Solid);   // the caller's brush comes back
}

TEST(TLineCutDraw, MarkersLieFromTheStartTowardsTheEnd)
{
    struct Case { int sx, sy, ex, ey, mx, my; };
    const Case cases[] = {
        {10, 10, 10, 50, 10, 20},   // vertical, end below
        {10, 50, 10, 10, 10, 40},   // vertical, end above
        {50, 10, 10, 10, 40, 10},   // leftwards
        {10, 10, 50, 10, 20, 10},   // rightwards
    };
    for (const Case& c : cases) {
        auto cut = PlacedCut(c.sx, c.sy, c.ex, c.ey);
        cut->ProfileMode = true;
        // On 100 x 100 data a marker at 0.1 lies 10 pixels from the start. It is not a fraction of
        // the cut's length, as a tenth of 40 would be 4.
        cut->Marker1 = 0.1;
        cut->Marker2 = 0.2;
        RecordingCanvas canvas;
        cut->Draw(Rect(0, 0, 100, 100), canvas);
        ASSERT_EQ(canvas.shapes.size(), 8u);
        const Shape& m1 = canvas.shapes[6];
        // The marker's left and top edges lie 3 pixels before its centre, so adding 3 gives the
        // marked point.
        EXPECT_EQ(m1.x1 + 3, c.mx) << c.sx << "," << c.sy << " -> " << c.ex << "," << c.ey;
        EXPECT_EQ(m1.y1 + 3, c.my) << c.sx << "," << c.sy << " -> " << c.ex << "," << c.ey;
        EXPECT_EQ(m1.pen.Color, clGreen);
        EXPECT_EQ(canvas.shapes[7].pen.Color, clRed);
    }
    // Without both markers nothing extra is drawn.
    auto cut = PlacedCut(10, 10, 50, 10);
    cut->ProfileMode = true;
    // Marker2 keeps its initial value, so the pair is incomplete and the count stays at the six
    // shapes of a plain line cut.
    cut->Marker1 = 0.1;
    RecordingCanvas canvas;
    cut->Draw(Rect(0, 0, 100, 100), canvas);
    EXPECT_EQ(canvas.shapes.size(), 6u);
}
