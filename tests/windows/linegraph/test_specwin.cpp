// The line-graph window: the reader road through the window functions, captions and
// spectrum stepping, the chart series in the styles of the spectra, markers, keys,
// clipboard copies, duplicates, closing and deleting.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/windowfunctions.h"
#include "formats/export/codec/odgwriter.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Runs line-graph windows inside a whole application fixture and reads the results back from the
// window, its chart, the window registry `form` and the list in `Filewin`. Windows are built with
// the free functions a reader would call: NewSpectrumWindow, AddSeries and AddPoint per spectrum,
// then FinishWindow, which shows the window. After that, tests change public fields directly and
// call Redraw, which fills the chart again from the stored spectra, or they send keys that redraw
// by themselves.
class LineGraph : public AppFixture {
protected:
    // A finished line graph of `count` spectra; spectrum i has the points
    // (j, j * (i + 1)) for j = 0 .. points - 1.
    Tspecwin* MakeGraph(int count, int points = 20)
    {
        // The order matters: AddPoint appends to the spectrum opened by the last AddSeries and
        // throws without one, and FinishWindow comes last because it releases the update lock and
        // makes spectrum 0 current.
        Tspecwin* win = NewSpectrumWindow();
        SetWindowSource(win, "C:\\data\\decay.sdt", "SDT", "");
        SetXAxis(win, "ns", "Time", 0, 0);
        SetYAxis(win, "counts", "Intensity", 0, 0);
        for (int i = 0; i < count; ++i) {
            AddSeries(win);
            // The slope tells the spectra apart: at j = 2 spectrum 0 holds 2, spectrum 1 holds 4
            // and spectrum 2 holds 6.
            for (int j = 0; j < points; ++j) AddPoint(win, j, double(j) * (i + 1));
        }
        FinishWindow(win);
        return win;
    }
    static QString FullName(const Tspecwin* w) { return w->ScreenName->FullName(); }
    static void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // sendEvent delivers before it returns, so the event can live on the stack and its effects
        // can be checked straight after the call.
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(w, &e);
    }
    // Runs the overlay painting as a paint of the picture control would.
    static void PaintOverlay(Tspecwin* w)
    {
        // The painted pixels are thrown away; callers look only at what the paint does to the
        // window's markers.
        QImage target(w->Picture()->Width(), w->Picture()->Height(), QImage::Format_RGB32);
        QPainter p(&target);
        w->Image1Paint(p);
    }
};

} // namespace

TEST_F(LineGraph, ReaderRoadBuildsAndShowsTheWindow)
{
    Tspecwin* win = NewSpectrumWindow();
    // GetWerteCount gives the highest index, not the number of windows: 0 means one entry, 1 means
    // two.
    EXPECT_EQ(form->GetWerteCount(), 0);          // registered at once
    EXPECT_EQ(form->GetWerte(0), win);
    EXPECT_FALSE(win->isVisible());               // hidden until finished
    EXPECT_TRUE(win->Spectra.empty());
    EXPECT_EQ(win->ScreenName->Number, 0);
    EXPECT_TRUE(win->Werte->UpdateLock);
    EXPECT_EQ(win->Werte->Width, 0);

    SetWindowSource(win, "C:\\data\\run.2\\decay.sdt", "SDT", "ch1");
    SetXAxis(win, "ns", "Time", 12.5, 3);
    SetYAxis(win, "counts", "Intensity", 1, 0);
    EXPECT_EQ(win->XUnit, "ns");
    EXPECT_EQ(win->YUnit, "counts");
    EXPECT_EQ(win->Chart.BottomAxis.Title.Caption, "Time");
    EXPECT_EQ(win->Chart.LeftAxis.Title.Caption, "Intensity");

    // For a line graph a missing spectrum is an error, unlike a window of another type, where the
    // call is ignored.
    EXPECT_THROW(AddPoint(win, 1, 1), ERangeError);   // no spectrum yet
    AddSeries(win);
    AddPoint(win, 0, 10);
    AddPoint(win, 1, 30);
    AddSeries(win);
    AddPoint(win, 0, 5);
    ASSERT_EQ(win->Spectra.size(), 2u);
    // AddSeries makes the new spectrum current, so this is the last index until FinishWindow sets
    // it back to 0.
    EXPECT_EQ(win->CurrentSpectrum, 1);
    EXPECT_EQ(win->Spectra[0]->Count(), 2);
    EXPECT_EQ(win->Spectra[0]->GetY(1), 30);
    EXPECT_TRUE(win->Spectra[1]->Style.ShowLines);
    EXPECT_TRUE(win->Spectra[1]->Style.ShowPoints);
    EXPECT_EQ(win->Spectra[1]->Style.PointerStyle, TSeriesPointerStyle::psNone);
    EXPECT_EQ(win->Spectra[1]->Style.PointerPenWidth, 1);

    FinishWindow(win);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(win->Werte->UpdateLock);
    EXPECT_EQ(win->CurrentSpectrum, 0);
    EXPECT_EQ(form->ActiveWin, win);
    // Captions count from 1 while CurrentSpectrum counts from 0.
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (1 of 2)");
    // The chart is rendered at the size of the picture control, the curve in black.
    EXPECT_EQ(win->Picture()->Width(), win->Image1->width());
    EXPECT_EQ(win->Picture()->Height(), win->Image1->height());
    EXPECT_GT(win->Picture()->Width(), 100);
    // Within a pixel: the slanted curve's rounding follows the plot size, set by the label font.
    const int x = win->Chart.XGraphToImage(0.5), y = win->Chart.YGraphToImage(20);
    bool black = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            black = black || RgbToColor(win->Picture()->ScanLine(y + dy)[x + dx]) == clBlack;
    EXPECT_TRUE(black);
    EXPECT_TRUE(win->IconValid);

    // The window functions leave other windows alone.
    StubWin* other = AddStub("Tspreadsheet");
    EXPECT_NO_THROW(AddSeries(other));
    EXPECT_NO_THROW(AddPoint(other, 1, 1));
}

TEST_F(LineGraph, CaptionsAndSpectrumStepping)
{
    Tspecwin* win = MakeGraph(3);
    win->Spectra[0]->Style.SeriesColor = clRed;
    win->Spectra[1]->Style.SeriesColor = clGreen;
    win->Spectra[2]->Style.SeriesColor = clBlue;
    win->Spectra[2]->Style.PointerStyle = TSeriesPointerStyle::psCircle;
    // Setting the field alone changes neither caption nor chart; the Redraw below applies it
    // together with the new styles.
    win->CurrentSpectrum = 1;
    win->Redraw();
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (2 of 3)");
    // With one spectrum shown, the chart holds a single series at index 0, whichever spectrum it
    // came from. Here it is spectrum 1, so y at point 2 is 2 * 2 = 4.
    ASSERT_EQ(win->Chart.SeriesCount(), 1);
    EXPECT_EQ(win->Chart.Series(0)->Style.SeriesColor, clGreen);
    EXPECT_EQ(win->Chart.Series(0)->GetY(2), 4);

    // The key toggles ShowAll and redraws; CurrentSpectrum is kept, so the second press returns to
    // spectrum 2 of 3.
    win->FormKeyPress('q');
    EXPECT_TRUE(win->ShowAll);
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (Show all 3 spectra)");
    ASSERT_EQ(win->Chart.SeriesCount(), 3);
    EXPECT_EQ(win->Chart.Series(0)->Style.SeriesColor, clRed);
    EXPECT_EQ(win->Chart.Series(2)->Style.SeriesColor, clBlue);
    EXPECT_EQ(win->Chart.Series(2)->Style.PointerStyle, TSeriesPointerStyle::psCircle);
    EXPECT_EQ(win->Chart.Series(2)->GetY(2), 6);
    // The stored spectra are not the chart's: changing a chart series leaves them.
    win->Chart.Series(0)->Add(100, 100);
    EXPECT_EQ(win->Spectra[0]->Count(), 20);

    win->FormKeyPress('q');
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (2 of 3)");
    // Stepping stops at the ends and does not wrap: from index 1 the two presses give 2 and 2, and
    // the four presses of 's' below give 1, 0, 0, 0.
    win->FormKeyPress('w');
    win->FormKeyPress('w');
    EXPECT_EQ(win->CurrentSpectrum, 2);
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (3 of 3)");
    for (int i = 0; i < 4; ++i) win->FormKeyPress('s');
    EXPECT_EQ(win->CurrentSpectrum, 0);
    // Through a real key event as well.
    Press(win, Qt::Key_W, Qt::NoModifier, "w");
    EXPECT_EQ(win->CurrentSpectrum, 1);
}

TEST_F(LineGraph, MoreThanHundredSpectraAreShownOneAtATime)
{
    // 101 is the smallest count for which ShowAll has no effect. The flag itself stays set, so
    // removing one spectrum and redrawing is enough to show all 100.
    Tspecwin* win = MakeGraph(101, 3);
    win->ShowAll = true;
    win->Redraw();
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (1 of 101)");
    EXPECT_EQ(win->Chart.SeriesCount(), 1);
    win->Spectra.pop_back();
    win->Redraw();
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (Show all 100 spectra)");
    EXPECT_EQ(win->Chart.SeriesCount(), 100);
}

TEST_F(LineGraph, MarkersFollowMeasureAndAreDrawnGreenAndRed)
{
    Tspecwin* win = MakeGraph(1);
    // Rendering puts the markers at the ends of the shown data; without "Measure" the
    // next paint sets them to 0.
    EXPECT_EQ(win->Marker1, 0);
    // The 20 points have x = 0 to 19, so the second marker starts at 19.
    EXPECT_EQ(win->Marker2, 19);
    PaintOverlay(win);
    EXPECT_EQ(win->Marker1, 0);
    EXPECT_EQ(win->Marker2, 0);
    TBitmap none(win->Picture()->Width(), win->Picture()->Height());
    win->DrawMeasureMarkers(none.Canvas());
    // Black counts as undrawn here, since the markers are green and red.
    EXPECT_EQ(none.Canvas().GetPixel(win->Chart.XGraphToImage(10), win->Chart.YGraphToImage(1)), clBlack);

    // This has to be checked before the paint, which would otherwise set both markers back to 0.
    win->specmeasure->setChecked(true);
    win->Marker1 = 5;
    win->Marker2 = 15;
    PaintOverlay(win);
    EXPECT_EQ(win->Marker1, 5);   // kept while measuring
    TBitmap bmp(win->Picture()->Width(), win->Picture()->Height());
    win->DrawMeasureMarkers(bmp.Canvas());
    // The markers are vertical lines, so one row at y = 10, about the middle of the data, crosses
    // both.
    const int mid = win->Chart.YGraphToImage(10);
    EXPECT_EQ(bmp.Canvas().GetPixel(win->Chart.XGraphToImage(5), mid), clGreen);
    EXPECT_EQ(bmp.Canvas().GetPixel(win->Chart.XGraphToImage(15), mid), clRed);
    // From the top to the bottom of the visible extent.
    EXPECT_EQ(bmp.Canvas().GetPixel(win->Chart.XGraphToImage(5), win->Chart.YGraphToImage(18)), clGreen);
    // Image rows grow downwards: this pixel is three rows below y = -10, under the data's minimum
    // of 0, where the line must have ended.
    EXPECT_EQ(bmp.Canvas().GetPixel(win->Chart.XGraphToImage(5), win->Chart.YGraphToImage(-10) + 3), clBlack);

    // The same onto the drawing writer, after the chart.
    Todg odg;
    // The chart is painted first so that the markers lie on top. clGreen is the half-bright green,
    // hence 008000 and not 00FF00 in the text checked below.
    win->Chart.Paint(odg, Rect(0, 0, win->Image1->width(), win->Image1->height()));
    win->DrawMeasureMarkers(odg);
    const QString xml = QString::fromUtf8(Todg::XmlText(odg.Content()));
    EXPECT_TRUE(xml.contains("svg:stroke-color=\"#008000\""));
    EXPECT_TRUE(xml.contains("svg:stroke-color=\"#FF0000\""));
}

TEST_F(LineGraph, CopiesDataAndPictureToTheClipboard)
{
    Tspecwin* win = NewSpectrumWindow();
    AddSeries(win);
    AddPoint(win, 1, 2.5);
    AddPoint(win, 2, 3);
    FinishWindow(win);
    // Character 20 is what Ctrl+T produces. It copies one line per point, x and y separated by a
    // tab, each line ending in CR LF, without trailing zeros.
    win->FormKeyPress(QChar(20));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t2.5\r\n2\t3\r\n");
    // Character 3 is what Ctrl+C produces; this copies the rendered picture at its full size.
    Press(win, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    const QImage img = QGuiApplication::clipboard()->image();
    EXPECT_EQ(img.size(), QSize(win->Picture()->Width(), win->Picture()->Height()));
}

TEST_F(LineGraph, PlusAndMinusChangeOnlyTheWidth)
{
    Tspecwin* win = MakeGraph(1);
    win->resize(400, 300);
    // The resize has to be processed first, because the key scales the width the window has at
    // that moment.
    Settle();
    win->FormKeyPress('+');
    (void)QTest::qWaitFor([&] { return win->width() == 440; }, 2000);
    EXPECT_EQ(win->size(), QSize(440, 300));
    // The steps are not inverse: plus gives 400 * 1.1 = 440, minus gives 440 * 0.9 = 396, not 400.
    win->FormKeyPress('-');
    (void)QTest::qWaitFor([&] { return win->width() == 396; }, 2000);
    EXPECT_EQ(win->size(), QSize(396, 300));
    // The picture follows the window.
    EXPECT_EQ(win->Picture()->Width(), win->Image1->width());
}

TEST_F(LineGraph, DuplicateCopiesSpectraAndLooksButNotUnits)
{
    Tspecwin* win = MakeGraph(2, 5);
    win->Spectra[1]->Style.SeriesColor = clRed;
    win->Spectra[1]->Style.PointerStyle = TSeriesPointerStyle::psDiamond;
    win->Chart.Color = clYellow;
    win->Chart.Frame.Width = 3;
    win->Chart.Title.Visible = true;
    win->Chart.Title.Text = QStringList{"Decay"};
    win->Chart.LeftAxis.Grid.Visible = false;
    win->ShowAll = true;
    win->Marker1 = 2;
    win->CurrentSpectrum = 1;

    // The caller owns the returned window; the unique_ptr deletes it at the end of the test.
    std::unique_ptr<Tspecwin> copy(win->Duplicate());
    EXPECT_EQ(copy->ScreenName->History.Count(), win->ScreenName->History.Count() + 1);
    EXPECT_TRUE(copy->ScreenName->FullName().endsWith("copy"));
    ASSERT_EQ(copy->Spectra.size(), 2u);
    EXPECT_EQ(copy->Spectra[1]->Count(), 5);
    EXPECT_EQ(copy->Spectra[1]->GetY(4), 8);
    EXPECT_EQ(copy->Spectra[1]->Style.SeriesColor, clRed);
    EXPECT_EQ(copy->Spectra[1]->Style.PointerStyle, TSeriesPointerStyle::psDiamond);
    // The spectra are copied as separate objects, so neither window's data depends on the other's
    // lifetime.
    EXPECT_NE(copy->Spectra[1].get(), win->Spectra[1].get());
    EXPECT_EQ(copy->Chart.Color, clYellow);
    EXPECT_EQ(copy->Chart.Frame.Width, 3);
    EXPECT_TRUE(copy->Chart.Title.Visible);
    EXPECT_EQ(copy->Chart.Title.Text, QStringList{"Decay"});
    EXPECT_FALSE(copy->Chart.LeftAxis.Grid.Visible);
    EXPECT_EQ(copy->Chart.BottomAxis.Title.Caption, "Time");
    EXPECT_TRUE(copy->ShowAll);
    // ShowAll is taken over, but the current spectrum starts again at 0 although the source stood
    // at 1.
    EXPECT_EQ(copy->CurrentSpectrum, 0);
    EXPECT_TRUE(copy->XUnit.isEmpty());
    EXPECT_TRUE(copy->YUnit.isEmpty());
    EXPECT_EQ(copy->windowTitle(), copy->ScreenName->FullName() + " (Show all 2 spectra)");
    EXPECT_EQ(copy->Chart.SeriesCount(), 2);
}

TEST_F(LineGraph, DuplicateFromTheWindowListRegistersTheCopy)
{
    Tspecwin* win = MakeGraph(1);
    // The double click acts on the selected row, so the selection must come first.
    Filewin->filelist->Select(Filewin->filelist->RowOf(win));
    Filewin->ItemDoubleClick();
    ASSERT_EQ(form->GetWerteCount(), 1);
    // Takes whichever entry is not the source, so the test does not depend on where the copy is
    // inserted.
    Tbasewin* copy = form->GetWerte(0) == win ? form->GetWerte(1) : form->GetWerte(0);
    ASSERT_TRUE(IsClass(copy, "tspecwin"));
    EXPECT_TRUE(copy->isVisible());
    EXPECT_TRUE(copy->IconValid);
}

TEST_F(LineGraph, CloseHidesAndBracketsTheEntry)
{
    Tspecwin* win = MakeGraph(1);
    // Closing only hides the window; the object stays alive and registered, so win can still be
    // used below.
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(form->GetWerte(0), win);   // still registered
    const QString text = ItemText(Filewin->filelist->RowOf(win));
    EXPECT_TRUE(text.startsWith("[ ")) << text.toStdString();
}

TEST_F(LineGraph, DeletingTheSourceImageClearsTheLink)
{
    Tspecwin* win = MakeGraph(1);
    TForm2* image = NewImageWindow(4, 4);
    FinishWindow(image);
    // The link is a pair of plain pointers, one in each window. Deleting either side must clear
    // the other's, or it would point to a destroyed window.
    image->LineGraph = win;
    win->SourceImage = image;
    form->DeleteWerte(image);
    EXPECT_EQ(win->SourceImage, nullptr);
    // And the other way round: deleting the graph detaches the image.
    TForm2* second = NewImageWindow(4, 4);
    FinishWindow(second);
    second->LineGraph = win;
    win->SourceImage = second;
    // From here on win must not be touched; only the image is checked.
    form->DeleteWerte(win);
    EXPECT_EQ(second->LineGraph, nullptr);
}

TEST_F(LineGraph, AWindowWithoutSpectraStillRenders)
{
    // A reader that failed after creating the window leaves it without spectra;
    // showing it must not fail.
    Tspecwin* win = NewSpectrumWindow();
    EXPECT_NO_THROW(win->Redraw());
    // The caption is still built from index 0 plus 1 and the size, which gives "1 of 0".
    EXPECT_EQ(win->windowTitle(), FullName(win) + " (1 of 0)");
    win->ShowAll = true;
    EXPECT_NO_THROW(win->Redraw());
    // Stepping and copying must also cope with an empty list, where index 0 is not valid either.
    EXPECT_NO_THROW(win->FormKeyPress('w'));
    EXPECT_NO_THROW(win->FormKeyPress(QChar(20)));
    EXPECT_NO_THROW(FinishWindow(win));
}
