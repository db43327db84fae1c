// The PT3 reader through LoadPt3File: the windows it makes from small files built in
// code, its failures, the progress form, and the real point measurement.
#include "tests/formats/load_fixture.h"
#include "windows/windowfunctions.h"
#include "app/mainwin.h"
#include "formats/timeresolved/pt3_load.h"
#include "tests/formats/pt3/pt3_fixture.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QMetaObject>
#include <QProgressBar>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

const QString kMicron = QString::fromUtf8("µm");

// Unidirectional 4 x 2 image, 0.1 µm pixels, 1000 ns sync, 1 ns bins, lines of 4 sync
// periods: one photon in pixel 3 of line 1 (bin 500), two in pixel 1 of line 2 (bin 100).
Pt3Fixture SmallImage()
{
    Pt3Fixture f;
    f.Marker(0);
    f.Photon(2, 500);
    f.Marker(4);
    f.Photon(4, 100);
    f.Photon(4, 100, 2);
    f.Marker(8);
    return f;
}

class Pt3Load : public LoadFixture {};

const TLineSeries& Curve(const Tspecwin* w) { return *w->Spectra[0]; }

} // namespace

TEST_F(Pt3Load, ImagingFileMakesImageAndHistogram)
{
    const Pt3Fixture f = SmallImage();
    const QString path = Write("small.pt3", f.Bytes());
    ASSERT_EQ(LoadPt3File(path, true, 1, 1, 1, 1), rcOk);
    ASSERT_EQ(Registered(), 2);
    const auto images = Windows<TForm2>();
    const auto graphs = Windows<Tspecwin>();
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(graphs.size(), 1u);

    const TForm2* img = images[0];
    const TWerte& w = *img->Werte;
    EXPECT_EQ(w.Width, 4);
    EXPECT_EQ(w.Height, 2);
    EXPECT_FALSE(w.UpdateLock);
    EXPECT_NEAR(w.XSize, 400, 1e-4);   // 4 x 0.1 µm, rescaled
    EXPECT_NEAR(w.YSize, 200, 1e-4);
    EXPECT_EQ(w.XUnit, "nm");
    EXPECT_EQ(w.YUnit, "nm");
    EXPECT_EQ(w.XOffset, 0);
    EXPECT_EQ(w.ZUnit, "counts");
    const double expected[2][4] = {{0, 0, 1, 0}, {2, 0, 0, 0}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(w.GetValue(col, row), expected[row][col]) << col << "," << row;
    EXPECT_EQ(img->ScreenName->FullName(), "1.small_APD");
    EXPECT_EQ(img->ScreenName->TypeText, "Picoquant SymPhoTime");
    EXPECT_EQ(img->ScreenName->Ext, ".pt3");
    EXPECT_EQ(img->ScreenName->FileName, path);
    EXPECT_TRUE(img->isVisible());

    const Tspecwin* g = graphs[0];
    ASSERT_EQ(g->Spectra.size(), 1u);
    EXPECT_EQ(g->CurrentSpectrum, 0);
    const TLineSeries& c = Curve(g);
    ASSERT_EQ(c.Count(), 4096);
    for (int bin : {0, 99, 100, 101, 500, 4095}) {
        EXPECT_DOUBLE_EQ(c.GetX(bin), bin * 1.0) << bin;   // 1 ns bins
    }
    EXPECT_DOUBLE_EQ(c.GetY(100), std::log10(2.0));
    EXPECT_DOUBLE_EQ(c.GetY(500), 0.0);   // log10(1)
    EXPECT_DOUBLE_EQ(c.GetY(101), 0.0);   // an empty bin is plotted at 0
    EXPECT_EQ(g->XUnit, "ns");
    EXPECT_EQ(g->YUnit, "");
    EXPECT_EQ(g->Chart.BottomAxis.Title.Caption, "Time [ns]");
    EXPECT_EQ(g->Chart.LeftAxis.Title.Caption, "log. Intensity [log(counts)]");
    EXPECT_EQ(g->ScreenName->FullName(), "1.small_APD");   // line graphs keep number 0
    EXPECT_EQ(g->ScreenName->TypeText, "SymPhoTime TCSPC");
    EXPECT_EQ(g->ScreenName->FileName, path);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(form->ActiveWin, g);   // finished last

    // The progress form was set up for the records and the loading bar is down again.
    EXPECT_EQ(probar->windowTitle(), "Load and Process File .pt3 file");
    EXPECT_EQ(probar->bar->maximum(), int(f.records.size()));
    EXPECT_FALSE(probar->bar->isVisible());
    EXPECT_EQ(probar->bar->value(), 0);
    EXPECT_FALSE(Pt3LoadRunning());
}

// A scan that ends early: the rows no line marker reached are shown, empty.
TEST_F(Pt3Load, RowsWithoutMarkersAreEmpty)
{
    Pt3Fixture f = SmallImage();
    f.pixY = 4;
    ASSERT_EQ(LoadPt3File(Write("early.pt3", f.Bytes()), true, 1, 1, 1, 1), rcOk);
    const auto images = Windows<TForm2>();
    ASSERT_EQ(images.size(), 1u);
    const TWerte& w = *images[0]->Werte;
    ASSERT_EQ(w.Height, 4);
    const double expected[4][4] = {{0, 0, 1, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(w.GetValue(col, row), expected[row][col]) << col << "," << row;
}

TEST_F(Pt3Load, PointMeasurementMakesOnlyTheHistogram)
{
    Pt3Fixture f;
    f.imgHdrSize = 0;
    f.resolution = 0.016f;
    for (int i = 0; i < 10; ++i) f.Photon(10 * i, 7);
    f.Photon(200, 4095);
    ASSERT_EQ(LoadPt3FileAllPixels(Write("Point_9.pt3", f.Bytes())), rcOk);
    ASSERT_EQ(Registered(), 1);
    const auto graphs = Windows<Tspecwin>();
    ASSERT_EQ(graphs.size(), 1u);
    const TLineSeries& c = Curve(graphs[0]);
    ASSERT_EQ(c.Count(), 4096);
    EXPECT_DOUBLE_EQ(c.GetY(7), 1.0);
    EXPECT_DOUBLE_EQ(c.GetY(4095), 0.0);
    EXPECT_DOUBLE_EQ(c.GetX(4095), 4095 * double(0.016f));
    EXPECT_EQ(graphs[0]->ScreenName->FullName(), "1.Point_9_APD");
}

TEST_F(Pt3Load, FailuresMakeNoWindow)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;   // null: no file at all
        int32_t code;
    };
    auto changed = [](std::function<void(Pt3Fixture&)> change) {
        return [change] {
            Pt3Fixture f = SmallImage();
            change(f);
            return f.Bytes();
        };
    };
    const Case cases[] = {
        {"missing file", nullptr, rcNotFound},
        {"other ident", changed([](Pt3Fixture& f) { f.ident = "HydraHarp"; }), rcWrongFormat},
        {"version 2.00", changed([](Pt3Fixture& f) { f.version = "2.00"; }), rcWrongFormat},
        {"T2 mode", changed([](Pt3Fixture& f) { f.mode = 2; }), rcBroken},
        {"scanner 2", changed([](Pt3Fixture& f) { f.scannerIdent = 2; }), rcBroken},
        {"text header cut", [] { return SmallImage().Bytes().left(300); }, rcBroken},
        {"imaging header cut", [] { return SmallImage().Bytes().left(760); }, rcBroken},
        {"records cut", [] { return SmallImage().Bytes().chopped(4); }, rcBroken},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pt3");
        if (c.bytes) Write(QString::fromLatin1(c.name) + ".pt3", c.bytes());
        EXPECT_EQ(LoadPt3FileAllPixels(path), c.code) << c.name;
        EXPECT_EQ(Registered(), 0) << c.name;
        EXPECT_FALSE(probar->bar->isVisible()) << c.name;
        EXPECT_FALSE(Pt3LoadRunning()) << c.name;
    }
    EXPECT_EQ(LoadPt3FileAllPixels(dir.path()), rcCantOpen);   // a folder
    EXPECT_EQ(Registered(), 0);
}

// A damaged calibration must not reach the axes: an unusable pixel size leaves the
// extent at 0, an unusable resolution plots the bins at their numbers.
TEST_F(Pt3Load, UnusableCalibrationStaysOffTheAxes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float pixResol, resolution;
        bool sizeKept, timeKept;
    } cases[] = {
        {nan, 1, false, true},
        {inf, 1, false, true},
        {-inf, 1, false, true},
        {3e38f, 1, false, true},   // finite, but beyond any scan
        {0.1f, nan, true, false},
        {0.1f, inf, true, false},
        {0.1f, 3e38f, true, true},  // absurd but finite: kept
    };
    for (const Case& c : cases) {
        Pt3Fixture f = SmallImage();
        f.pixResol = c.pixResol;
        f.resolution = c.resolution;
        const QString what = QString("pixel %1 resolution %2").arg(c.pixResol).arg(c.resolution);
        ASSERT_EQ(LoadPt3FileAllPixels(Write("cal.pt3", f.Bytes())), rcOk) << what.toStdString();
        const auto images = Windows<TForm2>();
        const auto graphs = Windows<Tspecwin>();
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(graphs.size(), 1u);
        const TWerte& w = *images[0]->Werte;
        EXPECT_TRUE(std::isfinite(w.XSize) && std::isfinite(w.YSize)) << what.toStdString();
        EXPECT_EQ(w.XSize != 0, c.sizeKept) << what.toStdString();
        const TLineSeries& s = Curve(graphs[0]);
        for (int bin : {0, 1, 4095}) {
            EXPECT_TRUE(std::isfinite(s.GetX(bin))) << what.toStdString();
            if (!c.timeKept) {
                EXPECT_EQ(s.GetX(bin), bin) << what.toStdString();
            }
        }
        if (c.timeKept) {
            EXPECT_DOUBLE_EQ(s.GetX(4095), 4095 * double(c.resolution));
        }
        for (int n = form->GetWerteCount(); n >= 0; --n) form->DeleteWerte(form->GetWerte(0));
    }
}

TEST_F(Pt3Load, HistogramRegionIsPassedOn)
{
    const QString path = Write("small.pt3", SmallImage().Bytes());
    // Only pixel 1 of line 2: its two photons in bin 100, not the one of line 1.
    ASSERT_EQ(LoadPt3File(path, false, 1, 2, 1, 1), rcOk);
    const auto graphs = Windows<Tspecwin>();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_DOUBLE_EQ(Curve(graphs[0]).GetY(100), std::log10(2.0));
    EXPECT_DOUBLE_EQ(Curve(graphs[0]).GetY(500), 0.0);
    // The image holds every photon whatever the region.
    EXPECT_EQ(Windows<TForm2>()[0]->Werte->GetValue(2, 0), 1);
}

TEST_F(Pt3Load, IllegalChannelsGoToStandardOutput)
{
    struct Case {
        int illegal;
        int lines;
    } cases[] = {{0, 0}, {3, 3}, {int(kPt3IllegalChannelLines) + 50, int(kPt3IllegalChannelLines)}};
    for (const Case& c : cases) {
        Pt3Fixture f = SmallImage();
        f.imgHdrSize = 0;
        for (int i = 0; i < c.illegal; ++i) f.Photon(10 + i, 3, i % 2 ? 0 : 9);
        const QString path = Write("illegal.pt3", f.Bytes());
        testing::internal::CaptureStdout();
        const int32_t rc = LoadPt3FileAllPixels(path);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(rc, rcOk);
        std::string want;
        for (int i = 0; i < c.lines; ++i) want += "illegal channel\n";
        EXPECT_EQ(out, want) << c.illegal;
        // They are still photons.
        const auto graphs = Windows<Tspecwin>();
        ASSERT_FALSE(graphs.empty());
        if (c.illegal > 0) {
            EXPECT_DOUBLE_EQ(Curve(graphs.back()).GetY(3), std::log10(double(c.illegal)));
        }
    }
}

// Window messages run while the records stream; a load asked for from there (a file
// handed over by a second start) is refused instead of nesting.
TEST_F(Pt3Load, NoSecondLoadStartsInsideOne)
{
    Pt3Fixture f = SmallImage();
    for (int i = 0; i < 500; ++i) f.Photon(9 + i, 1);   // several progress steps
    const QString path = Write("outer.pt3", f.Bytes());
    const QString other = Write("inner.pt3", SmallImage().Bytes());
    bool ran = false, running = false;
    int32_t nested = -1;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            ran = true;
            running = Pt3LoadRunning();
            nested = LoadPt3FileAllPixels(other);
        },
        Qt::QueuedConnection);
    ASSERT_EQ(LoadPt3FileAllPixels(path), rcOk);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(running);
    EXPECT_EQ(nested, rcCantOpen);
    EXPECT_EQ(Registered(), 2);
    for (auto* w : Windows<Tbasewin>()) EXPECT_EQ(w->ScreenName->Name, "outer");
    // Once it is done, the next load runs.
    EXPECT_EQ(LoadPt3FileAllPixels(other), rcOk);
    EXPECT_EQ(Registered(), 4);
}

TEST_F(Pt3Load, OpenDispatchUsesTheReader)
{
    EXPECT_EQ(form->loaddata(Write("Scan.PT3", SmallImage().Bytes())), "");
    EXPECT_EQ(Windows<TForm2>().size(), 1u);
    EXPECT_EQ(Windows<Tspecwin>().size(), 1u);
    Pt3Fixture t2 = SmallImage();
    t2.mode = 2;
    EXPECT_EQ(form->loaddata(Write("t2.pt3", t2.Bytes())), "File broken");
    EXPECT_EQ(Registered(), 2);
}

// A SymPhoTime point measurement: 191790 photons, all in the histogram.
TEST_F(Pt3Load, SamplePointMeasurement)
{
    SKIP_WITHOUT_SAMPLE("pt3/Point_1.pt3");
    ASSERT_EQ(LoadPt3FileAllPixels(SamplePath("pt3/Point_1.pt3")), rcOk);
    ASSERT_EQ(Registered(), 1);
    const auto graphs = Windows<Tspecwin>();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0]->ScreenName->FullName(), "1.Point_1_APD");
    const TLineSeries& c = Curve(graphs[0]);
    ASSERT_EQ(c.Count(), 4096);
    double photons = 0;
    for (int i = 0; i < c.Count(); ++i) {
        // log10 of the counts: at least one photon wherever the value is above 0.
        if (c.GetY(i) > 0) photons += std::round(std::pow(10.0, c.GetY(i)));
    }
    // Bins of exactly one photon are plotted at log10(1) = 0 like empty ones.
    EXPECT_LE(photons, 191790);
    EXPECT_GT(photons, 191790 * 0.95);
    EXPECT_NEAR(c.GetX(1), 0.016, 1e-6);
}
