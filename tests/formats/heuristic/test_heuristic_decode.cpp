// The heuristic import's layout guess and raw element conversion.
#include "formats/heuristic/codec/heuristic_decode.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// Checks the two steps that turn a file of unknown layout into numbers, without a window or a file
// on disk. GuessHeuristicLayout changes a THeuLayout in place: fields marked as fixed are inputs,
// and the others are worked out from the file size. DecodeHeuristicBlock then converts raw bytes
// of one element type to doubles and fills whatever the bytes do not cover with zeros. Both rest
// on the element sizes that the last test pins down.
THeuLayout Layout(int64_t fileBytes, int32_t format, bool offsetFix = false, bool sizeFix = false,
                  int32_t offset = 0, int32_t width = 128, int32_t height = 128)
{
    THeuLayout l;
    l.FileBytes = fileBytes;
    l.Format = format;
    l.OffsetFix = offsetFix;
    l.SizeFix = sizeFix;
    l.Offset = offset;
    l.Width = width;
    l.Height = height;
    return l;
}

std::vector<double> Decode(std::vector<uint8_t> bytes, int32_t format, bool isSigned, bool bigEndian, size_t count)
{
    // The output starts at -7, a value no test expects, so an element the decoder skips shows up
    // instead of passing as zero.
    std::vector<double> out(count, -7.0);
    DecodeHeuristicBlock(bytes.data(), bytes.size(), format, isSigned, bigEndian, out.data(), count);
    return out;
}

} // namespace

TEST(HeuristicGuess, SquareLayoutsFromTheFileSize)
{
    struct Case {
        const char* what;
        THeuLayout in;
        int32_t offset, width, height, format;
    };
    // The side is the whole part of the square root of the element count, kept within 1 to 512,
    // and a free offset takes the bytes left over. For 1000000 bytes the root is 1000, cut to 512,
    // and 1000000 - 262144 gives offset 737856. With offset 100 fixed, 40000 bytes hold 20000
    // small ints, and the root 141.4 becomes 141. With the size fixed, 70000 - 128 * 128 * 4
    // leaves 4464; a negative rest becomes 0.
    const Case cases[] = {
        {"integers fill the file", Layout(65536, hfInteger), 0, 128, 128, hfInteger},
        {"bytes: side limited to 512", Layout(1000000, hfByte), 737856, 512, 512, hfByte},
        {"fixed offset, small ints", Layout(40100, hfSmallInt, true, false, 100), 100, 141, 141, hfSmallInt},
        {"fixed offset at the end", Layout(400, hfDouble, true, false, 400), 400, 1, 1, hfDouble},
        {"fixed size: header is the rest", Layout(70000, hfInteger, false, true, 0, 128, 128), 4464, 128, 128,
         hfInteger},
        {"fixed size larger than the file", Layout(100, hfInteger, false, true, 7, 128, 128), 0, 128, 128,
         hfInteger},
        {"empty file", Layout(0, hfInteger), 0, 1, 1, hfInteger},
        {"no selection counts as bytes", Layout(10000, -1), 0, 100, 100, -1},
        {"offset limited to 1000000", Layout(int64_t(INT32_MAX), hfDouble), 1000000, 512, 512, hfDouble},
    };
    for (const Case& c : cases) {
        // The guess writes into its argument, so it works on a copy of the table row.
        THeuLayout l = c.in;
        ASSERT_TRUE(GuessHeuristicLayout(l)) << c.what;
        EXPECT_EQ(l.Offset, c.offset) << c.what;
        EXPECT_EQ(l.Width, c.width) << c.what;
        EXPECT_EQ(l.Height, c.height) << c.what;
        EXPECT_EQ(l.Format, c.format) << c.what;
    }
}

TEST(HeuristicGuess, BothFixedPicksTheTypeFromBytesPerPixel)
{
    struct Case {
        int64_t fileBytes;
        int32_t offset;
        int32_t format;
    };
    // 10 x 10 pixels; the guess starts from "float".
    const Case cases[] = {
        {50, 0, hfByte},       // n = 0
        {199, 100, hfByte},    // n = 0.99 -> 0
        {100, 0, hfByte},      // n = 1
        {210, 10, hfSmallInt}, // n = 2
        {399, 0, hfSmallInt},  // n = 3.99 -> 3
        {400, 0, hfInteger},
        {800, 0, hfBigInt},    // 8 bytes: the integer entry, as for 1, 2 and 4
        {500, 0, hfFloat},     // n = 5: unchanged
        {1600, 0, hfFloat},    // n = 16: unchanged
        {50, 120, hfByte},     // offset beyond the file: -0.7 -> 0 toward zero
        {50, 150, hfFloat},    // n = -1: unchanged
        {50, 500, hfFloat},    // n = -4.5 -> -4: unchanged
    };
    for (const Case& c : cases) {
        // With offset and size both fixed, only the type is left to guess: n is (file bytes -
        // offset) / 100, cut toward zero. No value of n maps to float, so a result of hfFloat
        // means the type was left alone. Rounding down instead would turn -0.7 into -1 and lose
        // the byte result.
        THeuLayout l = Layout(c.fileBytes, hfFloat, true, true, c.offset, 10, 10);
        ASSERT_TRUE(GuessHeuristicLayout(l));
        EXPECT_EQ(l.Format, c.format) << c.fileBytes << " bytes, offset " << c.offset;
        EXPECT_EQ(l.Offset, c.offset);
        EXPECT_EQ(l.Width, 10);
    }
    // 65536 bytes over 16384 pixels give 4 per pixel, which replaces the byte type chosen
    // beforehand.
    THeuLayout l = Layout(65536, hfByte, true, true, 0, 128, 128);
    ASSERT_TRUE(GuessHeuristicLayout(l));
    EXPECT_EQ(l.Format, hfInteger);
}

TEST(HeuristicGuess, FixedOffsetBeyondTheFileChangesNothing)
{
    // Offset 101 is one past the end of 100 bytes and is refused, whereas an offset equal to the
    // file size is accepted above and gives 1 x 1.
    THeuLayout l = Layout(100, hfSmallInt, true, false, 101, 30, 40);
    EXPECT_FALSE(GuessHeuristicLayout(l));
    EXPECT_EQ(l.Offset, 101);
    EXPECT_EQ(l.Width, 30);
    EXPECT_EQ(l.Height, 40);
    EXPECT_EQ(l.Format, hfSmallInt);
}

TEST(HeuristicDecode, EveryTypeSignednessAndByteOrder)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t format;
        bool isSigned, bigEndian;
        double value;
    };
    // Bytes are listed in file order. FE FF read low byte first is 0xFFFE, so 65534 unsigned or -2
    // signed; 01 02 read high byte first is 258. The expected values, including 2^63, are exact in
    // a double, so plain equality works.
    const Case cases[] = {
        {"byte", {0xFF}, hfByte, false, false, 255},
        {"signed byte", {0xFF}, hfByte, true, false, -1},
        {"byte ignores big endian", {0x80}, hfByte, true, true, -128},
        {"small int", {0xFE, 0xFF}, hfSmallInt, false, false, 65534},
        {"signed small int", {0xFE, 0xFF}, hfSmallInt, true, false, -2},
        {"small int big endian", {0x01, 0x02}, hfSmallInt, false, true, 258},
        {"integer", {0xFF, 0xFF, 0xFF, 0xFF}, hfInteger, false, false, 4294967295.0},
        {"signed integer", {0xFF, 0xFF, 0xFF, 0xFF}, hfInteger, true, false, -1},
        {"integer big endian", {0x00, 0x01, 0x00, 0x02}, hfInteger, false, true, 65538},
        {"big int", {1, 0, 0, 0, 0, 0, 0, 0}, hfBigInt, false, false, 1},
        {"big int top bit", {0, 0, 0, 0, 0, 0, 0, 0x80}, hfBigInt, false, false, 9223372036854775808.0},
        {"signed big int top bit", {0, 0, 0, 0, 0, 0, 0, 0x80}, hfBigInt, true, false, -9223372036854775808.0},
        {"big int big endian", {0, 0, 0, 0, 0, 0, 1, 0}, hfBigInt, true, true, 256},
        {"float", {0x00, 0x00, 0x80, 0x3F}, hfFloat, false, false, 1.0},
        {"float big endian", {0x3F, 0x80, 0x00, 0x00}, hfFloat, false, true, 1.0},
        {"float ignores signed", {0x00, 0x00, 0xC0, 0xBF}, hfFloat, false, false, -1.5},
        {"double", {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, hfDouble, true, false, 1.5},
        {"double big endian", {0xC0, 0x24, 0, 0, 0, 0, 0, 0}, hfDouble, false, true, -10.0},
        {"ASCII reads nothing", {'7'}, hfAscii, false, false, 0},
    };
    for (const Case& c : cases) {
        const auto out = Decode(c.bytes, c.format, c.isSigned, c.bigEndian, 1);
        EXPECT_EQ(out[0], c.value) << c.what;
    }
}

TEST(HeuristicDecode, ElementsBeyondTheBytesAreZero)
{
    // Two whole small ints and half of a third.
    EXPECT_EQ(Decode({1, 0, 2, 0, 3}, hfSmallInt, false, false, 4), (std::vector<double>{1, 2, 0, 0}));
    EXPECT_EQ(Decode({}, hfDouble, false, false, 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Decode({9, 9, 9}, hfAscii, false, false, 3), (std::vector<double>{0, 0, 0}));
    // Elements run in file order; more bytes than elements are left alone.
    EXPECT_EQ(Decode({5, 6, 7, 8}, hfByte, false, false, 3), (std::vector<double>{5, 6, 7}));
    std::vector<double> none(2, 3.0);
    // A null source counts as no bytes even though the length says 100, and the 3.0 already in the
    // output must be overwritten.
    DecodeHeuristicBlock(nullptr, 100, hfByte, false, false, none.data(), 2);
    EXPECT_EQ(none, (std::vector<double>{0, 0}));
}

TEST(HeuristicDecode, ElementSizes)
{
    // The position in this array is the numeric format value, so the two orders have to change
    // together.
    const int32_t sizes[] = {1, 2, 4, 8, 4, 8, 1};
    for (int32_t f = 0; f < 7; ++f) EXPECT_EQ(HeuristicElementSize(f), sizes[f]) << f;
    // Format numbers outside the table count as one byte; that is why the guess with format -1
    // makes 100 x 100 out of 10000 bytes.
    EXPECT_EQ(HeuristicElementSize(-1), 1);
    EXPECT_EQ(HeuristicElementSize(7), 1);
}
