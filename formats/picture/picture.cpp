/*
 * Turns a picture file into an image window whose values are the summed colour channels of each
 * pixel. LoadPictureFile decodes and converts before it creates the window, so an unreadable file
 * throws with no window made. PictureValues delivers the values row by row from the top, and the
 * fill loop has to take them in that same order.
 */
#include "formats/picture/picture.h"
#include "windows/windowfunctions.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

std::vector<double> PictureValues(const QImage& image)
{
    // Both 32-bit formats hold a pixel as one QRgb, which the cast below relies on; other formats
    // are converted first. Red 255, green 128 and blue 0 give 383.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();
    std::vector<double> values(size_t(w) * size_t(h));
    double* out = values.data();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) *out++ = double(qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]));
    }
    return values;
}

int32_t LoadPictureFile(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw EInOutError(QStringLiteral("Unable to open file \"%1\"").arg(fileName));
    QImageReader reader(fileName);
    // Pixels keep their stored order: an orientation tag in the file is not applied.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw EInOutError(QStringLiteral("Cannot read picture \"%1\": %2").arg(fileName, reader.errorString()));
    const std::vector<double> values = PictureValues(image);
    const int32_t w = image.width(), h = image.height();

    TForm2* win = NewImageWindow(w, h);
    SetWindowSource(win, fileName, QStringLiteral("Image"), QString());
    SetXAxis(win, QStringLiteral("nm"), QString(), 1000.0, 0);
    SetYAxis(win, QStringLiteral("nm"), QString(), 1000.0, 0);
    SetZUnit(win, QStringLiteral("counts"));
    const double* v = values.data();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) SetImageValue(win, x, y, *v++);
    FinishWindow(win);
    return 0;
}
