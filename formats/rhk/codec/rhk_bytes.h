#pragma once
// Little-endian field access and file loading for the RHK readers. Callers check
// the bounds before reading a field.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <cstring>

namespace rhk {

inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }
inline float GetF32(const uint8_t* p)
{
    const uint32_t u = GetU32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// True when [pos, pos + n) lies inside a buffer of `size` bytes (all values 64-bit,
// so 32-bit fields from the file cannot overflow the sum).
inline bool Fits(int64_t pos, int64_t n, int64_t size)
{
    return pos >= 0 && n >= 0 && pos <= size && n <= size - pos;
}

// Largest page the readers accept: the page record holds 16-bit sizes.
constexpr int32_t kMaxSide = 65535;

// Reads the whole file (one read; faster here than mapping it) and runs
// decode(bytes, size) over it. Reader result: 1 (not found), 2 (cannot open or read)
// or decode's.
template <typename Decode>
int DecodeWholeFile(const QString& fileName, Decode&& decode)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return 1;
    if (info.isDir()) return 2;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const QByteArray bytes = f.readAll();
    if (bytes.size() < f.size()) return 2;
    return decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

} // namespace rhk
