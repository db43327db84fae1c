// Fuzz target of the SM3 decoder: the input is the file.
#include "formats/rhk/codec/sm3_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tsm3 f;
    DecodeSm3(data, size, f);
    for (const Tonesm3& p : f.Pages) (void)p.Value(p.Width - 1, p.Height - 1);
    return 0;
}
