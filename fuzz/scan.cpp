// Fuzz target of the SCAN decoder. Input: a 4-byte little-endian length of the ".dat"
// part, the ".dat", then the ".sca".
#include "formats/scala/codec/scan_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    size_t split = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
    const char* rest = reinterpret_cast<const char*>(data + 4);
    size_t left = size - 4;
    if (split > left) split = left;
    tsca img;
    if (DecodeScanDat("scan07t.dat", QByteArray(rest, qsizetype(split)),
                      QByteArray(rest + split, qsizetype(left - split)), img) == 0)
        (void)img.Value(0, 0);
    return 0;
}
