#pragma once
// A bitmap: a QImage (Format_RGB32) with a canvas, size setters and a transparent
// colour. ScanLine gives direct row access for fast rendering.
#include "platform/qtcanvas.h"
#include <QImage>
#include <vector>

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // New pixels are black; the top-left overlap of the old picture is kept.
    void SetSize(int width, int height);
    void SetWidth(int w) { SetSize(w, Height()); }
    void SetHeight(int h) { SetSize(Width(), h); }

    TQtCanvas& Canvas() { return canvas_; }
    // The canvas-only update bracket: drawing between the two calls stays in the
    // canvas's painter; EndUpdate flushes it.
    void BeginUpdate() {}
    void EndUpdate() { canvas_.Flush(); }

    // Direct pixel rows (0xFFRRGGBB); flushes pending painting first. ERangeError
    // for a row outside the bitmap; nullptr when the width is 0.
    QRgb* ScanLine(int y);
    const QRgb* ScanLine(int y) const;
    // Every row's ScanLine at once, for writers on several threads.
    std::vector<QRgb*> ScanLines();

    bool Transparent() const override { return transparent_; }
    TColor TransparentColor() const override { return transparentColor_; }
    void SetTransparent(bool t) { transparent_ = t; }
    void SetTransparentColor(TColor c) { transparentColor_ = c; }

    QImage ToImage() const override;           // a copy, flushed
    const QImage& Image() const;               // flushed view
    void Assign(const QImage& img);            // converts to Format_RGB32
    bool SaveToFile(const QString& fileName, const char* format = nullptr, int quality = -1) const;
    bool LoadFromFile(const QString& fileName);

private:
    mutable QImage image_;
    mutable TQtCanvas canvas_;
    // Kept apart from the image so that a 0 x h bitmap remembers its height.
    int width_ = 0, height_ = 0;
    bool transparent_ = false;
    TColor transparentColor_ = clBlack;
};
