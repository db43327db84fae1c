#pragma once
// Builds small PicoHarp T3 imaging files in memory: the four headers, an imaging header
// and records placed by absolute sync count (overflow records are inserted as needed).
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct Pt3Fixture {
    QByteArray ident = "PicoHarp 300";       // padded with NUL to 16
    QByteArray version = "2.0";              // padded with NUL to 6
    int32_t mode = 3;
    float resolution = 1.0f;                 // ns per bin
    int32_t syncRate = 1000000;              // 1000 ns sync period
    int32_t recordsField = -1;               // -1: the number of records
    int32_t imgHdrSize = 15;                 // words; 0 for a point measurement
    int32_t dimensions = 2;
    int32_t scannerIdent = 1;
    int32_t acceleration = 0;
    int32_t pattern = 0;
    int32_t pixX = 4;
    int32_t pixY = 2;
    float pixResol = 0.1f;
    float tStartTo = 0, tStopTo = 1, tStartFro = 1, tStopFro = 2;

    std::vector<uint32_t> records;
    int64_t epoch = 0;                       // overflows written so far

    static uint32_t Record(uint32_t channel, uint32_t dtime, uint32_t nsync)
    {
        return channel << 28 | (dtime & 0xFFF) << 16 | (nsync & 0xFFFF);
    }
    // Places a record at absolute sync count `sync` (never earlier than the last one).
    void At(int64_t sync, uint32_t channel, uint32_t dtime)
    {
        while (sync >= (epoch + 1) * 65536) {
            records.push_back(Record(15, 0, 0));
            ++epoch;
        }
        records.push_back(Record(channel, dtime, uint32_t(sync - epoch * 65536)));
    }
    void Photon(int64_t sync, uint32_t dtime, uint32_t channel = 1) { At(sync, channel, dtime); }
    void Marker(int64_t sync, uint32_t code = 4) { At(sync, 15, code); }

    static void Put32(QByteArray& b, int64_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) b[int(at + i)] = char((v >> (8 * i)) & 0xFF);
    }
    static void PutF(QByteArray& b, int64_t at, float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(b, at, u);
    }

    // Everything before the records.
    QByteArray Header() const
    {
        const int64_t words = imgHdrSize > 0 && imgHdrSize < 1000 ? imgHdrSize : 0;
        QByteArray b(int(728 + 4 * words), '\0');
        std::memcpy(b.data(), ident.constData(), size_t(std::min<qsizetype>(ident.size(), 16)));
        std::memcpy(b.data() + 16, version.constData(), size_t(std::min<qsizetype>(version.size(), 6)));
        Put32(b, 328 + 12, 1);                       // NumberOfBoards
        Put32(b, 328 + 20, uint32_t(mode));
        PutF(b, 536 + 48, resolution);
        Put32(b, 692 + 12, uint32_t(syncRate));
        Put32(b, 692 + 28, uint32_t(recordsField != -1 ? recordsField : int32_t(records.size())));
        Put32(b, 692 + 32, uint32_t(imgHdrSize));
        if (words >= 15) {
            const int64_t o = 728;
            Put32(b, o + 0, uint32_t(dimensions));
            Put32(b, o + 4, uint32_t(scannerIdent));
            Put32(b, o + 12, uint32_t(acceleration));
            Put32(b, o + 16, uint32_t(pattern));
            Put32(b, o + 32, uint32_t(pixX));
            Put32(b, o + 36, uint32_t(pixY));
            PutF(b, o + 40, pixResol);
            PutF(b, o + 44, tStartTo);
            PutF(b, o + 48, tStopTo);
            PutF(b, o + 52, tStartFro);
            PutF(b, o + 56, tStopFro);
        }
        return b;
    }

    QByteArray Bytes() const
    {
        QByteArray b = Header();
        const int64_t at = b.size();
        b.resize(qsizetype(at + 4 * int64_t(records.size())));
        for (size_t i = 0; i < records.size(); ++i) Put32(b, at + 4 * int64_t(i), records[i]);
        return b;
    }
};
