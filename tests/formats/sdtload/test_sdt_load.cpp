// The SDT reader through the open dispatch: the line graph it makes, its failures, long
// file names, and the real files.
#include "tests/formats/load_fixture.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/sdt_load.h"
#include "tests/formats/sdt/sdt_fixture.h"
#include "windows/linegraph/specwin.h"
#include <vector>

namespace {

class SdtLoad : public LoadFixture {
protected:
    std::vector<Tspecwin*> Graphs() const { return Windows<Tspecwin>(); }
};

} // namespace

TEST_F(SdtLoad, ScanMakesOneLineGraphWithACurvePerPixel)
{
    SdtFixture f;
    f.adcRes = 256;
    const QString path = Write("small.sdt", f.Bytes());
    ASSERT_EQ(form->loaddata(path), "");
    ASSERT_EQ(Registered(), 1);
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    const Tspecwin* g = graphs[0];
    EXPECT_EQ(g->ScreenName->FullName(), "1.small_TCSPC-Curves");
    EXPECT_EQ(g->ScreenName->TypeText, "SDT_File");
    EXPECT_EQ(g->ScreenName->Ext, ".sdt");
    EXPECT_EQ(g->ScreenName->FileName, path);
    EXPECT_EQ(g->XUnit, "ns");
    EXPECT_EQ(g->YUnit, "counts");
    EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, "time[ns]");
    EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, "Intensity[counts]");
    EXPECT_TRUE(g->windowTitle().endsWith("(1 of 4)")) << g->windowTitle().toStdString();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->CurrentSpectrum, 0);

    ASSERT_EQ(g->Spectra.size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
        const TLineSeries& s = *g->Spectra[c];
        ASSERT_EQ(s.Count(), 256) << c;
        EXPECT_EQ(s.GetY(0), double(c * 100)) << c;   // curve 1 is pixel (1, 0)
        EXPECT_EQ(s.GetY(255), double(c * 100 + 255)) << c;
        EXPECT_NEAR(s.GetX(128), 25.0, 1e-6) << c;
        EXPECT_TRUE(s.Style.ShowLines);
        EXPECT_EQ(s.Style.PointerStyle, TSeriesPointerStyle::psNone);
    }
    // The chart shows the first curve.
    ASSERT_EQ(g->Chart.SeriesCount(), 1);
    EXPECT_EQ(g->Chart.Series(0)->GetY(1), 1.0);
}

TEST_F(SdtLoad, FailuresMakeNoWindow)
{
    SdtFixture f;
    const QByteArray good = f.Bytes();
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {dir.filePath("missing.sdt"), "File not found"},
        {Write("cut.sdt", good.left(good.size() - 1)), "File broken"},
        {Write("empty.sdt", QByteArray()), "File broken"},
    };
    for (const auto& c : cases) EXPECT_EQ(form->loaddata(c.file), c.error) << c.file.toStdString();
    EXPECT_EQ(Registered(), 0);
}

TEST_F(SdtLoad, FileWithoutChannelsGivesCurvesWithoutPoints)
{
    SdtFixture f;
    f.adcRes = 0;
    ASSERT_EQ(LoadSdtFile(Write("nochannels.sdt", f.Bytes())), rcOk);
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    ASSERT_EQ(graphs[0]->Spectra.size(), 4u);
    for (const auto& s : graphs[0]->Spectra) EXPECT_EQ(s->Count(), 0);
}

TEST_F(SdtLoad, LongNameOpensThatFileNotTheOneItsFirst255CharactersName)
{
    // A directory deep enough that the full name is over 255 characters, and in it a
    // different file named by the first 255 of them.
    QString deep = dir.path();
    while (deep.size() < 200) deep += "/" + QString(60, QChar('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString full = deep + "/" + QString(100, QChar('n')) + ".sdt";
    ASSERT_GT(full.size(), 255);
    const QString cut = full.left(255);
    ASSERT_TRUE(cut.startsWith(deep + "/"));
    SdtFixture wanted, other;
    other.count = [](int64_t, int) { return uint16_t(7); };
    ASSERT_TRUE(WriteBytes(full, wanted.Bytes()));
    ASSERT_TRUE(WriteBytes(cut, other.Bytes()));

    ASSERT_EQ(form->loaddata(full), "");
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0]->ScreenName->FileName, full);
    EXPECT_EQ(graphs[0]->Spectra[1]->GetY(2), 102.0);
}

TEST_F(SdtLoad, RealFiles)
{
    SKIP_WITHOUT_SAMPLE("sdt/FLIM.sdt");
    SKIP_WITHOUT_SAMPLE("sdt/temporal.sdt");
    ASSERT_EQ(form->loaddata(SamplePath("sdt/FLIM.sdt")), "");
    ASSERT_EQ(form->loaddata(SamplePath("sdt/temporal.sdt")), "");
    const auto graphs = Graphs();
    ASSERT_EQ(graphs.size(), 2u);

    const Tspecwin* flim = graphs[0];
    EXPECT_EQ(flim->ScreenName->FullName(), "1.FLIM_TCSPC-Curves");
    ASSERT_EQ(flim->Spectra.size(), 4096u);
    const TLineSeries& pixel = *flim->Spectra[32 * 64 + 32];
    ASSERT_EQ(pixel.Count(), 256);
    EXPECT_EQ(pixel.GetY(31), 18.0);
    EXPECT_EQ(pixel.GetY(33), 4.0);
    EXPECT_NEAR(pixel.GetX(255), 12.4623, 1e-4);   // 255 x 50.04 ns / 4 / 256
    EXPECT_TRUE(flim->windowTitle().endsWith("(1 of 4096)"));

    const Tspecwin* irf = graphs[1];
    EXPECT_EQ(irf->ScreenName->FullName(), "1.temporal_TCSPC-Curves");
    ASSERT_EQ(irf->Spectra.size(), 1u);
    ASSERT_EQ(irf->Spectra[0]->Count(), 4096);
    EXPECT_EQ(irf->Spectra[0]->GetY(487), 5645.0);
    EXPECT_NEAR(irf->Spectra[0]->GetX(4095), 3.3355, 1e-4);   // 4095 x 50.04 ns / 15 / 4096
}
