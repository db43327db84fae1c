// Fuzz target of the SCAN decoder. Input: one byte choosing the ".dat" name, a 4-byte
// little-endian length of the ".dat" part, the ".dat", then the ".sca". The names cover
// the channel letters the suffix rule tells apart and names too short to cut.
#include "formats/scala/codec/scan_decode.h"
#include <cstddef>
#include <cstdint>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5) return 0;
    static const char* const names[] = {"scan07t.dat", "scan07i.dat", "scan07j.dat", "scan07n.dat",
                                        "scan07x.dat", "dir/t.dat",   "t.dat",       ".dat",
                                        "dat",         "",            "a/b.c/.dat",  "SCAN07T.DAT"};
    const char* name = names[data[0] % std::size(names)];
    size_t split = size_t(data[1]) | size_t(data[2]) << 8 | size_t(data[3]) << 16 | size_t(data[4]) << 24;
    const char* rest = reinterpret_cast<const char*>(data + 5);
    size_t left = size - 5;
    if (split > left) split = left;
    (void)ScanScaFileName(name);
    tsca img;
    if (DecodeScanDat(name, QByteArray(rest, qsizetype(split)),
                      QByteArray(rest + split, qsizetype(left - split)), img) == 0)
        (void)img.Value(img.Width - 1, img.Height - 1);
    return 0;
}
