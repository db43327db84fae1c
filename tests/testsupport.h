#pragma once
// Small helpers for the tests: sample files, temporary folders, file bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>

// Folder of the real instrument files (../shared/samples beside the checkout).
inline QString SamplesDir() { return QStringLiteral(MILVO_SAMPLES_DIR); }
inline QString SamplePath(const QString& rel) { return SamplesDir() + "/" + rel; }

// Skips the current test when a sample file or folder is absent.
#define SKIP_WITHOUT_SAMPLE(rel)                                                   \
    do {                                                                           \
        if (!QFile::exists(SamplePath(rel)))                                       \
            GTEST_SKIP() << "sample not present: " << SamplePath(rel).toStdString(); \
    } while (0)

inline QByteArray ReadBytes(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

// Little-endian field writers for building binary fixtures in code.
inline void PutLE(QByteArray& b, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
inline void PutI16(QByteArray& b, int16_t v) { PutLE(b, uint16_t(v), 2); }
inline void PutU16(QByteArray& b, uint16_t v) { PutLE(b, v, 2); }
inline void PutI32(QByteArray& b, int32_t v) { PutLE(b, uint32_t(v), 4); }
inline void PutU32(QByteArray& b, uint32_t v) { PutLE(b, v, 4); }
inline void PutI64(QByteArray& b, int64_t v) { PutLE(b, uint64_t(v), 8); }
inline void PutF32(QByteArray& b, float v) { uint32_t u; std::memcpy(&u, &v, 4); PutU32(b, u); }
inline void PutF64(QByteArray& b, double v) { uint64_t u; std::memcpy(&u, &v, 8); PutLE(b, u, 8); }
