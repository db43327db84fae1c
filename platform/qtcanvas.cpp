/*
 * Draws into one QImage in two ways: lines, shapes and text go through a QPainter opened on
 * demand, while single pixels and image copies write the scan lines directly. The direct ways call
 * Flush first, because the pixels must not be accessed while a painter is open on them; the next
 * painter() call opens a new one. A new painter has lost its earlier settings, so the drawing
 * methods set what they need of pen, brush and mode on each call. Boxes exclude their right and
 * bottom edges, which explains the subtractions of 1.
 */
#include "platform/qtcanvas.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

Qt::PenStyle qtPenStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::Solid: return Qt::SolidLine;
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::DashDot: return Qt::DashDotLine;
    case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::InsideFrame: return Qt::SolidLine;
    case TPenStyle::Pattern: return Qt::SolidLine;
    case TPenStyle::Clear: return Qt::NoPen;
    }
    // Reached only by a value outside the enum.
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case TBrushStyle::Solid: return Qt::SolidPattern;
    case TBrushStyle::Clear: return Qt::NoBrush;
    case TBrushStyle::Horizontal: return Qt::HorPattern;
    case TBrushStyle::Vertical: return Qt::VerPattern;
    case TBrushStyle::FDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::BDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::Cross: return Qt::CrossPattern;
    case TBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QPainter::CompositionMode qtMode(TPenMode m)
{
    switch (m) {
    case TPenMode::Copy: return QPainter::CompositionMode_SourceOver;
    // Drawing the same thing twice in this mode brings back the old pixels, as (d xor s) xor s is
    // d.
    case TPenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::Not: return QPainter::RasterOp_NotDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Sorted corners, as the class library accepts either order.
void order(int& a, int& b)
{
    if (a > b) std::swap(a, b);
}

} // namespace

TQtCanvas::TQtCanvas(QImage* target) : target_(target) {}

TQtCanvas::~TQtCanvas()
{
    // The painter must end while its image still exists, so the image has to outlive the canvas or
    // be replaced through SetTarget first.
    Flush();
}

void TQtCanvas::SetTarget(QImage* target)
{
    // The open painter is bound to the old image, which must therefore still be alive during this
    // call.
    Flush();
    target_ = target;
}

void TQtCanvas::Flush()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// Sets only the render hints; pen, brush, font and mode are left to the caller. Callers check
// drawable() first, since without an image the painter is created but not begun.
QPainter& TQtCanvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (target_ && !target_->isNull()) painter_->begin(target_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter_;
}

void TQtCanvas::applyPen(QPainter& p, bool withBrush)
{
    if (Pen.Style == TPenStyle::Clear) {
        p.setPen(Qt::NoPen);
    } else {
        QPen pen(ToQColor(Pen.Color));
        pen.setStyle(qtPenStyle(Pen.Style));
        if (Pen.Width <= 1) {
            // A cosmetic pen with flat caps leaves out the last pixel of a line, as
            // the class library does.
            pen.setWidth(0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
        } else {
            // Wide pens have round ends and joins there.
            pen.setWidth(Pen.Width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        p.setPen(pen);
    }
    if (withBrush && Brush.Style != TBrushStyle::Clear)
        p.setBrush(QBrush(ToQColor(Brush.Color), qtBrushStyle(Brush.Style)));
    else
        p.setBrush(Qt::NoBrush);
    // The pen's mode governs the brush as well, so a filled shape with an XOR pen also XORs its
    // inside.
    p.setCompositionMode(qtMode(Pen.Mode));
}

void TQtCanvas::LineTo(int x, int y)
{
    Line(PenPos.X, PenPos.Y, x, y);
}

void TQtCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Moved before the checks, so that a clear pen or a missing target still advances the position
    // for the next LineTo.
    PenPos = {x2, y2};
    if (!drawable() || Pen.Style == TPenStyle::Clear) return;
    // The end pixel is not part of a line, so a line of no length has nothing to draw.
    if (x1 == x2 && y1 == y2) return;
    QPainter& p = painter();
    applyPen(p, false);
    p.drawLine(x1, y1, x2, y2);
}

void TQtCanvas::SetPixel(int x, int y, TColor c)
{
    if (!target_ || x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return;
    // Closes the painter, and the next shape has to open it again; alternating pixels and shapes
    // is slow for that reason.
    Flush();
    // The cast takes four bytes per pixel, so the target must have a 32-bit format. The pixel is
    // overwritten whatever Pen.Mode says.
    reinterpret_cast<QRgb*>(target_->scanLine(y))[x] = ColorToRgb(c);
}

TColor TQtCanvas::GetPixel(int x, int y) const
{
    if (!target_ || x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return clBlack;
    // Closing the painter changes nothing a caller can see in the drawing, so the method can still
    // count as const.
    const_cast<TQtCanvas*>(this)->Flush();
    return RgbToColor(reinterpret_cast<const QRgb*>(target_->constScanLine(y))[x]);
}

// Angles go to Qt as they are, in sixteenths of a degree: 1440 is a quarter turn,
// counter-clockwise when positive, and 0 points to the right.
void TQtCanvas::Arc(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    if (!drawable()) return;
    order(x1, x2);
    order(y1, y2);
    QPainter& p = painter();
    applyPen(p, false);
    // QPainter's outline covers one pixel more than the rectangle's width. For x from 10 to 20 the
    // width passed is 9, and columns 10 to 19 are drawn.
    p.drawArc(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), start16, sweep16);
}

void TQtCanvas::Chord(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    if (!drawable()) return;
    order(x1, x2);
    order(y1, y2);
    QPainter& p = painter();
    // Unlike an arc, this shape is closed, so the brush fills it.
    applyPen(p, true);
    p.drawChord(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), start16, sweep16);
}

void TQtCanvas::RadialPie(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    if (!drawable()) return;
    order(x1, x2);
    order(y1, y2);
    QPainter& p = painter();
    applyPen(p, true);
    p.drawPie(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), start16, sweep16);
}

void TQtCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!drawable()) return;
    order(x1, x2);
    order(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    QPainter& p = painter();
    applyPen(p, true);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TQtCanvas::FillRect(const TRect& r)
{
    if (!drawable() || Brush.Style == TBrushStyle::Clear) return;
    int x1 = r.Left, y1 = r.Top, x2 = r.Right, y2 = r.Bottom;
    order(x1, x2);
    order(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    QPainter& p = painter();
    p.setCompositionMode(qtMode(Pen.Mode));
    // No outline is drawn here, so the full width is passed: 10 to 20 fills columns 10 to 19.
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QBrush(ToQColor(Brush.Color), qtBrushStyle(Brush.Style)));
}

void TQtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!drawable()) return;
    order(x1, x2);
    order(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w < 1 || h < 1) return;
    QPainter& p = painter();
    const bool pen = Pen.Style != TPenStyle::Clear;
    const bool thin = Pen.Width <= 1;
    p.setCompositionMode(qtMode(Pen.Mode));
    if (Brush.Style != TBrushStyle::Clear) {
        // Inside a thin outline only, so that XOR does not touch the edge twice.
        QRect inner = pen && thin ? QRect(x1 + 1, y1 + 1, w - 2, h - 2) : QRect(x1, y1, w, h);
        // With a thin outline, a box two pixels wide or high has no inside left and consists of
        // its edge alone.
        if (inner.width() > 0 && inner.height() > 0)
            p.fillRect(inner, QBrush(ToQColor(Brush.Color), qtBrushStyle(Brush.Style)));
    }
    if (pen) {
        // The outline comes after the fill, so a wide pen, whose box was filled to the edge, stays
        // on top.
        applyPen(p, false);
        p.drawRect(QRect(x1, y1, w - 1, h - 1));
    }
}

void TQtCanvas::Polygon(const TPoint* points, int count, bool winding)
{
    if (!drawable() || !points || count < 2) return;
    std::vector<QPoint> pts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pts[size_t(i)] = QPoint(points[i].X, points[i].Y);
    QPainter& p = painter();
    applyPen(p, true);
    // The two rules differ where the outline crosses itself: the middle of a five-pointed star
    // stays empty with odd-even and is filled with winding.
    p.drawPolygon(pts.data(), count, winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TQtCanvas::Polyline(const TPoint* points, int count)
{
    if (!points || count <= 0) return;
    // As in Line, the position moves to the last point even when nothing is drawn.
    PenPos = points[count - 1];
    if (!drawable() || Pen.Style == TPenStyle::Clear || count < 2) return;
    QPainter& p = painter();
    applyPen(p, false);
    polyline_.resize(size_t(count));
    for (int i = 0; i < count; ++i) polyline_[size_t(i)] = QPoint(points[i].X, points[i].Y);
    p.drawPolyline(polyline_.data(), count);
}

void TQtCanvas::TextOut(int x, int y, const QString& text)
{
    if (!drawable()) return;
    QPainter& p = painter();
    const QFont f = Font.ToQFont();
    p.setFont(f);
    // Measured for the target image, so that the width matches the text painted at its resolution.
    QFontMetrics fm(f, target_);
    const int w = fm.horizontalAdvance(text);
    // Text ignores Pen.Mode; a mode left over from an earlier shape must not apply to it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool turned = Font.Orientation % 3600 != 0;
    int tx = x, ty = y;
    if (turned) {
        // Turned about the text's top-left corner, counter-clockwise on the screen.
        p.save();
        p.translate(x, y);
        // Orientation is in tenths of a degree, and Qt turns clockwise for positive angles, hence
        // the minus: 900 becomes -90.
        p.rotate(-Font.Orientation / 10.0);
        tx = 0;
        ty = 0;
    }
    if (Brush.Style != TBrushStyle::Clear)
        p.fillRect(QRect(tx, ty, w, fm.height()), ToQColor(Brush.Color));
    p.setPen(QPen(ToQColor(Font.Color)));
    p.setBrush(Qt::NoBrush);
    // Qt places text by its baseline; adding the ascent makes y the top of the line.
    p.drawText(QPoint(tx, ty + fm.ascent()), text);
    if (turned) p.restore();
    PenPos = {x + w, y};
}

int TQtCanvas::TextWidth(const QString& text) const
{
    if (!target_ || target_->isNull()) return TCanvas::TextWidth(text);
    return QFontMetrics(Font.ToQFont(), target_).horizontalAdvance(text);
}

int TQtCanvas::TextHeight(const QString& text) const
{
    if (!target_ || target_->isNull()) return TCanvas::TextHeight(text);
    // The height is that of a line in this font, whatever the text contains.
    return QFontMetrics(Font.ToQFont(), target_).height();
}

// Draw and StretchDraw copy pixels directly: nearest pixel, no smoothing, and the
// transparent colour skipped.
void TQtCanvas::Draw(int x, int y, const TGraphic& g)
{
    StretchDraw(Rect(x, y, x + g.Width(), y + g.Height()), g);
}

void TQtCanvas::StretchDraw(const TRect& r, const TGraphic& g)
{
    if (!target_ || target_->isNull()) return;
    const int sw = g.Width(), sh = g.Height();
    int dw = r.Right - r.Left, dh = r.Bottom - r.Top;
    if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0) return;
    QImage src = g.ToImage();
    // The loops below read pixels as 32-bit values, so any other format is converted first.
    if (src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(QImage::Format_RGB32);
    // The image may be smaller than the size the graphic reports; the column and row numbers
    // computed below would then run past its data.
    if (src.width() < sw || src.height() < sh) return;
    Flush();
    // A negative extent mirrors, as StretchBlt does.
    const bool flipX = dw < 0, flipY = dh < 0;
    // After this, left and top are the smaller corner. Left 30 and Right 10 give a width of -20,
    // so columns 10 to 29 are filled, mirrored.
    const int left = flipX ? r.Right : r.Left;
    const int top = flipY ? r.Bottom : r.Top;
    dw = std::abs(dw);
    dh = std::abs(dh);
    const int tw = target_->width(), th = target_->height();
    // Clipped to the target, so the loops never touch a pixel outside the image.
    const int x0 = std::max(left, 0), x1 = std::min(left + dw, tw);
    const int y0 = std::max(top, 0), y1 = std::min(top + dh, th);
    if (x0 >= x1 || y0 >= y1) return;

    // Source column of each target column: the pixel under the target pixel's centre.
    std::vector<int> colMap(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int64_t i = x - left;
        // Doubling keeps the half pixel in whole numbers. Two source columns over four target
        // columns give 0, 0, 1, 1, and mirrored 1, 1, 0, 0. The result stays below sw even for the
        // last column.
        int sx = int(((2 * i + 1) * sw) / (2 * int64_t(dw)));
        colMap[size_t(x - x0)] = flipX ? sw - 1 - sx : sx;
    }
    const bool transparent = g.Transparent();
    // Only the colour bits are compared, so a pixel's alpha does not affect whether it is skipped.
    const QRgb key = ColorToRgb(g.TransparentColor()) & 0x00FFFFFFu;
    // Rows can be copied whole when columns match one to one. ARGB32 is left out because its alpha
    // must still be made opaque; vertical scaling does not matter, since each row is chosen
    // separately.
    const bool identity = dw == sw && !flipX && src.format() == QImage::Format_RGB32;
    for (int y = y0; y < y1; ++y) {
        int64_t j = y - top;
        int sy = int(((2 * j + 1) * sh) / (2 * int64_t(dh)));
        if (flipY) sy = sh - 1 - sy;
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* d = reinterpret_cast<QRgb*>(target_->scanLine(y)) + x0;
        const int n = x1 - x0;
        if (!transparent) {
            if (identity) {
                // Starts past the columns clipped off on the left: with left at -3, copying begins
                // at source column 3.
                std::copy(s + (x0 - left), s + (x0 - left) + n, d);
            } else {
                // Alpha is set to opaque, so a partly transparent source pixel replaces the target
                // and is not blended.
                for (int k = 0; k < n; ++k) d[k] = s[colMap[size_t(k)]] | 0xFF000000u;
            }
        } else {
            for (int k = 0; k < n; ++k) {
                QRgb v = s[colMap[size_t(k)]];
                if ((v & 0x00FFFFFFu) != key) d[k] = v | 0xFF000000u;
            }
        }
    }
}
