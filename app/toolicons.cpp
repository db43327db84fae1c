/*
 * Paints the tool icons and a logo in code with QPainter. DrawToolIcon prepares a transparent
 * image and calls the function that kPainters holds for the index; MakeToolIcons does this for
 * every index. The painters work on a field of 32 by 32 units with y growing downwards and share
 * helpers for recurring shapes. Pen and brush stay set from one step to the next, so each painter
 * must set its own after calling a helper.
 */
#include "app/toolicons.h"
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kBlue(40, 90, 200);
const QColor kRed(210, 40, 40);
const QColor kGreen(30, 150, 60);
const QColor kYellow(240, 200, 40);

// A small false-colour "measurement": the picture the image tools act on.
void DrawScan(QPainter& p, const QRectF& r)
{
    // The gradient runs between the corners of r, so the colours fit a rectangle of any size.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(20, 20, 80));
    g.setColorAt(0.5, QColor(200, 80, 30));
    g.setColorAt(1.0, QColor(255, 240, 150));
    p.setPen(QPen(kInk, 1));
    p.setBrush(g);
    p.drawRect(r);
}

void DrawSheet(QPainter& p, const QRectF& r, int cols, int rows)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setBrush(QColor(200, 215, 240));
    // The shaded header row. rows divides here, so it must not be 0.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / rows));
    // Starts at 1 because the frame already draws the outer edges. A sheet 24 wide from x = 2 with
    // 3 columns gets lines at 10 and 18.
    for (int c = 1; c < cols; ++c) {
        const double x = r.left() + r.width() * c / cols;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (int k = 1; k < rows; ++k) {
        const double y = r.top() + r.height() * k / rows;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void DrawStar(QPainter& p, const QPointF& c, double radius)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, the first pointing straight up. Even ones lie on the full
        // radius, odd ones at 0.45 of it: 6 and 2.7 for the star of the new-sheet icons.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2) ? radius * 0.45 : radius;
        star << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    p.setPen(QPen(QColor(160, 120, 0), 1));
    p.setBrush(kYellow);
    p.drawPolygon(star);
}

void DrawOpen(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(230, 190, 90));
    p.drawRect(QRectF(3, 9, 24, 18));
    p.drawRect(QRectF(3, 6, 10, 4));
    p.setBrush(QColor(250, 215, 120));
    p.drawPolygon(QPolygonF{QPointF(7, 14), QPointF(30, 14), QPointF(26, 27), QPointF(3, 27)});
}

void DrawSave(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(8, 18, 16, 10));
    p.setBrush(kBlue);
    p.drawRect(QRectF(18, 6, 3, 5));
}

void DrawMeasure(QPainter& p)
{
    p.save();
    // Moves the origin to the icon's centre first, so that the rotation turns the ruler about its
    // own middle. save and restore keep both changes from leaking out.
    p.translate(16, 16);
    p.rotate(-35);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow);
    p.drawRect(QRectF(-15, -5, 30, 10));
    // Seven marks from -12 to 12; those at -8, 0 and 8 are the long ones.
    for (int i = -12; i <= 12; i += 4)
        p.drawLine(QPointF(i, -5), QPointF(i, (i % 8 == 0) ? 1 : -1));
    p.restore();
}

void DrawLineGraph(QPainter& p)
{
    DrawScan(p, QRectF(2, 2, 20, 20));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4, 19), QPointF(20, 5));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(12, 16, 18, 14));
    QPainterPath curve;
    curve.moveTo(13, 28);
    curve.cubicTo(17, 28, 18, 18, 21, 18);
    curve.cubicTo(24, 18, 25, 26, 29, 26);
    // Without this the curve would be filled with the paper colour set for the inset.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 1.5));
    p.drawPath(curve);
}

void DrawCut(QPainter& p)
{
    DrawScan(p, QRectF(2, 2, 28, 28));
    QPen dash(Qt::white, 1.5, Qt::DashLine);
    p.setPen(dash);
    // DrawScan leaves its gradient as the brush, which would fill the frame.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 9, 14, 14));
}

void DrawFlatten(QPainter& p)
{
    p.setPen(QPen(kRed, 2));
    p.drawLine(QPointF(3, 24), QPointF(29, 8));
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(3, 26), QPointF(29, 26));
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(16, 12), QPointF(16, 22));
    p.drawLine(QPointF(13, 19), QPointF(16, 22));
    p.drawLine(QPointF(19, 19), QPointF(16, 22));
}

void DrawRotate(QPainter& p)
{
    DrawScan(p, QRectF(9, 9, 14, 14));
    p.setPen(QPen(kBlue, 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at 30 degrees and spans 280, leaving a gap of 80; the arrowhead below sits at its
    // start.
    p.drawArc(QRectF(3, 3, 26, 26), 30 * 16, 280 * 16);
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{QPointF(27, 3), QPointF(29, 12), QPointF(21, 10)});
}

void DrawResize(QPainter& p)
{
    DrawScan(p, QRectF(10, 10, 12, 12));
    p.setPen(QPen(kInk, 1.5));
    // The barbs h1 and h2 are end points given by the caller, not computed from the direction.
    const auto arrow = [&](QPointF from, QPointF to, QPointF h1, QPointF h2) {
        p.drawLine(from, to);
        p.drawLine(to, h1);
        p.drawLine(to, h2);
    };
    arrow({9, 9}, {2, 2}, {2, 7}, {7, 2});
    arrow({23, 23}, {30, 30}, {30, 25}, {25, 30});
}

void Draw3D(QPainter& p)
{
    const QPointF o(16, 24);
    QPolygonF top{QPointF(4, 14), QPointF(16, 8), QPointF(28, 14), QPointF(16, 20)};
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(220, 120, 50));
    p.drawPolygon(QPolygonF{QPointF(4, 14), QPointF(16, 20), o, QPointF(4, 18)});
    p.setBrush(QColor(160, 70, 30));
    p.drawPolygon(QPolygonF{QPointF(16, 20), QPointF(28, 14), QPointF(28, 18), o});
    p.setBrush(QColor(255, 200, 100));
    // Painted after the two side faces, so its outline covers the edges they share.
    p.drawPolygon(top);
    p.setFont(QFont(QStringLiteral("Sans"), 7, QFont::Bold));
    p.setPen(kBlue);
    p.drawText(QRectF(0, 22, 32, 10), Qt::AlignCenter, QStringLiteral("3D"));
}

void DrawSetup(QPainter& p)
{
    const QColor colours[4] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(colours[i]);
        // i % 2 is the column and i / 2 the row, so i = 3 lands at (15, 15). Circles 13 wide at a
        // distance of 12 overlap by one unit.
        p.drawEllipse(QRectF(3 + (i % 2) * 12, 3 + (i / 2) * 12, 13, 13));
    }
    // The scale bar the dialog sets up.
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(4, 29), QPointF(28, 29));
    p.drawLine(QPointF(4, 26), QPointF(4, 31));
    p.drawLine(QPointF(28, 26), QPointF(28, 31));
}

void DrawGauss(QPainter& p)
{
    QPainterPath bell;
    bell.moveTo(2, 28);
    for (int x = 2; x <= 30; ++x) {
        // A bell centred on x = 16 with a standard deviation of 5 units and a height of 22: its
        // top is at y = 6, and at both ends it is back near 28.
        const double t = (x - 16) / 5.0;
        bell.lineTo(x, 28 - 22 * std::exp(-t * t / 2));
    }
    p.setPen(QPen(kBlue, 2));
    p.setBrush(QColor(40, 90, 200, 60));
    p.drawPath(bell);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(2, 29), QPointF(30, 29));
}

void DrawNewSheet(QPainter& p)
{
    DrawSheet(p, QRectF(2, 6, 24, 24), 3, 5);
    // Drawn last to lie over the sheet's corner; centre 25 plus radius 6 stays within the 32
    // units.
    DrawStar(p, QPointF(25, 7), 6);
}

void DrawNewMatrix(QPainter& p)
{
    DrawSheet(p, QRectF(2, 6, 24, 24), 5, 5);
    DrawStar(p, QPointF(25, 7), 6);
}

using Painter = void (*)(QPainter&);
// The position is the icon index, so the order must follow the callers' numbering. If
// ToolIconCount grows without a new entry, the last slots are null and the range check in
// DrawToolIcon does not catch them.
const Painter kPainters[ToolIconCount] = {DrawOpen,  DrawSave,  DrawMeasure, DrawLineGraph, DrawCut,
                                          DrawFlatten, DrawRotate, DrawResize, Draw3D,      DrawSetup,
                                          DrawGauss, DrawNewSheet, DrawNewMatrix};

} // namespace

QPixmap DrawToolIcon(int index)
{
    // An index outside the table gives a null pixmap.
    if (index < 0 || index >= ToolIconCount) return {};
    QImage image(ToolIconSize, ToolIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        kPainters[index](p);
    }
    return QPixmap::fromImage(image);
}

std::vector<QPixmap> MakeToolIcons()
{
    std::vector<QPixmap> icons;
    icons.reserve(ToolIconCount);
    for (int i = 0; i < ToolIconCount; ++i) icons.push_back(DrawToolIcon(i));
    return icons;
}

QPixmap DrawMilvoLogo(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Fits the 32-unit drawing to the wanted size, pen widths included. Dividing by 32.0 matters:
    // size 48 gives 1.5, where integer division would give 1.
    p.scale(size / 32.0, size / 32.0);
    DrawScan(p, QRectF(1, 1, 30, 30));
    // A tip over the surface, as on a scanning-probe microscope.
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(220, 220, 230));
    p.drawPolygon(QPolygonF{QPointF(10, 4), QPointF(24, 4), QPointF(17, 17)});
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath profile;
    profile.moveTo(2, 25);
    // The profile peaks at (17, 19), two units below the point of the tip at (17, 17).
    profile.cubicTo(9, 25, 11, 19, 17, 19);
    profile.cubicTo(23, 19, 25, 26, 30, 26);
    p.drawPath(profile);
    return QPixmap::fromImage(image);
}
