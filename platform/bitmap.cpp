/*
 * Holds the pixels in a QImage that the canvas paints into through a pointer to it. Each access to
 * image_ flushes the canvas first, so pending painting lands in the pixels before they are read or
 * replaced. The stored width and height change together with the image and are what the row checks
 * go by.
 */
#include "platform/bitmap.h"
#include "platform/errors.h"
#include <cstring>
#include <new>

TBitmap::TBitmap() : image_(0, 0, QImage::Format_RGB32), canvas_(&image_) {}

TBitmap::TBitmap(int width, int height) : TBitmap()
{
    SetSize(width, height);
}

void TBitmap::SetSize(int width, int height)
{
    canvas_.Flush();
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (width == width_ && height == height_) return;
    QImage next(width, height, QImage::Format_RGB32);
    // A QImage with a zero side is null although nothing failed, so a null image means failed
    // allocation only when both sides are positive.
    if (width > 0 && height > 0) {
        if (next.isNull()) throw std::bad_alloc();
        next.fill(0xFF000000u);
        // Growing 4 x 3 to 6 x 2 copies 4 pixels in each of 2 rows.
        const int cw = std::min(width, image_.width());
        const int ch = std::min(height, image_.height());
        for (int y = 0; y < ch; ++y)
            std::memcpy(next.scanLine(y), image_.constScanLine(y), size_t(cw) * 4);
    }
    image_ = std::move(next);
    width_ = width;
    height_ = height;
}

QRgb* TBitmap::ScanLine(int y)
{
    canvas_.Flush();
    if (y < 0 || y >= height_) throw ERangeError();
    if (image_.isNull()) return nullptr;
    return reinterpret_cast<QRgb*>(image_.scanLine(y));
}

std::vector<QRgb*> TBitmap::ScanLines()
{
    std::vector<QRgb*> lines(static_cast<size_t>(height_), nullptr);
    // Flushing and any detaching of shared pixel data happen here on the calling thread, before
    // the pointers are handed to other threads.
    for (int y = 0; y < height_; ++y) lines[size_t(y)] = ScanLine(y);
    return lines;
}

const QRgb* TBitmap::ScanLine(int y) const
{
    canvas_.Flush();
    if (y < 0 || y >= height_) throw ERangeError();
    if (image_.isNull()) return nullptr;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
}

QImage TBitmap::ToImage() const
{
    canvas_.Flush();
    return image_;
}

const QImage& TBitmap::Image() const
{
    canvas_.Flush();
    return image_;
}

void TBitmap::Assign(const QImage& img)
{
    canvas_.Flush();
    if (img.isNull()) {
        image_ = QImage(0, 0, QImage::Format_RGB32);
    } else {
        image_ = img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
        if (image_.isNull()) throw std::bad_alloc();
    }
    width_ = image_.width();
    height_ = image_.height();
}

bool TBitmap::SaveToFile(const QString& fileName, const char* format, int quality) const
{
    return Image().save(fileName, format, quality);
}

bool TBitmap::LoadFromFile(const QString& fileName)
{
    QImage img;
    // A failed load returns before Assign, so the old picture stays.
    if (!img.load(fileName)) return false;
    Assign(img);
    return true;
}
