// SM2 decoding: header tokens, page records, mirrored 16-bit values and bad files.
#include "formats/rhk/codec/sm2_decode.h"
#include "rhk_fixture.h"

// A token counts only once a blank ends it, and slots that get no token keep what they held.
// Callers that reuse a Thead therefore see old entries. Tokens are numbered from 1.
TEST(Sm2SplitHeaderTokens, TextAfterTheLastBlankIsNoTokenAndOldTokensStay)
{
    Thead t;
    t[3] = "old3";
    t[4] = "old4";
    SplitHeaderTokens("a b c", t);
    EXPECT_EQ(t[1], "a");
    EXPECT_EQ(t[2], "b");
    EXPECT_EQ(t[3], "old3");
    SplitHeaderTokens("x  y ", t);   // two blanks: an empty token between them
    EXPECT_EQ(t[1], "x");
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(t[3], "y");
    EXPECT_EQ(t[4], "old4");
    // 300 blanks would make 300 empty tokens; those past 255 must be dropped rather than written.
    SplitHeaderTokens(QString(300, QChar(' ')), t);   // at most 255 tokens
    EXPECT_EQ(t[255], "");
}

// The header holds a step per pixel, the record the full extent: XSize is 256 * 0.5 = 128 and
// YSize 1 * 2e-3. MaxValue is 256 because the default data count up from 1 to 256.
TEST(Sm2Decode, HeaderTokensGivePageRecord)
{
    Sm2FixturePage p;
    p.width = "256";
    p.height = "1";
    p.xStep = "0.5";
    p.xUnit = "nm";
    p.xOffset = "12.5";
    p.yStep = "2e-3";
    p.yOffset = "-1";
    p.yUnit = QString::fromLatin1("\xB5m");
    p.zUnit = "V";
    Tsm2 f;
    ASSERT_EQ(DecodeSm2(BuildSm2({p}), f), 0);
    ASSERT_EQ(f.Pages.size(), 1u);
    const Tsm2header& h = f.Pages[0].Header;
    EXPECT_EQ(f.TypeText, "PLEN/RHK SM2");
    EXPECT_EQ(h.Width, 256);
    EXPECT_EQ(h.Height, 1);
    EXPECT_DOUBLE_EQ(h.XSize, 128);
    EXPECT_EQ(h.XUnit, "nm");
    EXPECT_DOUBLE_EQ(h.XOffset, 12.5);
    EXPECT_DOUBLE_EQ(h.YSize, 2e-3);
    EXPECT_DOUBLE_EQ(h.YOffset, -1);
    EXPECT_EQ(h.YUnit, QString(QChar(0x00B5)) + "m");   // the byte B5 is the micro sign
    EXPECT_EQ(h.ZUnit, "V");
    EXPECT_EQ(f.Pages[0].MaxValue, 256);
}

// Value(x, y) is the file's value at column Width - 1 - x of the same row, so 1 2 3 reads back as
// 3 2 1. The tall page has more rows than columns, which would expose a loop that mixes up the two
// sides.
TEST(Sm2Decode, RowsAreMirroredAndEveryRowOfATallPageIsFilled)
{
    Sm2FixturePage wide;                         // 3 x 2: 1 2 3 / 4 5 6
    Sm2FixturePage tall;
    tall.width = "2";
    tall.height = "3";
    // 65535 checks that values stay unsigned; read as signed 16-bit it would be -1 and could not
    // be the maximum.
    tall.data = {1, 2, 3, 4, 65535, 6};
    Tsm2 f;
    ASSERT_EQ(DecodeSm2(BuildSm2({wide, tall}), f), 0);
    ASSERT_EQ(f.Pages.size(), 2u);
    const uint16_t w[2][3] = {{3, 2, 1}, {6, 5, 4}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(f.Pages[0].Value(x, y), w[y][x]);
    const uint16_t t[3][2] = {{2, 1}, {4, 3}, {6, 65535}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(f.Pages[1].Value(x, y), t[y][x]);
    EXPECT_EQ(f.Pages[0].MaxValue, 6);
    EXPECT_EQ(f.Pages[1].MaxValue, 65535);
}

TEST(Sm2Decode, DirectionTokenGivesSuffix)
{
    const struct {
        const char* token;
        const char* suffix;
    } cases[] = {{"1", "Backward"}, {"0", "Forward"}, {"2", "Forward"}, {"01", "Forward"}};
    for (const auto& c : cases) {
        Sm2FixturePage p;
        p.direction = c.token;
        Tsm2 f;
        ASSERT_EQ(DecodeSm2(BuildSm2({p}), f), 0);
        ASSERT_EQ(f.Pages.size(), 1u);
        EXPECT_EQ(f.Pages[0].Suffix, c.suffix) << c.token;
    }
}

// SplitHeaderTokens by itself makes empty tokens out of repeated blanks, which would shift every
// later field. Decoding a page has to deal with the runs before the slots are used.
TEST(Sm2Decode, RunsOfBlanksActAsOneBlank)
{
    Sm2FixturePage one;
    Sm2FixturePage many = one;
    many.separator = "    ";
    Tsm2 a, b;
    ASSERT_EQ(DecodeSm2(BuildSm2({one}), a), 0);
    ASSERT_EQ(DecodeSm2(BuildSm2({many}), b), 0);
    ASSERT_EQ(b.Pages.size(), 1u);
    EXPECT_EQ(b.Pages[0].Header.XSize, a.Pages[0].Header.XSize);
    EXPECT_EQ(b.Pages[0].Header.ZUnit, "nA");
    EXPECT_EQ(b.Pages[0].Values, a.Pages[0].Values);
}

TEST(Sm2Decode, WrongSignatureOrVersion)
{
    Sm2FixturePage later;
    later.version = "3.2";
    Sm2FixturePage other;
    // Differs from the real signature only in the case of the last letter, so the comparison must
    // be case-sensitive.
    other.signature = "STiMagE";
    for (const Sm2FixturePage& p : {later, other}) {
        Tsm2 f;
        EXPECT_EQ(DecodeSm2(BuildSm2({p}), f), 3);
        EXPECT_TRUE(f.Pages.empty());
        // After a good page: result 3, the good page is kept.
        EXPECT_EQ(DecodeSm2(BuildSm2({Sm2FixturePage{}, p}), f), 3);
        EXPECT_EQ(f.Pages.size(), 1u);
    }
    Tsm2 f;
    // Without the signature the result is 3 whether the bytes would fill a 512-byte header or not.
    EXPECT_EQ(DecodeSm2(QByteArray(600, 'x'), f), 3);
    EXPECT_EQ(DecodeSm2(QByteArray("GIF89a"), f), 3);
}

// Result 3 means no signature was found, 4 that a page with one is damaged. Pages decoded before
// the damage stay in the result, hence the good page in front of most cases.
TEST(Sm2Decode, ShortAndBrokenFiles)
{
    const QByteArray good = BuildSm2({Sm2FixturePage{}});
    Sm2FixturePage badWidth;   badWidth.width = "3x";
    Sm2FixturePage badStep;    badStep.xStep = "0,5";
    Sm2FixturePage badSize;    badSize.dataSize = "1.5e1";
    Sm2FixturePage negSize;    negSize.dataSize = "-2";
    // Fits a 32-bit integer but reaches far beyond the file.
    Sm2FixturePage farSize;    farSize.dataSize = "2000000000";
    // The explicit data keep the fixture from building 65535 x 65535 values itself; the size token
    // is then 4.
    Sm2FixturePage huge;       huge.width = "65535"; huge.height = "65535"; huge.data = {1, 2};
    QByteArray cut = good + good;
    // Leaves 9 of the 12 data bytes that the second page announces.
    cut.chop(3);
    const struct {
        const char* name;
        QByteArray bytes;
        int want;
        size_t pages;
    } cases[] = {
        {"empty", QByteArray(), 3, 0},
        {"signature only", good.left(100), 4, 0},
        {"bad width", good + BuildSm2({badWidth}), 4, 1},
        {"bad step", good + BuildSm2({badStep}), 4, 1},
        {"data size token not an integer", good + BuildSm2({badSize}), 4, 1},
        {"negative data size", good + BuildSm2({negSize}), 4, 1},
        {"data past the end", good + BuildSm2({farSize}), 4, 1},
        {"data cut by the end", cut, 4, 1},
        {"more values than the file holds", good + BuildSm2({huge}), 4, 1},
        {"final piece shorter than a header", good + QByteArray(511, ' '), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tsm2 f;
        EXPECT_EQ(DecodeSm2(c.bytes, f), c.want);
        EXPECT_EQ(f.Pages.size(), c.pages);
    }
}

// A data block that is complete by its own size token but too short for the image is accepted and
// filled up with 0, unlike one cut by the end of the file.
TEST(Sm2Decode, ShortDataBlockAndUnusableSizes)
{
    Sm2FixturePage shortData;
    shortData.data = {7, 8, 9, 10};      // 4 of 6 values
    Sm2FixturePage zero;
    zero.width = "0";
    // The one value gives the unusable page a data block of 2 bytes, which must be stepped over to
    // find the third page.
    zero.data = {1};
    Tsm2 f;
    ASSERT_EQ(DecodeSm2(BuildSm2({shortData, zero, Sm2FixturePage{}}), f), 0);
    EXPECT_EQ(f.PageCount, 3);
    ASSERT_EQ(f.Pages.size(), 2u);
    EXPECT_EQ(f.Pages[0].MissingValues, 2);
    // The second file row is 10 and two missing values; mirrored, 10 lands in the last column and
    // the gaps in columns 0 and 1.
    EXPECT_EQ(f.Pages[0].Value(2, 1), 10);
    EXPECT_EQ(f.Pages[0].Value(0, 1), 0);
    // Page numbers count from 1 and include skipped pages, so the second page kept is number 3.
    EXPECT_EQ(f.Pages[1].Page, 3);
    EXPECT_EQ(f.SkippedPages, std::vector<int32_t>{2});
}
