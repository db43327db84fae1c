// Fuzz target of the SIF decoder: any bytes.
#include "formats/spectra/codec/sif_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SifData out;
    DecodeSif(data, size, out);
    return 0;
}
