// Seeds of the WSxM fuzz corpora, made by our own writers. Every seed must decode;
// with MILVO_WRITE_CORPUS=1 in the environment they are (re)written into fuzz/corpus/.
#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/codec/wsxm_curve_encode.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "wsxm_fixture.h"
#include <map>

namespace {

// The seeds are keyed by file name, which is also the name they get in the corpus folder. The
// first two come from the encoder, the others are put together by hand to reach forms of the
// header that differ from one another.
std::map<QString, QByteArray> ImageSeeds()
{
    std::map<QString, QByteArray> seeds;
    tstpdouble r = WsxmRecord(4, 3);
    r.XUnit = QString::fromUtf8("µm");
    r.YUnit = "nm";
    r.ZUnit = "V";
    r.XAmplitude = 2;
    r.Palette.Red = {{0, 255}, {255, 6}};
    r.Palette.Green = {{0, 255}, {255, 6}};
    r.Palette.Blue = {{0, 255}, {255, 4}};
    r.Palette.RedCount = r.Palette.GreenCount = r.Palette.BlueCount = 2;
    r.BarColor = RGBToColor(1, 2, 3);
    r.BarPosX = 0.25;
    seeds["double_palette.stp"] = EncodeWsxmImage(r);
    // The same record is carried on, so this seed keeps the palette, units and bar settings of the
    // first and adds a second data set.
    r.Flim = 1;
    r.Data2 = r.Data;
    r.FlimMax = 3;
    r.FlimMin = 1;
    seeds["flim.stp"] = EncodeWsxmImage(r);
    QByteArray u16;
    // The values run up to 45000, beyond the range of a signed 16-bit number.
    for (int i = 0; i < 6; ++i) PutU16(u16, uint16_t(i * 9000));
    const QByteArray g = "[General Info]\r\n  Number of columns: 3\r\n  Number of rows: 2\r\n";
    seeds["integer.stp"] = WsxmImageFile(g + "  Image Data Type: integer\r\n[Header end]\r\n", u16);
    // No data type is named here, and lines end in CR alone. The replacement also runs over the
    // data, but none of the six values contains the byte pair 0D 0A, so they stay as they are.
    seeds["short_cr.stp"] =
        WsxmImageFile(g + "[Control]\r\n  X Amplitude: 600 nm\r\n[Header end]\r\n", u16).replace("\r\n", "\r");
    QByteArray f32;
    for (int i = 0; i < 6; ++i) PutF32(f32, float(i) - 2.5f);
    // Only 10 of the 24 data bytes are kept, two values and half of the third, and the header text
    // has no "[Header end]" line. Decoding must still return 0.
    seeds["float_short_data.stp"] =
        WsxmImageFile(g + "  Image Data Type: float\r\n[Scale Bar Settings]\r\n  Color: rgb(9, 8, 7)\r\n"
                          "  Position: (0.2, 0.9)\r\n  Size X: 0.2\r\n", f32.left(10));
    return seeds;
}

std::map<QString, QByteArray> CurveSeeds()
{
    std::map<QString, QByteArray> seeds;
    tstpcurve r;
    r.Points = 4;
    r.Lines = 2;
    r.XUnit = "V";
    r.YUnit = QString::fromUtf8("µA");
    r.XText = "Bias";
    // Each row holds one x, y pair per curve. The first curve repeats (1, 2), which the decoder
    // takes as its end; the second mixes very small and very large numbers.
    r.Data = {{0, 1, -1, 1e-7}, {1, 2, -2, 2.5}, {1, 2, -3, 0.001}, {1, 2, -4, 1e20}};
    seeds["two_curves.cur"] = EncodeWsxmCurve(r);
    r.Lines = 0;
    seeds["no_lines.cur"] = EncodeWsxmCurve(r);
    // Decimal commas, blanks and tabs as separators, an empty row and a last row without a line
    // end. With no point count given, the reader has to count the rows itself.
    seeds["commas_no_points.cur"] =
        kNanotec + "\r\nGeneric curve file\r\n[General Info]\r\n  Number of lines: 1\r\n"
                   "  X axis unit: \xB5m\r\n[Header end]\r\n1,5 2\t\n3,25\t4 \n\n5\t6\t";
    return seeds;
}

void WriteSeeds(const std::map<QString, QByteArray>& seeds, const QString& folder)
{
    // An ordinary test run stops here and leaves the source tree untouched.
    if (qEnvironmentVariable("MILVO_WRITE_CORPUS") != "1") return;
    const QString dir = QStringLiteral(MILVO_SOURCE_DIR) + "/fuzz/corpus/" + folder;
    QDir().mkpath(dir);
    // A failed write ends only this function, but the calling test is still marked as failed.
    for (const auto& [name, bytes] : seeds) ASSERT_TRUE(WriteBytes(dir + "/" + name, bytes));
}

} // namespace

TEST(WsxmCorpus, ImageSeedsDecode)
{
    auto seeds = ImageSeeds();
    for (const auto& [name, bytes] : seeds) {
        TWsxmImageData d;
        EXPECT_EQ(DecodeWsxmImage(bytes, d), 0) << name.toStdString();
        // Keeps every image seed within 4 KB, so a larger one added later fails here.
        EXPECT_LE(bytes.size(), 4096) << name.toStdString();
    }
    WriteSeeds(seeds, "wsxm_image");
}

TEST(WsxmCorpus, CurveSeedsDecode)
{
    auto seeds = CurveSeeds();
    for (const auto& [name, bytes] : seeds) {
        TWsxmCurveData d;
        EXPECT_EQ(DecodeWsxmCurve(bytes, d), 0) << name.toStdString();
    }
    WriteSeeds(seeds, "wsxm_curve");
}
