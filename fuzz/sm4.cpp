// Fuzz target of the SM4 decoder: the input is the file.
#include "formats/rhk/codec/sm4_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tsm4 f;
    DecodeSm4(data, size, f);
    for (const Tonesm4& p : f.Pages) (void)p.Value(p.Width - 1, p.Height - 1);
    return 0;
}
