// The SPE reader through the open dispatch: the line-graph window it makes from small
// files built in code and from the real samples, and its failures.
#include "tests/formats/load_fixture.h"
#include "windows/windowfunctions.h"
#include "formats/spectra/spe_load.h"
#include "tests/formats/spe/spe_fixture.h"
#include "windows/linegraph/specwin.h"
#include <vector>

namespace {

// Follows an SPE file from its name to the finished window. form->loaddata returns an error text,
// empty on success, while LoadSpeFile called directly returns an rc code. A successful load
// registers one Tspecwin, makes it form->ActiveWin and gives it one series per decoded curve; a
// failed one must register nothing. Windows add up within a test, so the loop over the samples
// compares Registered before and after each load.
class SpeLoad : public LoadFixture {
protected:
    std::vector<Tspecwin*> Graphs() const { return Windows<Tspecwin>(); }
};

} // namespace

TEST_F(SpeLoad, ThreeFramesMakeOneWindowWithThreeCurves)
{
    SpeFixture f;
    f.xdim = 1340;
    f.frames = 3;
    f.exposure = 0.05f;
    f.unit = 6;   // Raman shift, but without a laser line: wavelength
    f.polynom[0] = 500;
    f.polynom[1] = 0.25;
    f.Ramp();
    // Only the last suffix counts as the extension, and its case does not matter: run.01.SPE must
    // give the name run.01 and the Ext .spe.
    const QString path = Write("run.01.SPE", f.Bytes());
    EXPECT_EQ(form->loaddata(path), "");
    ASSERT_EQ(Registered(), 1);
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    const Tspecwin* g = graphs[0];
    ASSERT_EQ(g->Spectra.size(), 3u);
    for (const auto& s : g->Spectra) EXPECT_EQ(s->Count(), 1340);
    EXPECT_DOUBLE_EQ(g->Spectra[0]->GetX(0), 500);
    // The fixture's default start and group make x the polynomial at the point index, here 500 +
    // 0.25 * 1339 = 834.75.
    EXPECT_DOUBLE_EQ(g->Spectra[2]->GetX(1339), 500 + 0.25 * 1339);
    EXPECT_EQ(g->Spectra[0]->GetY(0), 1);
    // The last of the 4020 ramp values, which wraps to 20.
    EXPECT_EQ(g->Spectra[2]->GetY(1339), (3 * 1340) % 1000);
    EXPECT_EQ(g->XUnit, "nm");
    EXPECT_EQ(g->YUnit, "counts/50.0ms");
    EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, "Wavelength  [nm]");
    EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, "Intensity [counts/50.0ms]");
    EXPECT_EQ(g->ScreenName->FullName(), "1.run.01");
    EXPECT_EQ(g->ScreenName->TypeText, "Winspec SPE");
    EXPECT_EQ(g->ScreenName->Ext, ".spe");
    EXPECT_EQ(g->ScreenName->FileName, path);
    EXPECT_EQ(g->CurrentSpectrum, 0);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(form->ActiveWin, g);
}

TEST_F(SpeLoad, LargeStackOpensWithACurvePerRow)
{
    EXPECT_EQ(form->loaddata(Write("stack.spe", LargeSpeStack())), "");
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    // One series per row makes 17408 of them in a single window, so the load must not cap the
    // number of curves.
    ASSERT_EQ(graphs[0]->Spectra.size(), 17u * 1024);
    EXPECT_EQ(graphs[0]->Spectra.back()->Count(), 1024);
    EXPECT_EQ(graphs[0]->Spectra.back()->GetY(1023), 258);
    EXPECT_EQ(graphs[0]->Spectra[0]->GetY(0), 257);
}

TEST_F(SpeLoad, FailuresMakeNoWindow)
{
    SpeFixture good;
    // The values are filled in before the copies are made, so wrongId and regions each differ from
    // good in a single header field, and their failure can be put down to that field.
    good.Ramp();
    SpeFixture wrongId = good;
    wrongId.winViewId = 1;
    SpeFixture regions = good;
    regions.xdim = 0;
    QDir(dir.path()).mkdir("folder.spe");
    struct Case {
        QString file;
        int32_t rc;
    };
    // The decoder's code 4 arrives as rcBroken and its 3 as rcWrongFormat. The .txt file holds
    // valid SPE bytes and is refused all the same, so the name decides there and not the content.
    // 4099 bytes is one short of a full header.
    const Case cases[] = {
        {dir.filePath("missing.spe"), rcNotFound},
        {dir.filePath("folder.spe"), rcCantOpen},
        {Write("spectrum.txt", good.Bytes()), rcNotFound},   // not named ".spe"
        {Write("wrongid.spe", wrongId.Bytes()), rcBroken},
        {Write("short.spe", good.Header().left(4099)), rcBroken},
        {Write("regions.spe", regions.Bytes()), rcWrongFormat},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadSpeFile(c.file), c.rc) << c.file.toStdString();
    EXPECT_EQ(Registered(), 0);
    // Through the dispatch the same codes turn into texts, still without a window.
    EXPECT_EQ(form->loaddata(dir.filePath("wrongid.spe")), "File broken");
    EXPECT_EQ(form->loaddata(dir.filePath("regions.spe")), "Wrong Fileformat");
    EXPECT_EQ(Registered(), 0);
}

TEST_F(SpeLoad, RealSamples)
{
    SKIP_WITHOUT_SAMPLE("spe");
    struct Case {
        const char* file;
        const char* error;
        size_t curves;
        const char* xtitle;
        const char* ytitle;
    };
    const Case cases[] = {
        {"file_v2.spe", "", 1, "Wavelength  [nm]", "Intensity [counts/0.2s]"},
        {"Testfile_Single_SPE2.SPE", "", 35, "Raman shift[/cm]", "Intensity [counts/30.0s]"},
        {"Test1.spe", "", 1, "Pixel           ", "Intensity [counts/0.0ms]"},
        {"Test10.spe", "", 10, "Pixel           ", "Intensity [counts/0.0ms]"},
        {"Testfile_Single_SPE3.spe", "", 1, "Pixel           ", "Intensity [counts/0.0ms]"},
        {"pMHC_AF647_200k_000_.SPE", "", 1280, "Pixel           ", "Intensity [counts/0.0ms]"},
        {"test_000_.SPE", "", 64, "Pixel           ", "Intensity [counts/0.0ms]"},
        {"test_multiple_rois.spe", "Wrong Fileformat", 0, "", ""},
    };
    for (const Case& c : cases) {
        const QString path = SamplePath(QString("spe/") + c.file);
        if (!QFile::exists(path)) continue;
        const int before = Registered();
        EXPECT_EQ(form->loaddata(path), c.error) << c.file;
        // A non-empty text marks an expected failure. ActiveWin could then still be the window of
        // an earlier sample, so the checks below are skipped.
        if (*c.error) {
            EXPECT_EQ(Registered(), before) << c.file;
            continue;
        }
        ASSERT_EQ(Registered(), before + 1) << c.file;
        // The cast gives null if the active window is of another kind, and the assert stops the
        // test before the pointer is used.
        auto* g = dynamic_cast<Tspecwin*>(form->ActiveWin);
        ASSERT_NE(g, nullptr) << c.file;
        EXPECT_EQ(g->Spectra.size(), c.curves) << c.file;
        EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, c.xtitle) << c.file;
        EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, c.ytitle) << c.file;
        EXPECT_EQ(g->ScreenName->TypeText, "Winspec SPE");
        EXPECT_EQ(g->ScreenName->Ext, ".spe") << c.file;
    }
    // The WinSpec spectrum: 1340 points from 493.5 nm, first count 5972.
    const QString v2 = SamplePath("spe/file_v2.spe");
    if (!QFile::exists(v2)) return;
    // Loads the sample once more, past the dispatch, into a window of its own. ActiveWin then
    // refers to this window and no longer to the last sample of the loop.
    ASSERT_EQ(LoadSpeFile(v2), rcOk);
    auto* g = dynamic_cast<Tspecwin*>(form->ActiveWin);
    ASSERT_NE(g, nullptr);
    const TLineSeries& s = *g->Spectra[0];
    ASSERT_EQ(s.Count(), 1340);
    EXPECT_NEAR(s.GetX(0), 493.51912505730206, 1e-9);
    EXPECT_NEAR(s.GetX(1339), 844.9302744813052, 1e-9);
    EXPECT_EQ(s.GetY(0), 5972);
    EXPECT_EQ(s.GetY(1339), 6625);
    EXPECT_EQ(g->ScreenName->FullName(), "1.file_v2");
}
