// Fuzz target of the SPE decoder: any bytes, from memory and through a device, with
// and without kilo-counts.
#include "formats/spectra/codec/spe_decode.h"
#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpeData out;
    DecodeSpe(data, size, out);
    QBuffer buf;
    buf.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (buf.open(QIODevice::ReadOnly)) DecodeSpe(buf, out, true);
    return 0;
}
