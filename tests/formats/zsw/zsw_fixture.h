#pragma once
// The two entries of a sweep container, built in memory: a PicoHarp T3 stream with step
// markers (channel 15, code 1) and the sweep record with its optional table.
#include "tests/formats/pt3/pt3_fixture.h"
#include "testsupport.h"
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// A stream without imaging header: 1 ns bins, 1000 ns sync period.
inline Pt3Fixture SweepStream()
{
    Pt3Fixture f;
    f.imgHdrSize = 0;
    return f;
}
inline void StepMarker(Pt3Fixture& f, int64_t sync) { f.Marker(sync, 1); }

struct SweepRecordFixture {
    QByteArray ident = "DRQ_Sweep";          // padded with NUL to 16
    double start = 500, end = 540;
    int32_t n = 4;
    int32_t integration = 500;               // ms
    bool table = false;
    std::array<std::vector<double>, 3> rows; // written one after the other when table
    int trailer = 32;                        // bytes after the rows

    QByteArray Bytes() const
    {
        QByteArray b(80, '\0');
        for (int i = 0; i < ident.size() && i < 16; ++i) b[i] = ident[i];
        QByteArray fields;
        PutF64(fields, start);
        PutF64(fields, end);
        PutI32(fields, n);
        PutI32(fields, integration);
        b.replace(16, fields.size(), fields);
        b[72] = table ? 1 : 0;
        if (table) {
            for (const auto& row : rows)
                for (double v : row) PutF64(b, v);
            b.append(QByteArray(trailer, '\0'));
        }
        return b;
    }
};
