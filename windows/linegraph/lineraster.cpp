/*
 * Draws one-pixel-wide lines by walking a pointer through 32-bit pixels with one signed step for x
 * and one for y, so the same loops serve row and column layouts. TColumnBuffer copies a rectangle
 * out by columns, hands out a raster over that copy and writes it back. The order is therefore
 * Load, then Raster and drawing, then Store.
 */
#include "windows/linegraph/lineraster.h"
#include <algorithm>
#include <cstdlib>

TLineRaster::TLineRaster(QRgb* origin, int left, int top, std::ptrdiff_t xStep, std::ptrdiff_t yStep, TColor color)
    : origin_(origin), left_(left), top_(top), xStep_(xStep), yStep_(yStep), color_(ColorToRgb(color))
{
}

// Steps count pixels, so the row length in bytes is divided by 4; the image must hold 32 bits per
// pixel.
TLineRaster::TLineRaster(QImage& image, TColor color)
    : TLineRaster(reinterpret_cast<QRgb*>(image.bits()), 0, 0, 1, image.bytesPerLine() / 4, color)
{
}

void TLineRaster::Polyline(const TPoint* points, int count)
{
    for (int i = 1; i < count; ++i) Line(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
}

void TLineRaster::Line(int x0, int y0, int x1, int y1)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const std::ptrdiff_t sx = x0 < x1 ? xStep_ : -xStep_;
    const std::ptrdiff_t sy = y0 < y1 ? yStep_ : -yStep_;
    QRgb* p = origin_ + std::ptrdiff_t(x0 - left_) * xStep_ + std::ptrdiff_t(y0 - top_) * yStep_;
    const QRgb c = color_;
    if (dx == 0) {
        // Vertical runs are what dense curves are made of.
        for (int i = 0; i < dy; ++i, p += sy) *p = c;
        return;
    }
    if (dy == 0) {
        for (int i = 0; i < dx; ++i, p += sx) *p = c;
        return;
    }
    // Bresenham over the longer axis; the end pixel is not set.
    if (dx >= dy) {
        // Starting at half the long side centres the side steps. From (0, 0) to (4, 2) err runs 2,
        // 0, -2 and back to 2, which sets (0, 0), (1, 0), (2, 1) and (3, 1).
        int err = dx / 2;
        for (int i = 0; i < dx; ++i) {
            *p = c;
            p += sx;
            err -= dy;
            if (err < 0) {
                err += dx;
                p += sy;
            }
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < dy; ++i) {
            *p = c;
            p += sy;
            err -= dx;
            if (err < 0) {
                err += dy;
                p += sx;
            }
        }
    }
}

namespace {
constexpr int kBlock = 32;   // transposed in tiles that stay in the cache
}

void TColumnBuffer::Load(const QImage& image, const TRect& r)
{
    r_ = r;
    const int w = r.Width(), h = r.Height();
    // Column x starts at entry x * h: with h = 100, pixel (2, 5) of the rectangle is entry 205.
    px_.resize(size_t(w) * size_t(h));
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock) {
            const int ey = std::min(h, by + kBlock), ex = std::min(w, bx + kBlock);
            for (int y = by; y < ey; ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(r.Top + y)) + r.Left;
                for (int x = bx; x < ex; ++x) px_[size_t(x) * size_t(h) + size_t(y)] = row[x];
            }
        }
}

void TColumnBuffer::Store(QImage& image) const
{
    const int w = r_.Width(), h = r_.Height();
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock) {
            const int ey = std::min(h, by + kBlock), ex = std::min(w, bx + kBlock);
            for (int y = by; y < ey; ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(r_.Top + y)) + r_.Left;
                for (int x = bx; x < ex; ++x) row[x] = px_[size_t(x) * size_t(h) + size_t(y)];
            }
        }
}

// The raster points into px_, so take it after Load, whose resize may move the memory. Points stay
// in image coordinates, since Left and Top are subtracted for them.
TLineRaster TColumnBuffer::Raster(TColor color)
{
    return TLineRaster(px_.data(), r_.Left, r_.Top, r_.Height(), 1, color);
}
