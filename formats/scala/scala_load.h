#pragma once
// The readers of the SCALA family for the open dispatch: Omicron SCALA count and
// topography images (".tlf0".."tlf3", ".tf0/.tb0/.tf1/.tb1" beside a ".par"), SCAN
// images (".dat" beside a ".sca") and NanoSurf text exports (".plt"). Each makes one
// image window and returns a reader result code (0 ok, 1 not found, 2 cannot open,
// 3 wrong format, 4 broken).
//
// The companion file is found from the data file's own name only (same directory,
// same base name); a missing companion is 1 and one that cannot be read is 2, so the
// user learns why nothing opened.
#include <QString>
#include <cstdint>

int32_t LoadScalaApdFile(const QString& fileName);
int32_t LoadScalaTopoFile(const QString& fileName);
int32_t LoadScanDatFile(const QString& fileName);
int32_t LoadNanoSurfFile(const QString& fileName);
