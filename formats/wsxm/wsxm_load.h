#pragma once
// The WSxM readers of the open dispatch: LoadWsxmFile checks the first two lines and
// hands the bytes on to the image or the curve builder, which make the window.
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// 0 ok (also for a second line that names neither kind), 1 "File not found",
// 2 "Cant open File", 3 "Wrong Fileformat", 4 "File broken" (also a curve file
// whose counts cannot be right).
// Malformed header numbers and out-of-range colour or palette values raise.
int32_t LoadWsxmFile(const QString& fileName);

// The whole file's bytes; makes one image window (a FLIM one for the FLIM head type).
// 0 ok, 3 or 4 as DecodeWsxmImage decides; no window is made unless the file is good.
int32_t ReadWsxmImage(QByteArrayView bytes, const QString& fileName);

// The whole file's bytes; makes one line-graph window with a series per curve.
// Returns the decoder's code, which LoadWsxmFile passes on; no window unless it is 0.
int32_t ReadWsxmCurve(QByteArrayView bytes, const QString& fileName);
