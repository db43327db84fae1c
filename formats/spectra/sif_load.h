#pragma once
// The Andor SIF reader of the open dispatch: one line-graph window per data block of
// the file, one calibrated curve (counts over wavelength) per frame.
#include <QString>
#include <cstdint>

// Reader result: 0 ok, 1 not found, 2 cannot open, 3 not a SIF file, 4 broken. The
// windows of the blocks read completely before a fault stay (and the result is 4).
int32_t LoadSif(const QString& FileName);
