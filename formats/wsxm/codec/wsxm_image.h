#pragma once
// The WSxM image writer: header text, then the values as little-endian doubles.
#include "formats/wsxm/codec/wsxm_records.h"
#include <QString>

void SaveWsxmImage(const QString& fileName, const tstpdouble& rec);
