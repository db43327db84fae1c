#pragma once
// The WSxM curve writer: a short CR LF header, then one TAB-separated text line per
// point with the x and y of every curve.
#include "formats/wsxm/codec/wsxm_records.h"
#include <QString>

void SaveWsxmCurve(const QString& fileName, const tstpcurve& rec);
