#pragma once
// Decoding of Becker & Hickl SPC files (".sdt"): the decay curves of a scanned image,
// one per pixel, from the first measurement description and the first data block.
// The counts are always taken as 16-bit values. LoadSdtFile builds the line graph.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// Header fields as found in the file.
struct SdtHeader {
    int16_t Revision = 0;
    int32_t DataBlockOffs = 0;
    int16_t NoOfDataBlocks = 0;
    int32_t MeasDescBlockOffs = 0;
    uint16_t HeaderValid = 0;    // 0x5555 in a valid file; not checked
    // Measurement description.
    float TacRange = 0;          // s
    int16_t TacGain = 0;
    int16_t AdcRes = 0;          // channels per curve
    int32_t ScanX = 0;           // pixels per line
    int32_t ScanY = 0;           // lines
    // First data block header.
    int32_t DataOffs = 0;
    uint16_t BlockType = 0;      // not used
};

// Most curves a file may make. A line graph of more is of no use and its bookkeeping
// would dwarf the data.
constexpr int64_t kSdtMaxCurves = int64_t(1) << 20;
// Most curves of a file without channels: they carry no data at all.
constexpr int64_t kSdtMaxEmptyCurves = int64_t(1) << 16;

struct SdtData {
    SdtHeader Header;
    // Layout of the curves: a file without a scan (ScanX or ScanY <= 0, a single decay
    // curve such as an instrument response) is one pixel.
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Channels = 0;        // max(AdcRes, 0)
    // Arrival time of each channel in ns: j x 1e9 x TacRange / TacGain / AdcRes. When that
    // gives no finite, increasing axis (gain 0, range 0 or not a number) the channels
    // are plotted at their numbers: TimesAreChannels.
    std::vector<double> Times;
    bool TimesAreChannels = false;
    // Curve after curve (pixels along a line first, then lines), channels in order.
    std::vector<uint16_t> Counts;

    int64_t Curves() const { return int64_t(Width) * Height; }
    const uint16_t* Curve(int64_t c) const { return Counts.data() + c * Channels; }
};

// Reader result: 0 ok, 1 not found, 2 cannot open, 4 broken (the file ends before a
// block it names, an offset is negative, or the curves would exceed the limits above).
// A wrong header marker is no failure. On failure `out` is left as a fresh SdtData.
int DecodeSdt(const uint8_t* data, size_t size, SdtData& out);
// Reads the small blocks and then the counts straight into `out`.
int DecodeSdt(const QString& fileName, SdtData& out);
