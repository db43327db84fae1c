#pragma once
// WSxM fixtures made in code: a header of given lines, then the binary values.
#include "formats/wsxm/codec/wsxm_records.h"
#include "testsupport.h"
#include <QByteArray>
#include <limits>
#include <vector>

inline const QByteArray kNanotec = "WSxM file copyright Nanotec Electronica";

inline constexpr long long kRealSize = std::numeric_limits<long long>::min();

// Lines 1-3 (line 3 states where the values start), body lines, then the data. By
// default the stated size is the real offset of the data.
inline QByteArray WsxmImageFile(const QByteArray& body, const QByteArray& data,
                                long long headerSize = kRealSize)
{
    QByteArray head = kNanotec + "\r\nSxM Image file\r\nImage header size: ";
    const long long real = head.size() + 5 + 2 + body.size();
    QByteArray n = QByteArray::number(headerSize == kRealSize ? real : headerSize);
    head += QByteArray(5 - std::min<qsizetype>(5, n.size()), ' ') + n + "\r\n";
    return head + body + data;
}

inline QByteArray Doubles(std::initializer_list<double> v)
{
    QByteArray b;
    for (double x : v) PutF64(b, x);
    return b;
}

// A record filled the way a grid fills it: Data[column][row].
inline tstpdouble WsxmRecord(int columns, int rows)
{
    tstpdouble r;
    r.Columns = columns;
    r.Rows = rows;
    r.Data.assign(size_t(columns), std::vector<double>(size_t(rows)));
    for (int c = 0; c < columns; ++c)
        for (int y = 0; y < rows; ++y) r.Data[size_t(c)][size_t(y)] = c + 10.0 * y + 0.25;
    return r;
}
