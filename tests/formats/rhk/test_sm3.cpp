// SM3 decoding: the reader's own prefix table, the page sequence and bad files.
#include "formats/rhk/codec/sm3_decode.h"
#include "rhk_fixture.h"
#include <cmath>
#include <limits>

// Builds SM3 files in memory from fixture pages, decodes them and compares extents, units, values
// and result codes. Each page starts where the blocks of the one before it end, so several tests
// put a further page behind the one of interest: it decodes correctly only if the reader passed
// exactly the right number of bytes. ChoosePrefix is tested alone first, because the prefixed
// units and values in the decoded pages follow its rules. Result 0 means the file was read to its
// end, and 4 that it broke off, with the pages finished before that kept.
TEST(Sm3ChoosePrefix, TableOfCases)
{
    const QString micro = QString(QChar(0x00B5));
    // The cases pin the switching points: a unit is used from 4 of it up to just below 4 of the
    // next one. So 3.9 m becomes 3900 mm while 4 m stays, and 3999 V stays while 6000 Hz becomes 6
    // kHz. Only the magnitude counts, so -3e-9 m becomes -3000 pm.
    const struct {
        double value;
        const char* unit;
        double wantValue;
        QString wantUnit;
        double wantFactor;
    } cases[] = {
        {3e-9, "m", 3000, "pm", 1e12},
        {-3e-9, "m", -3000, "pm", 1e12},
        {3.9e-6, "m", 3900, "nm", 1e9},
        {0.002, "m", 2000, micro + "m", 1e6},
        {3.9, "m", 3900, "mm", 1000},
        {4, "m", 4, "m", 1},
        {3999, "V", 3999, "V", 1},
        {5e6, "m", 5, "Mm", 1e-6},
        {6000, "Hz", 6, "kHz", 0.001},
        {1e-8, "", 10, "n", 1e9},          // an empty unit becomes the bare prefix
        {2e-9, "nm", 2000, "pnm", 1e12},   // an existing prefix is not recognised
        {0, "m", 0, "pm", 1e12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // ChoosePrefix changes both arguments in place and returns the factor, so it works on
        // copies here.
        double v = c.value;
        QString u = QString::fromUtf8(c.unit);
        const double f = ChoosePrefix(v, u);
        EXPECT_DOUBLE_EQ(f, c.wantFactor);
        // The tolerance is relative. For the zero case it is 0 too, so that result must be exactly
        // 0.
        EXPECT_NEAR(v, c.wantValue, 1e-9 * std::fabs(c.wantValue));
        EXPECT_EQ(u, c.wantUnit);
    }
    // Every ordered comparison with NaN is false, so NaN passes all the limits and ends at the
    // largest prefix.
    double nan = std::numeric_limits<double>::quiet_NaN();
    QString u = "m";
    EXPECT_DOUBLE_EQ(ChoosePrefix(nan, u), 1e-6);
    EXPECT_EQ(u, "Mm");
}

TEST(Sm3Decode, TopographyExtentsAndOffsetsArePrefixed)
{
    Sm3FixturePage p;
    p.width = 512;
    p.height = 1;
    p.xScale = 2e-10f;
    p.yScale = 3e-9f;
    p.xOffset = 5e-8f;
    p.yOffset = -1e-9f;
    p.zScale = 1e-12f;
    Tsm3 f;
    ASSERT_EQ(DecodeSm3(BuildSm3({p}), f), 0);
    ASSERT_EQ(f.Pages.size(), 1u);
    const Tonesm3& g = f.Pages[0];
    EXPECT_EQ(f.TypeText, "RHK SM3");
    EXPECT_EQ(g.Suffix, "Topo");
    // 512 * 2e-10 m = 1.024e-7 m = 102.4 nm. The scale is stored as a float, hence the tolerance.
    EXPECT_NEAR(g.XSize, 102.4, 1e-5);
    EXPECT_EQ(g.XUnit, "nm");
    EXPECT_NEAR(g.XOffset, 50, 1e-5);
    EXPECT_NEAR(g.YSize, 3000, 1e-3);     // 3 nm is below 4 nm: picometres
    EXPECT_EQ(g.YUnit, "pm");
    // An axis has one unit for extent and offset, so -1e-9 m reads -1000 in pm.
    EXPECT_NEAR(g.YOffset, -1000, 1e-3);
    // Values up to 512e-12 m: picometres, so the window value is the integer itself.
    EXPECT_EQ(g.ZUnit, "pm");
    // The row is mirrored: the last integer, 512, lands in column 0 and the first, 1, in column
    // 511. Widening 1e-12f repeats the rounding of the stored scale.
    EXPECT_DOUBLE_EQ(g.Value(0, 0), 1e12 * (512 * double(1e-12f)));
    EXPECT_DOUBLE_EQ(g.Value(511, 0), 1e12 * double(1e-12f));
}

TEST(Sm3Decode, PageTypesAndPrefixedValues)
{
    Sm3FixturePage apd;
    apd.pageType = 25;
    // The largest value picks one prefix for the whole page: 6000 Hz gives kHz, so 1000 becomes 1
    // although on its own it would stay 1000 Hz.
    apd.data = {1000, 2000, 3000, 4000, 5000, 6000};
    Sm3FixturePage err;
    err.pageType = 5;
    err.zScale = 1e-3f;
    Sm3FixturePage other;
    other.pageType = 7;
    other.zScale = 2e-9f;   // values up to 1.2e-8: "n"
    Tsm3 f;
    ASSERT_EQ(DecodeSm3(BuildSm3({apd, err, other}), f), 0);
    ASSERT_EQ(f.Pages.size(), 3u);
    EXPECT_EQ(f.PageCount, 3);

    const Tonesm3& a = f.Pages[0];
    EXPECT_EQ(a.Suffix, "APD");
    EXPECT_EQ(a.ZUnit, "kHz");
    EXPECT_DOUBLE_EQ(a.ZFactor, 0.001);
    const double want[2][3] = {{3, 2, 1}, {6, 5, 4}};   // rows mirrored
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_NEAR(a.Value(x, y), want[y][x], 1e-12);

    EXPECT_EQ(f.Pages[1].Suffix, "Err");
    EXPECT_EQ(f.Pages[1].ZUnit, "mV");
    EXPECT_EQ(f.Pages[2].Suffix, "");
    EXPECT_EQ(f.Pages[2].ZUnit, "n");
    // The last integer of the second row is 6: 6 * 2e-9 * 1e9 = 12. A page type without a base
    // unit is still scaled.
    EXPECT_NEAR(f.Pages[2].Value(0, 1), 12, 1e-6);
}

TEST(Sm3Decode, TextsAndColoursArePassedAndStrayBytesEndTheFile)
{
    Sm3FixturePage first;
    // Texts of different lengths, one of them empty, must each be passed by their own length, or
    // the second page's header is read from the wrong place.
    first.texts = {"bias 1 V", "", QString(300, QChar('x'))};
    first.colours = QByteArray(40, 'c');
    Sm3FixturePage second;
    second.pageType = 5;
    second.data = {7, 8, 9, 10, 11, 12};
    second.colours.clear();
    QByteArray b = BuildSm3({first, second});
    b.append(QByteArray(171, 's'));   // fewer than a header
    Tsm3 f;
    // 171 bytes left over after a complete page are no error, while a whole file of that length
    // gives 4 in BrokenPages.
    ASSERT_EQ(DecodeSm3(b, f), 0);
    ASSERT_EQ(f.Pages.size(), 2u);
    EXPECT_EQ(f.Pages[1].Page, 2);
    EXPECT_EQ(f.Pages[1].Suffix, "Err");
    EXPECT_NEAR(f.Pages[1].Value(0, 0), 9, 1e-9);
}

TEST(Sm3Decode, DataSizeAgainstImageSize)
{
    // A data size of 4 integers for a 3 x 2 page: the 4 are read, the rest is 0, and the
    // next page starts after the 4.
    Sm3FixturePage shortPage;
    shortPage.data = {1, 2, 3, 4};
    Sm3FixturePage longPage;     // more data than the image needs: the rest is passed
    longPage.data = Ramp(9);
    longPage.height = 2;
    longPage.pageType = 5;
    Tsm3 f;
    ASSERT_EQ(DecodeSm3(BuildSm3({shortPage, longPage, Sm3FixturePage{}}), f), 0);
    ASSERT_EQ(f.Pages.size(), 3u);
    EXPECT_EQ(f.Pages[0].MissingValues, 2);
    EXPECT_EQ(f.Pages[0].Value(0, 1), 0.0);
    // The second row holds 4 and two filled zeros, which mirrored read 0, 0, 4.
    EXPECT_EQ(f.Pages[0].Value(2, 1), 4.0);
    EXPECT_EQ(f.Pages[0].ZUnit, "m");   // largest value 4: no prefix
    EXPECT_DOUBLE_EQ(f.Pages[0].Value(2, 0), 1.0);
    EXPECT_EQ(f.Pages[1].Suffix, "Err");
    EXPECT_EQ(f.Pages[1].MissingValues, 0);
    EXPECT_EQ(f.Pages[2].Suffix, "Topo");
}

TEST(Sm3Decode, BrokenPages)
{
    const QByteArray good = BuildSm3({Sm3FixturePage{}});
    Sm3FixturePage cutTexts;
    cutTexts.texts = {"abc"};
    QByteArray textsCut = good + BuildSm3({cutTexts});
    textsCut.chop(4 * 6 + 2 + 4 + 4);          // ends inside the text
    QByteArray dataCut = good + BuildSm3({Sm3FixturePage{}});
    // Counted from the end of the file: 4 colour bytes, their 2-byte length, then 8 bytes, which
    // are two of the six integers.
    dataCut.chop(2 + 4 + 8);                   // ends inside the data
    QByteArray colourCut = good + BuildSm3({Sm3FixturePage{}});
    colourCut.chop(2);                         // ends inside the colour block
    QByteArray noColourLength = good + BuildSm3({Sm3FixturePage{}});
    noColourLength.chop(4 + 1);             // one byte of the length left
    Sm3FixturePage negSize;
    negSize.dataSize = -4;
    Sm3FixturePage hugeSize;
    hugeSize.dataSize = 0x7FFFFFFF;
    Sm3FixturePage hugePage;      // a 65535 x 65535 page over 24 bytes of data
    // 65535 is still an allowed width, so the size check lets this page through. Filling up with
    // zeros, as for a slightly short page, would need over 4 billion values, so the page counts as
    // broken.
    hugePage.width = 65535;
    hugePage.height = 65535;
    hugePage.data = Ramp(6);
    hugePage.dataSize = 24;
    const struct {
        const char* name;
        QByteArray bytes;
        size_t pages;
    } cases[] = {
        {"empty", QByteArray(), 0},
        {"shorter than a header", good.left(171), 0},
        {"ends inside the texts", textsCut, 1},
        {"ends inside the data", dataCut, 1},
        {"ends inside the colours", colourCut, 2},
        {"ends before the colour length", noColourLength, 2},
        {"negative data size", good + BuildSm3({negSize}), 1},
        {"data size past the end", good + BuildSm3({hugeSize}), 1},
        {"more values than the file holds", good + BuildSm3({hugePage}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tsm3 f;
        EXPECT_EQ(DecodeSm3(c.bytes, f), 4);
        // A page cut in its texts or data is dropped, but one cut in the colours is kept, because
        // its values are complete by then. The result is 4 either way.
        EXPECT_EQ(f.Pages.size(), c.pages);
    }
}

TEST(Sm3Decode, PagesOfUnusableSizeAreSkipped)
{
    Sm3FixturePage zero;
    zero.width = 0;
    // The data of a skipped page must still be passed, or page 3 would not be found.
    zero.data = {5, 5};
    Sm3FixturePage wide;
    wide.width = 100000;
    wide.height = 1;
    wide.data = {5};
    Tsm3 f;
    ASSERT_EQ(DecodeSm3(BuildSm3({zero, wide, Sm3FixturePage{}}), f), 0);
    EXPECT_EQ(f.PageCount, 3);
    ASSERT_EQ(f.Pages.size(), 1u);
    EXPECT_EQ(f.Pages[0].Page, 3);
    ASSERT_EQ(f.Skipped.size(), 2u);
    EXPECT_EQ(f.Skipped[0].Page, 1);
    EXPECT_EQ(f.Skipped[1].Page, 2);
}
