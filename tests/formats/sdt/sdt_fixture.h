#pragma once
// Builds SPC (".sdt") files in code: file header, one measurement description, one
// data block header and the 16-bit counts, laid out as the instrument software does.
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <functional>

struct SdtFixture {
    int32_t scanX = 2;
    int32_t scanY = 2;
    int16_t adcRes = 4;
    float tacRange = 5e-8f;
    int16_t tacGain = 1;
    uint16_t headerValid = 0x5555;
    uint16_t blockType = 0x13;
    // Count of channel j of curve c (pixel x + scanX * y) unless overridden.
    std::function<uint16_t(int64_t c, int j)> count = [](int64_t c, int j) {
        return uint16_t(c * 100 + j);
    };
    // Curves written; -1: as many as the scan holds (1 without a scan).
    int64_t curvesWritten = -1;

    static constexpr int32_t kMeasDescOffs = 42;
    static constexpr int32_t kDataBlockOffs = 42 + 379;
    static constexpr int32_t kDataOffs = 42 + 379 + 22;

    int64_t Curves() const { return scanX > 0 && scanY > 0 ? int64_t(scanX) * scanY : 1; }

    static void Put(QByteArray& b, int pos, const void* v, int n)
    {
        std::memcpy(b.data() + pos, v, size_t(n));   // the tests run on little-endian hosts
    }

    // Header and blocks, without the counts.
    QByteArray Head() const
    {
        QByteArray b(kDataOffs, '\0');
        const int16_t revision = 0x24D;
        Put(b, 0, &revision, 2);
        const int32_t infoOffs = 42;
        Put(b, 2, &infoOffs, 4);
        Put(b, 14, &kDataBlockOffs, 4);
        const int16_t blocks = 1;
        Put(b, 18, &blocks, 2);
        Put(b, 24, &kMeasDescOffs, 4);
        Put(b, 32, &headerValid, 2);
        const int m = kMeasDescOffs;
        Put(b, m + 64, &tacRange, 4);
        Put(b, m + 68, &tacGain, 2);
        Put(b, m + 82, &adcRes, 2);
        Put(b, m + 173, &scanX, 4);
        Put(b, m + 177, &scanY, 4);
        const int h = kDataBlockOffs;
        const int16_t blockNo = 1;
        Put(b, h, &blockNo, 2);
        Put(b, h + 2, &kDataOffs, 4);
        Put(b, h + 10, &blockType, 2);
        return b;
    }

    QByteArray Bytes() const
    {
        QByteArray b = Head();
        const int64_t curves = curvesWritten >= 0 ? curvesWritten : Curves();
        const int channels = adcRes > 0 ? adcRes : 0;
        QByteArray data(qsizetype(curves * channels * 2), '\0');
        char* p = data.data();
        for (int64_t c = 0; c < curves; ++c)
            for (int j = 0; j < channels; ++j, p += 2) {
                const uint16_t v = count(c, j);
                std::memcpy(p, &v, 2);
            }
        b += data;
        return b;
    }
};
