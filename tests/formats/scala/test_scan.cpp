// SCAN decoding: the ".sca" line parsers, the column-by-column pixel order and bad sets.
#include "formats/scala/codec/scan_decode.h"
#include "testsupport.h"

namespace {

// Builds a SCAN data set, a ".sca" text and a ".dat" of 16-bit values, and checks the line
// parsers, the file name rules and the decoded image. Of the seven lines made here, the first
// carries the version, the fifth the image size, the sixth the extents and the seventh the
// offsets. The version decides whether the last three are split into two or three integers, so it
// has to be known before they are read.
QByteArray Sca(const QByteArray& version, int n, const QByteArray& l6, const QByteArray& l7,
               bool three = false)
{
    QByteArray s = "Scan.exe parameters" + version + "\r\nx\r\ny\r\nz\r\n";
    s += QByteArray::number(n) + " " + QByteArray::number(n) + (three ? " 9" : "") + "\r\n";
    return s + l6 + "\r\n" + l7 + "\r\n";
}

// 6 header bytes, then the values 1, 2, 3, ... little-endian.
QByteArray Dat(int values)
{
    // The header bytes are not zero, so a decoder that failed to pass them would read 0x0201 = 513
    // as its first value instead of 1.
    QByteArray d("\x01\x02\x03\x04\x05\x06", 6);
    for (int i = 1; i <= values; ++i) PutU16(d, uint16_t(i));
    return d;
}

} // namespace

TEST(ScanParsers, LenientBlankAndTabSplits)
{
    // The line is cut at the first blank and each part must be a number by itself, or it becomes
    // 0. "12  7" leaves " 7", which still reads as 7, but "1 2 3" leaves "2 3", which gives 0.
    // Without a blank, or with one in front, both are 0.
    struct { const char* line; int32_t a, b; } two[] = {
        {"256 256", 256, 256}, {"5000 4000", 5000, 4000}, {" 256 256", 0, 0},
        {"256", 0, 0},         {"12 x", 12, 0},           {"12  7", 12, 7},
        {"-3 4", -3, 4},       {"", 0, 0},                {"1 2 3", 1, 0},
    };
    for (const auto& c : two) {
        // Starting from -1 shows that the parser writes both results even when it finds no number.
        int32_t a = -1, b = -1;
        ParseTwoInts(c.line, a, b);
        EXPECT_EQ(a, c.a) << c.line;
        EXPECT_EQ(b, c.b) << c.line;
    }
    struct { const char* line; int32_t a, b, c; } three[] = {
        {"1 2 3", 1, 2, 3}, {"1 2", 1, 0, 0}, {"7", 0, 0, 0}, {"a 2 3", 0, 2, 3},
        {" 1 2 3", 0, 0, 0},
    };
    for (const auto& c : three) {
        int32_t a = -1, b = -1, d = -1;
        ParseThreeInts(c.line, a, b, d);
        EXPECT_EQ(a, c.a) << c.line;
        EXPECT_EQ(b, c.b) << c.line;
        EXPECT_EQ(d, c.c) << c.line;
    }
    struct { const char* line; double x; } tab[] = {
        {"Version\t2.5", 2.5}, {"\t2.5", -7}, {"Version 2.5", -7}, {"Version\tabc", 0},
        {"Version\t 3", 3},
    };
    for (const auto& c : tab) {
        // Here the start value matters: without a TAB, or with nothing before it, the variable is
        // left as it was, while text after a TAB that is no number sets it to 0.
        double x = -7;
        ParseTabFloat(c.line, x);
        EXPECT_DOUBLE_EQ(x, c.x) << c.line;
    }
}

TEST(ScanNames, CompanionAndSuffix)
{
    // The last five characters go, the channel letter and ".dat", and ".sca" is added.
    EXPECT_EQ(ScanScaFileName("C:\\d\\img001t.dat"), "C:\\d\\img001.sca");
    EXPECT_EQ(ScanScaFileName("/d/scan07j.dat"), "/d/scan07.sca");
    // A name of four characters loses only its own characters, never the folder's.
    EXPECT_EQ(ScanScaFileName("/data/.dat"), "/data/.sca");
    struct { const char* name; const char* suffix; } cases[] = {
        {"scan07t.dat", "Topo"}, {"scan07i.dat", "_APD"}, {"scan07j.dat", "_APD"},
        {"scan07n.dat", "Err"},  {"scan07x.dat", ""},     {"scan07T.dat", ""},
        {".dat", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanSuffix(c.name), c.suffix) << c.name;
}

TEST(ScanDat, ColumnsFromTheBottomRowUp)
{
    tsca img;
    ASSERT_EQ(DecodeScanDat("/d/scan07t.dat", Dat(9), Sca("\t1.0", 3, "5000 4000", "-100 250"), img), 0);
    EXPECT_EQ(img.Width, 3);
    EXPECT_EQ(img.Height, 3);
    // The first value lands in column 0 of the last row, the N-th in column 0 of row 0.
    EXPECT_EQ(img.Value(0, 2), 1);
    EXPECT_EQ(img.Value(0, 1), 2);
    EXPECT_EQ(img.Value(0, 0), 3);
    // Value k goes to column (k - 1) / 3 and row 2 - (k - 1) % 3. The fourth is thus the first of
    // column 1, again in the bottom row.
    EXPECT_EQ(img.Value(1, 2), 4);
    EXPECT_EQ(img.Value(2, 0), 9);
    // Extents and offsets are written in nanometres and given in metres.
    EXPECT_DOUBLE_EQ(img.XSize, 5000e-9);
    EXPECT_DOUBLE_EQ(img.YSize, 4000e-9);
    EXPECT_DOUBLE_EQ(img.XOffset, -100e-9);
    EXPECT_DOUBLE_EQ(img.YOffset, 250e-9);
    EXPECT_EQ(img.XUnit, "m");
    EXPECT_EQ(img.YUnit, "m");
    EXPECT_EQ(img.ZUnit, "a.u.");
    EXPECT_EQ(img.Suffix, "Topo");

    // Unsigned values above 32767 stay positive.
    QByteArray d = Dat(0);
    PutU16(d, 0xFFFE);
    ASSERT_EQ(DecodeScanDat("a.dat", d, Sca("\t1", 1, "1 1", "0 0"), img), 0);
    // As a signed word 0xFFFE would be -2.
    EXPECT_EQ(img.Value(0, 0), 65534);
}

TEST(ScanDat, VersionDecidesTwoOrThreeIntegersPerLine)
{
    tsca img;
    // Version 2 writes a third integer on lines 5 to 7.
    ASSERT_EQ(DecodeScanDat("a.dat", Dat(4), Sca("\t2", 2, "10 20 1", "30 40 1", true), img), 0);
    EXPECT_DOUBLE_EQ(img.Version, 2.0);
    EXPECT_DOUBLE_EQ(img.XSize, 10e-9);
    EXPECT_DOUBLE_EQ(img.YOffset, 40e-9);
    // Read as two integers, "20 1" is no number.
    ASSERT_EQ(DecodeScanDat("a.dat", Dat(4), Sca("\t1.9", 2, "10 20 1", "30 40", true), img), 0);
    EXPECT_DOUBLE_EQ(img.YSize, 0.0);
    EXPECT_DOUBLE_EQ(img.YOffset, 40e-9);
    // No TAB: version 0, two integers.
    ASSERT_EQ(DecodeScanDat("a.dat", Dat(4), Sca(" 2", 2, "10 20", "30 40"), img), 0);
    // The result held 1.9 from the decode before. As the parser leaves its variable alone without
    // a TAB, the version must be reset for each file.
    EXPECT_DOUBLE_EQ(img.Version, 0.0);
    EXPECT_DOUBLE_EQ(img.YSize, 20e-9);
}

TEST(ScanBadInput, GivesResultCodesAndNoImage)
{
    // Size 65535 is allowed, so it is the length check that refuses it: 2 * 65535 * 65535 =
    // 8589672450 bytes, a product too large for 32 bits. At size 2, three values make 12 bytes
    // with the header where 14 are needed.
    struct Case { const char* what; QByteArray sca; QByteArray dat; int32_t rc; } cases[] = {
        {"empty sca", {}, Dat(4), 4},
        {"size zero", Sca("\t1", 0, "1 1", "0 0"), Dat(4), 4},
        {"size negative", Sca("\t1", -2, "1 1", "0 0"), Dat(4), 4},
        {"size above 65535", Sca("\t1", 65536, "1 1", "0 0"), Dat(4), 4},
        {"size with no blank", "v\t1\nx\ny\nz\n2\n1 1\n0 0\n", Dat(4), 4},
        {"dat one value short", Sca("\t1", 2, "1 1", "0 0"), Dat(3), 4},
        {"dat without header", Sca("\t1", 1, "1 1", "0 0"), QByteArray(2, '\0'), 4},
        {"largest size, tiny dat", Sca("\t1", 65535, "1 1", "0 0"), Dat(4), 4},
    };
    for (const auto& c : cases) {
        tsca img;
        img.Width = 99;
        EXPECT_EQ(DecodeScanDat("a.dat", c.dat, c.sca, img), c.rc) << c.what;
        EXPECT_EQ(img.Width, 0) << c.what;
        EXPECT_TRUE(img.Data.empty()) << c.what;
    }
}
