// Omicron SCALA decoding: ".par" keys, channel blocks, pixel order and bad data sets.
#include "formats/scala/codec/scala_decode.h"
#include "testsupport.h"

namespace {

// A ".par" as the instrument writes it; the last line is never examined, so every
// fixture ends with one line of padding.
QByteArray Par(int w, int h, const QByteArray& extra = {})
{
    QByteArray p;
    p += ";\r\n; Parameter file\r\n";
    p += "Field X Size in nm          :   250.000000         ;[nm]\r\n";
    p += "Field Y Size in nm          :   125.500000         ;[nm]\r\n";
    p += "Image Size in X             :        " + QByteArray::number(w) + "\r\n";
    p += "Image Size in Y             :        " + QByteArray::number(h) + "\r\n";
    p += extra;
    p += "; end\r\n";
    return p;
}

// One channel block naming `file`, with its resolution and unit lines before it.
QByteArray Channel(const QByteArray& file, const QByteArray& factor, const QByteArray& unit)
{
    return "Topographic Channel         : Z                  ;Channel\r\n"
           "                              Forward            ;Direction\r\n"
           "                              -32767             ;Minimum raw value\r\n"
           "                              " + factor + "     ;Resolution\r\n"
           "                        " + unit + "      ;Physical unit\r\n"
           "                              " + file + "       ;Data file name\r\n";
}

QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int v : b) out.append(char(v));
    return out;
}

} // namespace

TEST(ScalaPar, ReadsKeysByTheirSubstringRules)
{
    TScalaPar p;
    ASSERT_EQ(ParseScalaPar(Par(400, 300), {}, p), 0);
    EXPECT_EQ(p.Width, 400);
    EXPECT_EQ(p.Height, 300);
    EXPECT_DOUBLE_EQ(p.XSize, 250.0);
    EXPECT_DOUBLE_EQ(p.YSize, 125.5);
    EXPECT_EQ(p.XUnit, "nm");
    EXPECT_EQ(p.YUnit, "nm");

    // A key on the last line has no effect, with or without a final line end.
    for (const char* tail : {"Image Size in X : 9\r\n", "Image Size in X : 9"}) {
        ASSERT_EQ(ParseScalaPar("Image Size in X : 5\n" + QByteArray(tail), {}, p), 0);
        EXPECT_EQ(p.Width, 5) << tail;
    }
}

TEST(ScalaPar, SizeLineWithChannelMarkerIsHandledByBothRules)
{
    // The size is read after the last ":", so the channel marker goes before it.
    QByteArray par = "Topo ;Channel Image Size in X :  64\n"
                     "   0.5   ;Resolution\n"
                     "   nm    ;Physical unit\n"
                     "   a.tf0 ;Data file name\n"
                     "end\n";
    TScalaPar p;
    ASSERT_EQ(ParseScalaPar(par, "a.tf0", p), 0);
    EXPECT_EQ(p.Width, 64);
    EXPECT_TRUE(p.HasWidth);
    EXPECT_DOUBLE_EQ(p.Factor, 0.5);
    EXPECT_EQ(p.ZUnit, " nm ");
}

TEST(ScalaPar, ChannelBlockOfTheDataFileGivesUnitAndFactor)
{
    // Two blocks: only the one naming the file counts; blanks in the unit collapse
    // to one on each side.
    QByteArray par = Par(2, 2, Channel("image001.tb0", "0.25", "   V  ") +
                                   Channel("image001.tf0", "0.006104", "     nm     "));
    TScalaPar p;
    ASSERT_EQ(ParseScalaPar(par, "image001.tf0", p), 0);
    EXPECT_DOUBLE_EQ(p.Factor, 0.006104);
    EXPECT_EQ(p.ZUnit, " nm ");
    // No block names the file: factor 1, no unit.
    ASSERT_EQ(ParseScalaPar(par, "image002.tf0", p), 0);
    EXPECT_DOUBLE_EQ(p.Factor, 1.0);
    EXPECT_EQ(p.ZUnit, "");
}

TEST(ScalaNames, ParFileSuffixAndDataName)
{
    EXPECT_EQ(ScalaParFileName("C:\\data\\scan.tlf3"), "C:\\data\\scan.par");
    EXPECT_EQ(ScalaParFileName("/data/run.2/scan.TF0"), "/data/run.2/scan.par");
    EXPECT_EQ(ScalaParFileName("/data/run.2/scan"), "/data/run.2/scan.par");
    EXPECT_EQ(ScalaDataName("/x/Image001.TF0"), "Image001.tf0");

    struct { const char* name; const char* suffix; } cases[] = {
        {"a.tf0", "Topo(forward)"}, {"a.tb0", "Topo(backward)"},
        {"a.tf1", "Err(forward)"},  {"a.TB1", "Err(backward)"},
        {"a", ""},                  {"a.t", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ScalaTopoSuffix(c.name), c.suffix) << c.name;
}

TEST(ScalaApd, BigEndianCountsRowByRow)
{
    QByteArray data = Bytes({0, 1, 0, 2,  0xFF, 0xFF, 0xFF, 0xFF,  0, 0, 0, 3,
                             0x7F, 0xFF, 0xFF, 0xFF,  0x80, 0, 0, 0,  0, 0, 1, 0});
    tscalalong img;
    ASSERT_EQ(DecodeScalaApd(data, Par(3, 2), img), 0);
    EXPECT_EQ(img.Width, 3);
    EXPECT_EQ(img.Height, 2);
    EXPECT_EQ(img.Value(0, 0), 65538);
    EXPECT_EQ(img.Value(1, 0), -1);
    EXPECT_EQ(img.Value(2, 0), 3);
    EXPECT_EQ(img.Value(0, 1), 2147483647);
    EXPECT_EQ(img.Value(1, 1), -2147483647 - 1);
    EXPECT_EQ(img.Value(2, 1), 256);
    EXPECT_EQ(img.ZUnit, "a.u.");
    EXPECT_EQ(img.Suffix, "APD(forward)");
    EXPECT_EQ(img.XUnit, "nm");
    EXPECT_DOUBLE_EQ(img.XSize, 250.0);
}

TEST(ScalaTopo, SignedWordsTimesChannelFactor)
{
    QByteArray par = Par(2, 1, Channel("scan.tb1", "0.5", " nm "));
    tscalaint img;
    ASSERT_EQ(DecodeScalaTopo("/d/scan.TB1", Bytes({0xFF, 0xFE, 0x00, 0x07, 0xAA}), par, img), 0);
    EXPECT_DOUBLE_EQ(img.Value(0, 0), -1.0);
    EXPECT_DOUBLE_EQ(img.Value(1, 0), 3.5);
    EXPECT_DOUBLE_EQ(img.Factor, 0.5);
    EXPECT_EQ(img.ZUnit, " nm ");
    EXPECT_EQ(img.Suffix, "Err(backward)");
}

TEST(ScalaBadInput, GivesResultCodesAndNoImage)
{
    const QByteArray ok4 = QByteArray(16, '\0');
    struct Case { const char* what; QByteArray par; QByteArray data; int32_t rc; } cases[] = {
        {"empty par", {}, ok4, 3},
        {"no image size", "Field X Size in nm : 1 ;[nm]\nx\n", ok4, 3},
        {"zero width", Par(0, 2), ok4, 4},
        {"negative height", Par(2, -2), ok4, 4},
        {"size not a number", "Image Size in X : 2x\nImage Size in Y : 2\nx\n", ok4, 4},
        {"field not a number", "Field X Size in nm : 1,5 ;[nm]\nx\n", ok4, 4},
        {"field without ;", "Field X Size in nm : 1.5\nx\n", ok4, 4},
        {"data one pixel short", Par(2, 2), QByteArray(15, '\0'), 4},
        {"huge size, tiny data", Par(2147483647, 2147483647), ok4, 4},
    };
    for (const auto& c : cases) {
        tscalalong img;
        img.Width = 99;
        EXPECT_EQ(DecodeScalaApd(c.data, c.par, img), c.rc) << c.what;
        EXPECT_EQ(img.Width, 0) << c.what;
        EXPECT_TRUE(img.Data.empty()) << c.what;
    }
    // Topography: the pixel size is 2 bytes, and a channel factor must be a number.
    tscalaint topo;
    EXPECT_EQ(DecodeScalaTopo("a.tf0", QByteArray(7, '\0'), Par(2, 2), topo), 4);
    EXPECT_EQ(DecodeScalaTopo("a.tf0", QByteArray(8, '\0'), Par(2, 2), topo), 0);
    EXPECT_EQ(DecodeScalaTopo("a.tf0", QByteArray(8, '\0'), Par(2, 2, Channel("a.tf0", "0.0o1", "nm")), topo), 4);
    // The name line right after ";Channel" has no resolution line before it.
    EXPECT_EQ(DecodeScalaTopo("a.tf0", QByteArray(8, '\0'),
                              Par(2, 2, "x ;Channel\n a.tf0 ;Data file name\n"), topo), 4);
}
