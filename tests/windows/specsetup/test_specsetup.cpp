// The line-graph setup dialog: what it reads from the chart, what each control does to
// the chart or the selected spectrum, colour and font choices through the scripted Ui,
// and how the line graph opens it.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/windowfunctions.h"
#include "platform/bitmap.h"
#include "platform/colorbutton.h"
#include "windows/linegraph/specsetup.h"
#include "windows/linegraph/specwin.h"
#include "windows/base/floatspinedit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <vector>

namespace {

// Each test gets a fresh application and one setup dialog. Graphs are built with the same calls in
// a fixed order: source and axes first, then the series with their points, and FinishWindow last.
class SpecSetup : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        dlg = new Tspecsetwin;
    }
    void TearDown() override
    {
        delete dlg;
        AppFixture::TearDown();
    }

    // A finished line graph; spectrum i runs through the given x with y = x * (i + 1).
    Tspecwin* MakeGraph(int count, const std::vector<double>& xs = {0, 1, 2, 3})
    {
        Tspecwin* win = NewSpectrumWindow();
        SetWindowSource(win, "/data/decay.sdt", "SDT", "");
        SetXAxis(win, "ns", "Time", 0, 0);
        SetYAxis(win, "counts", "Intensity", 0, 0);
        for (int i = 0; i < count; ++i) {
            // AddPoint names no series, so each AddSeries has to come directly before the points
            // of its spectrum. At x = 10 the first spectrum has y = 10 and the second y = 20.
            AddSeries(win);
            for (double x : xs) AddPoint(win, x, x * (i + 1));
        }
        FinishWindow(win);
        return win;
    }
    Tspecwin* Open(Tspecwin* win)
    {
        // The target is set before the values are read, since getallvalues takes them from it. The
        // dialog stays hidden; returning the window lets a test build and open a graph in one
        // line.
        dlg->Target = win;
        dlg->getallvalues();
        return win;
    }
    // Whether a pixel of that colour lies within 2 pixels of the data point.
    static bool ColourNear(Tspecwin* w, double x, double y, TColor colour)
    {
        // Chart coordinates are turned into pixels first. The tolerance of 2 pixels allows for
        // rounding and for the width of lines and markers.
        const int px = w->Chart.XGraphToImage(x), py = w->Chart.YGraphToImage(y);
        TBitmap* b = w->Picture();
        // The square is cut to the bitmap so that ScanLine is not asked for a row outside it. For
        // a point far outside, the loops are empty and the result is false.
        for (int yy = std::max(0, py - 2); yy <= std::min(b->Height() - 1, py + 2); ++yy)
            for (int xx = std::max(0, px - 2); xx <= std::min(b->Width() - 1, px + 2); ++xx)
                if (RgbToColor(b->ScanLine(yy)[xx]) == colour) return true;
        return false;
    }

    Tspecsetwin* dlg = nullptr;
};

} // namespace

TEST_F(SpecSetup, CreatedOnceAndClosedWithTheToolWindows)
{
    EXPECT_EQ(specsetwin, dlg);
    EXPECT_EQ(dlg->pages->count(), 4);
    EXPECT_EQ(dlg->pages->tabText(0), "General");
    EXPECT_EQ(dlg->pages->tabText(1), "Line");
    EXPECT_EQ(dlg->pages->tabText(2), "X-Axis");
    EXPECT_EQ(dlg->pages->tabText(3), "Y-Axis");
    EXPECT_EQ(dlg->pages->currentWidget(), dlg->TabSheet1);
    EXPECT_EQ(dlg->style->count(), 3);
    EXPECT_EQ(dlg->style->itemText(2), "Line + Points");
    // No window has been given to the dialog yet, so there is nothing these fields could act on.
    EXPECT_FALSE(dlg->Titeltext->isEnabled());
    EXPECT_FALSE(dlg->xmin->isEnabled());
    dlg->show();
    form->CloseToolWindows();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(SpecSetup, AxisRangesLeaveRoomAroundTheVisibleExtent)
{
    struct Case {
        std::vector<double> xs;
        double lo, hi;   // spin edit range
    };
    // The range doubles each bound and always includes 0. For -5 .. 20 this gives -10 .. 40; for 2
    // .. 8 the lower end is 0 and not 4, and for -8 .. -2 the upper end is 0.
    const Case cases[] = {{{-5, 20}, -10, 40}, {{2, 8}, 0, 16}, {{-8, -2}, -16, 0}};
    for (const Case& c : cases) {
        Tspecwin* w = Open(MakeGraph(1, c.xs));
        for (TFloatSpinEdit* e : {dlg->xmin, dlg->xmax}) {
            EXPECT_EQ(e->minimum(), c.lo) << c.xs[0];
            EXPECT_EQ(e->maximum(), c.hi) << c.xs[0];
        }
        EXPECT_EQ(dlg->xmin->value(), c.xs[0]);
        EXPECT_EQ(dlg->xmax->value(), c.xs[1]);
        EXPECT_EQ(dlg->ymin->value(), c.xs[0]);   // y = x
        EXPECT_TRUE(dlg->autoxscale->isChecked());
        EXPECT_EQ(dlg->xname->text(), "Time");
        EXPECT_EQ(dlg->yname->text(), "Intensity");
        // The window is deleted while the dialog still targets it, and the next round opens the
        // dialog on another.
        form->DeleteWerte(w);
    }
}

TEST_F(SpecSetup, FixedBoundsFollowTheSpinEdits)
{
    Tspecwin* w = Open(MakeGraph(1, {0, 10}));
    // Leaving Auto fixes both bounds at what is visible, so the picture does not jump: XMax
    // becomes 10, the end of the data.
    dlg->autoxscale->setChecked(false);
    EXPECT_TRUE(dlg->xmin->isEnabled());
    EXPECT_TRUE(w->Chart.Extent.UseXMin && w->Chart.Extent.UseXMax);
    EXPECT_EQ(w->Chart.Extent.XMax, 10);
    dlg->xmin->setValue(2);
    dlg->xmax->setValue(6);
    TDoubleRect e = w->Chart.CurrentExtent();
    EXPECT_EQ(e.XMin, 2);
    EXPECT_EQ(e.XMax, 6);
    dlg->autoyscale->setChecked(false);
    dlg->ymax->setValue(20);
    EXPECT_EQ(w->Chart.CurrentExtent().YMax, 20);

    // Reopening reads the fixed state back; Auto frees the bounds again.
    Open(w);
    // The check box is set from the chart's own state, so a fixed axis must not turn back to Auto
    // just by being read.
    EXPECT_FALSE(dlg->autoxscale->isChecked());
    EXPECT_EQ(dlg->xmax->value(), 6);
    dlg->autoxscale->setChecked(true);
    EXPECT_FALSE(w->Chart.Extent.UseXMin || w->Chart.Extent.UseXMax);
    EXPECT_FALSE(dlg->xmax->isEnabled());
    // With the bounds free again the extent follows the data, 0 .. 10, and no longer the typed 2
    // .. 6.
    e = w->Chart.CurrentExtent();
    EXPECT_EQ(e.XMin, 0);
    EXPECT_EQ(e.XMax, 10);
}

TEST_F(SpecSetup, GeneralPageActsOnTitleFrameAndBackground)
{
    Tspecwin* w = Open(MakeGraph(1));
    dlg->Titel->setChecked(true);
    EXPECT_TRUE(w->Chart.Title.Visible);
    EXPECT_TRUE(dlg->Titeltext->isEnabled());
    dlg->Titeltext->setText("Decay");
    EXPECT_EQ(w->Chart.Title.Text.value(0), "Decay");

    dlg->framewidth->setValue(0);
    EXPECT_FALSE(w->Chart.Frame.Visible);
    Open(w);
    EXPECT_EQ(dlg->framewidth->value(), 0);   // frame width 0 reads back as 0
    dlg->framewidth->setValue(3);
    EXPECT_TRUE(w->Chart.Frame.Visible);
    EXPECT_EQ(w->Chart.Frame.Width, 3);

    // Two answers for three colour clicks: the last click finds none left and counts as cancelled.
    TestUi().ColorAnswers = {clBlue, clYellow};
    dlg->Framecolor->click();
    EXPECT_EQ(w->Chart.Frame.Color, clBlue);
    dlg->bgcolor->click();
    EXPECT_EQ(w->Chart.Color, clYellow);
    EXPECT_EQ(dlg->bgcolor->ButtonColor(), clYellow);
    dlg->bgcolor->click();   // cancelled: nothing changes
    EXPECT_EQ(w->Chart.Color, clYellow);
    // The cancelled click did open the colour dialog; it was not skipped.
    EXPECT_EQ(TestUi().Calls.back().Kind, "color");

    // The x grid belongs to the bottom axis, so the left axis must keep its own.
    dlg->xgrid->setChecked(false);
    EXPECT_FALSE(w->Chart.BottomAxis.Grid.Visible);
    EXPECT_TRUE(w->Chart.LeftAxis.Grid.Visible);
    dlg->yname->setText("log counts");
    EXPECT_EQ(w->Chart.LeftAxis.Title.Caption, "log counts");

    dlg->showall->setChecked(true);
    EXPECT_TRUE(w->ShowAll);
    EXPECT_EQ(w->windowTitle(), w->ScreenName->FullName() + " (Show all 1 spectra)");
}

TEST_F(SpecSetup, FontChoicesGoToTheTitleAndBothAxes)
{
    Tspecwin* w = Open(MakeGraph(1));
    TFont chosen;
    chosen.Name = "DejaVu Serif";
    chosen.Size = 14;
    chosen.Bold = true;
    // Two answers again: the first serves both axes, the second the title, and the third click is
    // cancelled.
    TestUi().FontAnswers = {chosen, chosen};
    dlg->AxisFont1->click();
    for (const TFont* f : {&w->Chart.BottomAxis.Title.Font, &w->Chart.LeftAxis.Title.Font}) {
        EXPECT_EQ(f->Name, "DejaVu Serif");
        EXPECT_EQ(f->Size, 14);
        EXPECT_TRUE(f->Bold);
    }
    // The orientation is in tenths of a degree, so 900 is a quarter turn. Copying the chosen font
    // as a whole would lose it and lay the axis title flat.
    EXPECT_EQ(w->Chart.LeftAxis.Title.Font.Orientation, 900);   // still written upwards
    EXPECT_EQ(dlg->AxisFont->font().family(), "DejaVu Serif");
    EXPECT_EQ(dlg->AxisFont1->font().family(), "DejaVu Serif");
    dlg->Titel->setChecked(true);
    dlg->Titelfont->click();
    EXPECT_EQ(w->Chart.Title.Font.Name, "DejaVu Serif");
    // A copy, so that it still holds the old font if the cancelled dialog changed the title.
    const TFont before = w->Chart.Title.Font;
    dlg->Titelfont->click();   // cancelled
    EXPECT_EQ(w->Chart.Title.Font.Name, before.Name);
    int fonts = 0;
    for (const auto& call : TestUi().Calls) {
        if (call.Kind != "font") continue;
        ++fonts;
        EXPECT_EQ(call.Caption, "Choose a Font");
    }
    // The axis font once and the title font twice, with the cancelled call included.
    EXPECT_EQ(fonts, 3);
}

TEST_F(SpecSetup, LinePageStylesTheSelectedSpectrum)
{
    Tspecwin* w = Open(MakeGraph(3, {0, 10}));
    EXPECT_EQ(dlg->maxnumber->text(), "/3");
    EXPECT_EQ(dlg->specnumber->maximum(), 3);
    EXPECT_EQ(dlg->style->currentIndex(), 0);   // readers' spectra: lines, no markers
    EXPECT_EQ(dlg->linewidth->value(), 1);

    // Choosing line 2 while not showing all switches the window, not the controls.
    dlg->style->setCurrentIndex(2);
    dlg->specnumber->setValue(2);
    // The number box counts from 1 and CurrentSpectrum from 0.
    EXPECT_EQ(w->CurrentSpectrum, 1);
    EXPECT_EQ(w->windowTitle(), w->ScreenName->FullName() + " (2 of 3)");
    EXPECT_EQ(dlg->style->currentIndex(), 2);

    // The answers are used in the order of the three clicks below.
    TestUi().ColorAnswers = {clRed, clGreen, clBlue};
    dlg->linecolor->click();
    dlg->Pointcolor->click();
    dlg->Pointfillcolor->click();
    dlg->linewidth->setValue(3);
    // A reference to the stored style, so the checks further down see each later change.
    const TSeriesStyle& s = w->Spectra[1]->Style;
    EXPECT_EQ(s.SeriesColor, clRed);
    EXPECT_EQ(s.PointerPenColor, clGreen);
    EXPECT_EQ(s.PointerBrushColor, clBlue);
    EXPECT_EQ(s.PointerPenWidth, 3);
    EXPECT_EQ(s.LineWidth, 1);                  // "Line width" is the markers' pen
    EXPECT_EQ(w->Spectra[0]->Style.SeriesColor, clBlack);
    // Only the selected spectrum is drawn, so chart series 0 is spectrum 1 here. Chart indices and
    // Spectra indices agree only when all are shown.
    EXPECT_EQ(w->Chart.Series(0)->Style.SeriesColor, clRed);   // shown in its new style

    // "Points" draws circles without connecting lines.
    dlg->style->setCurrentIndex(1);
    EXPECT_EQ(s.PointerStyle, TSeriesPointerStyle::psCircle);
    EXPECT_FALSE(s.ShowLines);
    // The second spectrum runs from (0, 0) to (10, 20). Its markers sit at these ends, while (5,
    // 10) lies on the connecting line only, so red there tells whether the line is drawn.
    EXPECT_TRUE(ColourNear(w, 0, 0, clBlue));     // the circle's fill
    EXPECT_FALSE(ColourNear(w, 5, 10, clRed));
    dlg->style->setCurrentIndex(0);
    EXPECT_EQ(s.PointerStyle, TSeriesPointerStyle::psNone);
    EXPECT_TRUE(ColourNear(w, 5, 10, clRed));

    // Showing all: the line number picks the chart series the controls read.
    dlg->showall->setChecked(true);
    dlg->specnumber->setValue(1);
    EXPECT_EQ(dlg->linewidth->value(), 1);
    dlg->specnumber->setValue(2);
    EXPECT_EQ(dlg->linewidth->value(), 3);
    EXPECT_EQ(dlg->linecolor->ButtonColor(), clRed);
}

TEST_F(SpecSetup, ManySpectraShownAllAndAGoneTarget)
{
    // More spectra than are drawn together: one chart series only, whatever the number.
    Tspecwin* w = MakeGraph(101, {0, 1});
    w->ShowAll = true;
    w->Redraw();
    Open(w);
    dlg->showall->setChecked(true);
    // The chart holds a single series here, so number 50 must not be used as a chart index. It
    // still selects the spectrum in the window.
    EXPECT_NO_THROW(dlg->specnumber->setValue(50));
    EXPECT_EQ(w->CurrentSpectrum, 49);

    form->DeleteWerte(w);
    EXPECT_TRUE(dlg->Target.isNull());
    // An answer is waiting, so the click does not pass merely as a cancelled one.
    TestUi().ColorAnswers = {clRed};
    EXPECT_NO_THROW(dlg->linecolor->click());
    EXPECT_NO_THROW(dlg->xname->setText("x"));
    EXPECT_NO_THROW(dlg->getallvalues());
}

TEST_F(SpecSetup, DoubleClickAndSetupToolOpenItOnTheWindow)
{
    Tspecwin* w = MakeGraph(2);
    // A known size, because the click positions below are chosen relative to the edges.
    w->resize(400, 300);
    struct Case {
        int x, y;
        QWidget* page;
    };
    // The left edge leads to the y page, the bottom edge to the x page and the middle to the
    // general page. In the corner at (10, 290) both edges apply and the left one wins.
    const Case cases[] = {{10, 150, dlg->yaxis}, {200, 290, dlg->xaxis}, {200, 150, dlg->general}, {10, 290, dlg->yaxis}};
    for (const Case& c : cases) {
        // The double-click handler takes no position and reads the last mouse position from these
        // fields.
        w->MouseX = c.x;
        w->MouseY = c.y;
        w->Image1DblClick();
        EXPECT_EQ(dlg->pages->currentWidget(), c.page) << c.x << "," << c.y;
    }
    EXPECT_EQ(dlg->Target, w);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Setup for " + w->ScreenName->FullName());
    const QRect f = w->frameGeometry();
    // The dialog opens below the graph, 25 pixels under its frame.
    EXPECT_EQ(dlg->frameGeometry().top(), f.top() + f.height() + 25);
    EXPECT_EQ(dlg->maxnumber->text(), "/2");

    // Hidden first, so that the visibility check below proves that the tool opened the dialog.
    dlg->hide();
    Tspecwin* other = MakeGraph(3);
    form->SetActiveWin(other);
    form->ToolcolorClick();
    EXPECT_EQ(dlg->Target, other);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->maxnumber->text(), "/3");
}
