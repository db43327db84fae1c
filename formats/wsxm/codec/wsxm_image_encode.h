#pragma once
// Encoding of a tstpdouble record as a WSxM image file: the CR LF text header padded
// to a multiple of 8 bytes, then the values as little-endian doubles, last row first
// and, within a row, last column first. SaveWsxmImage (wsxm_image.h) writes it.
#include "formats/wsxm/codec/wsxm_records.h"
#include <QByteArray>

// The header alone; its length is the "Image header size" it states. ERangeError when
// a palette count exceeds its channel's points.
QByteArray EncodeWsxmImageHeader(const tstpdouble& rec);
// Header and values in one block. ERangeError when Data (or Data2 of a FLIM record)
// holds fewer than Columns x Rows values or a palette count exceeds its points.
QByteArray EncodeWsxmImage(const tstpdouble& rec);
