#pragma once
// Writing palettes in the WSxM palette text format (".lut").
#include "core/palettecurve.h"
#include <QByteArray>
#include <QString>

// The whole file: fixed header, one block per channel, "[Header end]"; every line ends
// with CR LF and line 3 states the file size. ERangeError when a channel's count
// exceeds its points.
QByteArray EncodeWSxMPalette(const Tccurve& curve);

// Creates or replaces the file; EInOutError when it cannot be created or written (the
// file may then be incomplete).
void SaveWSxMPalette(const QString& fileName, const Tccurve& curve);
