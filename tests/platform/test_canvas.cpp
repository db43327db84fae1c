/*
 * Draws small shapes through TQtCanvas and compares the resulting pixels, then checks how
 * TPictureControl maps widget points to bitmap points. A TBitmap hands out its canvas by
 * reference, so drawing through Canvas() and reading rows through ScanLine must show the same
 * pixels, even with a painter still open. Pen, brush and font settings stay on the canvas from one
 * call to the next, so within a test the order of assignments matters.
 */
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/picturecontrol.h"
#include "platform/qtcanvas.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>

namespace {
// The bitmap as rows of characters: '.' for the background, '#' for anything else.
std::string Picture(TBitmap& b, TColor background = clWhite)
{
    // Every row adds Width() characters and a newline, so pixel (x, y) sits at y * (Width() + 1) +
    // x. The ellipse test relies on this when it indexes with y * 13 + x at a width of 12.
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        const QRgb* row = b.ScanLine(y);
        for (int x = 0; x < b.Width(); ++x) s += RgbToColor(row[x]) == background ? '.' : '#';
        s += '\n';
    }
    return s;
}

// Writes the pixels directly and leaves Pen and Brush alone, so a test can wipe the bitmap between
// two shapes and keep its settings.
void Clear(TBitmap& b, TColor c)
{
    for (int y = 0; y < b.Height(); ++y) {
        QRgb* row = b.ScanLine(y);
        for (int x = 0; x < b.Width(); ++x) row[x] = ColorToRgb(c);
    }
}
} // namespace

TEST(Bitmap, ScanLineAndColourOrder)
{
    TBitmap b(3, 2);
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(RgbToColor(b.ScanLine(1)[2]), clBlack);   // new pixels are black
    b.Canvas().SetPixel(1, 0, clRed);
    EXPECT_EQ(b.ScanLine(0)[1], 0xFFFF0000u);            // TColor red is the low byte, QRgb red the third
    EXPECT_EQ(clRed & 0xFF, 0xFFu);
    EXPECT_EQ(b.Canvas().GetPixel(1, 0), clRed);
    b.ScanLine(1)[0] = ColorToRgb(RGBToColor(1, 2, 3));
    EXPECT_EQ(b.Canvas().GetPixel(0, 1), RGBToColor(1, 2, 3));
    EXPECT_EQ(QColor(b.Image().pixel(0, 1)), QColor(1, 2, 3));
    EXPECT_THROW(b.ScanLine(2), ERangeError);
    EXPECT_THROW(b.ScanLine(-1), ERangeError);
}

TEST(Bitmap, ResizeKeepsTheTopLeftOverlap)
{
    TBitmap b(2, 2);
    Clear(b, clWhite);
    b.Canvas().Brush.Color = clBlue;
    b.Canvas().FillRect(Rect(0, 0, 1, 1));     // painter left open on purpose
    // Going from 2x2 to 3x1 drops row 1 and adds column 2. The fill just before must have reached
    // the image by now, or the blue pixel would be lost.
    b.SetSize(3, 1);
    EXPECT_EQ(b.Canvas().GetPixel(0, 0), clBlue);
    EXPECT_EQ(b.Canvas().GetPixel(1, 0), clWhite);
    EXPECT_EQ(b.Canvas().GetPixel(2, 0), clBlack);
    // A QImage with a zero side is null and reports 0 for both sides, so the height of 1 can't
    // come from the image. The same holds below, where the width is set while the height is still
    // 0.
    b.SetWidth(0);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 1);

    TBitmap d;                 // width and height set one after the other
    d.SetWidth(5);
    d.SetHeight(4);
    EXPECT_EQ(d.Image().size(), QSize(5, 4));
}

TEST(Bitmap, SaveAndLoadPng)
{
    QTemporaryDir dir;
    TBitmap b(4, 3);
    b.Canvas().SetPixel(3, 2, RGBToColor(10, 200, 30));
    const QString fn = dir.filePath("a.png");
    ASSERT_TRUE(b.SaveToFile(fn));
    TBitmap c;
    ASSERT_TRUE(c.LoadFromFile(fn));
    EXPECT_EQ(c.Width(), 4);
    EXPECT_EQ(c.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(c.Canvas().GetPixel(3, 2), RGBToColor(10, 200, 30));
    EXPECT_FALSE(c.LoadFromFile(dir.filePath("missing.bmp")));
    EXPECT_EQ(c.Width(), 4);

    // BMP keeps the pixels exactly, JPEG nearly.
    TBitmap grey(16, 16);
    grey.Canvas().Brush.Color = RGBToColor(128, 128, 128);
    grey.Canvas().FillRect(Rect(0, 0, 16, 16));
    ASSERT_TRUE(grey.SaveToFile(dir.filePath("g.bmp")));
    ASSERT_TRUE(grey.SaveToFile(dir.filePath("g.jpg"), "JPEG", 90));
    ASSERT_TRUE(c.LoadFromFile(dir.filePath("g.bmp")));
    EXPECT_EQ(c.Canvas().GetPixel(8, 8), RGBToColor(128, 128, 128));
    ASSERT_TRUE(c.LoadFromFile(dir.filePath("g.jpg")));
    EXPECT_NEAR(Red(c.Canvas().GetPixel(8, 8)), 128, 3);
}

TEST(Canvas, RectangleExcludesRightAndBottomEdge)
{
    TBitmap b(6, 5);
    Clear(b, clWhite);
    TQtCanvas& c = b.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    // Right 5 and bottom 4 are left out, so the shape covers columns 1 to 4 and rows 1 to 3. The
    // outline lies inside that area, which leaves red only at (2, 2) and (3, 2).
    c.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Picture(b),
              "......\n"
              ".####.\n"
              ".####.\n"
              ".####.\n"
              "......\n");
    EXPECT_EQ(c.GetPixel(1, 1), clBlack);
    EXPECT_EQ(c.GetPixel(2, 2), clRed);
    EXPECT_EQ(c.GetPixel(4, 3), clBlack);

    Clear(b, clWhite);
    c.FillRect(Rect(4, 3, 1, 1));    // corners in either order
    EXPECT_EQ(Picture(b),
              "......\n"
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");

    Clear(b, clWhite);
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(Picture(b),
              "####..\n"
              "#..#..\n"
              "#..#..\n"
              "####..\n"
              "......\n");
}

TEST(Canvas, LinesLeaveOutTheEndPixel)
{
    TBitmap b(6, 4);
    Clear(b, clWhite);
    TQtCanvas& c = b.Canvas();
    c.MoveTo(0, 0);
    // Paints x = 0 to 3. Leaving out the last pixel lets joined segments share a point without
    // painting it twice, which would undo it in XOR mode.
    c.LineTo(4, 0);
    c.Line(5, 3, 5, 1);
    c.Line(0, 1, 2, 3);
    EXPECT_EQ(Picture(b),
              "####..\n"
              "#....#\n"
              ".#...#\n"
              "......\n");
    // The pen stands at the end point of the last Line, although that pixel itself stays
    // unpainted.
    EXPECT_EQ(c.PenPos.X, 2);
    EXPECT_EQ(c.PenPos.Y, 3);
}

TEST(Canvas, EllipseStaysInsideItsBounds)
{
    TBitmap b(12, 10);
    Clear(b, clWhite);
    TQtCanvas& c = b.Canvas();
    c.Brush.Color = clBlack;
    c.Ellipse(1, 1, 11, 9);
    std::string p = Picture(b);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 1 || x > 10 || y < 1 || y > 8) {
                EXPECT_EQ(p[size_t(y * 13 + x)], '.') << x << "," << y;
            }
    EXPECT_EQ(c.GetPixel(6, 5), clBlack);     // filled
    EXPECT_EQ(c.GetPixel(1, 5), clBlack);     // touches left
    EXPECT_EQ(c.GetPixel(10, 5), clBlack);    // and right - 1
}

TEST(Canvas, XorTwiceRestores)
{
    TBitmap b(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) b.ScanLine(y)[x] = ColorToRgb(RGBToColor(x * 12, y * 12, 77));
    const QImage before = b.ToImage().copy();
    TQtCanvas& c = b.Canvas();
    c.Pen.Mode = TPenMode::Xor;
    c.Pen.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    auto draw = [&] {
        c.Line(0, 0, 19, 13);
        c.Rectangle(2, 2, 15, 9);
    };
    draw();
    // Pixel (0, 0) starts as (0, 0, 77), and XOR with white gives (255, 255, 178). The state after
    // one pass is checked because a draw that did nothing would also pass the restore check.
    const QRgb xored = b.ScanLine(0)[0];
    EXPECT_EQ(xored, ColorToRgb(RGBToColor(255, 255, 255 - 77)));
    EXPECT_NE(b.Image(), before);
    draw();
    EXPECT_EQ(b.Image(), before);

    // A filled XOR rectangle touches each pixel once.
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clWhite;
    c.Rectangle(3, 3, 12, 12);
    c.Rectangle(3, 3, 12, 12);
    EXPECT_EQ(b.Image(), before);
}

TEST(Canvas, StretchDrawTransparentShowsWhatLiesBelow)
{
    TBitmap src(2, 2);                         // black with one red pixel
    src.Canvas().SetPixel(1, 0, clRed);
    src.SetTransparent(true);
    src.SetTransparentColor(clBlack);

    TBitmap dst(4, 4);
    Clear(dst, clBlue);
    // Each source pixel covers a 2x2 block, so the red one at (1, 0) lands in columns 2 and 3 of
    // rows 0 and 1.
    dst.Canvas().StretchDraw(Rect(0, 0, 4, 4), src);
    EXPECT_EQ(Picture(dst, clBlue),
              "..##\n"
              "..##\n"
              "....\n"
              "....\n");
    EXPECT_EQ(dst.Canvas().GetPixel(3, 0), clRed);

    src.SetTransparent(false);
    dst.Canvas().Draw(3, 3, src);                // clipped at the edge
    EXPECT_EQ(dst.Canvas().GetPixel(3, 3), clBlack);
    // The centre of target column x falls at (x + 0.5) * 2 / 3 in the source: column 0 gives 0.33
    // and takes source 0, column 2 gives 1.67 and takes source 1. Column 1 falls exactly on the
    // border at 1.0 and isn't checked.
    dst.Canvas().StretchDraw(Rect(0, 0, 3, 2), src);   // nearest pixel by the target pixel's centre
    EXPECT_EQ(dst.Canvas().GetPixel(0, 0), clBlack);
    EXPECT_EQ(dst.Canvas().GetPixel(2, 0), clRed);
}

TEST(Canvas, StretchDrawOfLargeBitmapIsDirect)
{
    TBitmap src(1000, 800);
    // x * 800 + y differs for each pixel and is at most 799999, which fits in the 24 colour bits.
    // An equal value therefore proves that the right source pixel was taken, such as (2, 1) for
    // target (5, 3).
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1000; ++x) src.ScanLine(y)[x] = 0xFF000000u | QRgb(x * 800 + y);
    TBitmap dst(2000, 1600);
    dst.Canvas().StretchDraw(Rect(0, 0, 2000, 1600), src);
    EXPECT_EQ(dst.ScanLine(1599)[1999], src.ScanLine(799)[999]);
    EXPECT_EQ(dst.ScanLine(3)[5], src.ScanLine(1)[2]);
}

TEST(Canvas, TextOutFillsBackgroundAndMeasures)
{
    TBitmap b(120, 40);
    Clear(b, clWhite);
    TQtCanvas& c = b.Canvas();
    const int w = c.TextWidth("Hello"), h = c.TextHeight("Hello");
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 5);
    EXPECT_GT(c.TextWidth("Hello world"), w);
    c.Font.Size = 20;
    EXPECT_GT(c.TextWidth("Hello"), w);
    // w and h were measured before the size changed, so the checks below count on size 10 giving
    // the same text box.
    c.Font.Size = 10;

    c.Brush.Color = clYellow;
    c.Font.Color = clBlue;
    c.TextOut(5, 6, "Hello");
    EXPECT_EQ(c.GetPixel(5, 6), clYellow);
    EXPECT_EQ(c.GetPixel(5 + w - 1, 6 + h - 1), clYellow);
    EXPECT_EQ(c.GetPixel(5 + w, 6), clWhite);
    EXPECT_EQ(c.GetPixel(4, 6), clWhite);
    EXPECT_EQ(c.PenPos.X, 5 + w);
    // Smoothed glyph edges mix blue with the yellow background, so the test asks for a clearly
    // blue pixel and not for exact clBlue. Plain yellow has blue 0 and red 255 and can't pass.
    bool blueish = false;
    for (int y = 6; y < 6 + h; ++y)
        for (int x = 5; x < 5 + w; ++x)
            if (Blue(c.GetPixel(x, y)) > 128 && Red(c.GetPixel(x, y)) < 128) blueish = true;
    EXPECT_TRUE(blueish);

    Clear(b, clWhite);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(5, 6, "Hello");
    EXPECT_EQ(c.GetPixel(5, 6), clWhite);

    TQtCanvas noTarget;
    EXPECT_GT(noTarget.TextWidth("Hello"), 0);
}

TEST(Canvas, ArcsAndPolygons)
{
    TBitmap b(20, 20);
    Clear(b, clWhite);
    TQtCanvas& c = b.Canvas();
    c.Brush.Color = clBlack;
    // Angles count in sixteenths of a degree, counterclockwise from three o'clock as in Qt, so 90
    // * 16 is a quarter turn.
    c.RadialPie(0, 0, 20, 20, 0, 90 * 16);     // upper right quarter
    EXPECT_EQ(c.GetPixel(14, 5), clBlack);
    EXPECT_EQ(c.GetPixel(5, 5), clWhite);
    EXPECT_EQ(c.GetPixel(14, 14), clWhite);

    Clear(b, clWhite);
    // The first point isn't repeated to close the shape. Its slanted side runs along x + y = 19,
    // so (5, 5) lies inside and (15, 15) outside.
    const std::vector<TPoint> tri = {{2, 2}, {17, 2}, {2, 17}};
    c.Polygon(tri);
    EXPECT_EQ(c.GetPixel(5, 5), clBlack);
    EXPECT_EQ(c.GetPixel(15, 15), clWhite);
}

TEST(PictureControl, CentredProportionalMapping)
{
    // Declared before the control, so it is destroyed after it and the pointer given to SetBitmap
    // stays valid.
    TBitmap b(100, 50);
    TPictureControl pc;
    pc.resize(400, 400);
    pc.SetBitmap(&b);
    EXPECT_EQ(pc.PictureRect(), QRect(0, 100, 400, 200));   // scaled up to fit, centred
    EXPECT_EQ(pc.ToBitmap(QPoint(0, 100)), QPoint(0, 0));
    EXPECT_EQ(pc.ToBitmap(QPoint(399, 299)), QPoint(99, 49));
    // Points outside the picture aren't clamped. At scale 4, (50 - 100) / 4 is -12.5 and goes down
    // to -13; rounding toward zero would put points just above the picture into row 0.
    EXPECT_EQ(pc.ToBitmap(QPoint(10, 50)), QPoint(2, -13));
    EXPECT_EQ(pc.FromBitmap(QPoint(50, 25)), QPoint(200, 200));

    pc.resize(50, 100);
    EXPECT_EQ(pc.PictureRect(), QRect(0, 37, 50, 25));
    pc.SetStretch(false);
    pc.resize(300, 300);
    EXPECT_EQ(pc.PictureRect(), QRect(100, 125, 100, 50));   // no stretch: natural size

    int gotX = -1, gotY = -1, delta = 0;
    pc.OnMouseWheel = [&](TShiftState, int d, int x, int y) { delta = d; gotX = x; gotY = y; };
    // The handler gets bitmap coordinates: 150 less the left edge at 100 is 50, and 150 less the
    // top edge at 125 is 25.
    QWheelEvent we(QPointF(150, 150), QPointF(150, 150), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pc, &we);
    EXPECT_EQ(delta, 120);
    EXPECT_EQ(gotX, 50);
    EXPECT_EQ(gotY, 25);
}
