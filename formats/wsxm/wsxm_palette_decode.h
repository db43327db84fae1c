#pragma once
// Reading the palette blocks of a WSxM palette file, or of a WSxM image file's text
// header, onto a curve.
#include "core/palettecurve.h"
#include <QByteArrayView>

// Every line (CR LF, LF or CR) is examined: "[Red Info]", "[Green Info]", "[Blue Info]"
// choose the channel, "Number of Control Points" ends its block, and each
// "Control Point i: (x,y)" line (blanks anywhere ignored) stores point i of the current
// channel. The first point a channel gets from these bytes sizes it to index + 1
// entries, a higher index grows it again; the count follows. Channels the bytes do
// not name are left alone.
// A control-point line whose index, x or y is not an integer throws EConvertError, an
// index outside 0..65534 ERangeError; the points stored before that line remain.
void DecodeWSxMPalette(QByteArrayView bytes, Tccurve& curve);
