// Real WSxM files, with the Nanotec first line and with the newer holders ("UAM",
// "WSxM solutions"): their keys, palettes and scale bars decode as WSxM wrote them.
#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "platform/errors.h"
#include "wsxm_fixture.h"
#include <QDirIterator>
#include <algorithm>

namespace {

TWsxmImageData DecodeSample(const QString& rel)
{
    QByteArray bytes = ReadBytes(SamplePath(rel));
    TWsxmImageData d;
    EXPECT_EQ(DecodeWsxmImage(bytes, d), 0) << rel.toStdString();
    return d;
}

} // namespace

TEST(WsxmSamples, NanotecShortImage)
{
    SKIP_WITHOUT_SAMPLE("wsxm/top-1.top");
    TWsxmImageData d = DecodeSample("wsxm/top-1.top");
    EXPECT_EQ(d.Columns, 256);
    EXPECT_EQ(d.Rows, 256);
    EXPECT_EQ(d.HeaderSize, 2245);
    EXPECT_EQ(d.DataType, TWsxmDataType::Short);
    EXPECT_EQ(d.XAmplitude, 600);
    EXPECT_EQ(d.YAmplitude, 600);
    EXPECT_EQ(d.XUnit, "nm");
    EXPECT_EQ(d.ZUnit, "nm");
    EXPECT_EQ(d.XOffset, 0);   // "X Offset" is not "X starting offset"
    EXPECT_EQ(d.Maximum, 6900);
    EXPECT_EQ(d.Minimum, 5927);
    EXPECT_EQ(d.MaxValue, 6900);
    EXPECT_FALSE(d.Flim);
    EXPECT_FALSE(d.HasPalette);
    // First two file rows start with 6748 and 6761; each row is mirrored.
    EXPECT_EQ(d.Values[255], 6748);
    EXPECT_EQ(d.Values[256 + 255], 6761);
    EXPECT_EQ(*std::min_element(d.Values.begin(), d.Values.end()), 5927);
}

TEST(WsxmSamples, NewerHoldersDecode)
{
    SKIP_WITHOUT_SAMPLE("wsxm/stp-1.stp");
    TWsxmImageData d = DecodeSample("wsxm/stp-1.stp");
    EXPECT_EQ(d.DataType, TWsxmDataType::Double);
    EXPECT_EQ(d.Columns, 256);
    EXPECT_EQ(d.ZUnit, "nm");
    EXPECT_EQ(d.Maximum, 12.8379);
    EXPECT_DOUBLE_EQ(d.MaxValue, 12.8378757297439);
    EXPECT_DOUBLE_EQ(d.Values[65535], 6.689150310036325);   // first value: last column, last row
    EXPECT_DOUBLE_EQ(d.Values[65534], 6.553422229090316);
    EXPECT_EQ(d.BarColor, clWhite);
    EXPECT_EQ(d.BarPosX, 0.2);
    EXPECT_EQ(d.BarPosY, 0.9);
    EXPECT_EQ(d.BarSize, 0.2);
    // The three blocks stand apart in the header (blue first); WSxM's default palette.
    EXPECT_TRUE(d.HasPalette);
    Tccurve c;
    ApplyWsxmPalette(d.PalettePoints, c);
    ASSERT_EQ(c.RedCount, 6);
    EXPECT_EQ(c.Red[2].X, 94);
    EXPECT_EQ(c.Red[2].Y, 57);
    EXPECT_EQ(c.GreenCount, 7);
    ASSERT_EQ(c.BlueCount, 5);
    EXPECT_EQ(c.Blue[3].X, 220);
    EXPECT_EQ(c.Blue[3].Y, 42);

    SKIP_WITHOUT_SAMPLE("wsxm/sample_1_um_scale.stp");
    TWsxmImageData um = DecodeSample("wsxm/sample_1_um_scale.stp");
    EXPECT_EQ(um.XAmplitude, 2);
    EXPECT_EQ(um.XUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(um.Columns, 512);

    // WSxM's "short" is signed: the largest value is the header's negative maximum.
    SKIP_WITHOUT_SAMPLE("wsxm/sample_0.top");
    TWsxmImageData s = DecodeSample("wsxm/sample_0.top");
    EXPECT_EQ(s.Maximum, -5073);
    EXPECT_EQ(s.MaxValue, -5073);
    EXPECT_EQ(*std::min_element(s.Values.begin(), s.Values.end()), -19468);
}

TEST(WsxmSamples, EveryFileDecodesSafely)
{
    SKIP_WITHOUT_SAMPLE("wsxm");
    int files = 0;
    QDirIterator it(SamplePath("wsxm"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        const QByteArray bytes = ReadBytes(name);
        const bool lut = name.endsWith(".lut");
        const bool curves = name.endsWith(".curves");
        ++files;
        SCOPED_TRACE(name.toStdString());
        // Palettes and the binary ".curves" files name neither an image nor a curve file.
        EXPECT_EQ(DetectWsxmFile(bytes), lut || curves ? TWsxmKind::Other : TWsxmKind::Image);
        TWsxmImageData d;
        TWsxmCurveData c;
        int32_t code = -1;
        try {
            code = DecodeWsxmImage(bytes, d);
        } catch (const ERunError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(code, lut || curves ? 3 : 0);
        EXPECT_EQ(DecodeWsxmCurve(bytes, c), 3);
    }
    EXPECT_GE(files, 50);
}
