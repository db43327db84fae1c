// Fuzz target of the PT3 decoder: any bytes, both histogram modes.
#include "formats/timeresolved/codec/pt3_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Pt3Data out;
    DecodePt3(data, size, Pt3Region{}, out);
    const Pt3Region region{false, 2, 1, 3, 2};
    DecodePt3(data, size, region, out);
    return 0;
}
