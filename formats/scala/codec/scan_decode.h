#pragma once
// Decoding of SCAN images: a text ".sca" with the scan parameters and a binary ".dat"
// per channel (6 bytes, then N x N little-endian 16-bit values column by column).
#include "formats/scala/codec/scan_records.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

// Line parsers of the ".sca". Numbers are read leniently: leading blanks are skipped
// and text that is no valid number gives 0.
// a, b := 0; when the first blank is after the first character: a := the integer
// before it, b := the integer after it.
void ParseTwoInts(const QString& line, int32_t& a, int32_t& b);
// The same with a second blank-separated split of what follows the first blank.
void ParseThreeInts(const QString& line, int32_t& a, int32_t& b, int32_t& c);
// x := the number after the first TAB when that TAB is after the first character;
// otherwise x is unchanged.
void ParseTabFloat(const QString& line, double& x);

// The ".sca" of a ".dat": the name without its channel letter and ".dat", then ".sca"
// (img001t.dat gives img001.sca). Never leaves the ".dat"'s directory.
QString ScanScaFileName(const QString& datFileName);
// Suffix from the channel letter before ".dat".
QString ScanSuffix(const QString& datFileName);

// Returns 0; 4 when the ".sca" gives an image size outside 1..65535 or the ".dat" is
// shorter than 6 + 2 x N x N bytes. `out` is only filled on success.
int32_t DecodeScanDat(const QString& datFileName, const QByteArray& dat, const QByteArray& sca,
                      tsca& out);
