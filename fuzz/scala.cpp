// Fuzz target of the SCALA decoders. Input: one byte choosing the reader and the
// extension, a 4-byte little-endian length of the data part, the data, then the ".par".
#include "formats/scala/codec/scala_decode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5) return 0;
    static const char* const names[] = {"scan.tf0", "scan.tb0", "scan.TF1", "scan.tb1"};
    const uint8_t mode = data[0];
    size_t split = size_t(data[1]) | size_t(data[2]) << 8 | size_t(data[3]) << 16 | size_t(data[4]) << 24;
    const char* rest = reinterpret_cast<const char*>(data + 5);
    size_t left = size - 5;
    if (split > left) split = left;
    QByteArray bytes(rest, qsizetype(split));
    QByteArray par(rest + split, qsizetype(left - split));
    if (mode & 1) {
        tscalaint img;
        if (DecodeScalaTopo(names[(mode >> 1) & 3], bytes, par, img) == 0 && !img.Data.empty())
            (void)img.Value(img.Width - 1, img.Height - 1);
    } else {
        tscalalong img;
        if (DecodeScalaApd(bytes, par, img) == 0 && !img.Data.empty())
            (void)img.Value(img.Width - 1, img.Height - 1);
    }
    return 0;
}
