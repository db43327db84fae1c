#pragma once
// Byte layout of a WinSpec SPE file (version 2.x) as the SPE reader uses it: a 4100-byte
// little-endian header, then the frames. Offsets are from the start of the file.
#include <bit>
#include <cstdint>
#include <cstring>

namespace spe {

constexpr int64_t kHeaderSize = 4100;          // the data starts here
constexpr int64_t kExposureOffset = 10;        // float, seconds
constexpr int64_t kXdimOffset = 42;            // uint16, points per row
constexpr int64_t kDataTypeOffset = 108;       // int16
constexpr int64_t kYdimOffset = 656;           // uint16, rows per frame
constexpr int64_t kNumFramesOffset = 1446;     // int32
constexpr int64_t kRoiOffset = 1512;           // 10 x (startx, endx, groupx, starty, endy, groupy)
constexpr int64_t kRoiStartXOffset = 1512;     // uint16, first region
constexpr int64_t kRoiGroupXOffset = 1516;     // uint16, first region
constexpr int64_t kWinViewIdOffset = 2996;     // int32
constexpr int64_t kCalibUnitOffset = 3016;     // uint8, current unit of the x calibration
constexpr int64_t kPolynomOffset = 3263;       // 6 doubles, c0 .. c5 (unaligned in the file)
constexpr int64_t kLaserLineOffset = 3311;     // double, nm

constexpr int32_t kWinViewId = 19088743;       // 0x01234567

// Data types and the size of one value; 0 for a type the reader does not know.
constexpr int16_t kFloat32 = 0;
constexpr int16_t kInt32 = 1;
constexpr int16_t kInt16 = 2;
constexpr int16_t kUInt16 = 3;
constexpr int ValueSize(int16_t type)
{
    return type == kFloat32 || type == kInt32 ? 4 : type == kInt16 || type == kUInt16 ? 2 : 0;
}

// Unit codes of the x calibration.
constexpr uint8_t kUnitNm = 4;
constexpr uint8_t kUnitWavenumber = 5;
constexpr uint8_t kUnitRamanShift = 6;

inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline int16_t GetI16(const uint8_t* p) { return int16_t(GetU16(p)); }
inline uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }
inline float GetF32(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }
inline double GetF64(const uint8_t* p)
{
    const uint64_t lo = GetU32(p), hi = GetU32(p + 4);
    return std::bit_cast<double>(lo | hi << 32);
}

} // namespace spe
