/*
 * Turns a tstpdouble record into a text header followed by one block of doubles, or two when Flim
 * is 1. EncodeWsxmImage returns it all in memory, SaveWsxmImage streams it to disk in chunks, and
 * both place values through encodeRows, so they give the same bytes. Both call checkRecord first,
 * because encodeRows indexes the column vectors without bounds checks.
 */
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_text.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/prefault.h"
#include "platform/textfile.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <vector>

namespace {

// Two decimals are kept, so an amplitude of 0.126 is stated as 0.13; the channel values themselves
// are stored at full precision.
QByteArray fixed(double v) { return FloatToStrFixed(v, 2).toLatin1(); }
QByteArray num(int64_t v) { return QByteArray::number(qlonglong(v)); }

void addLine(QByteArray& out, const QByteArray& text)
{
    out += text;
    out += "\r\n";
}

void addChannel(QByteArray& out, const char* title, const std::vector<Tcpoint>& points,
                uint16_t count)
{
    // A count below the vector's size is fine: the points past it are not written. A larger one
    // would read beyond the end.
    if (points.size() < count) throw ERangeError();
    addLine(out, title);
    for (uint16_t i = 0; i < count; ++i)
        addLine(out, "  Control Point " + num(i) + ": (" + num(points[i].X) + "," +
                         num(points[i].Y) + ")");
    addLine(out, "  Number of Control Points: " + num(count));
}

// Every column of a block must hold Rows values.
void checkBlock(const tdouble& data, int32_t columns, int32_t rows)
{
    // A grid without columns or rows passes whatever the vectors hold, as blockBytes is then 0 and
    // no value is read. Longer vectors pass too; the surplus is ignored.
    if (columns <= 0 || rows <= 0) return;
    if (data.size() < size_t(columns)) throw ERangeError();
    for (int32_t c = 0; c < columns; ++c)
        if (data[size_t(c)].size() < size_t(rows)) throw ERangeError();
}

void checkRecord(const tstpdouble& rec)
{
    checkBlock(rec.Data, rec.Columns, rec.Rows);
    // Data2 may stay empty unless Flim is exactly 1; other nonzero values count as a plain image
    // throughout.
    if (rec.Flim == 1) checkBlock(rec.Data2, rec.Columns, rec.Rows);
}

int64_t blockBytes(const tstpdouble& rec)
{
    if (rec.Columns <= 0 || rec.Rows <= 0) return 0;
    // Widened before multiplying: 50000 x 50000 values take 20,000,000,000 bytes, far past 32
    // bits.
    return int64_t(rec.Columns) * rec.Rows * 8;
}

// File rows [first, first + n) of a block; file row i is row Rows - 1 - i and file
// column j is column Columns - 1 - j. Eight rows at a time, so each column vector is
// read a cache line at once instead of one value per row.
void encodeRows(const tdouble& data, int32_t columns, int32_t rows, int64_t first, int64_t n,
                uchar* out)
{
    constexpr int kTile = 8;
    for (int64_t i0 = first; i0 < first + n; i0 += kTile) {
        // The last tile may be shorter: n = 20 gives tiles of 8, 8 and 4 rows.
        const int t = int(std::min<int64_t>(kTile, first + n - i0));
        // `out` receives file row `first`, not file row 0, so offsets are relative to the piece
        // being encoded.
        uchar* base = out + (i0 - first) * columns * 8;
        // With 10 rows, the tile at i0 = 8 has r0 = 1 and t = 2, and so reads rows 1 and 0.
        const int64_t r0 = rows - 1 - i0;   // row of file row i0; later ones go down
        for (int32_t j = 0; j < columns; ++j) {
            const double* col = data[size_t(columns - 1 - j)].data();
            for (int k = 0; k < t; ++k)
                qToLittleEndian<quint64>(std::bit_cast<quint64>(col[r0 - k]),
                                         base + (int64_t(k) * columns + j) * 8);
        }
    }
}

// All file rows of a block, in pieces on the cores.
void encodeBlock(const tdouble& data, int32_t columns, int32_t rows, uchar* out)
{
    // About 32768 values per piece but at least one full tile: 512 columns give 64 rows, 10000
    // columns give 8. The division needs columns > 0, which callers ensure by testing blockBytes.
    const int64_t grain = std::max<int64_t>(8, (int64_t(1) << 15) / columns);
    ParallelFor(rows, grain, [&](int64_t first, int64_t end) {
        // Pieces write disjoint parts of `out`, so they need no locking.
        encodeRows(data, columns, rows, first, end - first, out + first * columns * 8);
    });
}

} // namespace

QByteArray EncodeWsxmImageHeader(const tstpdouble& rec)
{
    const QByteArray xUnit = WsxmTextBytes(rec.XUnit);
    const QByteArray yUnit = WsxmTextBytes(rec.YUnit);
    const QByteArray zUnit = WsxmTextBytes(rec.ZUnit);

    QByteArray head;
    addLine(head, kWsxmCopyright);
    addLine(head, "SxM Image file");

    // Kept apart from the two opening lines because WsxmPaddedHeader takes both parts and
    // completes the header; no line added here states its size.
    QByteArray rest;
    addLine(rest, "[Palette Generation Settings]");
    addLine(rest, "  Derivate Mode for the last blue Point: Zero");
    addLine(rest, "  Derivate Mode for the last green Point: Zero");
    addLine(rest, "  Derivate Mode for the last red Point: Zero");
    addLine(rest, "  Is there a particular palette index colored?: No");
    addLine(rest, "  Smooth Blue: No");
    addLine(rest, "  Smooth Green: No");
    addLine(rest, "  Smooth Red: No");
    addChannel(rest, "[Red Info]", rec.Palette.Red, rec.Palette.RedCount);
    addChannel(rest, "[Green Info]", rec.Palette.Green, rec.Palette.GreenCount);
    addChannel(rest, "[Blue Info]", rec.Palette.Blue, rec.Palette.BlueCount);
    addLine(rest, "[Control]");
    addLine(rest, "  Signal Gain: 1");
    addLine(rest, "  X Amplitude: " + fixed(rec.XAmplitude) + " " + xUnit);
    addLine(rest, "  Y Amplitude: " + fixed(rec.YAmplitude) + " " + yUnit);
    addLine(rest, "  Z Gain: 1");
    addLine(rest, "[General Info]");
    addLine(rest, rec.Flim == 1 ? "  Head Type: FLIM" : "  Head Type: AFM");
    // Must agree with the 8-byte values written by encodeRows and counted by blockBytes.
    addLine(rest, "  Image Data Type: double");
    addLine(rest, "  Number of columns: " + num(rec.Columns));
    addLine(rest, "  Number of rows: " + num(rec.Rows));
    addLine(rest, "  X starting offset: " + fixed(rec.XOffset) + " " + xUnit);
    addLine(rest, "  Y starting offset: " + fixed(rec.YOffset) + " " + yUnit);
    addLine(rest, "    Z Amplitude: " + fixed(rec.ZAmplitude) + " " + zUnit);
    addLine(rest, "[Miscellaneous]");
    addLine(rest, "    Center map: No");
    addLine(rest, "    Maximum: " + fixed(rec.Maximum));
    addLine(rest, "    Minimum: " + fixed(rec.Minimum));
    if (rec.Flim == 1) {
        addLine(rest, "    FlimMax: " + fixed(rec.FlimMax));
        addLine(rest, "    FlimMin: " + fixed(rec.FlimMin));
    }
    addLine(rest, "[Scale Bar Settings]");
    addLine(rest, "  Color: rgb(" + num(Red(rec.BarColor)) + "," + num(Green(rec.BarColor)) +
                      "," + num(Blue(rec.BarColor)) + ")");
    addLine(rest, "  Position: (" + fixed(rec.BarPosX) + "," + fixed(rec.BarPosY) + ")");
    addLine(rest, "  Size X:" + fixed(rec.BarSize));
    addLine(rest, "[Header end]");
    return WsxmPaddedHeader(head, rest);
}

QByteArray EncodeWsxmImage(const tstpdouble& rec)
{
    checkRecord(rec);
    QByteArray header = EncodeWsxmImageHeader(rec);
    const int64_t block = blockBytes(rec);
    const int blocks = rec.Flim == 1 ? 2 : 1;
    // Left uninitialised because the header copy and the blocks together overwrite each byte; the
    // size must stay in step with what is encoded below.
    QByteArray out(qsizetype(header.size() + block * blocks), Qt::Uninitialized);
    PrefaultBlock(out.data(), size_t(out.size()));
    std::copy(header.begin(), header.end(), out.begin());
    uchar* values = reinterpret_cast<uchar*>(out.data()) + header.size();
    if (block > 0) {
        encodeBlock(rec.Data, rec.Columns, rec.Rows, values);
        // The second channel follows the first directly, one block further on.
        if (blocks == 2) encodeBlock(rec.Data2, rec.Columns, rec.Rows, values + block);
    }
    return out;
}

void SaveWsxmImage(const QString& fileName, const tstpdouble& rec)
{
    // Checks and header come before the file is opened, since opening truncates it: a record that
    // throws ERangeError leaves an existing file as it was. A failure after that can leave a
    // partial file.
    checkRecord(rec);
    const QByteArray header = EncodeWsxmImageHeader(rec);
    QFile f(fileName);
    auto fail = [&] {
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, f.errorString()));
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail();
    if (f.write(header) != header.size()) fail();
    if (blockBytes(rec) > 0) {
        // A few MiB per write keeps memory flat for big images. The next chunk is encoded
        // on a pool thread while this one is written.
        const int64_t rowsPerChunk = std::max<int64_t>(8, (int64_t(4) << 20) / (int64_t(rec.Columns) * 8));
        struct TChunk {
            const tdouble* block;
            int64_t first, n;
        };
        // All of Data comes before Data2, matching EncodeWsxmImage. With 1024 columns a chunk is
        // 512 rows, so 1200 rows become chunks of 512, 512 and 176 per channel.
        std::vector<TChunk> chunks;
        for (const tdouble* b : {&rec.Data, &rec.Data2}) {
            for (int64_t first = 0; first < rec.Rows; first += rowsPerChunk)
                chunks.push_back({b, first, std::min<int64_t>(rowsPerChunk, rec.Rows - first)});
            if (rec.Flim != 1) break;
        }
        // Chunk i lives in buffer i % 2, so encoding chunk i + 1 never touches the bytes being
        // written.
        std::vector<uchar> buffers[2];
        auto encode = [&](size_t i) {
            const TChunk& c = chunks[i];
            std::vector<uchar>& buffer = buffers[i % 2];
            // Sized exactly to the chunk, because the write below takes its byte count from the
            // buffer; the last chunk of a channel may be shorter.
            buffer.resize(size_t(c.n * rec.Columns * 8));
            encodeRows(*c.block, rec.Columns, rec.Rows, c.first, c.n, buffer.data());
        };
        // The loop writes chunk i before its own encoding step reaches it, so the first must be
        // ready beforehand. Chunk 0 exists because blockBytes is above 0.
        encode(0);
        for (size_t i = 0; i < chunks.size(); ++i) {
            const std::vector<uchar>& buffer = buffers[i % 2];
            // Both steps must have ended before the next round, when the buffers swap roles.
            RunAlongside(
                [&] {
                    if (f.write(reinterpret_cast<const char*>(buffer.data()), qint64(buffer.size())) !=
                        qint64(buffer.size()))
                        fail();
                },
                [&] {
                    if (i + 1 < chunks.size()) encode(i + 1);
                });
        }
    }
    // QFile buffers its writes, so a full disk may show up first at the flush, or even at the
    // close, hence the two further tests.
    if (!f.flush()) fail();
    f.close();
    if (f.error() != QFileDevice::NoError) fail();
}
