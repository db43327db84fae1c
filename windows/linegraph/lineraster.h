#pragma once
// Thin solid lines written straight into pixel memory: the fast road for curves of
// thousands of points onto a bitmap. Each line leaves out its end pixel, as LineTo
// does, so a chain of lines sets every pixel once.
//
// The pixels may be laid out by rows (an image) or by columns (TColumnBuffer, where the
// near-vertical strokes of dense noisy curves run along the memory).
#include "platform/canvas.h"
#include <QImage>
#include <cstddef>
#include <vector>

class TLineRaster {
public:
    // Pixel (x, y) is at origin + (x - left) * xStep + (y - top) * yStep (in pixels).
    // Every point handed in must lie inside the memory; the caller clips.
    TLineRaster(QRgb* origin, int left, int top, std::ptrdiff_t xStep, std::ptrdiff_t yStep, TColor color);
    // Rows of an image.
    TLineRaster(QImage& image, TColor color);

    // Lines from each point to the next.
    void Polyline(const TPoint* points, int count);
    void Line(int x0, int y0, int x1, int y1);

private:
    QRgb* origin_;
    int left_, top_;
    std::ptrdiff_t xStep_, yStep_;
    QRgb color_;
};

// A rectangle of an image held column by column while curves are drawn into it.
class TColumnBuffer {
public:
    // Copies the rectangle (inside the image) out of the image.
    void Load(const QImage& image, const TRect& r);
    // Writes it back.
    void Store(QImage& image) const;
    TLineRaster Raster(TColor color);

private:
    std::vector<QRgb> px_;
    TRect r_;
};
