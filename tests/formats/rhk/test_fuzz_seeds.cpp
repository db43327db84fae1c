// Writes the seed corpora of the RHK fuzz targets (fuzz/corpus/sm4, sm3, sm2) from the
// fixture builders. Runs only when MILVO_WRITE_FUZZ_SEEDS is set, e.g.
//   MILVO_WRITE_FUZZ_SEEDS=1 test_formats_rhk --gtest_filter=RhkFuzzSeeds.*
#include "rhk_fixture.h"
#include <QDir>
#include <cstdlib>

namespace {

// The ASSERT macros need a void function and leave only this one, so after a failure the test
// still goes on to the next corpus.
void WriteSeeds(const QString& target, const std::vector<std::pair<QString, QByteArray>>& seeds)
{
    const QString dir = QStringLiteral(MILVO_SOURCE_DIR "/fuzz/corpus/") + target;
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const auto& [name, bytes] : seeds) {
        // Keeps each seed at 8 KiB or less.
        ASSERT_LE(bytes.size(), 8192) << name.toStdString();
        ASSERT_TRUE(WriteBytes(dir + "/" + name, bytes));
    }
}

} // namespace

TEST(RhkFuzzSeeds, Write)
{
    if (!std::getenv("MILVO_WRITE_FUZZ_SEEDS")) GTEST_SKIP() << "MILVO_WRITE_FUZZ_SEEDS not set";

    Sm4FixturePage topo;
    topo.width = 8;
    topo.height = 4;
    Sm4FixturePage spectra;
    spectra.dataType = 1;
    spectra.pageType = 38;
    spectra.width = 16;
    spectra.height = 2;
    spectra.xScale = 0.01f;
    Sm4FixturePage err;
    err.pageType = 5;
    // Three values for a 3 x 2 page, so the data block is shorter than the header promises.
    err.data = {1, 2, 3};
    Sm4FixturePage noData;
    noData.dataObject = false;
    Sm4FixturePage noHeader;
    noHeader.header = false;
    Sm4FixtureOptions noIndex;
    noIndex.indexEntry = false;
    // In the cut file the page records end at 110 + 2 * 68 = 246, so 300 bytes keep the whole
    // index and stop 54 bytes into the first page header.
    WriteSeeds("sm4", {
        {"images_and_spectra.sm4", BuildSm4({topo, spectra, err})},
        {"skipped_pages.sm4", BuildSm4({noData, noHeader, topo})},
        {"no_page_index.sm4", BuildSm4({topo}, noIndex)},
        {"cut_short.sm4", BuildSm4({topo, topo}).left(300)},
    });

    Sm3FixturePage p3;
    p3.width = 8;
    p3.height = 4;
    p3.texts = {"bias", "current"};
    Sm3FixturePage apd;
    apd.pageType = 25;
    apd.data = {1, 2, 3, 4};
    WriteSeeds("sm3", {
        {"two_pages.sm3", BuildSm3({p3, apd})},
        {"stray_tail.sm3", BuildSm3({p3}) + QByteArray(40, 'x')},
        {"cut_in_data.sm3", BuildSm3({p3, p3}).left(500)},
    });

    Sm2FixturePage fwd;
    fwd.width = "8";
    fwd.height = "4";
    Sm2FixturePage bwd = fwd;
    bwd.direction = "1";
    // Three of the 32 values, with a data size token of 6 to match.
    bwd.data = {1, 2, 3};
    // DecodeSm2 stops at this version with result 3 but keeps the good page before it.
    Sm2FixturePage later;
    later.version = "3.2";
    // The cut at 530 leaves the 512-byte header and 18 of the 64 data bytes, that is 9 of 32
    // values.
    WriteSeeds("sm2", {
        {"forward_backward.sm2", BuildSm2({fwd, bwd})},
        {"wrong_version.sm2", BuildSm2({fwd, later})},
        {"cut_in_data.sm2", BuildSm2({fwd}).left(530)},
    });
}
