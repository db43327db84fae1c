// The SIF reader through the open dispatch: one line graph per data block with a
// calibrated curve per frame, its failures, and the real files.
#include "tests/formats/load_fixture.h"
#include "app/probar.h"
#include "windows/windowfunctions.h"
#include "formats/spectra/sif_load.h"
#include "tests/formats/sif/sif_fixture.h"
#include "windows/linegraph/specwin.h"
#include <QProgressBar>
#include <algorithm>
#include <vector>

namespace {

// Feeds SIF files, built from SifBlockFixture or taken from real samples, to form->loaddata and
// then inspects the Tspecwin windows that result. An empty string from loaddata means success,
// other strings are the error text. Windows opened by earlier loads stay listed, so tests that
// load in a loop compare the state before and after each load; Graphs supports this by looking the
// windows up at the time of the call.
class SifLoad : public LoadFixture {
protected:
    std::vector<Tspecwin*> Graphs() const { return Windows<Tspecwin>(); }
};

} // namespace

TEST_F(SifLoad, BlockMakesOneLineGraphWithACalibratedCurvePerFrame)
{
    SifBlockFixture f;
    f.acq = "D:\\exp\\2017\\raman1.sif";
    // The polynomial is evaluated on point numbers that start at 1: x of point j is 500 + 0.1 * (j
    // + 1), so the first point lies at 500.1 and not at 500.
    f.x = {500, 0.1, 0, 0};
    f.y = {1, 2, 0, 0};
    f.yTitle = "Counts (Bg corrected)";
    f.frames = 2;
    f.length = 3;
    // The name on disk differs from the recorded acquisition, so the window name checked below can
    // only come from inside the file.
    const QString path = Write("disk name.sif", SifFile(f));
    ASSERT_EQ(form->loaddata(path), "");
    ASSERT_EQ(Registered(), 1);
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    const Tspecwin* g = graphs[0];
    // Named after the acquisition recorded in the file.
    EXPECT_EQ(g->ScreenName->FullName(), "1.raman1_Andor SIF");
    EXPECT_EQ(g->ScreenName->TypeText, "Spectrum");
    EXPECT_EQ(g->ScreenName->Ext, ".sif");
    EXPECT_EQ(g->ScreenName->FileName, "D:\\exp\\2017\\raman1.sif");
    EXPECT_EQ(g->XUnit, "nm");
    EXPECT_EQ(g->YUnit, "counts");
    EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, "Wavelength");
    EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, "Counts (Bg corrected)");
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->CurrentSpectrum, 0);
    EXPECT_FALSE(probar->bar->isVisible());
    ASSERT_EQ(g->Spectra.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TLineSeries& s = *g->Spectra[i];
        ASSERT_EQ(s.Count(), 3) << i;
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(s.GetX(j), 500.1 + 0.1 * j, 1e-4) << i << " " << j;
            // Raw values run on across frames: frame 1, point 0 holds 1 * 3 + 0 + 1 = 4 and must
            // read 1 + 2 * 4 = 9. Such small whole numbers are exact in a double, so no tolerance
            // is needed.
            EXPECT_EQ(s.GetY(j), 1 + 2 * double(i * 3 + j + 1)) << i << " " << j;
        }
    }
}

TEST_F(SifLoad, EveryBlockGetsAWindowAndANamelessAcquisitionTakesTheFilesName)
{
    SifBlockFixture a, b;
    a.acq.clear();
    b.modern = true;
    b.acq = "C:\\bg.sif";
    // The middle entry, marked 0, yields no window: three entries give two graphs.
    const QString path = Write("pair.sif", SifFile({{"1", a}, {"0", {}}, {"1", b}}));
    ASSERT_EQ(form->loaddata(path), "");
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 2u);
    QStringList names;
    for (const Tspecwin* g : graphs) names << g->ScreenName->FullName();
    // Sorting takes the order in which the windows are listed out of the comparison.
    names.sort();
    EXPECT_EQ(names, (QStringList{"1.bg_Andor SIF", "1.pair_Andor SIF"}));
}

TEST_F(SifLoad, Failures)
{
    // A directory exists but cannot be opened as a file, which separates the first two errors of
    // the table.
    QDir(dir.path()).mkdir("folder.sif");
    SifBlockFixture good, bad;
    bad.modern = true;
    bad.total = 2;
    struct Case {
        QString file;
        QString error;
        int windows;
    };
    const Case cases[] = {
        {dir.filePath("missing.sif"), "File not found", 0},
        {dir.filePath("folder.sif"), "Cant open File", 0},
        {Write("text.sif", "just some text\nof two lines\n"), "Wrong Fileformat", 0},
        {Write("noblock.sif", SifFile({{"0", {}}})), "File broken", 0},
        // The block read before the fault keeps its window.
        {Write("second.sif", SifFile({{"1", good}, {"1", bad}})), "File broken", 1},
    };
    for (const Case& c : cases) {
        // Windows from earlier rows remain registered, so only the difference belongs to this
        // file. An error text does not imply a difference of 0.
        const int before = Registered();
        EXPECT_EQ(form->loaddata(c.file), c.error) << c.file.toStdString();
        EXPECT_EQ(Registered() - before, c.windows) << c.file.toStdString();
    }
}

TEST_F(SifLoad, Raman1MatchesTheCameraProgramsExport)
{
    SKIP_WITHOUT_SAMPLE("sif/raman1.sif");
    ASSERT_EQ(form->loaddata(SamplePath("sif/raman1.sif")), "");
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    const Tspecwin* g = graphs[0];
    EXPECT_EQ(g->ScreenName->FullName(), "1.raman1_Andor SIF");
    // FileName is the path recorded at acquisition, not the path the sample was loaded from.
    EXPECT_EQ(g->ScreenName->FileName, "D:\\FV10-ASW\\Users\\Petro\\exp_data\\2017_09_08_Michal_Mona\\raman1.sif");
    EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, "Wavelength");
    EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, "Counts");
    ASSERT_EQ(g->Spectra.size(), 1u);
    const TLineSeries& s = *g->Spectra[0];
    ASSERT_EQ(s.Count(), 1024);
    // First, second and last rows of raman1.asc.
    EXPECT_NEAR(s.GetX(0), 405.23318, 1e-4);
    // Counts must match exactly, while x gets a tolerance because the expected numbers carry only
    // five decimals.
    EXPECT_EQ(s.GetY(0), 280099);
    EXPECT_NEAR(s.GetX(1), 405.28183, 1e-4);
    EXPECT_EQ(s.GetY(1), 282936);
    EXPECT_NEAR(s.GetX(1023), 454.55334, 1e-4);
    EXPECT_EQ(s.GetY(1023), 2923172);
}

TEST_F(SifLoad, EverySampleOpens)
{
    SKIP_WITHOUT_SAMPLE("sif");
    struct Case {
        const char* file;
        int windows;
        size_t curves;
        const char* name;
    };
    // The curve count applies to each window of a file: cli-0.sif must open 2 windows with 1 curve
    // each, measurement.sif 1 window with 20. The name is the bare Name, without the leading
    // number and the type ending that FullName adds.
    const Case cases[] = {
        {"DD58_785_1_Fe2O3_5x10s.sif", 1, 1, "DD58_785_1_Fe2O3_5x10s"},
        {"boron_0.05_1us_750ns_5.sif", 1, 1, "boron_0.05_1us_750ns_5"},
        {"cli-0.sif", 2, 1, "0--301.0306k-0.001mw"},
        {"image.sif", 2, 1, "blue average - 20 shots"},
        {"measurement.sif", 1, 20, "01_roomtemp"},
        {"raman1.sif", 1, 1, "raman1"},
        {"rubpy3 in ethanolpulsed.sif", 1, 1, "rubpy3 in ethanolpulsed"},
        {"step_and_glue.sif", 2, 1, "H2_old tube"},
        {"test.sif", 1, 1, "IR_64_240_hz_DU897_BV_Tue Nov 28 2023_15.52.11"},
    };
    for (const Case& c : cases) {
        const auto before = Graphs();
        ASSERT_EQ(form->loaddata(SamplePath(QStringLiteral("sif/") + c.file)), "") << c.file;
        std::vector<Tspecwin*> made;
        // New windows are told apart by pointer. This relies on the earlier ones still being
        // alive, since a freed address could be handed out again.
        for (Tspecwin* g : Graphs())
            if (std::find(before.begin(), before.end(), g) == before.end()) made.push_back(g);
        ASSERT_EQ(int(made.size()), c.windows) << c.file;
        for (const Tspecwin* g : made) {
            EXPECT_EQ(g->Spectra.size(), c.curves) << c.file;
            EXPECT_EQ(g->ScreenName->Name, QString::fromUtf8(c.name)) << c.file;
        }
    }
    EXPECT_FALSE(probar->bar->isVisible());
}
