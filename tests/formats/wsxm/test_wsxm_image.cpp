// WSxM image decoding and encoding: value order per data type, header keys and their
// sections, bad files, and what the writer's files read back as.
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "platform/errors.h"
#include "wsxm_fixture.h"
#include <cstring>

namespace {

const QByteArray kGeneral3x2 = "[General Info]\r\n  Number of columns: 3\r\n  Number of rows: 2\r\n";

QByteArray Typed(const QByteArray& type)
{
    return kGeneral3x2 + "  Image Data Type: " + type + "\r\n[Header end]\r\n";
}

TWsxmImageData Decode(const QByteArray& file, int32_t expected = 0)
{
    TWsxmImageData d;
    EXPECT_EQ(DecodeWsxmImage(file, d), expected);
    return d;
}

std::vector<double> V(std::initializer_list<double> v) { return v; }

} // namespace

TEST(WsxmImageDecode, ValueOrderPerDataType)
{
    // Values 1..6 in file order. Doubles and floats: file order runs backwards through
    // the grid; 16-bit values keep the rows in file order and mirror the columns.
    QByteArray d16, s16, f32;
    for (int i = 1; i <= 6; ++i) { PutU16(d16, uint16_t(i)); PutF32(f32, float(i)); }
    for (int i : {-1, 2, 3, -4, 5, 6}) PutI16(s16, int16_t(i));

    TWsxmImageData d = Decode(WsxmImageFile(Typed("double"), Doubles({1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(d.Columns, 3);
    EXPECT_EQ(d.Rows, 2);
    EXPECT_EQ(d.Values, V({6, 5, 4, 3, 2, 1}));   // row 0 is 6 5 4, row 1 is 3 2 1
    EXPECT_EQ(d.ZUnit, "a.u.");                    // no "Z Amplitude" line
    EXPECT_EQ(d.MaxValue, 6);
    EXPECT_TRUE(d.Values2.empty());

    EXPECT_EQ(Decode(WsxmImageFile(Typed("float"), f32)).Values, V({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Decode(WsxmImageFile(Typed("Integer"), d16)).Values, V({3, 2, 1, 6, 5, 4}));
    // WSxM's "short" is signed; "integer" is read unsigned (0xFFFF is 65535).
    EXPECT_EQ(Decode(WsxmImageFile(Typed("short"), s16)).Values, V({3, 2, -1, 6, 5, -4}));
    QByteArray ffff = d16;
    ffff[0] = char(0xFF);
    ffff[1] = char(0xFF);
    TWsxmImageData u = Decode(WsxmImageFile(Typed("integer"), ffff));
    EXPECT_EQ(u.Values[2], 65535);
    EXPECT_EQ(u.MaxValue, 65535);
    // No "Image Data Type" line: WSxM's default, signed 16 bits.
    EXPECT_EQ(Decode(WsxmImageFile(kGeneral3x2, s16)).Values, V({3, 2, -1, 6, 5, -4}));
}

TEST(WsxmImageDecode, LargestValueStartsBelowEveryValue)
{
    // All values negative (a topography with a z offset): the largest of them picks the
    // z prefix, for floats as for doubles and shorts; an empty block keeps the start.
    QByteArray f32, s16;
    for (int i = 0; i < 6; ++i) {
        PutF32(f32, -5.0f - float(i));
        PutI16(s16, int16_t(-5 - i));
    }
    EXPECT_EQ(Decode(WsxmImageFile(Typed("float"), f32)).MaxValue, -5);
    EXPECT_EQ(Decode(WsxmImageFile(Typed("double"), Doubles({-5, -6, -7, -8, -9, -10}))).MaxValue, -5);
    EXPECT_EQ(Decode(WsxmImageFile(Typed("short"), s16)).MaxValue, -5);
    for (const char* type : {"double", "float", "integer", "short"})
        EXPECT_EQ(Decode(WsxmImageFile(Typed(type), {})).MaxValue, -2147483646.0) << type;
}

TEST(WsxmImageDecode, ShortDataLeavesZeros)
{
    // Three values and a half: the missing ones (and the partial one) stay 0.
    QByteArray data = Doubles({1, 2, 3}) + QByteArray("\x01\x02\x03", 3);
    EXPECT_EQ(Decode(WsxmImageFile(Typed("double"), data)).Values, V({0, 0, 0, 3, 2, 1}));
    // Header size beyond the end of the file: every value 0.
    EXPECT_EQ(Decode(WsxmImageFile(Typed("double"), Doubles({1}), 60000)).Values,
              V({0, 0, 0, 0, 0, 0}));
}

TEST(WsxmImageDecode, HeaderKeysBySection)
{
    QByteArray body =
        "[Control]\r\n"
        "    X Amplitude:   2000   nm\r\n"          // runs of blanks count as one
        "    Y Amplitude: 1.5 \xB5V\r\n"            // any unit with a micro sign is um
        "    Z Amplitude: 9 pA\r\n"                 // wrong section: ignored
        "[General Info]\r\n"
        "    Head Type: FLIM\r\n"
        "    Image Data Type: double\r\n"
        "    Number of columns:  3\r\n"
        "    Number of rows: 2\r\n"
        "    X starting offset: 500 nm\r\n"
        "    Y starting offset: -0.25 pm\r\n"
        "    Z Amplitude: 13.7 \xB5V\r\n"
        "    Maximum: 99\r\n"                       // wrong section: ignored
        "[Miscellaneous]\r\n"
        "    DAC Maximum: 6900\r\n"
        "    Maximum: 12.5\r\n"
        "    Minimum: not a number\r\n"
        "    FlimMax: 3\r\n"
        "    FlimMin: 1\r\n"
        "[Scale Bar Settings]\r\n"
        "    Color: rgb(255, 128, 7)\r\n"
        "    Default Color: rgb(1, 2, 3)\r\n"
        "    Position: (0.2, 0.9)\r\n"
        "    Size X: 0.25\r\n"
        "[Header end]\r\n";
    TWsxmImageData d =
        Decode(WsxmImageFile(body, Doubles({1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16})));
    EXPECT_EQ(d.XAmplitude, 2000);
    EXPECT_EQ(d.XUnit, "nm");
    EXPECT_EQ(d.YAmplitude, 1.5);
    EXPECT_EQ(d.YUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(d.XOffset, 500);
    EXPECT_EQ(d.YOffset, -0.25);
    EXPECT_EQ(d.ZUnit, QString::fromUtf8("µV"));
    EXPECT_EQ(d.Maximum, 12.5);
    EXPECT_EQ(d.Minimum, 0);
    EXPECT_EQ(d.FlimMax, 3);
    EXPECT_EQ(d.FlimMin, 1);
    EXPECT_EQ(d.BarColor, RGBToColor(255, 128, 7));
    EXPECT_EQ(d.BarPosX, 0.2);
    EXPECT_EQ(d.BarPosY, 0.9);
    EXPECT_EQ(d.BarSize, 0.25);
    EXPECT_FALSE(d.HasPalette);
    ASSERT_TRUE(d.Flim);
    EXPECT_EQ(d.Values, V({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(d.Values2, V({16, 15, 14, 13, 12, 11}));   // second block, same order
    EXPECT_EQ(d.MaxValue, 6);                            // first channel only
}

TEST(WsxmImageDecode, DefaultsWithoutOptionalKeys)
{
    TWsxmImageData d = Decode(WsxmImageFile(Typed("double"), Doubles({1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(d.BarColor, clWhite);
    EXPECT_EQ(d.XUnit, "");
    EXPECT_EQ(d.XAmplitude, 0);
    EXPECT_EQ(d.Maximum, 0);
    EXPECT_FALSE(d.Flim);
    // A FLIM head with float data: a FLIM window, but no second channel is read.
    QByteArray f32;
    for (int i = 0; i < 12; ++i) PutF32(f32, 1.0f);
    TWsxmImageData f = Decode(WsxmImageFile(
        kGeneral3x2 + "  Head Type: FLIM\r\n  Image Data Type: float\r\n[Header end]\r\n", f32));
    ASSERT_TRUE(f.Flim);
    EXPECT_EQ(f.Values2, V({0, 0, 0, 0, 0, 0}));
}

TEST(WsxmImageDecode, ScanGoesOnAfterHeaderEnd)
{
    // Keys are read to the end of the file, also behind "[Header end]" and inside the
    // values, which is where this row count stands.
    QByteArray body = "[General Info]\r\n  Number of columns: 3\r\n  Image Data Type: double\r\n"
                      "[Header end]\r\n";
    QByteArray data = Doubles({1, 2, 3, 4, 5, 6});
    data += QByteArray("junk[ x [General Info]\r\n  Number of rows: 2\r\n[", 46);
    TWsxmImageData d = Decode(WsxmImageFile(body, data));
    EXPECT_EQ(d.Rows, 2);
    EXPECT_EQ(d.Values, V({6, 5, 4, 3, 2, 1}));
    // Without that tail there is no row count.
    Decode(WsxmImageFile(body, Doubles({1, 2, 3, 4, 5, 6})), 3);
}

TEST(WsxmImageDecode, BadFilesGiveResultCodes)
{
    const QByteArray ok = Typed("double");
    struct Case {
        const char* what;
        QByteArray file;
        int32_t code;
    } cases[] = {
        {"empty file", QByteArray(), 3},
        {"first line only", kNanotec, 3},
        {"short first line", "WSxM file copyright\r\nSxM Image file\r\n", 3},
        {"no copyright holder", "WSxM file copyright \r\nSxM Image file\r\n" + ok, 3},
        {"a curve file", kNanotec + "\r\nGeneric curve file\r\n", 3},
        {"no columns", WsxmImageFile("[General Info]\r\n  Number of rows: 2\r\n", {}), 3},
        {"0 columns", WsxmImageFile("[General Info]\r\n  Number of columns: 0\r\n  Number of rows: 2\r\n", {}), 3},
        {"negative rows", WsxmImageFile("[General Info]\r\n  Number of columns: 3\r\n  Number of rows: -2\r\n", {}), 3},
        {"keys outside their section", WsxmImageFile("  Number of columns: 3\r\n  Number of rows: 2\r\n", {}), 3},
        {"no header size", kNanotec + "\r\nSxM Image file\r\n" + ok, 3},
        {"unknown data type", WsxmImageFile(Typed("unsigned char"), {}), 3},
        {"negative header size", WsxmImageFile(ok, {}, -8), 4},
        {"grid beyond 2^31 values", WsxmImageFile("[General Info]\r\n  Number of columns: 65536\r\n  Number of rows: 65536\r\n", {}), 4},
        {"grid the file cannot justify", WsxmImageFile("[General Info]\r\n  Number of columns: 20000\r\n  Number of rows: 20000\r\n  Image Data Type: double\r\n", Doubles({1})), 4},
        {"CR only lines are fine", QByteArray(WsxmImageFile(ok, Doubles({1, 2, 3, 4, 5, 6}))).replace("\r\n", "\r"), 0},
        {"LF only lines are fine", QByteArray(WsxmImageFile(ok, Doubles({1, 2, 3, 4, 5, 6}))).replace("\r\n", "\n"), 0},
    };
    for (const Case& c : cases) {
        TWsxmImageData d;
        d.Columns = -7;
        EXPECT_EQ(DecodeWsxmImage(c.file, d), c.code) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(d.Columns, -7) << c.what << ": out changed";
        }
    }
    // A short file is shown with zeros while it holds about half its values; far less
    // than that is a broken file, not a reason to allocate the announced grid.
    const QByteArray big = "[General Info]\r\n  Number of columns: 1024\r\n  Number of rows: 1024\r\n"
                           "  Image Data Type: double\r\n";
    EXPECT_EQ(Decode(WsxmImageFile(big, QByteArray(1024 * 512 * 8, '\0'))).Values.size(), 1024u * 1024u);
    Decode(WsxmImageFile(big, QByteArray(1024 * 128 * 8, '\0')), 4);
}

TEST(WsxmImageDecode, MalformedNumbersRaise)
{
    struct Case {
        const char* what;
        QByteArray body;
        bool range;   // ERangeError, else EConvertError
    } cases[] = {
        {"amplitude", "[Control]\r\n  X Amplitude: abc nm\r\n", false},
        {"amplitude without unit", "[Control]\r\n  X Amplitude:500\r\n", false},
        {"offset", "[General Info]\r\n  X starting offset: 1,5 nm\r\n", false},
        {"blank after an integer", "[General Info]\r\n  Number of rows: 2 \r\n", false},
        {"header size", "Image header size: big\r\n", false},
        {"colour component", "[Scale Bar Settings]\r\n  Color: rgb(255,x,0)\r\n", false},
        {"colour above 255", "[Scale Bar Settings]\r\n  Color: rgb(256,0,0)\r\n", true},
        {"colour with two parts", "[Scale Bar Settings]\r\n  Color: rgb(1,2)\r\n", false},
        {"position", "[Scale Bar Settings]\r\n  Position: (0.2)\r\n", false},
        {"bar size", "[Scale Bar Settings]\r\n  Size X: wide\r\n", false},
        {"palette index", "[Red Info]\r\n  Control Point x: (1,2)\r\n[Blue Info]\r\n", false},
        {"palette index range", "[Red Info]\r\n  Control Point 70000: (1,2)\r\n[Blue Info]\r\n", true},
    };
    for (const Case& c : cases) {
        QByteArray file = WsxmImageFile(Typed("double") + c.body, Doubles({1, 2, 3, 4, 5, 6}));
        TWsxmImageData d;
        try {
            DecodeWsxmImage(file, d);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ERangeError&) {
            EXPECT_TRUE(c.range) << c.what;
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.range) << c.what << ": " << e.what();
        }
    }
    // A bad control-point line matters only when the file holds a palette.
    QByteArray noPalette = WsxmImageFile(Typed("double") + "  Control Point x: (1,2)\r\n", {});
    EXPECT_EQ(Decode(noPalette).PalettePoints.size(), 0u);
}

TEST(WsxmImageDecode, PaletteLinesInAnyOrder)
{
    // Points by their index, as WSxM writes them (0, 1, 10, 2, ...); blanks dropped;
    // "Number of Control Points" ends a block, so the stray point after it is not kept.
    QByteArray body = Typed("double") + "[Green Info]\r\n";
    for (int i : {0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9})
        body += "    Control Point " + QByteArray::number(i) + " : ( " + QByteArray::number(i * 20) +
                " , " + QByteArray::number(255 - i) + " )\r\n";
    body += "    Number of Control Points: 11\r\n    Control Point 3: (1,1)\r\n"
            "[Blue Info]\r\n  Control Point 1: (255,4)\r\n";
    TWsxmImageData d = Decode(WsxmImageFile(body, {}));
    EXPECT_TRUE(d.HasPalette);

    // Red is not in the file and keeps its points; blue gets index 1 and keeps index 0
    // because the file did not shrink it below that.
    Tccurve c;
    c.Red = {{0, 1}, {9, 9}};
    c.RedCount = 2;
    c.Blue = {{0, 200}, {1, 1}, {2, 2}};
    c.BlueCount = 3;
    ApplyWsxmPalette(d.PalettePoints, c);
    EXPECT_EQ(c.RedCount, 2);
    ASSERT_EQ(c.GreenCount, 11);
    ASSERT_EQ(c.Green.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(c.Green[size_t(i)].X, i * 20);
        EXPECT_EQ(c.Green[size_t(i)].Y, 255 - i);
    }
    ASSERT_EQ(c.BlueCount, 2);
    ASSERT_EQ(c.Blue.size(), 2u);
    EXPECT_EQ(c.Blue[0].Y, 200);
    EXPECT_EQ(c.Blue[1].X, 255);
}

TEST(WsxmImageEncode, ExactHeaderOfASmallFile)
{
    tstpdouble r = WsxmRecord(2, 1);
    r.XAmplitude = 500;
    r.YAmplitude = 250.5;
    r.XOffset = -0.35;
    r.ZAmplitude = 3;
    r.Maximum = 2;
    r.Minimum = -1;
    r.XUnit = QString::fromUtf8("µm");
    r.YUnit = "nm";
    r.ZUnit = "V";
    r.Palette.Red = {{0, 255}, {255, 6}};
    r.Palette.RedCount = 2;
    r.Palette.Green = {{0, 255}, {7, 7}};   // only the counted point is written
    r.Palette.GreenCount = 1;
    r.BarColor = RGBToColor(255, 128, 0);
    r.BarPosX = 0.2;
    r.BarPosY = 0.9;
    r.BarSize = 0.25;
    const QByteArray expected =
        "WSxM file copyright Nanotec Electronica\r\n"
        "SxM Image file\r\n"
        "Image header size:  1048\r\n"
        "   \r\n"
        "[Palette Generation Settings]\r\n"
        "  Derivate Mode for the last blue Point: Zero\r\n"
        "  Derivate Mode for the last green Point: Zero\r\n"
        "  Derivate Mode for the last red Point: Zero\r\n"
        "  Is there a particular palette index colored?: No\r\n"
        "  Smooth Blue: No\r\n"
        "  Smooth Green: No\r\n"
        "  Smooth Red: No\r\n"
        "[Red Info]\r\n"
        "  Control Point 0: (0,255)\r\n"
        "  Control Point 1: (255,6)\r\n"
        "  Number of Control Points: 2\r\n"
        "[Green Info]\r\n"
        "  Control Point 0: (0,255)\r\n"
        "  Number of Control Points: 1\r\n"
        "[Blue Info]\r\n"
        "  Number of Control Points: 0\r\n"
        "[Control]\r\n"
        "  Signal Gain: 1\r\n"
        "  X Amplitude: 500.00 \xB5m\r\n"
        "  Y Amplitude: 250.50 nm\r\n"
        "  Z Gain: 1\r\n"
        "[General Info]\r\n"
        "  Head Type: AFM\r\n"
        "  Image Data Type: double\r\n"
        "  Number of columns: 2\r\n"
        "  Number of rows: 1\r\n"
        "  X starting offset: -0.35 \xB5m\r\n"
        "  Y starting offset: 0.00 nm\r\n"
        "    Z Amplitude: 3.00 V\r\n"
        "[Miscellaneous]\r\n"
        "    Center map: No\r\n"
        "    Maximum: 2.00\r\n"
        "    Minimum: -1.00\r\n"
        "[Scale Bar Settings]\r\n"
        "  Color: rgb(255,128,0)\r\n"
        "  Position: (0.20,0.90)\r\n"
        "  Size X:0.25\r\n"
        "[Header end]\r\n";
    EXPECT_EQ(EncodeWsxmImageHeader(r), expected);

    // Values follow at the stated offset, last column of the last row first.
    QByteArray file = EncodeWsxmImage(r);
    ASSERT_EQ(file.size(), 1048 + 16);
    EXPECT_EQ(file.mid(1048), Doubles({1.25, 0.25}));
}

TEST(WsxmImageEncode, HeaderSizeIsTheDataOffsetAndAMultipleOf8)
{
    // Eight unit lengths walk the padding of line 4 through 0..7 blanks.
    std::vector<int> pads;
    for (int n = 0; n < 8; ++n) {
        tstpdouble r = WsxmRecord(3, 2);
        r.ZUnit = QString(n, u'V');
        QByteArray file = EncodeWsxmImage(r);
        TWsxmImageData d = Decode(file);
        EXPECT_EQ(d.HeaderSize % 8, 0);
        EXPECT_EQ(d.HeaderSize + 6 * 8, file.size());
        QList<QByteArray> lines = file.left(d.HeaderSize).split('\n');
        QByteArray line4 = lines[3];
        EXPECT_EQ(line4.count(' ') + 1, line4.size());   // blanks, then the CR
        pads.push_back(int(line4.size()) - 1);
    }
    std::sort(pads.begin(), pads.end());
    EXPECT_EQ(pads, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(WsxmImageEncode, HugeHeaderStatesItsRealSize)
{
    // 3 x 65535 control points make a header wider than five digits: the stated size
    // must still be the offset of the first value.
    tstpdouble r = WsxmRecord(2, 2);
    for (auto* ch : {&r.Palette.Red, &r.Palette.Green, &r.Palette.Blue}) ch->assign(65535, {1, 2});
    r.Palette.RedCount = r.Palette.GreenCount = r.Palette.BlueCount = 65535;
    QByteArray file = EncodeWsxmImage(r);
    TWsxmImageData d = Decode(file);
    EXPECT_GT(d.HeaderSize, 99999);
    EXPECT_EQ(d.HeaderSize % 8, 0);
    EXPECT_EQ(d.HeaderSize + 4 * 8, file.size());
    EXPECT_EQ(d.Values, V({0.25, 1.25, 10.25, 11.25}));
    EXPECT_EQ(d.PalettePoints.size(), 3u * 65535u);
}

TEST(WsxmImageEncode, RoundTripKeepsEverything)
{
    tstpdouble r = WsxmRecord(4, 3);
    r.Flim = 1;
    r.Data2.assign(4, std::vector<double>(3));
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 3; ++y) r.Data2[size_t(c)][size_t(y)] = -c * 0.5 - y * 1e-300;
    r.Data[1][2] = -1e300;
    r.Data[3][0] = 5e-324;
    r.XAmplitude = 2000;
    r.YAmplitude = 1.25;
    r.XOffset = 500;
    r.YOffset = -12.75;
    r.XUnit = "nm";
    r.YUnit = QString::fromUtf8("µm");
    r.ZUnit = QString::fromUtf8("µV");
    r.Minimum = -3.5;
    r.Maximum = 44.25;
    r.FlimMin = 0.5;
    r.FlimMax = 2.75;
    r.Palette.Red = {{0, 255}, {32, 136}, {255, 6}};
    r.Palette.RedCount = 3;
    r.Palette.Green = {{0, 255}, {255, 6}};
    r.Palette.GreenCount = 2;
    r.Palette.Blue = {{0, 255}, {85, 255}, {160, 179}, {255, 4}};
    r.Palette.BlueCount = 4;
    r.BarColor = RGBToColor(10, 20, 30);
    r.BarPosX = 0.25;
    r.BarPosY = 0.75;
    r.BarSize = 0.5;

    QTemporaryDir dir;
    const QString name = dir.filePath("round.stp");
    SaveWsxmImage(name, r);
    const QByteArray file = ReadBytes(name);
    EXPECT_EQ(file, EncodeWsxmImage(r));
    EXPECT_TRUE(file.contains("X Amplitude: 2000.00 nm\r\n"));
    EXPECT_TRUE(file.contains("Y Amplitude: 1.25 \xB5m\r\n"));
    EXPECT_EQ(DetectWsxmFile(file), TWsxmKind::Image);

    TWsxmImageData d = Decode(file);
    EXPECT_EQ(d.Columns, 4);
    EXPECT_EQ(d.Rows, 3);
    EXPECT_EQ(d.DataType, TWsxmDataType::Double);
    EXPECT_TRUE(d.Flim);
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(d.Values[size_t(y * 4 + c)], r.Data[size_t(c)][size_t(y)]) << c << "," << y;
            EXPECT_EQ(d.Values2[size_t(y * 4 + c)], r.Data2[size_t(c)][size_t(y)]) << c << "," << y;
        }
    EXPECT_EQ(d.XAmplitude, 2000);
    EXPECT_EQ(d.YAmplitude, 1.25);
    EXPECT_EQ(d.XOffset, 500);
    EXPECT_EQ(d.YOffset, -12.75);
    EXPECT_EQ(d.XUnit, "nm");
    EXPECT_EQ(d.YUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(d.ZUnit, QString::fromUtf8("µV"));
    EXPECT_EQ(d.Minimum, -3.5);
    EXPECT_EQ(d.Maximum, 44.25);
    EXPECT_EQ(d.FlimMin, 0.5);
    EXPECT_EQ(d.FlimMax, 2.75);
    EXPECT_EQ(d.BarColor, r.BarColor);
    EXPECT_EQ(d.BarPosX, 0.25);
    EXPECT_EQ(d.BarPosY, 0.75);
    EXPECT_EQ(d.BarSize, 0.5);
    EXPECT_TRUE(d.HasPalette);
    Tccurve p;
    ApplyWsxmPalette(d.PalettePoints, p);
    auto same = [](const std::vector<Tcpoint>& a, const std::vector<Tcpoint>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
                   return x.X == y.X && x.Y == y.Y;
               });
    };
    EXPECT_EQ(p.RedCount, 3);
    EXPECT_EQ(p.GreenCount, 2);
    EXPECT_EQ(p.BlueCount, 4);
    EXPECT_TRUE(same(p.Red, r.Palette.Red));
    EXPECT_TRUE(same(p.Green, r.Palette.Green));
    EXPECT_TRUE(same(p.Blue, r.Palette.Blue));

    // A plain image writes no FLIM lines and no second block.
    r.Flim = 0;
    QByteArray plain = EncodeWsxmImage(r);
    EXPECT_FALSE(plain.contains("Flim"));
    EXPECT_TRUE(plain.contains("  Head Type: AFM\r\n"));
    EXPECT_EQ(plain.size(), Decode(plain).HeaderSize + 12 * 8);
}

TEST(WsxmImageEncode, UnitsBeyondLatin1ComeBack)
{
    tstpdouble r = WsxmRecord(2, 2);
    r.XUnit = r.YUnit = QString::fromUtf8("Å");
    r.ZUnit = QString::fromUtf8("Ω");
    const QByteArray file = EncodeWsxmImage(r);
    EXPECT_TRUE(file.contains("X Amplitude: 0.00 \xC5\r\n"));     // Latin-1 stays one byte
    EXPECT_TRUE(file.contains("Z Amplitude: 0.00 \xCE\xA9\r\n"));  // the rest is UTF-8
    TWsxmImageData d = Decode(file);
    EXPECT_EQ(d.XUnit, QString::fromUtf8("Å"));
    EXPECT_EQ(d.ZUnit, QString::fromUtf8("Ω"));
    // A UTF-8 character whose second byte is 0xB5 is no micro sign.
    r.XUnit = QString::fromUtf8("ε");
    EXPECT_EQ(Decode(EncodeWsxmImage(r)).XUnit, QString::fromUtf8("ε"));
}

TEST(WsxmImageEncode, RecordsTooSmallAreRefusedBeforeWriting)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("small.stp");
    tstpdouble r = WsxmRecord(3, 2);
    r.Data[2].resize(1);
    EXPECT_THROW(SaveWsxmImage(name, r), ERangeError);
    EXPECT_FALSE(QFile::exists(name));
    tstpdouble f = WsxmRecord(3, 2);
    f.Flim = 1;   // no second channel given
    EXPECT_THROW(EncodeWsxmImage(f), ERangeError);
    tstpdouble p = WsxmRecord(3, 2);
    p.Palette.BlueCount = 1;   // a count without points
    EXPECT_THROW(EncodeWsxmImage(p), ERangeError);
    // The extra ten columns and rows a grid adds are fine.
    tstpdouble big = WsxmRecord(13, 12);
    big.Columns = 3;
    big.Rows = 2;
    EXPECT_EQ(Decode(EncodeWsxmImage(big)).Values, V({0.25, 1.25, 2.25, 10.25, 11.25, 12.25}));
    // An unwritable place is an input/output error.
    EXPECT_THROW(SaveWsxmImage(dir.filePath("no/such/dir/x.stp"), WsxmRecord(1, 1)), EInOutError);
}
