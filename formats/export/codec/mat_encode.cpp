/*
 * Builds the complete file in memory, then writes it to disk in one call. The sizes are checked
 * and added up first, the buffer is allocated once, and Out then fills it without bounds checks.
 * The total in MatFileBytes must therefore match the bytes that the header, MatrixHead and the
 * value loops emit.
 */
#include "formats/export/codec/mat_encode.h"
#include "platform/errors.h"
#include <QFile>
#include <cstring>

namespace {

constexpr uint32_t miINT8 = 1;
constexpr uint32_t miINT32 = 5;
constexpr uint32_t miUINT32 = 6;
constexpr uint32_t miDOUBLE = 9;
constexpr uint32_t miMATRIX = 14;
constexpr uint32_t mxDOUBLE_CLASS = 6;
constexpr int kHeaderSize = 128;
constexpr int kMatrixHead = 56;   // tag (8) + flags, dimensions, name, data tag (48)

// Appends little-endian fields to a preallocated buffer.
class Out {
public:
    explicit Out(QByteArray& b) : p_(reinterpret_cast<unsigned char*>(b.data())) {}
    void U16(uint32_t v) { for (int i = 0; i < 2; ++i) *p_++ = (v >> (8 * i)) & 0xFF; }
    void U32(uint32_t v) { for (int i = 0; i < 4; ++i) *p_++ = (v >> (8 * i)) & 0xFF; }
    void Text(const char* s, int n) { std::memcpy(p_, s, n); p_ += n; }
    void F64(double v)
    {
        uint64_t u;
        // Copies the bit pattern; the shifts below then give little-endian order on any host.
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) *p_++ = (u >> (8 * i)) & 0xFF;
    }
private:
    unsigned char* p_;
};

// Byte count of a matrix's data part, checked into 32 bits with room for the head.
int32_t DataBytes(int64_t values)
{
    const int64_t bytes = values * 8;
    // The matrix's length field also counts the 48 head bytes after its tag, so the limit applies
    // to the sum.
    if (bytes + (kMatrixHead - 8) > INT32_MAX) throw EIntOverflow();
    return int32_t(bytes);
}

void MatrixHead(Out& o, const char name[4], int32_t rows, int32_t cols, int32_t dataBytes)
{
    o.U32(miMATRIX);
    // Excludes the matrix's own 8-byte tag: 2 x 3 doubles take 48 bytes, so the length is 96.
    o.U32(uint32_t(kMatrixHead - 8 + dataBytes));
    o.U32(miUINT32);
    o.U32(8);
    o.U32(mxDOUBLE_CLASS);
    o.U32(0);
    o.U32(miINT32);
    o.U32(8);
    o.U32(uint32_t(rows));
    o.U32(uint32_t(cols));
    // Type, length and four characters fill exactly 8 bytes, so a name must have four characters.
    o.U16(miINT8);          // name in the small-element form
    o.U16(4);
    o.Text(name, 4);
    o.U32(miDOUBLE);
    o.U32(uint32_t(dataBytes));
}

// Axis values one step in from the offset: size / n * i + offset, i = 1 .. n.
void Axis(Out& o, int32_t n, double size, double offset)
{
    // With n = 4, size 2 and offset 1 this writes 1.5, 2, 2.5, 3; n = 0 writes nothing and never
    // divides.
    for (int32_t i = 1; i <= n; ++i) o.F64(size / n * i + offset);
}

} // namespace

QByteArray MatFileBytes(const Tmat0& m)
{
    const int32_t w = m.Width, h = m.Height;
    if (w < 0 || h < 0) throw ERangeError();
    const int32_t dataBytes = DataBytes(int64_t(w) * h);
    const int32_t xBytes = DataBytes(w);
    const int32_t yBytes = DataBytes(h);
    // Data may stay empty when either dimension is 0.
    if (w > 0 && h > 0) {
        if (m.Data.size() < size_t(w) + 1) throw ERangeError();
        for (int32_t x = 1; x <= w; ++x)
            if (m.Data[x].size() < size_t(h) + 1) throw ERangeError();
    }
    const int64_t total = int64_t(kHeaderSize) + 3 * kMatrixHead + dataBytes + xBytes + yBytes;

    QByteArray bytes(qsizetype(total), '\0');
    Out o(bytes);

    char text[116];
    std::memset(text, ' ', sizeof text);
    static const char kText[] = "MATLAB 5.0 MAT-file, Platform: SOL2, Created on:";
    std::memcpy(text, kText, sizeof kText - 1);
    o.Text(text, sizeof text);
    o.U32(0);               // subsystem data offset
    o.U32(0);
    // Goes out as bytes 00 01; the "IM" after it tells readers the file is little-endian.
    o.U16(0x0100);
    o.Text("IM", 2);

    // Column order: MATLAB element (y, x) is Data[x][y].
    MatrixHead(o, "data", h, w, dataBytes);
    // With h = 0 the columns were not checked, so Data[x] must not be touched.
    for (int32_t x = 1; h > 0 && x <= w; ++x) {
        const double* col = m.Data[x].data();
        for (int32_t y = 1; y <= h; ++y) o.F64(col[y]);
    }
    MatrixHead(o, "datX", 1, w, xBytes);
    Axis(o, w, m.XSize, m.XOffset);
    MatrixHead(o, "datY", 1, h, yBytes);
    Axis(o, h, m.YSize, m.YOffset);
    return bytes;
}

void SaveMatFile(const QString& fileName, const Tmat0& mat)
{
    const QByteArray bytes = MatFileBytes(mat);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, f.errorString()));
    // The flush brings out errors that buffering would otherwise hide until closing.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
}
