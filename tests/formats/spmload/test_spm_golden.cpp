// Golden texts of whole windows from real SM4 spectra files, read through the open
// dispatch by milvo-dump: names, units, extents, ranges and every value.
#include "testsupport.h"
#include "tools/milvodump_golden.h"

TEST(SpmGolden, Sm4SpectraAndANoiseSpectrum)
{
    SKIP_WITHOUT_SAMPLE("sm4");
    QStringList files;
    for (const char* name : {"Iz_gold_9K_2019_12_18_13_49_32_752.sm4",
                             "Iz_Stripes-9K-HOPG-SPI2-3_2021_09_07_10_15_28_529.sm4",
                             "NoiseSpectrum_0001.sm4"})
        files << SamplePath(QStringLiteral("sm4/") + name);
    ExpectGolden(QStringLiteral("sm4_spectra"), files);
}
