// Fuzz target of the SDT decoder: any bytes.
#include "formats/timeresolved/codec/sdt_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SdtData out;
    if (DecodeSdt(data, size, out) == 0) {
        // Every curve the result names lies inside its counts.
        uint32_t sum = 0;
        for (int64_t c = 0; c < out.Curves(); ++c)
            for (int32_t j = 0; j < out.Channels; ++j) sum += out.Curve(c)[j];
        volatile uint32_t sink = sum;
        (void)sink;
    }
    return 0;
}
