// NanoSurf text decoding: header by its last ":" and "m", row order, skipped lines.
#include "formats/scala/codec/nanosurf_decode.h"
#include "testsupport.h"

namespace {

// Builds NanoSurf text files from a header and value lines and checks what the decoder makes of
// them. Counts and ranges come from the header; then one value is read per line, and after each
// full row one line is passed over. Result 3 stands for a header that cannot be read, 4 for counts
// or values that cannot be used. The default ranges differ on purpose in the blank before the "m",
// as both forms have to be accepted.
QByteArray Header(const QByteArray& cols, const QByteArray& rows,
                  const QByteArray& xr = "1.0e-5m", const QByteArray& yr = "5e-6 m")
{
    return "NanoSurf export\r\nTopography\r\nNumber of points per line: " + cols +
           "\r\nNumber of lines: " + rows + "\r\nX-Range: " + xr + "\r\nY-Range: " + yr +
           "\r\nData:\r\n";
}

} // namespace

TEST(NanoSurf, HeaderAndValuesRowByRow)
{
    QByteArray f = Header("3", "2") + "1e-9\r\n-2e-8\r\n5e-9\r\n99\r\n"
                                      "4\r\n 5 \r\n6\r\n";   // the last skipped line is absent
    tafm afm;
    ASSERT_EQ(DecodeNanoSurf(f, afm), 0);
    EXPECT_EQ(afm.Columns, 3);
    EXPECT_EQ(afm.Rows, 2);
    EXPECT_DOUBLE_EQ(afm.XRange, 1.0e-5);
    EXPECT_DOUBLE_EQ(afm.YRange, 5e-6);
    EXPECT_EQ(afm.XUnit, "m");
    EXPECT_EQ(afm.YUnit, "m");
    EXPECT_EQ(afm.ZUnit, "m");
    // The line after each row is skipped even when it holds a number.
    EXPECT_DOUBLE_EQ(afm.Value(0, 0), 1e-9);
    EXPECT_DOUBLE_EQ(afm.Value(1, 0), -2e-8);
    EXPECT_DOUBLE_EQ(afm.Value(2, 0), 5e-9);
    // The 99 is the line passed over after the first row. Taken as a value it would stand here and
    // also become the maximum.
    EXPECT_DOUBLE_EQ(afm.Value(0, 1), 4);
    EXPECT_DOUBLE_EQ(afm.Value(2, 1), 6);
    EXPECT_DOUBLE_EQ(afm.Maximum, 6);
    EXPECT_DOUBLE_EQ(afm.Minimum, -2e-8);

    // Long label lines: only the text after the last ":" counts.
    ASSERT_EQ(DecodeNanoSurf(Header("x: y: 1", "a:b:1") + "7\n\n", afm), 0);
    EXPECT_EQ(afm.Columns, 1);
    EXPECT_EQ(afm.Rows, 1);
}

TEST(NanoSurf, ZMagnitudeIsTheLargerOfMaximumAndMinimum)
{
    // The minimum counts by its magnitude: -2e-8 outweighs 5e-9.
    struct { QByteArray values; double magnitude; } cases[] = {
        {"-2e-8\n5e-9\n", 2e-8},
        {"1e-9\n5e-9\n", 5e-9},
        {"-3e-9\n-1e-9\n", 3e-9},   // all negative: the maximum stays 0
    };
    for (const auto& c : cases) {
        tafm afm;
        ASSERT_EQ(DecodeNanoSurf(Header("2", "1") + c.values + "\n", afm), 0);
        EXPECT_DOUBLE_EQ(afm.ZMagnitude(), c.magnitude) << c.values.constData();
    }
}

TEST(NanoSurf, BadInputGivesResultCodes)
{
    // The text before the last "m" must be a number, so "1.0e-5nm" leaves "1.0e-5n" and fails as a
    // header. Counts of 0 or -1 are readable numbers, so they pass that stage and give 4 instead.
    struct Case { const char* what; QByteArray file; int32_t rc; } cases[] = {
        {"empty file", {}, 3},
        {"columns not a number", Header("2x", "1") + "1\n2\n", 3},
        {"range with a prefixed unit", Header("1", "1", "1.0e-5nm") + "1\n", 3},
        {"range without unit", Header("1", "1", "1.0e-5") + "1\n", 3},
        {"zero columns", Header("0", "1") + "\n", 4},
        {"negative rows", Header("1", "-1") + "1\n", 4},
        {"value not a number", Header("2", "1") + "1\n1,5\n\n", 4},
        {"file ends early", Header("2", "2") + "1\n2\n\n3\n", 4},
        {"empty value line", Header("2", "1") + "1\n\n", 4},
        {"huge counts, tiny file", Header("2147483647", "2147483647") + "1\n", 4},
    };
    for (const auto& c : cases) {
        tafm afm;
        // A value set beforehand shows that a failed decode clears the result instead of leaving
        // old contents.
        afm.Columns = 99;
        EXPECT_EQ(DecodeNanoSurf(c.file, afm), c.rc) << c.what;
        EXPECT_EQ(afm.Columns, 0) << c.what;
        EXPECT_TRUE(afm.Data.empty()) << c.what;
    }
}
