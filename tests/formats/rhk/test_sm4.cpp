// SM4 decoding: page index walk, page records, mirrored values, bad files, real files.
#include "formats/rhk/codec/sm4_decode.h"
#include "rhk_fixture.h"
#include <QDir>
#include <cmath>
#include <limits>

namespace {

// Checks the SM4 decoder on files built in memory and then on real samples. The decoder goes from
// the object list to the page index and from there to each page's header and data objects, so the
// fixtures damage one link at a time. A fault before the first page is complete leaves no pages, a
// fault in a later page gives 4 and keeps the earlier ones, and a page that is merely unusable is
// listed in Skipped while decoding goes on. DecodeOk uses EXPECT because the ASSERT macros cannot
// be used in a function that returns a value.
Tsm4 DecodeOk(const QByteArray& bytes)
{
    Tsm4 out;
    EXPECT_EQ(DecodeSm4(bytes, out), 0);
    return out;
}

} // namespace

TEST(Sm4Decode, PageTypesGiveSuffixAndZUnitInPageOrder)
{
    std::vector<Sm4FixturePage> pages(4);
    pages[0].pageType = 1;
    pages[1].pageType = 5;
    pages[2].pageType = 2;
    pages[3].pageType = 25;
    const Tsm4 f = DecodeOk(BuildSm4(pages));
    ASSERT_EQ(f.PageCount, 4);
    ASSERT_EQ(f.Pages.size(), 4u);
    EXPECT_TRUE(f.Skipped.empty());
    EXPECT_EQ(f.TypeText, "RHK SM4");
    // Suffixes carry a leading underscore here, and units stay without a prefix, both unlike SM3.
    // Type 2 has neither suffix nor unit.
    const char* suffix[] = {"_Topo", "_Err", "", "_APD"};
    const char* unit[] = {"m", "V", "", "Hz"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Pages[i].Page, i + 1);
        EXPECT_EQ(f.Pages[i].Suffix, suffix[i]);
        EXPECT_EQ(f.Pages[i].ZUnit, unit[i]);
        EXPECT_EQ(f.Pages[i].XUnit, "m");
        EXPECT_EQ(f.Pages[i].YUnit, "m");
    }
}

TEST(Sm4Decode, ExtentsOffsetsAndSizesComeFromThePageHeader)
{
    Sm4FixturePage p;
    p.width = 256;
    p.height = 2;
    p.xScale = 1e-9f;
    p.yScale = -2e-9f;           // a negative scale still gives a positive extent
    p.xOffset = 1e-7f;
    p.yOffset = -3e-8f;
    p.dataType = 1;
    const Tsm4 f = DecodeOk(BuildSm4({p}));
    ASSERT_EQ(f.Pages.size(), 1u);
    const Tonesm4& g = f.Pages[0];
    EXPECT_EQ(g.Width, 256);
    EXPECT_EQ(g.Height, 2);
    EXPECT_EQ(g.DataType, 1);
    EXPECT_DOUBLE_EQ(g.XSize, 256 * double(1e-9f));
    // The extent is the size times the magnitude of the scale, 2 * 2e-9 = 4e-9, while the offset
    // below keeps its sign. The float constants are widened before multiplying so that the
    // rounding matches the stored values.
    EXPECT_DOUBLE_EQ(g.YSize, 2 * double(2e-9f));
    EXPECT_DOUBLE_EQ(g.XOffset, double(1e-7f));
    EXPECT_DOUBLE_EQ(g.YOffset, double(-3e-8f));
}

TEST(Sm4Decode, RowsAreMirroredAndScaled)
{
    Sm4FixturePage p;
    p.data = {1, 2, 3, 4, 5, -6};
    p.zScale = 0.5f;
    const Tsm4 f = DecodeOk(BuildSm4({p}));
    ASSERT_EQ(f.Pages.size(), 1u);
    const Tonesm4& g = f.Pages[0];
    // The second row is stored as 4, 5, -6. Mirrored and halved it becomes -3, 2.5, 2.
    const double want[2][3] = {{1.5, 1.0, 0.5}, {-3.0, 2.5, 2.0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_DOUBLE_EQ(g.Value(x, y), want[y][x]) << x << "," << y;
    // The maximum is signed: 5 * 0.5 = 2.5 wins, although -6 has the larger magnitude.
    EXPECT_DOUBLE_EQ(g.MaxValue, 2.5);
    EXPECT_EQ(g.MissingValues, 0);
}

TEST(Sm4Decode, NegativeZScaleKeepsTheLargestValue)
{
    Sm4FixturePage p;
    p.data = {1, 2, 3, 4, 5, 6};
    p.zScale = -2.0f;
    const Tsm4 f = DecodeOk(BuildSm4({p}));
    ASSERT_EQ(f.Pages.size(), 1u);
    EXPECT_DOUBLE_EQ(f.Pages[0].Value(0, 0), -6.0);
    // The maximum is taken after scaling: 1 * -2 = -2 is the largest, whereas scaling the largest
    // integer would give -12. The search must also start far below 0, or an all-negative page
    // would report its start value.
    EXPECT_DOUBLE_EQ(f.Pages[0].MaxValue, -2.0);

    // A NaN scale gives no largest value; the start value stays.
    p.zScale = std::numeric_limits<float>::quiet_NaN();
    const Tsm4 g = DecodeOk(BuildSm4({p}));
    ASSERT_EQ(g.Pages.size(), 1u);
    // No comparison with NaN is true, so nothing replaces the start value of -1e99.
    EXPECT_EQ(g.Pages[0].MaxValue, -1e99);
    EXPECT_TRUE(std::isnan(g.Pages[0].Value(0, 0)));
}

TEST(Sm4Decode, LastPageIndexEntryWins)
{
    // Prepend a second type-1 entry pointing nowhere: the later, valid one is used.
    QByteArray b = BuildSm4({Sm4FixturePage{}});
    Tsm4 f;
    // The unchanged file must decode first, so that the second result can be put down to the edit
    // alone.
    ASSERT_EQ(DecodeSm4(b, f), 0);
    // Object list: (13,0,0), (1,idx,16). Make the first a type-1 entry with a bad offset.
    b[58] = 1;
    // An entry is three 4-byte integers, so the first one's type is at 58 and its offset at 62.
    // These little-endian bytes make the offset 0x7FFFFFFF, which would give 4 if this entry were
    // followed.
    b[62] = char(0xFF); b[63] = char(0xFF); b[64] = char(0xFF); b[65] = char(0x7F);
    EXPECT_EQ(DecodeSm4(b, f), 0);
    // The same result object is decoded into twice; one page shows that the old pages are
    // replaced, not added to.
    EXPECT_EQ(f.Pages.size(), 1u);
}

TEST(Sm4Decode, BadStructureGivesCodeAndNoPages)
{
    Sm4FixtureOptions noIndex;       noIndex.indexEntry = false;
    // At 12 bytes an entry this list would take 3221225472 bytes, more than a signed 32-bit
    // integer holds, so the bounds check needs wider arithmetic.
    Sm4FixtureOptions hugeObjects;   hugeObjects.objectCount = 0x10000000;
    Sm4FixtureOptions negObjects;    negObjects.objectCount = -1;
    // Adding the 16 bytes of the index entry to this offset gives 0x80000000, just past the signed
    // 32-bit range.
    Sm4FixtureOptions farIndex;      farIndex.indexOffset = 0x7FFFFFF0;
    Sm4FixtureOptions negIndex;      negIndex.indexOffset = -100;
    Sm4FixtureOptions hugePages;     hugePages.pageCount = 0x7FFFFFFF;
    Sm4FixtureOptions negPages;      negPages.pageCount = -5;
    Sm4FixtureOptions hugeObjOfPage; hugeObjOfPage.objectCountOfPage1 = 0x01000000;
    const struct {
        const char* name;
        Sm4FixtureOptions opt;
        int want;
    } cases[] = {
        {"no page index entry", noIndex, 3},
        {"object list past the end", hugeObjects, 4},
        {"negative object count", negObjects, 4},
        {"page index past the end", farIndex, 4},
        {"negative page index offset", negIndex, 4},
        {"page count past the end", hugePages, 4},
        {"negative page count", negPages, 4},
        {"page objects past the end", hugeObjOfPage, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tsm4 f;
        // Two valid pages are present in each file, so an empty result shows that the fault
        // stopped the walk before any page was stored. Only an absent index entry gives 3; counts
        // and offsets that do not fit give 4.
        EXPECT_EQ(DecodeSm4(BuildSm4({Sm4FixturePage{}, Sm4FixturePage{}}, c.opt), f), c.want);
        EXPECT_TRUE(f.Pages.empty());
    }
}

TEST(Sm4Decode, ShortFilesAreBroken)
{
    const QByteArray full = BuildSm4({Sm4FixturePage{}});
    // The object list starts at byte 58 and its two entries take 24 bytes, up to 82. So 58 leaves
    // no entry and 80 cuts the second one, which makes the file broken (4) rather than one without
    // an index (3).
    for (qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(57), qsizetype(58), qsizetype(80)}) {
        Tsm4 f;
        EXPECT_EQ(DecodeSm4(full.left(n), f), 4) << n;
        EXPECT_TRUE(f.Pages.empty());
    }
    Tsm4 f;
    EXPECT_EQ(DecodeSm4(nullptr, 0, f), 4);
}

TEST(Sm4Decode, FaultInALaterPageKeepsTheEarlierPages)
{
    // Page 2's header or data lies beyond the end: result 4, page 1 still complete.
    Sm4FixturePage bad;
    Sm4FixturePage farHeader = bad;  farHeader.headerOffset = 0x7FFFFF00;
    Sm4FixturePage farData = bad;    farData.dataOffset = 0x7FFFFF00;
    // The declared size must fit in the file even where the image itself would need far less.
    Sm4FixturePage longData = bad;   longData.dataSize = 0x7FFFFF00;
    Sm4FixturePage negData = bad;    negData.dataSize = -4;
    for (const Sm4FixturePage& second : {farHeader, farData, longData, negData}) {
        Tsm4 f;
        EXPECT_EQ(DecodeSm4(BuildSm4({Sm4FixturePage{}, second}), f), 4);
        ASSERT_EQ(f.Pages.size(), 1u);
        EXPECT_EQ(f.Pages[0].Page, 1);
        // Row 0 of the default page is stored as 1, 2, 3, so the mirrored first value is 3.
        EXPECT_DOUBLE_EQ(f.Pages[0].Value(0, 0), 3.0);
    }
}

TEST(Sm4Decode, UnusablePagesAreSkippedAndTheRestDecoded)
{
    // An object that is not there makes a page unusable and is skipped, whereas one that points
    // past the end, as in the test above, breaks the file.
    Sm4FixturePage noHeader;  noHeader.header = false;
    Sm4FixturePage noData;    noData.dataObject = false;
    Sm4FixturePage zeroWide;  zeroWide.width = 0;
    Sm4FixturePage negTall;   negTall.height = -3;      negTall.data = {1};
    // With a height of 1 the page is small in total, so it is the width alone that is refused.
    Sm4FixturePage tooWide;   tooWide.width = 70000;    tooWide.height = 1;  tooWide.data = {1};
    Sm4FixturePage good;      good.pageType = 5;
    const Tsm4 f = DecodeOk(BuildSm4({noHeader, noData, zeroWide, negTall, tooWide, good}));
    EXPECT_EQ(f.PageCount, 6);
    ASSERT_EQ(f.Pages.size(), 1u);
    // Skipped pages keep their numbers, so the good page is still page 6 and not page 1.
    EXPECT_EQ(f.Pages[0].Page, 6);
    EXPECT_EQ(f.Pages[0].Suffix, "_Err");
    ASSERT_EQ(f.Skipped.size(), 5u);
    const Sm4Skip want[] = {Sm4Skip::NoHeader, Sm4Skip::NoData, Sm4Skip::BadSize, Sm4Skip::BadSize,
                            Sm4Skip::TooLarge};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.Skipped[i].Page, i + 1);
        EXPECT_EQ(f.Skipped[i].Reason, want[i]);
    }
}

TEST(Sm4Decode, ShortDataObjectFillsTheMissingValuesWithZero)
{
    Sm4FixturePage p;
    p.data = {1, 2, 3, 4};       // 4 of 6 integers
    p.zScale = -1.0f;
    const Tsm4 f = DecodeOk(BuildSm4({p}));
    ASSERT_EQ(f.Pages.size(), 1u);
    const Tonesm4& g = f.Pages[0];
    EXPECT_EQ(g.MissingValues, 2);
    // The stored second row is 4 and two filled zeros. Mirrored and scaled by -1 it reads 0, 0,
    // -4.
    EXPECT_DOUBLE_EQ(g.Value(2, 1), -4.0);
    EXPECT_DOUBLE_EQ(g.Value(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(g.Value(0, 1), 0.0);
    // Of the values really stored, the largest would be -1.
    EXPECT_DOUBLE_EQ(g.MaxValue, 0.0);   // the zeros count as values
}

TEST(Sm4Decode, PagesNeedingMoreValuesThanTheFileHoldsAreBroken)
{
    // A 65535 x 65535 page over a 24-byte data object would need 32 GiB.
    Sm4FixturePage huge;
    huge.width = 65535;
    huge.height = 65535;
    huge.data = Ramp(6);
    Tsm4 f;
    EXPECT_EQ(DecodeSm4(BuildSm4({Sm4FixturePage{}, huge}), f), 4);
    EXPECT_EQ(f.Pages.size(), 1u);

    // Many pages sharing one data object: each alone fits, together they cannot.
    Sm4FixturePage shared;
    shared.width = 64;
    shared.height = 64;
    // One page needs 64 * 64 = 4096 integers, 16384 bytes; forty need 655360. The need is
    // therefore added up over the pages, since a check of each page alone would let a small file
    // claim any amount of memory.
    std::vector<Sm4FixturePage> pages(40, shared);
    for (size_t i = 1; i < pages.size(); ++i) {
        pages[i].data = {1};
        pages[i].sameDataAs = 0;
    }
    EXPECT_EQ(DecodeSm4(BuildSm4(pages), f), 4);
    // Only an early stop is required; how many pages fit before it is left open.
    EXPECT_LT(f.Pages.size(), pages.size());
}

TEST(Sm4Decode, FileVariantReportsMissingFilesAndNamesTheResult)
{
    Tsm4 f;
    EXPECT_EQ(DecodeSm4File(QStringLiteral("/nonexistent/dir/x.sm4"), f), 1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory exists but cannot be read as a file, which gives 2 instead of 1.
    EXPECT_EQ(DecodeSm4File(dir.path(), f), 2);
    const QString name = dir.filePath(QStringLiteral("scan.sm4"));
    ASSERT_TRUE(WriteBytes(name, BuildSm4({Sm4FixturePage{}})));
    ASSERT_EQ(DecodeSm4File(name, f), 0);
    EXPECT_EQ(f.Name, name);
    EXPECT_EQ(f.Pages.size(), 1u);
}

// ---- real files ----------------------------------------------------------------------

TEST(Sm4Samples, EveryFileDecodes)
{
    SKIP_WITHOUT_SAMPLE("sm4");
    const QStringList files = QDir(SamplePath("sm4")).entryList(QDir::Files);
    // An empty folder would otherwise pass without a single file being checked.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        Tsm4 f;
        ASSERT_EQ(DecodeSm4File(SamplePath("sm4/" + name), f), 0);
        // Each page of the index must turn up either as decoded or as skipped.
        EXPECT_EQ(f.Pages.size() + f.Skipped.size(), size_t(f.PageCount));
        for (const Tonesm4& p : f.Pages) {
            EXPECT_EQ(p.MissingValues, 0);
            // The cast comes first so that the product is formed in size_t; the largest allowed
            // page would overflow an int.
            EXPECT_EQ(p.Counts.size(), size_t(p.Width) * p.Height);
        }
    }
}

TEST(Sm4Samples, TopographyPage)
{
    SKIP_WITHOUT_SAMPLE("sm4/topo_ABC_Graphite-Sample5_9K_2021_08_13_19_11_10_065.sm4");
    Tsm4 f;
    ASSERT_EQ(DecodeSm4File(SamplePath("sm4/topo_ABC_Graphite-Sample5_9K_2021_08_13_19_11_10_065.sm4"), f), 0);
    ASSERT_EQ(f.Pages.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Pages[i].Suffix, "") << i;   // current pages
    const Tonesm4& p = f.Pages[4];
    EXPECT_EQ(p.PageType, 1);
    EXPECT_EQ(p.Suffix, "_Topo");
    EXPECT_EQ(p.ZUnit, "m");
    EXPECT_EQ(p.Width, 128);
    EXPECT_EQ(p.Height, 128);
    EXPECT_DOUBLE_EQ(p.XSize, 7.500000265281415e-08);
    EXPECT_DOUBLE_EQ(p.XOffset, -4.8363492766156924e-08);
    EXPECT_DOUBLE_EQ(p.Value(0, 0), -9.344302092109615e-08);
    // Column and row differ here, so swapped coordinates would show, which the two corner values
    // cannot reveal.
    EXPECT_DOUBLE_EQ(p.Value(1, 2), -9.330406188369765e-08);
    EXPECT_DOUBLE_EQ(p.Value(127, 127), -9.218149401804078e-08);
    // All values may be negative in real data too, so a maximum that started at 0 would be wrong
    // here.
    EXPECT_DOUBLE_EQ(p.MaxValue, -8.732708996777422e-08);
}

TEST(Sm4Samples, ImagesBesideSpectra)
{
    SKIP_WITHOUT_SAMPLE("sm4/hopg_300k_2020_08_11_16_04_06_999.sm4");
    Tsm4 f;
    ASSERT_EQ(DecodeSm4File(SamplePath("sm4/hopg_300k_2020_08_11_16_04_06_999.sm4"), f), 0);
    ASSERT_EQ(f.Pages.size(), 8u);
    EXPECT_EQ(f.Pages[0].Width, 256);
    EXPECT_EQ(f.Pages[0].DataType, 0);
    const Tonesm4& s = f.Pages[6];   // a spectra page, read as points x curves
    EXPECT_EQ(s.DataType, 1);
    EXPECT_EQ(s.PageType, 16);
    EXPECT_EQ(s.Width, 241);
    EXPECT_EQ(s.Height, 32);
    // 241 points at a float step of 0.005 give about 1.205: the extent follows the same rule as
    // for images.
    EXPECT_DOUBLE_EQ(s.XSize, 1.2049999730661511);
    EXPECT_DOUBLE_EQ(s.Value(0, 0), 1.7621545013979294e-11);
    EXPECT_DOUBLE_EQ(s.Value(240, 31), 1.8823323656959333e-11);
    EXPECT_DOUBLE_EQ(s.MaxValue, 3.66504860677126e-11);
}

TEST(Sm4Samples, LithographyPagesAndUpperCaseExtension)
{
    SKIP_WITHOUT_SAMPLE("sm4/C_M_lito_fluo_rojo_0004.sm4");
    Tsm4 f;
    ASSERT_EQ(DecodeSm4File(SamplePath("sm4/C_M_lito_fluo_rojo_0004.sm4"), f), 0);
    ASSERT_EQ(f.Pages.size(), 10u);
    const Tonesm4& p = f.Pages[8];
    EXPECT_EQ(p.Suffix, "_Topo");
    EXPECT_DOUBLE_EQ(p.XSize, 7.999999797903001e-05);
    EXPECT_DOUBLE_EQ(p.Value(0, 0), 3.912353416790637e-07);
    EXPECT_DOUBLE_EQ(p.MaxValue, 6.958007636725938e-07);

    // The second sample has its own check, placed after the first sample's expectations so that
    // those run without it.
    SKIP_WITHOUT_SAMPLE("sm4/test_iv.SM4");
    ASSERT_EQ(DecodeSm4File(SamplePath("sm4/test_iv.SM4"), f), 0);
    ASSERT_EQ(f.Pages.size(), 5u);
    EXPECT_EQ(f.Pages[2].Width, 299);
    EXPECT_EQ(f.Pages[2].Height, 5);
    // This is 750 / 1024, which a double holds exactly.
    EXPECT_DOUBLE_EQ(f.Pages[2].MaxValue, 0.732421875);
}

TEST(Sm4Samples, NoiseSpectrumWiderThanAPageIsSkipped)
{
    SKIP_WITHOUT_SAMPLE("sm4/NoiseSpectrum_0001.sm4");
    Tsm4 f;
    ASSERT_EQ(DecodeSm4File(SamplePath("sm4/NoiseSpectrum_0001.sm4"), f), 0);
    EXPECT_EQ(f.PageCount, 1);
    // Result 0 does not promise a page, so callers have to look at Pages before using the first
    // one.
    EXPECT_TRUE(f.Pages.empty());
    ASSERT_EQ(f.Skipped.size(), 1u);
    EXPECT_EQ(f.Skipped[0].Reason, Sm4Skip::TooLarge);
}
