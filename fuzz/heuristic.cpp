// Fuzz target of the heuristic import's guess and raw conversion. The first 8 bytes
// are the dialog's settings (format, flags, width, height, offset); the rest is the
// file.
#include "formats/heuristic/codec/heuristic_decode.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    const uint8_t* file = data + 8;
    const size_t fileBytes = size - 8;
    THeuLayout l;
    l.FileBytes = int64_t(fileBytes);
    l.Format = int32_t(data[0] % 9) - 1;   // -1 (no selection) .. 7 (unknown)
    l.OffsetFix = data[1] & 1;
    l.SizeFix = data[1] & 2;
    l.Width = std::clamp<int32_t>(data[2] | (data[3] & 1) << 8, kHeuMinSize, kHeuMaxSize);
    l.Height = std::clamp<int32_t>(data[4] | (data[5] & 1) << 8, kHeuMinSize, kHeuMaxSize);
    l.Offset = int32_t(data[6] | data[7] << 8);
    if (GuessHeuristicLayout(l)) {
        if (l.Width < kHeuMinSize || l.Width > kHeuMaxSize || (l.Height != l.Width && !l.SizeFix) ||
            l.Offset < 0 || l.Offset > kHeuMaxOffset)
            __builtin_trap();
    }
    const size_t count = size_t(l.Width) * size_t(l.Height);
    const size_t offset = std::min(size_t(l.Offset), fileBytes);
    std::vector<double> out(count);
    DecodeHeuristicBlock(file + offset, fileBytes - offset, l.Format, data[1] & 4, data[1] & 8, out.data(), count);
    return 0;
}
