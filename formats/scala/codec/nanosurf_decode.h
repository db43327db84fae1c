#pragma once
// Decoding of NanoSurf AFM text exports: seven header lines, then one number per line,
// each row of values followed by one ignored line.
#include "formats/scala/codec/nanosurf_records.h"
#include <QByteArray>
#include <cstdint>

// Returns 0; 3 when a header number (columns, rows, x or y range) does not parse;
// 4 for a size below 1, a value line that is no number, or a file that ends before
// every value. `out` is only filled on success.
int32_t DecodeNanoSurf(const QByteArray& bytes, tafm& out);
