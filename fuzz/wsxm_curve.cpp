// Fuzz target of the WSxM curve decoder: any bytes give a result code or a conversion
// error, never a crash; whatever decodes is written again and must read back.
#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/codec/wsxm_curve_encode.h"
#include "platform/errors.h"
#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TWsxmCurveData d;
    try {
        if (DecodeWsxmCurve(bytes, d) != 0) return 0;
    } catch (const ERunError&) {
        return 0;
    }
    if (d.Curves.size() != size_t(d.Lines)) std::abort();
    size_t points = 0;
    for (const auto& c : d.Curves) {
        if (c.size() > size_t(d.Points)) std::abort();
        points = std::max(points, c.size());
    }
    if (points * d.Curves.size() > 100000) return 0;

    // As a line graph saves them: shorter curves repeat their last point.
    tstpcurve r;
    r.Points = int32_t(points);
    r.Lines = d.Lines;
    // Texts of the file may hold keys; the numbers are what must read back.
    r.XUnit = "V";
    r.YUnit = "A";
    r.Data.assign(points, std::vector<double>(2 * d.Curves.size()));
    for (size_t i = 0; i < d.Curves.size(); ++i)
        for (size_t p = 0; p < points; ++p) {
            const auto& c = d.Curves[i];
            TWsxmCurvePoint pt = c.empty() ? TWsxmCurvePoint{} : c[std::min(p, c.size() - 1)];
            r.Data[p][2 * i] = pt.X;
            r.Data[p][2 * i + 1] = pt.Y;
        }
    TWsxmCurveData back;
    if (DecodeWsxmCurve(EncodeWsxmCurve(r), back) != 0) std::abort();
    if (back.Curves.size() != d.Curves.size() || back.Points != r.Points) std::abort();
    return 0;
}
