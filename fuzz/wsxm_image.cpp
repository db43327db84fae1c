// Fuzz target of the WSxM image decoder: any bytes give a result code or a run-time
// error, never a crash; whatever decodes is written again and must read back.
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "platform/errors.h"
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DetectWsxmFile(bytes);
    TWsxmImageData d;
    try {
        if (DecodeWsxmImage(bytes, d) != 0) return 0;
    } catch (const ERunError&) {
        return 0;
    }
    if (d.Values.size() != size_t(d.Columns) * size_t(d.Rows)) std::abort();
    if (d.Flim != !d.Values2.empty()) std::abort();
    Tccurve palette;
    ApplyWsxmPalette(d.PalettePoints, palette);
    if (d.Values.size() > 1000000) return 0;

    tstpdouble r;
    r.Columns = d.Columns;
    r.Rows = d.Rows;
    r.Flim = d.Flim ? 1 : 0;
    r.XUnit = "nm";
    r.Palette = palette;
    r.Data.assign(size_t(d.Columns), std::vector<double>(size_t(d.Rows)));
    if (d.Flim) r.Data2 = r.Data;
    for (int32_t y = 0; y < d.Rows; ++y)
        for (int32_t c = 0; c < d.Columns; ++c) {
            r.Data[size_t(c)][size_t(y)] = d.Values[size_t(y) * size_t(d.Columns) + size_t(c)];
            if (d.Flim) r.Data2[size_t(c)][size_t(y)] = d.Values2[size_t(y) * size_t(d.Columns) + size_t(c)];
        }
    // The header scan reads the values as text too (and so does the palette rule):
    // values whose bytes spell a section or a key may change what reads back.
    const QByteArray file = EncodeWsxmImage(r);
    const QByteArray header = EncodeWsxmImageHeader(r);
    QByteArrayView values = QByteArrayView(file).sliced(header.size());
    const bool plain = !values.contains('[') && !values.contains("Image header size") &&
                       !values.contains("Control Point");
    TWsxmImageData back;
    int32_t code = -1;
    try {
        code = DecodeWsxmImage(file, back);
    } catch (const ERunError&) {
        if (plain) std::abort();
        return 0;
    }
    if (!plain) return 0;
    if (code != 0 || back.Columns != d.Columns || back.Rows != d.Rows) std::abort();
    // Values come back bit for bit (NaNs included) when the file held doubles.
    if (d.DataType == TWsxmDataType::Double &&
        std::memcmp(back.Values.data(), d.Values.data(), d.Values.size() * sizeof(double)) != 0)
        std::abort();
    return 0;
}
