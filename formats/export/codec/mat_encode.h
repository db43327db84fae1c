#pragma once
// MATLAB level-5 MAT-file writer: one 2D data set with its x and y axes as the double
// matrices "data", "datX" and "datY" (version 0x0100, little-endian).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Filled by the caller. Data is indexed [x][y] with x = 1 .. Width, y = 1 .. Height;
// index 0 of both dimensions is not used.
struct Tmat0 {
    int32_t Width = 0;
    int32_t Height = 0;
    double XSize = 0;
    double YSize = 0;
    double XOffset = 0;
    double YOffset = 0;
    std::vector<std::vector<double>> Data;
};

// The complete file image. ERangeError for negative sizes or a Data array smaller
// than Width + 1 by Height + 1; EIntOverflow when an element's byte count does not
// fit a 32-bit signed integer.
QByteArray MatFileBytes(const Tmat0& mat);

// Creates or overwrites the file; EInOutError when it cannot be created or written.
// Size errors (above) are raised before the file is touched.
void SaveMatFile(const QString& fileName, const Tmat0& mat);
