// Big WSxM images, whose values are decoded and encoded in pieces on the cores and
// written in chunks: every value, the largest value and every byte as a plain
// one-pass reading and writing gives them.
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "wsxm_fixture.h"
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

QByteArray TypedHeader(int columns, int rows, const char* type, bool flim = false)
{
    return QByteArray("[General Info]\r\n  Head Type: ") + (flim ? "FLIM" : "AFM") +
           "\r\n  Number of columns: " + QByteArray::number(columns) + "\r\n  Number of rows: " +
           QByteArray::number(rows) + "\r\n  Image Data Type: " + type + "\r\n[Header end]\r\n";
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// One pass in file order, by the placement rules, with the running largest value.
struct TPlain {
    std::vector<double> values;
    double largest;
};

TPlain PlainDecode(const std::vector<double>& file, int64_t present, int columns, int rows, bool mirrored,
                   double start)
{
    TPlain p{std::vector<double>(size_t(columns) * size_t(rows), 0.0), start};
    for (int64_t k = 0; k < present; ++k) {
        const int64_t c = columns - 1 - k % columns;
        const int64_t r = mirrored ? k / columns : rows - 1 - k / columns;
        p.values[size_t(r * columns + c)] = file[size_t(k)];
        p.largest = file[size_t(k)] > p.largest ? file[size_t(k)] : p.largest;
    }
    return p;
}

void ExpectSameBits(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(double)), 0);
}

} // namespace

TEST(WsxmImageDecodeLarge, EveryTypeMatchesOnePassInFileOrder)
{
    // 700 x 800 values span several pieces; a short file leaves the last ones 0.
    constexpr int kColumns = 700, kRows = 800;
    const int64_t count = int64_t(kColumns) * kRows;
    struct Case {
        const char* type;
        bool mirrored;
        double start;
        int64_t present;
    } cases[] = {
        {"double", false, -2147483646.0, count}, {"double", false, -2147483646.0, count - 1234},
        {"float", false, 0.0, count},            {"integer", true, 0.0, count - kColumns - 7},
        {"short", true, -2147483646.0, count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << ", " << c.present << " values");
        std::vector<double> file(size_t(c.present));
        QByteArray data;
        for (int64_t k = 0; k < c.present; ++k) {
            const int64_t v = (k * 7919) % 60001;
            if (std::strcmp(c.type, "double") == 0) {
                file[size_t(k)] = double(v) * 0.37 - 9000.5;
                PutF64(data, file[size_t(k)]);
            } else if (std::strcmp(c.type, "float") == 0) {
                file[size_t(k)] = double(float(v) * 0.25f);
                PutF32(data, float(v) * 0.25f);
            } else if (std::strcmp(c.type, "integer") == 0) {
                file[size_t(k)] = double(v);
                PutU16(data, uint16_t(v));
            } else {
                file[size_t(k)] = double(int16_t(v - 30000));
                PutI16(data, int16_t(v - 30000));
            }
        }
        TWsxmImageData d;
        ASSERT_EQ(DecodeWsxmImage(WsxmImageFile(TypedHeader(kColumns, kRows, c.type), data), d), 0);
        const TPlain want = PlainDecode(file, c.present, kColumns, kRows, c.mirrored, c.start);
        ExpectSameBits(d.Values, want.values);
        EXPECT_EQ(Bits(d.MaxValue), Bits(want.largest));
    }
}

TEST(WsxmImageDecodeLarge, LargestValueIsTheFirstOneInFileOrder)
{
    // All values negative but two zeros in different pieces: the first one's sign wins,
    // and a NaN is never the largest.
    constexpr int kColumns = 1000, kRows = 700;
    for (const auto& [first, later] : {std::pair{-0.0, 0.0}, std::pair{0.0, -0.0}}) {
        std::vector<double> file(size_t(kColumns) * kRows);
        QByteArray data;
        for (size_t k = 0; k < file.size(); ++k) {
            file[k] = k == 10 ? first : k == 400000 ? later : k == 600000 ? std::nan("") : -1.0 - double(k % 97);
            PutF64(data, file[k]);
        }
        TWsxmImageData d;
        ASSERT_EQ(DecodeWsxmImage(WsxmImageFile(TypedHeader(kColumns, kRows, "double"), data), d), 0);
        EXPECT_EQ(Bits(d.MaxValue), Bits(first));
        ExpectSameBits(d.Values, PlainDecode(file, int64_t(file.size()), kColumns, kRows, false, 0).values);
    }
}

TEST(WsxmImageDecodeLarge, KeysInTheValuesAreFoundAcrossEveryMebibyte)
{
    // The scan reads the values as text too: a section and a key that straddle the
    // 1 MiB marks still count, as do the FLIM second block's values.
    constexpr int kColumns = 512, kRows = 300;
    const QByteArray head = WsxmImageFile(TypedHeader(kColumns, kRows, "double", true), QByteArray());
    QByteArray data(2 * kColumns * kRows * 8, '\x01');
    const QByteArray text = "\r\n[Miscellaneous]\r\n    Maximum: 7.5\r\n    FlimMin: 0.5\r\n";
    data.replace((1 << 20) - head.size() - 5, text.size(), text);
    const QByteArray minimum = "\r\n[Miscellaneous]\r\n    Minimum: -2.25\r\n";
    data.replace((2 << 20) - head.size() - 12, minimum.size(), minimum);
    TWsxmImageData d;
    ASSERT_EQ(DecodeWsxmImage(head + data, d), 0);
    EXPECT_EQ(d.Maximum, 7.5);
    EXPECT_EQ(d.FlimMin, 0.5);
    EXPECT_EQ(d.Minimum, -2.25);
    ASSERT_EQ(d.Values2.size(), size_t(kColumns) * kRows);
    // The last value of the file is the first element of the second channel.
    double last;
    std::memcpy(&last, data.constData() + data.size() - 8, 8);
    EXPECT_EQ(Bits(d.Values2[0]), Bits(last));
}

TEST(WsxmImageEncodeLarge, BytesAreHeaderThenValuesLastRowAndColumnFirst)
{
    // Several write chunks with a short last one, two blocks for FLIM, and tiny grids.
    for (const auto& [columns, rows, flim] :
         {std::tuple{1030, 1100, 0}, std::tuple{517, 1031, 1}, std::tuple{3, 5, 0}, std::tuple{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << columns << "x" << rows << (flim ? " FLIM" : ""));
        tstpdouble r = WsxmRecord(columns, rows);
        r.Flim = uint8_t(flim);
        r.Data[0][0] = -0.0;
        if (flim) {
            r.Data2.assign(size_t(columns), std::vector<double>(size_t(rows)));
            for (int c = 0; c < columns; ++c)
                for (int y = 0; y < rows; ++y) r.Data2[size_t(c)][size_t(y)] = std::ldexp(c - y, c % 7 - 3);
        }
        QByteArray want = EncodeWsxmImageHeader(r);
        for (const tdouble* block : {&r.Data, &r.Data2}) {
            if (block == &r.Data2 && !flim) break;
            for (int y = rows - 1; y >= 0; --y)
                for (int c = columns - 1; c >= 0; --c) PutF64(want, (*block)[size_t(c)][size_t(y)]);
        }
        EXPECT_TRUE(EncodeWsxmImage(r) == want);
        QTemporaryDir dir;
        const QString name = dir.filePath("big.stp");
        SaveWsxmImage(name, r);
        EXPECT_TRUE(ReadBytes(name) == want);
    }
}
