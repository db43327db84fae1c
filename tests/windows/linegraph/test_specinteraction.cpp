// The line graph under the mouse: read-outs in the status bar, grabbing and dragging
// the measure markers with real mouse events, wheel and middle-button sizes, the data
// sheet and the spectra-to-image dialog from "Make Image" to "Do it!".
#include "core/linecut.h"
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/windowfunctions.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/spec2image.h"
#include "windows/linegraph/spectraimage.h"
#include "windows/linegraph/specwin.h"
#include "windows/base/floatspinedit.h"
#include "windows/tables/spreadsheet.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

// Counts the paint and mouse-move events reaching a widget.
class EventSpy : public QObject {
public:
    int paints = 0;
    QPoint lastMove{-1000, -1000};
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        if (e->type() == QEvent::MouseMove) lastMove = static_cast<QMouseEvent*>(e)->position().toPoint();
        return false;
    }
};

class GraphInteraction : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        dialog = new Tspec2image;
        QCursor::setPos(1919, 1079);   // the real pointer out of the way
    }
    void TearDown() override
    {
        delete dialog;
        AppFixture::TearDown();
    }
    // A shown line graph of `count` spectra, 400 x 300; spectrum i has the points
    // (j, j * (i + 1)) for j = 0 .. points - 1; units ns and counts.
    Tspecwin* MakeGraph(int count, int points = 20)
    {
        Tspecwin* win = NewSpectrumWindow();
        SetWindowSource(win, "C:\\data\\decay.sdt", "SDT", "");
        SetXAxis(win, "ns", "Time", 0, 0);
        SetYAxis(win, "counts", "Intensity", 0, 0);
        for (int i = 0; i < count; ++i) {
            AddSeries(win);
            for (int j = 0; j < points; ++j) AddPoint(win, j, double(j) * (i + 1));
        }
        FinishWindow(win);
        win->resize(400, 300);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
        EXPECT_TRUE(QTest::qWaitFor([&] { return win->Picture()->Width() == 400; }, 2000));
        return win;
    }
    // Moves with the button held (QTest then sends the event itself, leaving the real
    // pointer alone) and waits for it.
    void Move(Tspecwin* win, QPoint at)
    {
        EventSpy spy;
        win->Image1->installEventFilter(&spy);
        QTest::mouseMove(win->Image1, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return spy.lastMove == at; }, 2000)) << at.x() << "," << at.y();
        win->Image1->removeEventFilter(&spy);
    }
    static int Px(const Tspecwin* w, double x) { return w->Chart.XGraphToImage(x); }
    static int MidY(const Tspecwin* w) { return w->Image1->height() / 2; }
    static QString Panel(int i) { return Form1->PanelText(i); }
    Tspec2image* dialog = nullptr;
};

} // namespace

TEST_F(GraphInteraction, PointerReadoutShowsDataUnderThePixel)
{
    Tspecwin* win = MakeGraph(1);
    win->XUnit = "nm";
    // A map that puts x = 12.5 and y = 0.25 under pixel (120, 45).
    win->Chart.ScaleX = 8;
    win->Chart.OffsetX = 20;
    win->Chart.ScaleY = -400;
    win->Chart.OffsetY = 145;
    win->Image1MouseMove({}, 120, 45);
    EXPECT_EQ(Panel(0), win->ScreenName->FullName());
    EXPECT_EQ(Panel(1), "X: 12.50 nm (120 px)   Y: 0.25 counts (45 px)   ");
    EXPECT_EQ(Panel(2), "");   // no measurement yet
    EXPECT_EQ(win->MouseX, 120);
    EXPECT_EQ(win->MouseY, 45);

    // Without points nothing is read off.
    Form1->SetPanelText(1, "old");
    win->Spectra.front()->Clear();
    win->Redraw();
    win->Image1MouseMove({}, 50, 50);
    EXPECT_EQ(Panel(1), "old");
    EXPECT_EQ(win->MouseX, 50);
}

TEST_F(GraphInteraction, MeasurementReadsTheNearestPoints)
{
    Tspecwin* win = NewSpectrumWindow();
    SetXAxis(win, "ns", "", 0, 0);
    SetYAxis(win, "counts", "", 0, 0);
    AddSeries(win);
    for (auto [x, y] : {std::pair{1.0, 10.0}, {2.0, 20.0}, {4.0, 40.0}, {5.0, 50.0}}) AddPoint(win, x, y);
    FinishWindow(win);
    win->specmeasure->setChecked(true);
    win->MarkerDrag = 3;
    struct Case {
        double m1, m2;
        const char* text;
    };
    for (const Case& c : {Case{2, 5, "dX: 3.00 ns dY: 30.00 counts "},
                          Case{2.9, 4.2, "dX: 1.30 ns dY: 20.00 counts "},   // nearest 2 and 4
                          Case{3, 1, "dX: -2.00 ns dY: -10.00 counts "}}) {  // a tie takes the first point
        win->Marker1 = c.m1;
        win->Marker2 = c.m2;
        win->Image1MouseMove({}, 10, 10);
        EXPECT_EQ(Panel(2), c.text) << c.m1 << " " << c.m2;
    }
}

TEST_F(GraphInteraction, DraggingAMarkerWithTheMouse)
{
    Tspecwin* win = MakeGraph(1);   // x from 0 to 19
    win->specmeasure->trigger();
    ASSERT_TRUE(win->specmeasure->isChecked());
    EXPECT_EQ(win->Marker1, 0);
    EXPECT_EQ(win->Marker2, 19);
    const int m1 = Px(win, 0), m2 = Px(win, 19), y = MidY(win);

    // 2 pixels beside marker 2 grabs it; the pointer over it is a hand.
    QTest::mousePress(win->Image1, Qt::LeftButton, {}, QPoint(m2 - 2, y));
    EXPECT_TRUE(win->MouseDown);
    EXPECT_EQ(win->MarkerDrag, 2);
    Move(win, QPoint(m2 - 1, y));
    EXPECT_EQ(win->Image1->cursor().shape(), Qt::PointingHandCursor);
    const int mid = Px(win, 10);
    Move(win, QPoint(mid, y));
    EXPECT_DOUBLE_EQ(win->Marker2, win->Chart.XImageToGraph(mid));
    EXPECT_EQ(win->Marker1, 0);
    EXPECT_TRUE(Panel(2).startsWith("dX: " + FloatToStrFixed(win->Marker2, 2) + " ns dY: ")) << Panel(2).toStdString();
    // Past the right end of the plot it stops at the largest visible x.
    Move(win, QPoint(win->Image1->width() - 1, y));
    EXPECT_EQ(win->Marker2, 19);
    QTest::mouseRelease(win->Image1, Qt::LeftButton, {}, QPoint(win->Image1->width() - 1, y));
    EXPECT_FALSE(win->MouseDown);
    EXPECT_EQ(win->MarkerDrag, 2);   // kept after the release

    // Renders no longer move the markers once measured.
    win->Marker2 = 12;
    win->Redraw();
    EXPECT_EQ(win->Marker2, 12);

    // Marker 1 within 2 pixels; 3 pixels beside marker 2 grabs nothing.
    QTest::mousePress(win->Image1, Qt::LeftButton, {}, QPoint(m1 + 2, y));
    EXPECT_EQ(win->MarkerDrag, 1);
    Move(win, QPoint(0, y));   // left of the plot: the smallest visible x
    EXPECT_EQ(win->Marker1, 0);
    QTest::mouseRelease(win->Image1, Qt::LeftButton, {}, QPoint(0, y));
    const int at12 = Px(win, 12);
    QTest::mousePress(win->Image1, Qt::LeftButton, {}, QPoint(at12 + 3, y));
    EXPECT_EQ(win->MarkerDrag, 3);
    Move(win, QPoint(at12 + 40, y));
    EXPECT_EQ(win->Marker1, 0);
    EXPECT_EQ(win->Marker2, 12);   // measuring drags no marker
    QTest::mouseRelease(win->Image1, Qt::LeftButton, {}, QPoint(at12 + 40, y));

    // Without "Measure" a click grabs nothing, and the pointer is a cross again.
    win->Image1MouseMove({}, at12, y);
    EXPECT_EQ(win->Image1->cursor().shape(), Qt::PointingHandCursor);
    win->specmeasure->trigger();
    win->Image1MouseMove({}, at12, y);
    EXPECT_EQ(win->Image1->cursor().shape(), Qt::CrossCursor);
    QTest::mousePress(win->Image1, Qt::LeftButton, {}, QPoint(m1, y));
    EXPECT_EQ(win->MarkerDrag, 3);
    QTest::mouseRelease(win->Image1, Qt::LeftButton, {}, QPoint(m1, y));
}

TEST_F(GraphInteraction, WheelAndMiddleButtonSizeTheWindow)
{
    Tspecwin* win = MakeGraph(1);
    auto wheel = [&](int delta) {
        const QPointF at(50, 50);
        QWheelEvent e(at, win->Image1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(win->Image1, &e);
    };
    wheel(120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(440, 330); }, 2000)) << win->width();
    wheel(-120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(396, 297); }, 2000)) << win->width();
    // A high-resolution wheel sends a notch in parts: one step once they make 120.
    wheel(-40);
    wheel(-40);
    QTest::qWait(50);
    EXPECT_EQ(win->size(), QSize(396, 297));
    wheel(-40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(356, 267); }, 2000)) << win->width();
    QTest::qWait(50);
    EXPECT_EQ(win->size(), QSize(356, 267));
    QTest::mousePress(win->Image1, Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(500, 350); }, 2000)) << win->width();
    QTest::mouseRelease(win->Image1, Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_FALSE(win->MouseDown);
}

TEST_F(GraphInteraction, CtrlTCopiesTheShownCurveAsText)
{
    Tspecwin* win = NewSpectrumWindow();
    AddSeries(win);
    AddPoint(win, 1, 2.5);
    AddPoint(win, 2, 3);
    AddSeries(win);
    AddPoint(win, 0.1, 1e-20);
    AddPoint(win, 123456.789, -4);
    FinishWindow(win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QTest::keyClick(win, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t2.5\r\n2\t3\r\n");
    QTest::keyClick(win, Qt::Key_W);
    QTest::keyClick(win, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.1\t1E-20\r\n123456.789\t-4\r\n");
}

TEST_F(GraphInteraction, ShowDataMakesASheetOfXAndYColumns)
{
    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, "C:\\data\\decay.sdt", "SDT", "");
    AddSeries(win);
    for (int j = 0; j < 3; ++j) AddPoint(win, j, 10 + j);
    AddSeries(win);
    for (int j = 0; j < 5; ++j) AddPoint(win, 0.5 * j, -j);
    FinishWindow(win);
    win->resize(400, 321);
    Settle();

    win->SpecData->trigger();
    auto* sheet = dynamic_cast<Tspreadsheet*>(form->ActiveWin);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(form->IndexOfWerte(sheet), 1);
    EXPECT_EQ(sheet->ScreenName->History.Items(), win->ScreenName->History.Items() + QStringList{"Data"});
    EXPECT_EQ(sheet->windowTitle(), sheet->ScreenName->FullName());
    EXPECT_EQ(sheet->height(), win->height());
    EXPECT_EQ(sheet->grid->ColCount(), 5);
    EXPECT_EQ(sheet->ColumnTitle(1), "A(X)");
    EXPECT_EQ(sheet->ColumnTitle(2), "B(Y)");
    EXPECT_EQ(sheet->ColumnTitle(3), "C(X)");
    EXPECT_EQ(sheet->ColumnTitle(4), "D(Y)");
    const TWerte& v = *sheet->Werte;
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(v.GetValue(1, j + 1), j < 3 ? j : 0) << j;   // beyond its length: 0
        EXPECT_EQ(v.GetValue(2, j + 1), j < 3 ? 10 + j : 0) << j;
        EXPECT_EQ(v.GetValue(3, j + 1), 0.5 * j) << j;
        EXPECT_EQ(v.GetValue(4, j + 1), -j) << j;
    }
    for (int c = 0; c < 5; ++c) EXPECT_EQ(v.GetValue(c, 0), 0) << c;
}

TEST_F(GraphInteraction, MakeImageNeedsTwoSpectra)
{
    Tspecwin* win = MakeGraph(1);
    const int count = form->GetWerteCount();
    win->specimage->trigger();
    EXPECT_EQ(form->GetWerteCount(), count);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(win->specmeasure->isChecked());
}

// "Make Image" on a graph at the screen's right edge: the image and the dialog, both
// placed to its right, stay inside the screen.
TEST_F(GraphInteraction, MakeImageAtTheScreenEdgeStaysInsideIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Tspecwin* win = MakeGraph(4);
    win->move(area.right() - win->frameGeometry().width(), area.bottom() - win->frameGeometry().height());
    win->specimage->trigger();
    ASSERT_NE(dialog->Target, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Beside the graph, not where the cascade put it (wrapped to the left, maximized).
    EXPECT_GT(dialog->Target->frameGeometry().left(), win->frameGeometry().left());
    EXPECT_TRUE(area.contains(dialog->Target->frameGeometry()));
    EXPECT_TRUE(area.contains(dialog->frameGeometry()));
    // "Do it!" widens the image to 200: it stays inside as well.
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
    EXPECT_EQ(dialog->Target->width(), 200);
    EXPECT_TRUE(area.contains(dialog->Target->frameGeometry()));
}

TEST_F(GraphInteraction, MakeImagePrefillsTheDialogAndMapsTheSpectra)
{
    Tspecwin* win = MakeGraph(12);
    win->CurrentSpectrum = 5;   // the limits come from the first spectrum all the same
    win->Redraw();
    win->specimage->trigger();
    TForm2* image = dialog->Target;
    ASSERT_NE(image, nullptr);
    EXPECT_GE(form->IndexOfWerte(image), 0);
    EXPECT_EQ(dialog->Source, win);
    EXPECT_TRUE(image->ScreenName->Modified);
    EXPECT_EQ(image->ScreenName->History.Items(), win->ScreenName->History.Items() + QStringList{"image"});
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // The empty image starts as a picture one can see, not a 1 x 1 window.
    EXPECT_EQ(image->size(), QSize(TForm2::kMinPictureSide, TForm2::kMinPictureSide));
    EXPECT_TRUE(win->specmeasure->isChecked());
    EXPECT_EQ(dialog->iwidth->value(), 3);
    EXPECT_EQ(dialog->iheight->value(), 4);
    EXPECT_EQ(dialog->iwidth->maximum(), 12);
    EXPECT_EQ(dialog->fromx->minimum(), 0);
    EXPECT_EQ(dialog->tox->maximum(), 19);
    EXPECT_EQ(dialog->fromx->value(), 0);
    EXPECT_EQ(dialog->tox->value(), 19);
    EXPECT_EQ(win->Marker1, 0);
    EXPECT_EQ(win->Marker2, 19);
    EXPECT_EQ(dialog->xunit->text(), "ns");

    // All points: spectrum k sums to 190 (k + 1); pixel k = c + 3 r.
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
    const TWerte& g = *image->Werte;
    ASSERT_EQ(g.Width, 3);
    ASSERT_EQ(g.Height, 4);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(g.GetValue(k % 3, k / 3), 190.0 * (k + 1)) << k;
    EXPECT_EQ(g.XSize, 1000.0);
    EXPECT_EQ(g.YSize, 1000.0);
    EXPECT_EQ(g.XUnit, "nm");
    EXPECT_EQ(g.YUnit, "nm");
    EXPECT_EQ(g.ZUnit, "counts");
    EXPECT_EQ(g.Min, 190.0);
    EXPECT_EQ(g.Max, 190.0 * 12);
    EXPECT_FALSE(g.UpdateLock);
    EXPECT_EQ(image->LineGraph, win);
    EXPECT_FALSE(image->LineGraphMode);
    EXPECT_EQ(image->size(), QSize(200, 267));

    // From above To: swapped, the markers follow, the To limit itself is included.
    dialog->fromx->setValue(5);
    EXPECT_EQ(win->Marker1, 5);
    dialog->tox->setValue(2);
    EXPECT_EQ(win->Marker2, 2);
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
    EXPECT_EQ(dialog->fromx->value(), 2);
    EXPECT_EQ(dialog->tox->value(), 5);
    EXPECT_EQ(win->Marker1, 2);
    EXPECT_EQ(win->Marker2, 5);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(g.GetValue(k % 3, k / 3), 14.0 * (k + 1)) << k;

    // Another width leaves the height the spectra need; a larger raster has empty pixels.
    dialog->iwidth->setValue(5);
    EXPECT_EQ(dialog->iheight->value(), 2);
    dialog->iheight->setValue(3);
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
    EXPECT_EQ(g.Width, 5);
    EXPECT_EQ(g.Height, 3);
    EXPECT_EQ(g.GetValue(1, 2), 14.0 * 12);
    EXPECT_EQ(g.GetValue(2, 2), 0);
    EXPECT_EQ(g.GetValue(4, 2), 0);

    // Dragging a marker in the graph moves the dialog's limit.
    const int y = MidY(win), m2 = Px(win, 5);
    QTest::mousePress(win->Image1, Qt::LeftButton, {}, QPoint(m2, y));
    ASSERT_EQ(win->MarkerDrag, 2);
    Move(win, QPoint(Px(win, 8), y));
    QTest::mouseRelease(win->Image1, Qt::LeftButton, {}, QPoint(Px(win, 8), y));
    EXPECT_EQ(dialog->tox->value(), win->Marker2);
    EXPECT_EQ(dialog->fromx->value(), 2);
    EXPECT_EQ(win->Marker1, 2);   // not moved back by the limit's echo
}

TEST_F(GraphInteraction, TopViewShowsOneRowPerSpectrum)
{
    Tspecwin* win = MakeGraph(3, 1024);
    win->Spectra[2]->Clear();   // a shorter last spectrum: its missing points read 0
    for (int j = 0; j < 10; ++j) win->Spectra[2]->Add(j, -1.0 - j);
    win->specimage->trigger();
    TForm2* image = dialog->Target;
    ASSERT_NE(image, nullptr);
    dialog->topview->setChecked(true);
    EXPECT_FALSE(dialog->mapping->isChecked());
    EXPECT_FALSE(dialog->iwidth->isEnabled());
    EXPECT_FALSE(dialog->fromx->isEnabled());
    EXPECT_EQ(dialog->iwidth->value(), 1024);
    EXPECT_EQ(dialog->iheight->value(), 3);
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
    const TWerte& g = *image->Werte;
    ASSERT_EQ(g.Width, 1024);
    ASSERT_EQ(g.Height, 3);
    EXPECT_EQ(g.GetValue(1023, 0), 1023);
    EXPECT_EQ(g.GetValue(100, 1), 200);
    EXPECT_EQ(g.GetValue(9, 2), -10);
    EXPECT_EQ(g.GetValue(10, 2), 0);
    EXPECT_EQ(g.YSize, 3);
    EXPECT_EQ(g.YOffset, 0);
    EXPECT_EQ(g.XUnit, "ns");
    EXPECT_EQ(g.YUnit, "Spectrum");
    EXPECT_EQ(g.ZUnit, "counts");
    EXPECT_EQ(image->width(), 500);
    EXPECT_EQ(image->Picture()->Width(), image->Image->width());
    EXPECT_EQ(image->LineGraph, nullptr);

    dialog->mapping->setChecked(true);
    EXPECT_TRUE(dialog->iwidth->isEnabled());
    EXPECT_EQ(dialog->iwidth->value(), 1);
    EXPECT_EQ(dialog->iheight->value(), 3);
}

TEST_F(GraphInteraction, TheDialogActsOnNothingOnceItsWindowsAreGone)
{
    Tspecwin* win = MakeGraph(4);
    win->specimage->trigger();
    TForm2* image = dialog->Target;
    ASSERT_NE(image, nullptr);
    // Deleting windows closes the dialog first.
    form->CloseToolWindows();
    EXPECT_FALSE(dialog->isVisible());
    form->DeleteWerte(image);
    EXPECT_EQ(dialog->Target, nullptr);
    QTest::mouseClick(dialog->btndoit, Qt::LeftButton);   // nothing to fill
    form->DeleteWerte(win);
    EXPECT_EQ(dialog->Source, nullptr);
    dialog->fromx->setValue(1);
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(GraphInteraction, UncheckedMeasureClearsProfileMarkersWithoutRepaintingForever)
{
    auto* img = new TForm2(100, 50, MakeName("scan", form->WindowCount));
    form->AddWerte(img);
    img->Werte->XSize = 200;
    img->Redraw();
    img->MenuLineClick();
    TLineCut* cut = img->ActiveLine;
    cut->SetStart(TPoint{10, 10});
    cut->SetEnd(TPoint{60, 10});
    auto* graph = dynamic_cast<Tspecwin*>(img->LineGraph);
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
    cut->Marker1 = 0.1;
    cut->Marker2 = 0.25;
    graph->specmeasure->setChecked(false);
    graph->Image1->repaint();
    EXPECT_EQ(cut->Marker1, 0);
    EXPECT_EQ(cut->Marker2, 0);

    EventSpy spy;
    graph->Image1->installEventFilter(&spy);
    QTest::qWait(300);
    EXPECT_LT(spy.paints, 5);
    graph->Image1->removeEventFilter(&spy);
}

TEST(SpectraImage, MappingSizeProposals)
{
    struct Case {
        int n, w, h;
    };
    for (const Case& c : {Case{16, 4, 4}, Case{12, 3, 4}, Case{7, 1, 7}, Case{1, 1, 1}, Case{2, 1, 2},
                          Case{18, 3, 6}, Case{65536, 256, 256}}) {
        int w = 0, h = 0;
        ProposeMappingSize(c.n, w, h);
        EXPECT_EQ(w, c.w) << c.n;
        EXPECT_EQ(h, c.h) << c.n;
    }
}

TEST(SpectraImage, MappingSumsBetweenTheLimitsAndLeavesMissingPixelsZero)
{
    TSpectrumList spectra;
    for (int k = 0; k < 10; ++k) {
        auto s = std::make_unique<TLineSeries>();
        // Unsorted x, one not a number.
        for (double x : {3.0, 1.0, 2.0, 4.0, std::nan("")}) s->Add(x, x * 10 + k);
        spectra.push_back(std::move(s));
    }
    std::vector<double> out(12, -1);
    FillSpectraMapping(spectra, 4, 3, 2, 3, out.data());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(out[size_t(k)], 50.0 + 2 * k) << k;
    EXPECT_EQ(out[10], 0);
    EXPECT_EQ(out[11], 0);

    std::vector<double> top(3 * 4, -1);
    spectra[1]->Clear();
    FillSpectraTopView(spectra, 4, 3, top.data());
    EXPECT_EQ(top[0], 30);
    EXPECT_EQ(top[3], 40);
    for (int c = 4; c < 8; ++c) EXPECT_EQ(top[size_t(c)], 0) << c;   // an empty spectrum
    EXPECT_EQ(top[8], 32);
}

namespace {

// A grid that counts its renders.
class CountingWerte : public TWerte {
public:
    int draws = 0;
    void Draw(const TRect& rect, TCanvas& canvas) override
    {
        ++draws;
        TWerte::Draw(rect, canvas);
    }
};

} // namespace

TEST_F(GraphInteraction, DoItRendersTheImageOnce)
{
    Tspecwin* win = MakeGraph(100, 4096);
    win->specimage->trigger();
    TForm2* image = dialog->Target;
    ASSERT_NE(image, nullptr);
    auto grid = std::make_unique<CountingWerte>();
    CountingWerte* counting = grid.get();
    image->SetWerte(std::move(grid));
    for (QRadioButton* mode : {dialog->topview, dialog->mapping}) {
        mode->setChecked(true);
        counting->draws = 0;
        QTest::mouseClick(dialog->btndoit, Qt::LeftButton);
        EXPECT_EQ(counting->draws, 1) << mode->text().toStdString();
    }
    EXPECT_EQ(counting->Width, 10);
    EXPECT_EQ(counting->Height, 10);
}
