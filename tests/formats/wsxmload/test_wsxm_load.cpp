// The WSxM image window: what the reader makes of a file our writer produced, the
// stored range, palette and scale bar, FLIM files, and bad files that make no window.
#include "tests/app/opendispatch/open_fixture.h"
#include "core/bar.h"
#include "core/flimwerte.h"
#include "windows/linegraph/specwin.h"
#include "formats/wsxm/codec/wsxm_curve.h"
#include "formats/wsxm/wsxm_load.h"
#include "app/savedispatch.h"
#include "platform/errors.h"
#include <cmath>

namespace {

// The channels have 3, 2 and 4 points, so a mixed-up channel or count cannot pass unnoticed.
Tccurve ThreePointPalette()
{
    Tccurve c;
    c.Red = {{0, 255}, {128, 100}, {255, 0}};
    c.RedCount = 3;
    c.Green = {{0, 200}, {255, 50}};
    c.GreenCount = 2;
    c.Blue = {{0, 10}, {100, 20}, {200, 30}, {255, 40}};
    c.BlueCount = 4;
    return c;
}

// Compares the points that the counts declare, not the whole vectors, so the counts must not
// exceed the vector sizes. Differing counts are reported, and the points both curves share are
// still compared.
void ExpectCurve(const Tccurve& actual, const Tccurve& expected)
{
    auto same = [](const std::vector<Tcpoint>& a, uint16_t na, const std::vector<Tcpoint>& e, uint16_t ne) {
        EXPECT_EQ(na, ne);
        for (size_t i = 0; i < std::min<size_t>(na, ne); ++i) {
            EXPECT_EQ(a[i].X, e[i].X) << i;
            EXPECT_EQ(a[i].Y, e[i].Y) << i;
        }
    };
    same(actual.Red, actual.RedCount, expected.Red, expected.RedCount);
    same(actual.Green, actual.GreenCount, expected.Green, expected.GreenCount);
    same(actual.Blue, actual.BlueCount, expected.Blue, expected.BlueCount);
}

using WsxmLoad = OpenFixture;

} // namespace

// Amplitudes and offsets are chosen to need no change of unit prefix, and both range ends are
// non-zero, so each number should reach the window as written. The scale bar length is the
// exception.
TEST_F(WsxmLoad, ImageWrittenByOurWriterComesBackWhole)
{
    tstpdouble r = SmallRecord(4, 3);
    r.XUnit = r.YUnit = QString::fromUtf8("µm");
    r.XAmplitude = 2;
    r.YAmplitude = 1.5;
    r.XOffset = 0.5;
    r.YOffset = -0.25;
    r.Minimum = 1;
    r.Maximum = 20;
    r.Palette = ThreePointPalette();
    r.BarColor = 0x0000FF;   // red
    r.BarPosX = 0.5;
    r.BarPosY = 0.25;
    r.BarSize = 0.25;
    const QString file = WriteStp(Path("whole.stp"), r);

    ASSERT_EQ(LoadWsxmFile(file), 0);
    TForm2* win = OnlyImage();
    ASSERT_TRUE(win);
    const TWerte& g = *win->Werte;
    // The window's name is the file name without folder and extension.
    EXPECT_EQ(win->ScreenName->Name, "whole");
    EXPECT_EQ(win->ScreenName->TypeText, "Nanotec WSxM");
    EXPECT_EQ(win->ScreenName->FileName, file);
    EXPECT_EQ(g.Width, 4);
    EXPECT_EQ(g.Height, 3);
    // Compared for exact equality: the values are stored as doubles, and with heights in nm no
    // prefix factor may touch them.
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(g.GetValue(c, y), r.Data[size_t(c)][size_t(y)]) << c << "," << y;
    EXPECT_EQ(g.XUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(g.YUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(g.ZUnit, "nm");
    EXPECT_DOUBLE_EQ(g.XSize, 2);
    EXPECT_DOUBLE_EQ(g.YSize, 1.5);
    EXPECT_DOUBLE_EQ(g.XOffset, 0.5);
    EXPECT_DOUBLE_EQ(g.YOffset, -0.25);
    EXPECT_DOUBLE_EQ(g.Min, 1);
    EXPECT_DOUBLE_EQ(g.Max, 20);
    ExpectCurve(g.Palette, r.Palette);
    // The palette editor holds the file's palette afterwards.
    ExpectCurve(colorwin->WorkCurve, r.Palette);
    ExpectCurve(colorwin->BaseCurve, r.Palette);
    const Tbar& bar = *g.ScaleBar;
    EXPECT_EQ(bar.Font.Color, TColor(0x0000FF));
    EXPECT_DOUBLE_EQ(bar.PosX, 0.5);
    EXPECT_DOUBLE_EQ(bar.PosY, 0.25);
    // The record holds the bar size as a fraction of the image width, the window as a length: 0.25
    // * 2 µm = 0.5 µm.
    EXPECT_DOUBLE_EQ(bar.Length, 0.5);
    EXPECT_EQ(bar.Thickness, 2);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(form->ActiveWin, win);
}

// A zero at either end counts as no stored range, and then the other end is dropped too: with 0
// and 9 the maximum becomes 22.25, not 9.
TEST_F(WsxmLoad, StoredRangeOnlyWhenBothEndsAreNonZero)
{
    struct Case {
        double min, max;
        double expectMin, expectMax;
    };
    // Values 0.25 .. 22.25 (3 x 3); the computed range covers the non-zero values.
    const Case cases[] = {{2, 9, 2, 9}, {0, 9, 0.25, 22.25}, {2, 0, 0.25, 22.25}};
    int n = 0;
    for (const Case& c : cases) {
        tstpdouble r = SmallRecord(3, 3);
        r.Minimum = c.min;
        r.Maximum = c.max;
        // The running number gives each case a file of its own.
        const QString file = WriteStp(Path(QString("range%1.stp").arg(n++)), r);
        ASSERT_EQ(LoadWsxmFile(file), 0);
        // Windows of earlier cases stay open, so the newest is taken from the back of the list.
        const TWerte& g = *Windows().back()->Werte;
        EXPECT_DOUBLE_EQ(g.Min, c.expectMin) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(g.Max, c.expectMax) << c.min << " " << c.max;
    }
}

// Each axis picks its own prefix: 5000 nm becomes 5 µm, while 5 nm on the other axis stays. The
// offset must follow its extent, 1250 nm to 1.25 µm, or the two would no longer share a unit.
TEST_F(WsxmLoad, AxesAndValuesTakeTheirUnitPrefix)
{
    tstpdouble r = SmallRecord(2, 2);
    r.XUnit = r.YUnit = "nm";
    r.XAmplitude = 5000;
    r.XOffset = 1250;
    r.YAmplitude = 5;
    r.YOffset = 2;
    r.ZUnit = "m";
    // The largest value, 5e-9 m, selects nm. The smallest, 0.5e-9 m, would give 500 pm by itself
    // but must share the prefix and becomes 0.5 nm.
    const double z[2][2] = {{1e-9, 2e-9}, {5e-9, 0.5e-9}};
    for (int c = 0; c < 2; ++c)
        for (int y = 0; y < 2; ++y) r.Data[size_t(c)][size_t(y)] = z[c][y];
    ASSERT_EQ(LoadWsxmFile(WriteStp(Path("units.stp"), r)), 0);
    const TWerte& g = *OnlyImage()->Werte;
    // Extent and offset change prefix together.
    EXPECT_EQ(g.XUnit, QString::fromUtf8("µm"));
    EXPECT_DOUBLE_EQ(g.XSize, 5);
    EXPECT_DOUBLE_EQ(g.XOffset, 1.25);
    EXPECT_EQ(g.YUnit, "nm");
    EXPECT_DOUBLE_EQ(g.YSize, 5);
    EXPECT_DOUBLE_EQ(g.YOffset, 2);
    // The largest value picks the z prefix; every value is scaled with it.
    EXPECT_EQ(g.ZUnit, "nm");
    // A tolerance is needed here, since scaling by a power of ten can round.
    EXPECT_NEAR(g.GetValue(1, 0), 5, 1e-12);
    EXPECT_NEAR(g.GetValue(0, 1), 2, 1e-12);
    EXPECT_NEAR(g.GetValue(1, 1), 0.5, 1e-12);
}

TEST_F(WsxmLoad, FlimFileKeepsItsSecondChannelAndRange)
{
    tstpdouble r = SmallRecord(3, 2);
    r.Flim = 1;
    r.Data2.assign(3, std::vector<double>(2));
    // Gives 99 to 102, adding the column and subtracting the row, so that swapped or mirrored axes
    // change the values. The stored range of 50 to 150 is wider and cannot be mistaken for a
    // computed one.
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 2; ++y) r.Data2[size_t(c)][size_t(y)] = 100 + c - y;
    r.FlimMin = 50;
    r.FlimMax = 150;
    ASSERT_EQ(LoadWsxmFile(WriteStp(Path("flim.stp"), r)), 0);
    TForm2* win = OnlyImage();
    ASSERT_TRUE(win);
    // The second channel lives in a class of its own, so the cast also checks that the file was
    // recognised as FLIM.
    auto* flim = dynamic_cast<TFlimWerte*>(win->Werte.get());
    ASSERT_TRUE(flim);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(flim->GetValue(c, y), r.Data[size_t(c)][size_t(y)]);
            EXPECT_EQ(flim->GetValue2(c, y), r.Data2[size_t(c)][size_t(y)]);
        }
    EXPECT_DOUBLE_EQ(flim->Min2, 50);
    EXPECT_DOUBLE_EQ(flim->Max2, 150);
}

TEST_F(WsxmLoad, ShortDataLeavesTheMissingValuesZero)
{
    // 3 x 2 doubles announced, 4 present: values 1..4 in file order fill from the
    // last column of the last row backwards.
    QByteArray data;
    for (double v : {1.0, 2.0, 3.0, 4.0}) PutF64(data, v);
    const QString file = Write("short.stp", WsxmBytes(kCopyright,
        "[General Info]\r\n  Image Data Type: double\r\n  Number of columns: 3\r\n"
        "  Number of rows: 2\r\n[Header end]\r\n", data));
    ASSERT_EQ(LoadWsxmFile(file), 0);
    const TWerte& g = *OnlyImage()->Werte;
    // Row 1 takes 1, 2 and 3 at columns 2, 1 and 0; then 4 goes to column 2 of row 0, and the last
    // two places get nothing.
    EXPECT_EQ(g.GetValue(2, 1), 1);
    EXPECT_EQ(g.GetValue(0, 1), 3);
    EXPECT_EQ(g.GetValue(2, 0), 4);
    EXPECT_EQ(g.GetValue(1, 0), 0);
    EXPECT_EQ(g.GetValue(0, 0), 0);
    // The header has no "Z Amplitude" line to take a unit from.
    EXPECT_EQ(g.ZUnit, "a.u.");
}

// A result of 0 does not promise a window: a WSxM file that is neither an image nor a curve also
// returns 0. Callers that need a window must look for one.
TEST_F(WsxmLoad, ResultCodesAndFilesThatOpenNoWindow)
{
    // A folder with an image's name exists but cannot be read as a file, which sets code 2 apart
    // from code 1.
    QDir(dir.path()).mkdir("folder.stp");
    struct Case {
        QString file;
        int32_t result;
    };
    const Case cases[] = {
        {Path("missing.stp"), 1},
        {Path("folder.stp"), 2},
        {Write("wrong.stp", WsxmBytes("WSxM file copyright", "", "")), 3},
        {Write("nocols.stp", WsxmBytes(kCopyright, "[General Info]\r\n  Number of rows: 2\r\n", "")), 3},
        {Write("zerocols.stp", WsxmBytes(kCopyright,
                                         "[General Info]\r\n  Image Data Type: double\r\n  Number of columns: 0\r\n"
                                         "  Number of rows: 2\r\n", "")), 3},
        {Write("other.stp", kCopyright + "\r\nSome palette file\r\n"), 0},
        // A curve file that opens no window is not a success.
        {Write("badcurve.cur", kCopyright + "\r\nGeneric curve file\r\n  Number of lines: -1\r\n"), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadWsxmFile(c.file), c.result) << c.file.toStdString();
    // Checked once after all cases, so a window left by any of them fails the test.
    EXPECT_TRUE(Windows().empty());
}

// These errors leave the loader as exceptions, not as result codes, so whatever was built up to
// that point has to be removed on the way out.
TEST_F(WsxmLoad, RaisedErrorsLeaveNoHalfMadeWindow)
{
    tstpdouble bad = SmallRecord(2, 2);
    // Red intensity is 255 minus Y, so 300 gives -45, outside the range 0 to 255.
    bad.Palette.Red = {{0, 300}, {255, 0}};   // intensity -45 at the start
    bad.Palette.RedCount = 2;
    bad.Palette.Green = bad.Palette.Blue = {{0, 0}};
    bad.Palette.GreenCount = bad.Palette.BlueCount = 1;
    EXPECT_THROW(LoadWsxmFile(WriteStp(Path("palette.stp"), bad)), ERangeError);

    // The image itself is complete, one double for 1 x 1; the amplitude "1x2" is what fails to
    // convert.
    const QString number = Write("number.stp", WsxmBytes(kCopyright,
        "[Control]\r\n  X Amplitude: 1x2 nm\r\n[General Info]\r\n  Image Data Type: double\r\n"
        "  Number of columns: 1\r\n  Number of rows: 1\r\n", QByteArray(8, '\0')));
    EXPECT_THROW(LoadWsxmFile(number), EConvertError);
    // Stands after both throws, so it covers the palette error as well as the number error.
    EXPECT_TRUE(Windows().empty());
}

TEST_F(WsxmLoad, CurveFileMakesOneSeriesPerCurve)
{
    // Two curves of 3 and 5 points: the writer pads the shorter one with its last point.
    tstpcurve rec;
    rec.Points = 5;
    rec.Lines = 2;
    rec.XUnit = "V";
    rec.YUnit = QString::fromUtf8("µm");
    rec.YText = "Height";
    // Each row holds one point of both curves, x and y of the first and then of the second. The
    // first curve really ends at (2, 4); the two further copies of that point fill its columns up
    // to five rows.
    rec.Data = {{0, 1, 0, 10}, {1, 2, 1, 11}, {2, 4, 2, 12}, {2, 4, 3, 13}, {2, 4, 4, 14}};
    SaveWsxmCurve(Path("two.cur"), rec);
    ASSERT_EQ(LoadWsxmFile(Path("two.cur")), 0);
    const auto w = Windows();
    ASSERT_EQ(w.size(), 1u);
    auto* spec = dynamic_cast<Tspecwin*>(w[0]);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->ScreenName->TypeText, "WSxM Profile");
    EXPECT_EQ(spec->ScreenName->Ext, ".cur");
    ASSERT_EQ(spec->Spectra.size(), 2u);
    // The repeated end points are dropped again on reading: five rows less two copies leave three
    // points.
    EXPECT_EQ(spec->Spectra[0]->Count(), 3);
    EXPECT_EQ(spec->Spectra[1]->Count(), 5);
    EXPECT_EQ(spec->Spectra[0]->GetY(2), 4);
    EXPECT_EQ(spec->Spectra[1]->GetX(4), 4);
    EXPECT_EQ(spec->Spectra[1]->GetY(4), 14);
    EXPECT_EQ(spec->XUnit, "V");
    EXPECT_EQ(spec->YUnit, QString::fromUtf8("µm"));
    // An empty title is the unit.
    EXPECT_EQ(spec->Chart.BottomAxis.Title.Caption, "V");
    EXPECT_EQ(spec->Chart.LeftAxis.Title.Caption, "Height");
    EXPECT_TRUE(spec->isVisible());
    EXPECT_EQ(form->ActiveWin, spec);

    // No curves at all: an empty line graph.
    rec.Lines = 0;
    rec.Points = 0;
    rec.Data.clear();
    SaveWsxmCurve(Path("none.cur"), rec);
    ASSERT_EQ(LoadWsxmFile(Path("none.cur")), 0);
    ASSERT_EQ(Windows().size(), 2u);
    // Two windows are open now. The active one must be the new, empty graph, which the comparison
    // with the first window confirms.
    auto* empty = dynamic_cast<Tspecwin*>(form->ActiveWin);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty, spec);
    EXPECT_TRUE(empty->Spectra.empty());
    EXPECT_TRUE(empty->isVisible());
}


// The ranges are the header's rounded figures: stp-1.stp states 12.8379, while its largest value
// is 12.8378757297439. Two of the ranges are wholly negative and must still count as stored.
TEST_F(WsxmLoad, RealFilesOfNewerHoldersOpenWithTheirStoredRange)
{
    const struct {
        const char* file;
        double min, max;
        const char* xyUnit;
        double xSize;
    } cases[] = {
        {"wsxm/sample_0.stp", -80.7998, -21.0549, "nm", 500},
        {"wsxm/sample_1_um_scale.stp", -55.625, -51.0938, "µm", 2},
        {"wsxm/stp-1.stp", -0.862931, 12.8379, "nm", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SKIP_WITHOUT_SAMPLE(c.file);
        ASSERT_EQ(LoadWsxmFile(SamplePath(c.file)), 0);
        // Earlier samples keep their windows, so the image just loaded is found as the active
        // window.
        TForm2* win = dynamic_cast<TForm2*>(form->ActiveWin);
        ASSERT_TRUE(win);
        const TWerte& g = *win->Werte;
        EXPECT_EQ(g.ZUnit, "nm");
        EXPECT_DOUBLE_EQ(g.Min, c.min);
        EXPECT_DOUBLE_EQ(g.Max, c.max);
        EXPECT_EQ(g.XUnit, QString::fromUtf8(c.xyUnit));
        EXPECT_EQ(g.YUnit, QString::fromUtf8(c.xyUnit));
        EXPECT_DOUBLE_EQ(g.XSize, c.xSize);
        EXPECT_TRUE(win->isVisible());
    }
}

TEST_F(WsxmLoad, AllNegativeFloatHeightsKeepTheirPrefix)
{
    // A 2 x 1 float image from -80.8 to -21.1 nm: the prefix comes from the largest
    // value, not from 0 (which would give femtometres).
    QByteArray data;
    // The first value in the file belongs to the last column, so -21.1 ends up at column 1 and
    // -80.8 at column 0.
    PutF32(data, -21.1f);
    PutF32(data, -80.8f);
    const QString file = Write("neg.stp", WsxmBytes(kCopyright,
        "[General Info]\r\n  Image Data Type: float\r\n  Number of columns: 2\r\n  Number of rows: 1\r\n"
        "    Z Amplitude: 59.7 nm\r\n", data));
    ASSERT_EQ(LoadWsxmFile(file), 0);
    TForm2* win = OnlyImage();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->Werte->ZUnit, "nm");
    // Compared as floats, because a 32-bit -80.8 is not the same number as the double -80.8.
    EXPECT_FLOAT_EQ(float(win->Werte->GetValue(0, 0)), -80.8f);
    EXPECT_FLOAT_EQ(float(win->Werte->GetValue(1, 0)), -21.1f);
}

// Ω, Δ and λ lie outside Latin-1 and are written as UTF-8. Saving from the opened window, not from
// the first record, shows that the text survives reading as well as writing.
TEST_F(WsxmLoad, OpenSaveOpenKeepsCharactersBeyondLatin1)
{
    tstpdouble r = SmallRecord(3, 2);
    r.ZUnit = QString::fromUtf8("Ω");
    ASSERT_EQ(LoadWsxmFile(WriteStp(Path("ohm.stp"), r)), 0);
    // Must run before the second load, while there is still a single image window.
    OnlyImage()->Werte->SaveWSxM(Path("ohm2.stp"));
    ASSERT_EQ(LoadWsxmFile(Path("ohm2.stp")), 0);
    auto* again = dynamic_cast<TForm2*>(form->ActiveWin);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Werte->ZUnit, QString::fromUtf8("Ω"));

    tstpcurve rec;
    rec.Points = 2;
    rec.Lines = 1;
    rec.XUnit = "ns";
    // The titles differ from the units, so a title replaced by its unit would be noticed.
    rec.XText = QString::fromUtf8("Δt");
    rec.YUnit = QString::fromUtf8("Ω");
    rec.YText = QString::fromUtf8("λ (nm)");
    rec.Data = {{0, 1}, {1, 2}};
    SaveWsxmCurve(Path("dt.cur"), rec);
    ASSERT_EQ(LoadWsxmFile(Path("dt.cur")), 0);
    auto* spec = dynamic_cast<Tspecwin*>(form->ActiveWin);
    ASSERT_TRUE(spec);
    // The record is rebuilt from the open window, so the second file holds what the first load
    // understood.
    SaveWsxmCurve(Path("dt2.cur"), CurveRecordOf(*spec));
    ASSERT_EQ(LoadWsxmFile(Path("dt2.cur")), 0);
    auto* spec2 = dynamic_cast<Tspecwin*>(form->ActiveWin);
    ASSERT_TRUE(spec2);
    // Without a new window the checks below would compare the first graph with itself.
    ASSERT_NE(spec2, spec);
    EXPECT_EQ(spec2->Chart.BottomAxis.Title.Caption, QString::fromUtf8("Δt"));
    EXPECT_EQ(spec2->Chart.LeftAxis.Title.Caption, QString::fromUtf8("λ (nm)"));
    EXPECT_EQ(spec2->YUnit, QString::fromUtf8("Ω"));
}
