#pragma once
// Builds small WinSpec SPE files in memory: the 4100-byte header with the fields the
// reader uses, then the values of the data type.
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <vector>

struct SpeFixture {
    float exposure = 1.0f;
    uint16_t xdim = 4;
    uint16_t ydim = 1;
    int16_t dataType = 3;                  // uint16
    int32_t frames = 1;
    uint16_t startX = 1, groupX = 1;
    int32_t winViewId = 19088743;
    uint8_t unit = 0;
    double polynom[6] = {0, 1, 0, 0, 0, 0};
    double laser = 0;
    std::vector<double> values;            // written in the data type, in order

    static void Put(QByteArray& b, int pos, const void* v, int n) { std::memcpy(b.data() + pos, v, size_t(n)); }

    QByteArray Header() const
    {
        QByteArray b(4100, '\0');
        Put(b, 10, &exposure, 4);
        Put(b, 42, &xdim, 2);
        Put(b, 108, &dataType, 2);
        Put(b, 656, &ydim, 2);
        Put(b, 1446, &frames, 4);
        Put(b, 1512, &startX, 2);
        Put(b, 1516, &groupX, 2);
        Put(b, 2996, &winViewId, 4);
        Put(b, 3016, &unit, 1);
        Put(b, 3263, polynom, 48);
        Put(b, 3311, &laser, 8);
        return b;
    }
    // The host of the tests is little-endian, as the file is.
    QByteArray Bytes() const
    {
        QByteArray b = Header();
        for (double v : values) {
            char raw[4];
            int n = 2;
            if (dataType == 0) { const float f = float(v); std::memcpy(raw, &f, 4); n = 4; }
            else if (dataType == 1) { const int32_t i = int32_t(v); std::memcpy(raw, &i, 4); n = 4; }
            else if (dataType == 2) { const int16_t i = int16_t(v); std::memcpy(raw, &i, 2); }
            else { const uint16_t i = uint16_t(v); std::memcpy(raw, &i, 2); }
            b.append(raw, n);
        }
        return b;
    }
    // frames x xdim values (k + 1 for value k), each below 1100.
    SpeFixture& Ramp()
    {
        values.clear();
        for (int k = 0; k < frames * xdim * ydim; ++k) values.push_back((k + 1) % 1000);
        return *this;
    }
};

// A camera stack of 17 frames of 1024 x 1024 uint16 (35 MB, more points than a fixed
// cap of 2^24 would allow): every value 257 but the last, 258.
inline QByteArray LargeSpeStack()
{
    SpeFixture f;
    f.xdim = 1024;
    f.ydim = 1024;
    f.frames = 17;
    QByteArray bytes = f.Header() + QByteArray(17 * 1024 * 1024 * 2, '\x01');
    bytes[bytes.size() - 2] = '\x02';
    return bytes;
}
