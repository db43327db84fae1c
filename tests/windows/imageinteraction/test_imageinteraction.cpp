// The mouse on an image window: pointer to pixel, the status-bar read-outs, measure
// and profile lines, cut rectangles, the pixel spectrum, the shared-cut updates and
// the marker exchange with the line graph.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/linecut.h"
#include "platform/bitmap.h"
#include "platform/picturecontrol.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

class ImageInteraction : public AppFixture {
protected:
    // A w x h image shown at (w * zoom) x (h * zoom); value = column + 1000 * row;
    // 2 nm per pixel in x and y.
    TForm2* AddImage(int w, int h, int zoom = 1)
    {
        auto* win = new TForm2(w, h, MakeName("scan", form->WindowCount));
        form->AddWerte(win);
        TWerte& g = *win->Werte;
        g.XSize = 2.0 * w;
        g.YSize = 2.0 * h;
        g.XUnit = g.YUnit = QStringLiteral("nm");
        g.ZUnit = QStringLiteral("V");
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) g.SetValue(c, r, c + 1000.0 * r);
        // The cascade maximizes a window that reaches the screen's bottom; these tests
        // want the picture at its zoom, wherever the earlier windows left the cascade.
        win->setWindowState(Qt::WindowNoState);
        // Shown and placed first: a window manager frames the window a little later, and
        // the program checks its place once more then; the size is set after that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
        Settle();
        win->resize(w * zoom, h * zoom);
        EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(w * zoom, h * zoom); }, 2000));
        win->Redraw();
        form->SetActiveWin(win);
        return win;
    }
    static void Press(TForm2* win, QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(win->Image, b, Qt::NoModifier, at);
    }
    // A move sent straight to the picture: the real pointer is shared with the other
    // test programs on the same X server, whose windows may lie on top of this one.
    static void Move(TForm2* win, QPoint at)
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(win->Image->mapToGlobal(at)), Qt::NoButton,
                       QGuiApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(win->Image, &ev);
    }
    static void Release(TForm2* win, QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(win->Image, b, Qt::NoModifier, at);
    }
    // Press, drag and release; the press lands one pixel further on than a move.
    void Drag(TForm2* win, QPoint from, QPoint to)
    {
        Press(win, from);
        Move(win, to);
        Release(win, to);
    }
    static Tspecwin* Graph(TForm2* win) { return dynamic_cast<Tspecwin*>(win->LineGraph); }
};

struct PixelCase {
    int w, h, zoom;
    double angle;
    QPoint at;
    int col, row;
};

} // namespace

TEST_F(ImageInteraction, PointerMapsToThePixelShownUnderIt)
{
    const PixelCase cases[] = {
        {10, 10, 2, 0, {0, 0}, 1, 1},     {10, 10, 2, 0, {19, 19}, 10, 10},
        {50, 25, 4, 0, {3, 3}, 1, 1},     {50, 25, 4, 0, {4, 0}, 2, 1},
        {50, 25, 4, 0, {199, 99}, 50, 25},
        {10, 10, 2, 180, {0, 0}, 10, 10}, {10, 10, 2, 180, {19, 19}, 1, 1},
        {10, 10, 2, 90, {0, 0}, 10, 1},   {10, 10, 2, 90, {19, 0}, 10, 10},
    };
    for (const PixelCase& c : cases) {
        TForm2* win = AddImage(c.w, c.h, c.zoom);
        win->Werte->Angle = c.angle;
        const TPoint p = win->ScreenToPixel(c.at.x(), c.at.y());
        EXPECT_EQ(p.X, c.col) << c.w << "x" << c.h << " angle " << c.angle << " at " << c.at.x() << "," << c.at.y();
        EXPECT_EQ(p.Y, c.row) << c.w << "x" << c.h << " angle " << c.angle << " at " << c.at.x() << "," << c.at.y();
        form->DeleteWerte(win);
    }
}

TEST_F(ImageInteraction, PointerReadoutShowsPositionAndValue)
{
    TForm2* win = AddImage(100, 50);
    Move(win, QPoint(0, 0));
    EXPECT_EQ(form->PanelText(0), win->windowTitle());
    EXPECT_EQ(form->PanelText(1), "X: 2.00 nm (1 px)   Y: 2.00 nm (1 px)   Z: 0.00 V   ");
    Move(win, QPoint(5, 3));
    EXPECT_EQ(form->PanelText(1), "X: 12.00 nm (6 px)   Y: 8.00 nm (4 px)   Z: 3005.00 V   ");
    // Nothing is dragged without a line.
    EXPECT_EQ(form->PanelText(2), "");
}

TEST_F(ImageInteraction, MeasureLineReadsDistanceAndAngle)
{
    TForm2* win = AddImage(100, 50);
    form->ToolmeasureClick();   // triggers the window's "Measure"
    ASSERT_EQ(form->LineCuts.size(), 1u);
    TLineCut* cut = win->ActiveLine;
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(win->LineGraphMode);

    // Vertical: the press at x 10 and the move at x 11 give the same column.
    Press(win, QPoint(10, 10));
    EXPECT_TRUE(win->MouseIsDown);
    EXPECT_EQ(cut->StartX, 12);
    EXPECT_EQ(cut->StartY, 12);
    Move(win, QPoint(11, 30));
    EXPECT_EQ(form->PanelText(2), "dX: 0.00 nm (0 px)   dY: 38.00 nm (19 px)   L: 38.00 nm (19.0 px)   "
                                  "dZ: 19000.00 V   Angle:90\u00B0   ");
    Move(win, QPoint(14, 14));   // end (15, 15): 45 degrees
    EXPECT_EQ(form->PanelText(2), "dX: 6.00 nm (3 px)   dY: 6.00 nm (3 px)   L: 8.49 nm (4.2 px)   "
                                  "dZ: 3003.00 V   Angle:45\u00B0   ");
    // The whole read-out and the pointer position can be read in the status bar.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    for (const QLabel* panel : form->sbarPanels)
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
            << panel->text().toStdString();
    Move(win, QPoint(4, 11));    // end (5, 12): leftwards, level
    EXPECT_TRUE(form->PanelText(2).endsWith("Angle:0\u00B0   ")) << form->PanelText(2).toStdString();
    Move(win, QPoint(16, 12));   // end (17, 13): 1 in 5
    EXPECT_TRUE(form->PanelText(2).endsWith("Angle:11.31\u00B0   ")) << form->PanelText(2).toStdString();
    Release(win, QPoint(16, 12));
    EXPECT_FALSE(win->MouseIsDown);
    EXPECT_EQ(cut->Handle, 0);

    // Grabbing the end again moves only the end.
    Drag(win, QPoint(15, 11), QPoint(40, 11));
    EXPECT_EQ(cut->StartX, 12);
    EXPECT_EQ(cut->EndX, 41);
    // Moving a line without the button only updates the pointer read-out.
    const QString line = form->PanelText(2);
    Move(win, QPoint(60, 40));
    EXPECT_EQ(form->PanelText(2), line);
    EXPECT_EQ(cut->EndX, 41);
}

TEST_F(ImageInteraction, CursorAndRightClickPickTheLineUnderThePointer)
{
    TForm2* win = AddImage(100, 50);
    win->ImageMeasureClick();
    TLineCut* first = win->ActiveLine;
    Drag(win, QPoint(9, 9), QPoint(30, 10));    // (11, 11) .. (31, 11)
    win->ImageMeasureClick();
    TLineCut* second = win->ActiveLine;
    Drag(win, QPoint(59, 29), QPoint(80, 30));  // (61, 31) .. (81, 31)
    ASSERT_NE(first, second);

    Move(win, QPoint(10, 10));
    EXPECT_EQ(win->Image->cursor().shape(), Qt::PointingHandCursor);
    Press(win, QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(win->ActiveLine, first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->Linemenu->isVisible(); }, 2000));
    win->Linemenu->hide();
    Release(win, QPoint(10, 10), Qt::RightButton);

    Move(win, QPoint(50, 45));
    EXPECT_EQ(win->Image->cursor().shape(), Qt::CrossCursor);
    Press(win, QPoint(50, 45), Qt::RightButton);
    EXPECT_EQ(win->ActiveLine, first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->Imagemenu->isVisible(); }, 2000));
    win->Imagemenu->hide();
    Release(win, QPoint(50, 45), Qt::RightButton);

    // "Delete Line" leaves no window holding the cut.
    TForm2* other = AddImage(100, 50);
    other->ActiveLine = first;
    win->LinedeleteClick();
    EXPECT_EQ(win->ActiveLine, nullptr);
    EXPECT_EQ(other->ActiveLine, nullptr);
    ASSERT_EQ(form->LineCuts.size(), 1u);
    EXPECT_EQ(form->LineCuts[0], second);
}

TEST_F(ImageInteraction, ProfileLineFillsTheLineGraph)
{
    TForm2* win = AddImage(100, 50);
    const int before = form->GetWerteCount();
    form->ToolspecClick();   // triggers the window's "Cut Line"
    Tspecwin* graph = Graph(win);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(form->GetWerteCount(), before + 1);
    EXPECT_TRUE(win->LineGraphMode);
    EXPECT_EQ(graph->SourceImage, win);
    EXPECT_EQ(graph->Chart.BottomAxis.Title.Caption, "nm");
    EXPECT_EQ(graph->Chart.LeftAxis.Title.Caption, "V");
    EXPECT_EQ(graph->XUnit, "nm");
    EXPECT_EQ(graph->YUnit, "V");
    EXPECT_EQ(graph->Chart.Title.Text, QStringList{graph->ScreenName->FullName()});
    ASSERT_EQ(form->LineCuts.size(), 1u);
    EXPECT_TRUE(win->ActiveLine->ProfileMode);

    Drag(win, QPoint(8, 4), QPoint(19, 5));   // (10, 6) .. (20, 6)
    const TLineSeries& s = *graph->Spectra[0];
    ASSERT_EQ(s.Count(), 10);
    EXPECT_DOUBLE_EQ(s.GetX(0), 2.0);
    EXPECT_DOUBLE_EQ(s.GetX(9), 20.0);
    EXPECT_DOUBLE_EQ(s.GetY(0), 11 + 6000.0);
    EXPECT_DOUBLE_EQ(s.GetY(9), 20 + 6000.0);
    EXPECT_EQ(graph->Chart.Series(0)->Count(), 10);

    // A second "Cut Line" only shows the line graph.
    form->ToolspecClick();
    EXPECT_EQ(form->LineCuts.size(), 1u);
    EXPECT_EQ(form->GetWerteCount(), before + 1);
    EXPECT_EQ(Graph(win), graph);

    // A zero-length line gives an empty profile.
    win->ActiveLine->SetEnd(TPoint{10, 6});
    win->ActiveLine->Changed();
    EXPECT_EQ(graph->Spectra[0]->Count(), 0);
}

TEST_F(ImageInteraction, OneProfileLineRefillsTheLineGraphsOfEveryWindow)
{
    TForm2* a = AddImage(60, 30);
    TForm2* b = AddImage(60, 30);
    b->Werte->SetValue(15, 5, -7);
    a->MenuLineClick();
    b->CreateLineGraphWindow();
    TLineCut* cut = a->ActiveLine;
    cut->AddWindow(b);
    cut->SetStart(TPoint{10, 5});
    cut->SetEnd(TPoint{14, 5});
    cut->Changed();
    ASSERT_EQ(Graph(a)->Spectra[0]->Count(), 4);
    ASSERT_EQ(Graph(b)->Spectra[0]->Count(), 4);

    a->FormKeyDown(39);   // right arrow: both ends one column on
    ASSERT_EQ(Graph(b)->Spectra[0]->Count(), 4);
    EXPECT_DOUBLE_EQ(Graph(a)->Spectra[0]->GetY(3), 15 + 5000.0);
    EXPECT_DOUBLE_EQ(Graph(b)->Spectra[0]->GetY(3), -7.0);
}

TEST_F(ImageInteraction, CutRectangleFillsTheCutWindow)
{
    TForm2* win = AddImage(100, 50);
    win->CutWindow = win->Duplicate("Cut");
    form->AddWerte(win->CutWindow);
    auto* cut = new TLineCut(100, 50);
    cut->RectMode = true;
    cut->AddWindow(win);
    form->LineCuts.push_back(cut);
    win->ActiveLine = cut;

    Press(win, QPoint(19, 9));   // start (21, 11)
    Move(win, QPoint(30, 15));   // end (31, 16)
    EXPECT_EQ(form->PanelText(2), "dX: 20.00 nm (10 px)   dY: 10.00 nm (5 px)   A: 200.00 nm\u00B2 (50 px\u00B2)   "
                                  "dZ: 5010.00 V   Angle:26.57\u00B0   ");
    Release(win, QPoint(30, 15));
    TWerte& out = *win->CutWindow->Werte;
    ASSERT_EQ(out.Width, 10);
    ASSERT_EQ(out.Height, 5);
    EXPECT_DOUBLE_EQ(out.GetValue(0, 0), 21 + 11000.0);
    EXPECT_DOUBLE_EQ(out.GetValue(9, 4), 30 + 15000.0);
    EXPECT_DOUBLE_EQ(out.XOffset, 42.0);
    EXPECT_DOUBLE_EQ(out.YOffset, 22.0);
    EXPECT_DOUBLE_EQ(out.XSize, 20.0);
    EXPECT_DOUBLE_EQ(out.YSize, 10.0);
    EXPECT_DOUBLE_EQ(out.Min, win->Werte->Min);
    EXPECT_DOUBLE_EQ(out.Max, win->Werte->Max);

    // Set the other way round: the block still starts at the start point, and the
    // physical width turns negative. What lies outside the grid reads 0.
    cut->SetStart(TPoint{98, 48});
    cut->SetEnd(TPoint{95, 46});
    cut->Changed();
    ASSERT_EQ(out.Width, 3);
    ASSERT_EQ(out.Height, 2);
    // The result window shows the block in its own aspect, large enough to see.
    EXPECT_EQ(win->CutWindow->size(), QSize(96, 64));
    EXPECT_EQ(win->CutWindow->Picture()->Width(), 96);
    EXPECT_DOUBLE_EQ(out.GetValue(0, 0), 98 + 48000.0);
    EXPECT_DOUBLE_EQ(out.GetValue(1, 1), 99 + 49000.0);
    EXPECT_DOUBLE_EQ(out.GetValue(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(out.XSize, -6.0);
}

TEST_F(ImageInteraction, ClickInSpectrumModeShowsThePixelSpectrum)
{
    TForm2* win = AddImage(4, 2, 10);   // 40 x 20 on screen
    auto* graph = new Tspecwin(0, 0, MakeName("spectra", form->WindowCount));
    form->AddWerte(graph);
    for (int i = 1; i < 8; ++i) graph->Spectra.push_back(std::make_unique<TLineSeries>());
    win->LineGraph = graph;
    win->LineGraphMode = false;

    Press(win, QPoint(25, 15));   // pixel (3, 2): spectrum 6
    Release(win, QPoint(25, 15));
    EXPECT_EQ(graph->CurrentSpectrum, 6);
    graph->Spectra.resize(3);
    Press(win, QPoint(35, 15));   // spectrum 7 does not exist
    Release(win, QPoint(35, 15));
    EXPECT_EQ(graph->CurrentSpectrum, 6);
}

TEST_F(ImageInteraction, MiddleButtonShowsOneScreenPixelPerDataPixel)
{
    TForm2* win = AddImage(60, 30, 4);
    Press(win, QPoint(5, 5), Qt::MiddleButton);
    Release(win, QPoint(5, 5), Qt::MiddleButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->size() == QSize(60, 30); }, 2000));
    EXPECT_FALSE(win->MouseIsDown);
}

TEST_F(ImageInteraction, MarkersTravelBetweenLineGraphAndProfileLine)
{
    TForm2* win = AddImage(100, 50);   // 200 nm wide
    win->MenuLineClick();
    TLineCut* cut = win->ActiveLine;
    cut->SetStart(TPoint{10, 10});
    cut->SetEnd(TPoint{60, 10});
    Tspecwin* graph = Graph(win);
    graph->Marker1 = 20;
    graph->Marker2 = 50;
    graph->MarkerDrag = 1;
    win->SyncLineMarkers();
    EXPECT_DOUBLE_EQ(cut->Marker1, 0.1);
    EXPECT_DOUBLE_EQ(cut->Marker2, 0.25);

    // Painting the image hands them back and switches the graph to measuring.
    graph->specmeasure->setChecked(false);
    graph->MarkerDrag = 0;
    win->Image->repaint();
    EXPECT_TRUE(graph->specmeasure->isChecked());
    EXPECT_EQ(graph->MarkerDrag, 3);
    EXPECT_DOUBLE_EQ(graph->Marker1, 20.0);
    EXPECT_DOUBLE_EQ(graph->Marker2, 50.0);
}
