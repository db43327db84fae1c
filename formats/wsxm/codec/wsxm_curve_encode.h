#pragma once
// Encoding of a tstpcurve record as a WSxM "Generic curve file"; SaveWsxmCurve
// (wsxm_curve.h) writes it.
#include "formats/wsxm/codec/wsxm_records.h"
#include <QByteArray>
#include <QString>

// The whole file. ERangeError when Data holds fewer than Points rows of 2 x Lines values.
QByteArray EncodeWsxmCurve(const tstpcurve& rec);
// A point value as the file holds it: the general form with 15 significant digits (no
// trailing zeros, exponent form "1.5E-10", "2E20" below 0.00001 and above 15 integer digits).
QString WsxmCurveNumber(double v);
