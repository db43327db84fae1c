// Fuzz target of the NanoSurf text decoder: the input is the whole file.
#include "formats/scala/codec/nanosurf_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tafm afm;
    if (DecodeNanoSurf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), afm) == 0)
        (void)afm.Value(afm.Columns - 1, afm.Rows - 1);
    return 0;
}
