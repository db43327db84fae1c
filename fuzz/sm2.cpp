// Fuzz target of the SM2 decoder: the input is the file.
#include "formats/rhk/codec/sm2_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tsm2 f;
    DecodeSm2(data, size, f);
    for (const Tonesm2& p : f.Pages) (void)p.Value(p.Header.Width - 1, p.Header.Height - 1);
    return 0;
}
