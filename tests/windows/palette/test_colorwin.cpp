// The palette editor on an image window: opening, live brightness and contrast,
// editing points with the mouse, OK / Revert / Cancel, the display range, the palette
// list and files, the curve picture and the colour bar copies.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/bar.h"
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include "windows/palette/colorwin.h"
#include "windows/palette/curveedit.h"
#include "windows/base/floatspinedit.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>

namespace {

// Compares the point counts first, then X and Y of the counted points in all three channels.
// Anything stored beyond a channel's count is ignored, so two curves are equal when their used
// points agree.
bool SameCurve(const Tccurve& a, const Tccurve& b)
{
    for (int ch = 0; ch < 3; ++ch) {
        if (CurveCount(a, ch) != CurveCount(b, ch)) return false;
        for (size_t i = 0; i < CurveCount(a, ch); ++i)
            if (CurvePoints(a, ch)[i].X != CurvePoints(b, ch)[i].X || CurvePoints(a, ch)[i].Y != CurvePoints(b, ch)[i].Y)
                return false;
    }
    return true;
}

// Three flat channels at rows 50 (red), 100 (green) and 150 (blue), with an inner point.
Tccurve FlatCurve()
{
    // Rows count downwards from the brightest: a row stands for the intensity 255 - row, so red at
    // row 50 means 205. The different rows keep a mix-up of channels visible.
    Tccurve c;
    const int32_t rows[3] = {50, 100, 150};
    for (int ch = 0; ch < 3; ++ch) {
        CurvePoints(c, ch) = {{0, rows[ch]}, {128, rows[ch]}, {255, rows[ch]}};
        // The count is kept apart from the points and has to be set with them, because readers
        // such as SameCurve go by it.
        CurveCount(c, ch) = 3;
    }
    return c;
}

TColor PixelAt(const QImage& img, int x, int y) { return RgbToColor(img.pixel(x, y)); }

// Each test gets a fresh application and one editor, which stays hidden until opencolor is given
// an image. The tests mostly call the editor's handlers directly and compare three places:
// BaseCurve, which holds the edited points, WorkCurve, which adds brightness and contrast, and the
// target's Werte.
class PaletteEditor : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        editor = new Tcolorwin;
    }
    void TearDown() override
    {
        // The editor may still point at an image window, so it is deleted before the application
        // is torn down.
        delete editor;
        AppFixture::TearDown();
    }
    // A registered image of w x h values 1..w*h with the range 1 .. 5.
    TForm2* AddImage(int w = 20, int h = 10)
    {
        // The range 1 .. 5 is much narrower than the data, which reaches 200 at the default size,
        // so autoscaling visibly changes it.
        auto* win = new TForm2(w, h, MakeName("scan", form->WindowCount));
        form->AddWerte(win);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) win->Werte->SetValue(c, r, 1 + c + r * w);
        win->Werte->Min = 1;
        win->Werte->Max = 5;
        // The range is written straight into the data, so the window is redrawn to take it up.
        win->Redraw();
        return win;
    }
    QString WriteLut(const QString& path, const Tccurve& curve)
    {
        // EXPECT and not ASSERT, because an ASSERT needs a function without a return value.
        // Returning the path lets callers write the file inside a larger expression.
        EXPECT_TRUE(WriteBytes(path, EncodeWSxMPalette(curve)));
        return path;
    }
    Tcolorwin* editor = nullptr;
};

} // namespace

TEST_F(PaletteEditor, OpeningTakesPaletteAndRangeAndShowsBesideTheTarget)
{
    TForm2* win = AddImage();
    win->move(100, 40);
    editor->opencolor(win);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Colorwindow for " + win->ScreenName->FullName());
    EXPECT_TRUE(SameCurve(editor->BaseCurve, win->Werte->Palette));
    EXPECT_TRUE(SameCurve(editor->WorkCurve, win->Werte->Palette));
    EXPECT_EQ(editor->SavedMax, 5);
    EXPECT_EQ(editor->SavedMin, 1);
    // The upper limits grow to 1000 x Max, the steps are a hundredth of the range.
    EXPECT_GE(editor->spinmax->maximum(), 5000);
    EXPECT_GE(editor->spinmin->maximum(), 5000);
    // (5 - 1) / 100 = 0.04.
    EXPECT_DOUBLE_EQ(editor->spinmax->singleStep(), 0.04);
    EXPECT_DOUBLE_EQ(editor->spinmin->singleStep(), 0.04);
    EXPECT_EQ(editor->spinmax->value(), 5);
    EXPECT_EQ(editor->spinmin->value(), 1);
    // QRect::right() is the last column inside the rectangle, so 1 leads to the first column
    // outside it and 10 is the gap.
    EXPECT_EQ(editor->frameGeometry().x(), win->frameGeometry().right() + 1 + 10);
    EXPECT_EQ(editor->frameGeometry().y(), win->frameGeometry().y());
    // No channel is ticked at first, so a press on the curve cannot move a point by accident.
    EXPECT_FALSE(editor->redit->isChecked() || editor->gedit->isChecked() || editor->bedit->isChecked());
    // The colours shown are the data's.
    EXPECT_EQ(win->Werte->Colours, CurveColours(win->Werte->Palette));
}

TEST_F(PaletteEditor, PlacementFallsBackLeftThenToTheMiddle)
{
    const int screen = GetScreenSize().width();
    TForm2* win = AddImage();
    const int own = editor->frameGeometry().width();
    // Only 5 pixels stay free on the right, too few for the editor and its gap, so it has to move
    // to the left side.
    win->move(screen - win->frameGeometry().width() - 5, 40);
    editor->opencolor(win);
    EXPECT_EQ(editor->frameGeometry().x(), win->frameGeometry().x() - own - 10);
    editor->close();
    // The window now leaves only about 50 pixels on either side, so neither side fits and the
    // editor is centred over it.
    win->move(50, 40);
    win->resize(screen - 100, win->height());
    editor->opencolor(win);
    EXPECT_EQ(editor->frameGeometry().x(), screen / 2 - own / 2);
}

TEST_F(PaletteEditor, AnotherKindOfWindowShowsNothingYet)
{
    // A window that is not an image: the editor stays hidden, and the handlers called afterwards
    // must cope with having nothing to edit.
    StubWin* view = AddStub(QStringLiteral("Tglwin"));
    editor->opencolor(view);
    EXPECT_FALSE(editor->isVisible());
    editor->AutoscaleClick();
    editor->okbuttonClick();
    EXPECT_FALSE(view->ScreenName->Modified);
}

TEST_F(PaletteEditor, BrightnessAndContrastApplyAtOnceAndMirrorTheScrollBars)
{
    TForm2* win = AddImage();
    editor->opencolor(win);
    // A copy of the table and not a reference, so it keeps the colours from before the change.
    const auto before = win->Werte->Colours;
    // Brightness is added to the X of the points in WorkCurve only. Since BaseCurve keeps the
    // unshifted points, a later value starts from them and does not pile up on the last one.
    editor->SpinEdit1->setValue(10);
    EXPECT_EQ(editor->ScrollBar1->value(), 10);
    EXPECT_EQ(editor->WorkCurve.Red[0].X, editor->BaseCurve.Red[0].X + 10);
    EXPECT_TRUE(SameCurve(editor->BaseCurve, win->Werte->Palette));   // base untouched
    EXPECT_NE(win->Werte->Colours, before);
    EXPECT_EQ(win->Werte->Colours, CurveColours(editor->WorkCurve));
    // The stored palette changes only on OK.
    EXPECT_EQ(win->Werte->Palette.Red[0].X, editor->BaseCurve.Red[0].X);

    // At contrast 100 a channel's points all fall on the X of its first base point. The brightness
    // of 10 is still added after that, which is why the expected value is the first X plus 10.
    editor->ScrollBar2->setValue(100);
    EXPECT_EQ(editor->SpinEdit2->value(), 100);
    for (size_t i = 0; i < editor->WorkCurve.GreenCount; ++i)
        EXPECT_EQ(editor->WorkCurve.Green[i].X, editor->BaseCurve.Green[0].X + 10);
}

TEST_F(PaletteEditor, PointsAreDraggedAddedAndDeletedOnTheTickedChannel)
{
    TForm2* win = AddImage();
    editor->opencolor(win);
    // Ticking red after green must clear green, as only one channel is edited at a time.
    editor->gedit->trigger();
    editor->redit->trigger();
    EXPECT_TRUE(editor->redit->isChecked());
    EXPECT_FALSE(editor->gedit->isChecked());
    EXPECT_TRUE(editor->addp->isVisible());

    // Drag the second red point.
    const Tcpoint p = editor->WorkCurve.Red[1];
    // The press lands 4 pixels beside the point in both directions and still picks it, so the hit
    // area is wider than the point itself.
    editor->colorlinesMouseDown(TMouseButton::Left, {}, p.X + 4, p.Y - 4);
    EXPECT_TRUE(editor->DragRed);
    EXPECT_EQ(editor->SelPoint, 1);
    // The point goes to the pointer itself: the offset of the press is not kept, so the result is
    // p + (3, 20).
    editor->colorlinesMouseMove({}, p.X + 3, p.Y + 20);
    editor->colorlinesMouseUp(TMouseButton::Left, {}, p.X + 3, p.Y + 20);
    EXPECT_FALSE(editor->DragRed);
    // Brightness and contrast are 0 here, so mouse positions and BaseCurve positions agree.
    EXPECT_EQ(editor->BaseCurve.Red[1].X, p.X + 3);
    EXPECT_EQ(editor->BaseCurve.Red[1].Y, p.Y + 20);
    EXPECT_EQ(win->Werte->Colours, CurveColours(editor->WorkCurve));
    // A move without a press drags nothing.
    editor->colorlinesMouseMove({}, p.X + 30, 0);
    EXPECT_EQ(editor->BaseCurve.Red[1].X, p.X + 3);

    // Right press on empty space: the delete item stays hidden; add a point there.
    const uint16_t count = editor->BaseCurve.RedCount;
    editor->colorlinesMouseDown(TMouseButton::Right, {}, 200, 20);
    // The right press opens the context menu. It is closed here because the tests call the menu
    // handlers directly.
    editor->PopupMenu1->close();
    EXPECT_FALSE(editor->delp->isVisible());
    // The handler takes no position: it uses that of the last right press, (200, 20).
    editor->addpClick();
    ASSERT_EQ(editor->BaseCurve.RedCount, count + 1);
    EXPECT_EQ(editor->WorkCurve.RedCount, count + 1);
    // The point is looked up by its X, so the test does not depend on where in the list it was
    // inserted.
    int added = -1;
    for (int i = 0; i < editor->BaseCurve.RedCount; ++i)
        if (editor->BaseCurve.Red[size_t(i)].X == 200) added = i;
    ASSERT_GE(added, 0);
    EXPECT_EQ(editor->BaseCurve.Red[size_t(added)].Y, 20);

    // Right press on it: delete is offered and removes it; the ends cannot go.
    editor->colorlinesMouseDown(TMouseButton::Right, {}, 201, 21);
    editor->PopupMenu1->close();
    EXPECT_TRUE(editor->delp->isVisible());
    EXPECT_EQ(editor->SelPoint, added);
    editor->delpClick();
    EXPECT_EQ(editor->BaseCurve.RedCount, count);
    // The first point can be hit but not removed: the count stays the same after the delete
    // handler has run.
    editor->colorlinesMouseDown(TMouseButton::Right, {}, 0, editor->WorkCurve.Red[0].Y);
    editor->PopupMenu1->close();
    editor->delpClick();
    EXPECT_EQ(editor->BaseCurve.RedCount, count);

    // Unticked, nothing is added.
    editor->redit->trigger();
    EXPECT_FALSE(editor->addp->isVisible());
    editor->addpClick();
    EXPECT_EQ(editor->BaseCurve.RedCount, count);
}

TEST_F(PaletteEditor, AddingAPointUnderBrightnessLeavesTheOtherChannelsAlone)
{
    TForm2* win = AddImage();
    editor->opencolor(win);
    editor->SpinEdit1->setValue(10);
    // A copy taken after the brightness change, to compare the untouched channels with.
    const Tccurve base = editor->BaseCurve;
    editor->redit->trigger();
    editor->colorlinesMouseDown(TMouseButton::Right, {}, 60, 100);
    editor->PopupMenu1->close();
    editor->addpClick();
    EXPECT_EQ(editor->BaseCurve.RedCount, base.RedCount + 1);
    for (int ch : {1, 2}) {
        // Base points stay unshifted and only the work points carry the 10. If adding a point
        // copied the whole WorkCurve back, the shift would enter the base of green and blue and be
        // added a second time.
        EXPECT_EQ(CurvePoints(editor->BaseCurve, ch)[0].X, CurvePoints(base, ch)[0].X) << ch;
        EXPECT_EQ(CurvePoints(editor->WorkCurve, ch)[0].X, CurvePoints(base, ch)[0].X + 10) << ch;
    }
}

TEST_F(PaletteEditor, OkSpansTheCurveKeepsItsColoursAndMarksTheWindow)
{
    TForm2* win = AddImage();
    Tccurve c = FlatCurve();
    c.Red[0] = {10, 80};   // red starts at 10
    win->Werte->SetPalette(c);
    editor->opencolor(win);
    // Taken before OK, because the stored palette is replaced there and its colours have to come
    // out the same.
    const auto shown = win->Werte->Colours;
    editor->okbuttonClick();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(win->ScreenName->Modified);
    const Tccurve& pal = win->Werte->Palette;
    // OK puts a point at X = 0 in front of the one at 10, which makes four. Its row is 255 minus
    // the red already shown for colour 0, so the image does not change.
    ASSERT_EQ(pal.RedCount, 4);
    EXPECT_EQ(pal.Red[0].X, 0);
    EXPECT_EQ(pal.Red[0].Y, 255 - Red(shown[0]));
    EXPECT_EQ(pal.Red[1].X, 10);
    EXPECT_EQ(pal.GreenCount, 3);   // already from 0 to 255
    EXPECT_EQ(CurveColours(pal), shown);
}

TEST_F(PaletteEditor, OkStoresNoCurveThatBuildsNoColourTable)
{
    TForm2* win = AddImage();
    const Tccurve before = win->Werte->Palette;
    editor->opencolor(win);
    // Rows run from 0 to 255. The value goes straight into WorkCurve, because dragging is not the
    // only way a curve gets its points.
    editor->WorkCurve.Red[0].Y = 300;   // as a palette file may hold
    EXPECT_THROW(editor->okbuttonClick(), ERangeError);
    // The failure must leave no trace: the palette, the Modified mark and the open editor stay as
    // they were, so the curve has to be checked before anything is stored.
    EXPECT_TRUE(SameCurve(win->Werte->Palette, before));
    EXPECT_FALSE(win->ScreenName->Modified);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PaletteEditor, RevertAndCancelBringBackTheStateAtOpening)
{
    TForm2* win = AddImage();
    editor->opencolor(win);
    const Tccurve opened = win->Werte->Palette;
    const auto colours = win->Werte->Colours;
    editor->SpinEdit1->setValue(-30);
    editor->spinmax->setValue(3);
    editor->spinmin->setValue(2);
    EXPECT_EQ(win->Werte->Max, 3);
    EXPECT_EQ(win->Werte->Min, 2);
    // Revert undoes curve and range but keeps the editor open, and it also returns the boxes and
    // scroll bars to the opening state.
    editor->revbuttonClick();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->SpinEdit1->value(), 0);
    EXPECT_EQ(editor->ScrollBar1->value(), 0);
    EXPECT_EQ(win->Werte->Max, 5);
    EXPECT_EQ(win->Werte->Min, 1);
    EXPECT_EQ(editor->spinmax->value(), 5);
    EXPECT_EQ(win->Werte->Colours, colours);

    editor->SpinEdit2->setValue(40);
    editor->luts->setCurrentIndex(0);
    // Called directly, because setCurrentIndex emits no change signal when index 0 is already the
    // current one.
    editor->lutsChange();   // "default" touches the editor's curves only
    editor->spinmax->setValue(4);
    editor->cancelbuttonClick();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(SameCurve(win->Werte->Palette, opened));
    // Cancel has to undo the colours and the range as well, since both were applied to the window
    // while editing.
    EXPECT_EQ(win->Werte->Colours, colours);
    EXPECT_EQ(win->Werte->Max, 5);
}

TEST_F(PaletteEditor, RangesBeyondTheBoxLimitsAreKeptExactly)
{
    TForm2* win = AddImage();
    // A very large and a very small number in one range. Rounding to a fixed few decimals would
    // turn 2.5e-9 into 0, and a fixed limit would cut -5e9.
    win->Werte->Min = -5e9;
    win->Werte->Max = 2.5e-9;
    editor->opencolor(win);
    EXPECT_EQ(editor->spinmin->value(), -5e9);
    EXPECT_EQ(editor->spinmax->value(), 2.5e-9);
    // Filling the boxes must not write altered numbers back into the data.
    EXPECT_EQ(win->Werte->Min, -5e9);
    EXPECT_EQ(win->Werte->Max, 2.5e-9);
    editor->spinmax->setValue(1.25e-9);
    EXPECT_EQ(win->Werte->Max, 1.25e-9);

    // Autoscale takes the range of the non-zero values into the boxes and the data.
    win->Werte->SetValue(0, 0, -7e10);
    editor->AutoscaleClick();
    EXPECT_EQ(win->Werte->Min, -7e10);
    EXPECT_EQ(editor->spinmin->value(), -7e10);
    // The largest of the 20 x 10 values is 200; the new value at (0, 0) replaced the 1 there.
    EXPECT_EQ(editor->spinmax->value(), 200);
    editor->Autoscale1Click();
    EXPECT_EQ(editor->spinmax->value(), win->Werte->Max);
    EXPECT_GT(win->Werte->Max, 0);
}

TEST_F(PaletteEditor, CurvePictureShowsTheRampTheLinesAndTheHandles)
{
    TForm2* win = AddImage();
    win->Werte->SetPalette(FlatCurve());
    editor->opencolor(win);
    QImage img = editor->LinesPicture().ToImage();
    // The background is a grey ramp of 256 - row, held at 255: row 0 is white, row 128 has 128 and
    // row 255 has 1.
    EXPECT_EQ(PixelAt(img, 20, 0), RGBToColor(255, 255, 255));
    EXPECT_EQ(PixelAt(img, 20, 128), RGBToColor(128, 128, 128));
    EXPECT_EQ(PixelAt(img, 20, 255), RGBToColor(1, 1, 1));
    EXPECT_EQ(PixelAt(img, 200, 50), RGBToColor(255, 0, 0));
    EXPECT_EQ(PixelAt(img, 200, 100), RGBToColor(0, 255, 0));
    EXPECT_EQ(PixelAt(img, 200, 150), RGBToColor(0, 0, 255));
    // This pixel lies inside the handle of the red point (128, 50). With nothing ticked it shows
    // the plain ramp, 256 - 47 = 209.
    EXPECT_EQ(PixelAt(img, 126, 47), RGBToColor(209, 209, 209));   // no handles unticked
    editor->redit->trigger();
    img = editor->LinesPicture().ToImage();
    EXPECT_EQ(PixelAt(img, 126, 47), RGBToColor(255, 0, 0));
    // A handle on row 50 covers rows 46 to 53. Row 53 is still red, while row 54 shows the ramp
    // again with 256 - 54 = 202. The handles at both ends of the curve are cut by the picture
    // border.
    EXPECT_EQ(PixelAt(img, 2, 53), RGBToColor(255, 0, 0));
    EXPECT_EQ(PixelAt(img, 2, 54), RGBToColor(202, 202, 202));   // bottom edge excluded
    EXPECT_EQ(PixelAt(img, 253, 46), RGBToColor(255, 0, 0));
    // Inside the handle that green would have around row 100; only the ticked channel shows its
    // handles.
    EXPECT_EQ(PixelAt(img, 126, 97), RGBToColor(159, 159, 159));  // green unticked
}

TEST_F(PaletteEditor, ColourBarCopiesGoToTheClipboard)
{
    TForm2* win = AddImage(200, 100);
    win->Werte->Min = 0;
    win->Werte->Max = 12.5;
    win->Werte->ZUnit = QStringLiteral("nm");
    editor->opencolor(win);
    const auto& colours = win->Werte->Colours;
    const int H = win->height();

    editor->cbarcopyClick();
    QImage img = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // The plain copy is 50 pixels wide and as tall as the image window, so it can be placed beside
    // a copy of the image.
    ASSERT_EQ(img.size(), QSize(50, H));
    // Each row shows the bar pixel under its centre: colour 255 - row, top down.
    const auto barColour = [&](int y) { return colours[size_t(255 - (2 * y + 1) * 256 / (2 * H))]; };
    EXPECT_EQ(PixelAt(img, 25, 0), barColour(0));
    EXPECT_EQ(PixelAt(img, 25, H - 1), barColour(H - 1));
    // Makes sure that the ends differ, as otherwise an upside-down bar would pass too.
    EXPECT_NE(barColour(0), barColour(H - 1));

    editor->cbarnumClick();
    img = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(img.width(), 70);
    EXPECT_EQ(img.height(), H);
    // Text at the top left, the bar between the two marks, white to its right.
    bool text = false;
    for (int x = 0; x < img.width() && !text; ++x)
        for (int y = 0; y < 8 && !text; ++y) text = PixelAt(img, x, y) != clWhite;
    EXPECT_TRUE(text);
    // Any colour of the palette will do, because the marks shift the bar and its exact row is not
    // worked out here.
    EXPECT_NE(std::find(colours.begin(), colours.end(), PixelAt(img, 30, H / 2)), colours.end());
    EXPECT_EQ(PixelAt(img, 68, H / 2), clWhite);
}

TEST_F(PaletteEditor, PaletteFolderListsItsLutFilesAndLoadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Palette/sub"));
    Tccurve gold = FlatCurve();
    // One changed point is enough for SameCurve to tell the two palettes apart.
    gold.Blue[1].Y = 10;
    WriteLut(dir.filePath("Palette/gold.lut"), gold);
    // The upper-case extension has to be found as well, while the file in the subfolder and the
    // text file must stay out of the list.
    WriteLut(dir.filePath("Palette/Ice.LUT"), FlatCurve());
    WriteLut(dir.filePath("Palette/sub/deep.lut"), FlatCurve());
    WriteBytes(dir.filePath("Palette/notes.txt"), "x");
    form->ProgramDir = dir.path() + "/";
    // Run again by hand, because SetUp built the editor before the program folder was changed.
    editor->FormCreate();
    ASSERT_EQ(editor->luts->count(), 3);
    EXPECT_EQ(editor->luts->itemText(0), "default");
    EXPECT_EQ(editor->luts->itemText(1), "Ice");
    EXPECT_EQ(editor->luts->itemText(2), "gold");
    EXPECT_EQ(editor->luts->currentIndex(), 0);

    TForm2* win = AddImage();
    editor->opencolor(win);
    // Changing the index is enough to load the palette and recolour the image; no handler is
    // called here.
    editor->luts->setCurrentIndex(2);
    EXPECT_TRUE(SameCurve(editor->BaseCurve, gold));
    EXPECT_EQ(win->Werte->Colours, CurveColours(gold));
    editor->luts->setCurrentIndex(1);   // found whatever the case of its extension
    EXPECT_TRUE(SameCurve(editor->BaseCurve, FlatCurve()));

    // Typing a name picks the item with exactly that text.
    editor->luts->lineEdit()->setText("GOLD");
    editor->lutsEditingDone();
    EXPECT_EQ(editor->luts->currentIndex(), 1);
    editor->luts->lineEdit()->setText("gold");
    editor->lutsEditingDone();
    EXPECT_EQ(editor->luts->currentIndex(), 2);
    EXPECT_TRUE(SameCurve(editor->BaseCurve, gold));
}

TEST_F(PaletteEditor, PaletteFilesAreLoadedAndSavedThroughTheDialogs)
{
    QTemporaryDir dir;
    TForm2* win = AddImage();
    editor->opencolor(win);
    Tccurve c = FlatCurve();
    c.Green[0].X = 20;
    // The answer is queued before the handler runs, which takes it in place of a real file dialog.
    TestUi().FileAnswers.push_back({true, {WriteLut(dir.filePath("a.lut"), c)}, 1});
    editor->loadpClick();
    ASSERT_FALSE(TestUi().Calls.empty());
    EXPECT_EQ(TestUi().Calls.back().Text, "Open Palette");
    EXPECT_EQ(TestUi().Calls.back().Caption, "WSxM Palette *.lut *.stp|*.lut;*.stp|All files *.*|*.*");
    EXPECT_TRUE(SameCurve(editor->BaseCurve, c));
    EXPECT_EQ(win->Werte->Colours, CurveColours(c));

    // A control point that is no integer stops the load: the edited curve stays.
    const QString bad = dir.filePath("bad.lut");
    // The x stands where a number is needed. Because the load fails with an exception, the points
    // read so far must not have reached BaseCurve.
    WriteBytes(bad, "[Red Info]\r\nControl Point 0: (x,1)\r\n");
    TestUi().FileAnswers.push_back({true, {bad}, 1});
    EXPECT_THROW(editor->loadpClick(), EConvertError);
    EXPECT_TRUE(SameCurve(editor->BaseCurve, c));

    // Saving spans the curve first.
    const QString out = dir.filePath("out.lut");
    TestUi().FileAnswers.push_back({true, {out}, 1});
    editor->savepalClick();
    EXPECT_EQ(TestUi().Calls.back().Caption, "Palette *.lut|*.lut|All Files *.*|*.*");
    // A second editor reads the file back, so the check rests on what was written and not on
    // curves still held by the first.
    Tcolorwin reader;
    reader.loadlut(out);
    // Green began at X = 20, so saving puts a point at 0 in front of it and the old first point
    // becomes the second.
    ASSERT_EQ(reader.WorkCurve.GreenCount, 4);
    EXPECT_EQ(reader.WorkCurve.Green[0].X, 0);
    EXPECT_EQ(reader.WorkCurve.Green[1].X, 20);
    EXPECT_EQ(CurveColours(reader.WorkCurve), win->Werte->Colours);
}

TEST_F(PaletteEditor, ChangeColorsInTheImageMenuOpensTheEditor)
{
    TForm2* win = AddImage();
    ASSERT_NE(win->ImageColors, nullptr);
    EXPECT_TRUE(win->Imagemenu->actions().contains(win->ImageColors));
    EXPECT_EQ(win->ImageColors->text(), "Change Colors");
    // Goes through the image's own menu action, with no call to opencolor from the test, so it
    // covers the connection between the two windows.
    win->ImageColors->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Target, win);
    // The main window closes the editor before it deletes data windows.
    form->CloseToolWindows();
    EXPECT_FALSE(editor->isVisible());
}
