#pragma once
// BMP and PNG pictures as measurement data: each pixel's value is red + green + blue
// (0 .. 765); every picture becomes a 1000 nm x 1000 nm image with z unit "counts".
#include <QString>
#include <cstdint>
#include <vector>

class QImage;

// Row-major values of the picture: element y * width + x is column x, row y counted
// from the top. Alpha is ignored: the stored colour counts.
std::vector<double> PictureValues(const QImage& image);

// The picture reader of the open dispatch: makes one image window. Returns 0; a file
// that is missing or cannot be decoded raises EInOutError before any window exists.
int32_t LoadPictureFile(const QString& fileName);
