// Fuzz target of the WSxM palette reader: the input is the whole file. What reads
// without error must write and read back to the same curve.
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include "platform/errors.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
bool Same(const std::vector<Tcpoint>& a, const std::vector<Tcpoint>& b, uint16_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tccurve curve;
    try {
        DecodeWSxMPalette(QByteArrayView(data, qsizetype(size)), curve);
    } catch (const ERunError&) {
        return 0;
    }
    Tccurve again;
    DecodeWSxMPalette(EncodeWSxMPalette(curve), again);
    if (again.RedCount != curve.RedCount || again.GreenCount != curve.GreenCount ||
        again.BlueCount != curve.BlueCount || !Same(curve.Red, again.Red, curve.RedCount) ||
        !Same(curve.Green, again.Green, curve.GreenCount) || !Same(curve.Blue, again.Blue, curve.BlueCount))
        std::abort();
    return 0;
}
