#pragma once
// The WinSpec SPE reader of the open dispatch: one line-graph window, one curve per
// frame (per row of a frame, for frames of several rows), x from the calibration.
#include <QString>
#include <cstdint>

// Reader result: 0 ok; 1 file not found, or a name not ending in ".spe" (any case);
// 2 cannot open; 3 a layout the binary header does not describe (several regions of
// interest) or too many points; 4 broken (short header, wrong WinView identifier, no
// frames). No window is made on failure.
int32_t LoadSpeFile(const QString& fileName);
