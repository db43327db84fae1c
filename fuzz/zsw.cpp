// Fuzz target of the sweep container's entry decoding. The input is both entries: a
// 16-bit little-endian length, that many bytes of sweep record ("data.asw"), and the
// photon stream ("data.pt3") in the rest. The stream is also split alone.
#include "formats/timeresolved/codec/zsw_decode.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t aswSize = std::min<size_t>(size_t(data[0]) | size_t(data[1]) << 8, size - 2);
    const uint8_t* asw = data + 2;
    const uint8_t* pt3 = asw + aswSize;
    const size_t pt3Size = size - 2 - aswSize;

    Pt3MemorySource src(pt3, pt3Size);
    ZswSweeps out;
    if (DecodeZsw(src, asw, aswSize, out) == 0) {
        // Everything the windows read lies inside the result.
        volatile double sink = 0;
        for (size_t k = 0; k < out.Totals.size(); ++k) sink = sink + out.StepX(int64_t(k)) + double(out.Totals[k]);
        if (out.Record.HasTable)
            for (const auto& row : out.Table.Rows)
                if (row.size() != size_t(out.Record.N)) __builtin_trap();
        if (int64_t(out.Totals.size()) > std::min<int64_t>(out.Stream.Steps, out.Record.N)) __builtin_trap();
    }
    TZswStream info;
    int64_t steps = 0;
    ReadPt3Sweeps(src, [&](const Twerte& h) { steps += h.CurveNumber == steps + 1; }, info);
    return 0;
}
