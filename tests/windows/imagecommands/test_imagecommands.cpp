// The image window's popup commands and the flatten, rotate/mirror and recalibration
// dialogs: processed copies leave their source alone, are named after the step and
// hold the processed values.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/linecut.h"
#include "windows/image/flatten.h"
#include "windows/image/imagewin.h"
#include "windows/image/resize.h"
#include "windows/image/rotate.h"
#include "windows/base/floatspinedit.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Values = std::vector<double>;

// Fixture for the three dialogs under test. The pointers from new are dropped here; tests and
// TearDown reach the dialogs through the globals Form3, rotatewin and resizewin.
class ImageCommands : public AppFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first and its tear-down last, so the dialogs are created and
        // deleted while the main window set up by AppFixture exists.
        AppFixture::SetUp();
        new TForm3;
        new Trotatewin;
        new Tresizewin;
    }
    void TearDown() override
    {
        delete resizewin;
        delete rotatewin;
        delete Form3;
        AppFixture::TearDown();
    }

    // A registered image of w x h with the values row by row.
    TForm2* AddImage(int w, int h, const Values& values, const QString& name = "scan")
    {
        // The number in the name comes from the window count, so the first image of a test is
        // "1.scan" and its first copy "2.scan_...".
        auto* win = new TForm2(w, h, MakeName(name, form->WindowCount));
        form->AddWerte(win);
        TWerte& g = *win->Werte;
        // Replaces the whole array, so the caller has to pass exactly w * h values. Min and Max
        // are stale after this until RecalcRange runs below.
        g.Data = values;
        g.XSize = 100;
        g.YSize = 50;
        g.XUnit = "nm";
        g.YUnit = "nm";
        g.ZUnit = "V";
        g.RecalcRange();
        win->Redraw();
        return win;
    }
    // Values that tell row and column apart: 3 x 2 gives 1 2 3 / 11 12 13, so a swapped or
    // mirrored axis shows in the result.
    static Values Ramp(int w, int h)
    {
        Values v;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) v.push_back(10 * r + c + 1);
        return v;
    }
    // GetWerteCount gives the highest index, one less than the number of windows. With an image
    // and its copy it returns 1, and the copy is GetWerte(1).
    int Count() const { return form->GetWerteCount() + 1; }
    static void ExpectValues(const TWerte& g, const Values& expected)
    {
        // The size check guards the indexing below. A failed ASSERT leaves this helper but not the
        // calling test, which goes on with its next line.
        ASSERT_EQ(g.Data.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(g.Data[i], expected[i], 1e-12) << "index " << i;
    }
};

// Lists the texts in menu order, so the comparisons also fail when an item is moved or added. A
// separator would appear as an empty string.
QStringList Captions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    return texts;
}

} // namespace

TEST_F(ImageCommands, MenusHoldEveryCommandInOrder)
{
    TForm2* win = AddImage(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(Captions(win->Imagemenu),
              (QStringList{"Show Data", "Repaint", "Measure", "Process", "3D Mode", "Change Colors"}));
    EXPECT_EQ(Captions(win->Process),
              (QStringList{"Cut Line", "Cut Picture", "Filter", "Flatten", "Resize", "Rotate/Mirror"}));
    EXPECT_EQ(Captions(win->Linemenu), (QStringList{"Add Image", "Delete Line"}));
    // The main window's tools find the items by these names.
    for (const char* name : {"ImageMeasure", "MenuLine", "Menucut", "MenuFlatten", "menurotate", "MenuResize", "image3d"})
        EXPECT_NE(win->findChild<QAction*>(name), nullptr) << name;

    // "Show Data": a matrix of the values, named after the source.
    win->Menudata->trigger();
    ASSERT_EQ(Count(), 2);
    Tbasewin* data = form->GetWerte(1);
    EXPECT_TRUE(IsClass(data, "Tmatrixwin"));
    EXPECT_EQ(data->Werte->Data, win->Werte->Data);
    EXPECT_TRUE(data->ScreenName->FullName().contains("Data")) << data->ScreenName->FullName().toStdString();

    // The tool's trigger names no window, so the image is made the active one first; the data
    // window has been opened since.
    form->SetActiveWin(win);
    form->Toolflatten->trigger();
    // Image, data matrix and flattened copy.
    EXPECT_EQ(Count(), 3);
    EXPECT_GE(form->IndexOfWerte(Form3->Target), 0);
    EXPECT_NE(Form3->Target, win);
}

// One run of the flatten dialog. In and Out hold W * H values row by row, whatever the direction
// of the lines.
struct FlattenCase {
    const char* Name;
    int W, H;
    Values In;
    int Method;      // 0 Offset, 1 Linear
    int Direction;   // 0 X (columns are lines), 1 Y (rows are lines)
    Values Out;
};

// The linear results follow (v - b) / m - k, with k the position in the line and m, b the fitted
// slope and intercept. For 0 0 3 the fit is m = 1.5, b = -0.5, so the first value becomes 0.5 /
// 1.5 = 1/3. A slope of 0 counts as 1: for 0 1 0, b is 1/3 and the last value becomes 0 - 1/3 - 2
// = -7/3. A line with one position gives 0.
TEST_F(ImageCommands, FlattenResults)
{
    const FlattenCase cases[] = {
        {"offset Y, constant rows", 3, 2, {5, 5, 5, 7, 7, 7}, 0, 1, {0, 0, 0, 0, 0, 0}},
        {"offset X, column means", 2, 3, {1, 10, 2, 20, 3, 60}, 0, 0, {-1, -20, 0, -10, 1, 30}},
        {"linear Y, ramp 2k+1", 4, 2, {1, 3, 5, 7, 1, 3, 5, 7}, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"linear Y, constant: v - ym - k", 3, 1, {4, 4, 4}, 1, 1, {0, -1, -2}},
        {"linear X, slope 0 replaced by 1", 1, 3, {0, 1, 0}, 1, 0, {-1.0 / 3, -1.0 / 3, -7.0 / 3}},
        {"linear X, distance to the fit", 1, 3, {0, 0, 3}, 1, 0, {1.0 / 3, -2.0 / 3, 1.0 / 3}},
        {"linear X, ramps 3r + c", 2, 3, {0, 1, 3, 4, 6, 7}, 1, 0, {0, 0, 0, 0, 0, 0}},
        {"linear, lines of one position", 1, 2, {5, 8}, 1, 1, {0, 0}},
        {"offset, lines of one position", 1, 2, {5, 8}, 0, 1, {0, 0}},
    };
    for (const FlattenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm2* src = AddImage(c.W, c.H, c.In);
        // The settings are made before the click because the new copy is computed with them at
        // once. From the second case on, the dialog still holds the previous copy and recomputes
        // that one here, after its values were checked.
        Form3->methode->setCurrentIndex(c.Method);
        Form3->direction->setCurrentIndex(c.Direction);
        src->MenuFlattenClick();
        ASSERT_NE(Form3->Target, nullptr);
        ExpectValues(*Form3->Target->Werte, c.Out);
        ExpectValues(*src->Werte, c.In);
    }
}

TEST_F(ImageCommands, FlattenCopyIsNamedPlacedAndRecomputedFromTheSource)
{
    Form3->methode->setCurrentIndex(0);
    Form3->direction->setCurrentIndex(1);
    TForm2* src = AddImage(3, 2, {1, 2, 6, 10, 20, 30});
    // The expected places below are worked out from the edges of the source, so it is moved and
    // settled before the dialog opens.
    src->move(50, 300);
    Settle();
    src->MenuFlattenClick();
    ASSERT_EQ(Count(), 2);
    TForm2* copy = Form3->Target;
    ASSERT_NE(copy, nullptr);
    EXPECT_GE(form->IndexOfWerte(copy), 0);
    EXPECT_EQ(Form3->Source, src);
    EXPECT_EQ(copy->ScreenName->FullName(), "2.scan_Flatten");
    EXPECT_TRUE(copy->ScreenName->Modified);
    EXPECT_EQ(src->ScreenName->FullName(), "1.scan");
    EXPECT_FALSE(src->ScreenName->Modified);
    // The copy opens 10 pixels right of the source, level with its top.
    EXPECT_EQ(copy->pos(), QPoint(src->RightEdge() + 10, src->TopEdge()));
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->windowTitle(), "Flatten 1.scan");
    EXPECT_EQ(Form3->pos(), QPoint(src->RightEdge() - Form3->frameGeometry().width() / 2 + 10, src->BottomEdge() + 10));
    // The row means are 3 and 20: 1 2 6 becomes -2 -1 3, and 10 20 30 becomes -10 0 10. Min and
    // Max must follow the new values, not those of the source.
    const Values offset = {-2, -1, 3, -10, 0, 10};
    ExpectValues(*copy->Werte, offset);
    EXPECT_DOUBLE_EQ(copy->Werte->Min, -10);
    EXPECT_DOUBLE_EQ(copy->Werte->Max, 10);

    // Settings do not pile up: back to "Offset" gives the first result again.
    Form3->methode->setCurrentIndex(1);
    Form3->methode->setCurrentIndex(0);
    ExpectValues(*copy->Werte, offset);
    ExpectValues(*src->Werte, {1, 2, 6, 10, 20, 30});

    // A deleted copy leaves the dialog with nothing to write to.
    form->DeleteWerte(copy);
    Form3->direction->setCurrentIndex(0);
    ExpectValues(*src->Werte, {1, 2, 6, 10, 20, 30});
}

// W and H are the size of the result; the source is the same 3 x 2 ramp in every case.
struct RotateCase {
    const char* Name;
    double Angle;
    bool MirrorX, MirrorY;
    int W, H;
    Values Out;
};

TEST_F(ImageCommands, RotateAndMirrorValuesAndExtents)
{
    // Source 3 x 2: 1 2 3 / 11 12 13. Angle a turns the picture by -a on the screen
    // (counter-clockwise for 90).
    const RotateCase cases[] = {
        {"0", 0, false, false, 3, 2, {1, 2, 3, 11, 12, 13}},
        {"90", 90, false, false, 2, 3, {3, 13, 2, 12, 1, 11}},
        {"180", 180, false, false, 3, 2, {13, 12, 11, 3, 2, 1}},
        {"270", 270, false, false, 2, 3, {11, 1, 12, 2, 13, 3}},
        {"-90 is 270", -90, false, false, 2, 3, {11, 1, 12, 2, 13, 3}},
        {"360", 360, false, false, 3, 2, {1, 2, 3, 11, 12, 13}},
        {"mirror X", 0, true, false, 3, 2, {3, 2, 1, 13, 12, 11}},
        {"mirror Y", 0, false, true, 3, 2, {11, 12, 13, 1, 2, 3}},
        {"both mirrors", 0, true, true, 3, 2, {13, 12, 11, 3, 2, 1}},
        {"mirror X, then 90", 90, true, false, 2, 3, {1, 11, 2, 12, 3, 13}},
    };
    // At 90 the right column of the source becomes the top row: 3 13 / 2 12 / 1 11. With mirror X
    // the values are first 3 2 1 / 13 12 11, and the same turn gives 1 11 / 2 12 / 3 13.
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm2* src = AddImage(3, 2, Ramp(3, 2));
        src->menurotateClick();
        TForm2* copy = rotatewin->Target;
        ASSERT_NE(copy, nullptr);
        // Opening the dialog for another image must clear the mirrors. The same dialog serves all
        // cases, and a box left checked by the case before would mirror the new copy as well.
        EXPECT_FALSE(rotatewin->mirrorx->isChecked());
        EXPECT_FALSE(rotatewin->mirrory->isChecked());
        rotatewin->mirrorx->setChecked(c.MirrorX);
        rotatewin->mirrory->setChecked(c.MirrorY);
        rotatewin->rotangle->setValue(c.Angle);
        // The preview only turns the display; the mirrors are in the values already.
        EXPECT_EQ(copy->Werte->Angle, c.Angle);
        // The grid keeps its 3 columns until the button is clicked; up to then the angle is stored
        // as entered, -90 and 360 included.
        EXPECT_EQ(copy->Werte->Width, 3);
        rotatewin->doit->click();
        EXPECT_FALSE(rotatewin->isVisible());
        EXPECT_EQ(copy->Werte->Width, c.W);
        EXPECT_EQ(copy->Werte->Height, c.H);
        // The turn is now part of the values, so the angle has to go back to 0 or the display
        // would turn the picture a second time.
        EXPECT_EQ(copy->Werte->Angle, 0);
        ExpectValues(*copy->Werte, c.Out);
        ExpectValues(*src->Werte, Ramp(3, 2));
        EXPECT_EQ(src->Werte->Angle, 0);
    }
}

// The result canvas is sized to hold the turned picture: 5 x 4 becomes 4 x 5 at 90, and 10 x 10 at
// 45 has a diagonal of 14.14 and becomes 14 x 14.
TEST_F(ImageCommands, RotateCanvasFollowsTheTurnedGrid)
{
    struct Case {
        int W, H;
        double Angle;
        int OutW, OutH;
    };
    // Odd and even sides: every value lands once on a quarter turn.
    const Case cases[] = {{100, 50, 90, 50, 100}, {5, 4, 90, 4, 5}, {5, 4, 270, 4, 5}, {10, 10, 45, 14, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " at " << c.Angle);
        Values in(size_t(c.W) * size_t(c.H));
        // Distinct ascending values starting at 1. A 0 in the result therefore marks a pixel
        // without source, and the sorted result can be compared with the input directly.
        for (size_t i = 0; i < in.size(); ++i) in[i] = double(i + 1);
        TForm2* src = AddImage(c.W, c.H, in);
        // Overrides the 100 x 50 extent from AddImage. A 5 x 4 image measures 2.5 x 2, and after a
        // quarter turn 2 x 2.5.
        src->Werte->XSize = c.W * 0.5;   // square pixels of 0.5
        src->Werte->YSize = c.H * 0.5;
        src->menurotateClick();
        TForm2* copy = rotatewin->Target;
        rotatewin->rotangle->setValue(c.Angle);
        rotatewin->doitClick();
        const TWerte& g = *copy->Werte;
        ASSERT_EQ(g.Width, c.OutW);
        ASSERT_EQ(g.Height, c.OutH);
        // The pixel size stays, so a quarter turn swaps the extents.
        EXPECT_DOUBLE_EQ(g.XSize, c.OutW * 0.5);
        EXPECT_DOUBLE_EQ(g.YSize, c.OutH * 0.5);
        if (std::fmod(c.Angle, 90) == 0) {
            // Equality after sorting means that no value was lost, doubled or interpolated,
            // whatever its new place.
            Values sorted = g.Data;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, in);
        } else {
            // At 45 degrees the corners of the canvas lie outside the turned square and are filled
            // with 0, while the middle still shows the picture.
            EXPECT_EQ(g.GetValue(0, 0), 0);
            EXPECT_EQ(g.GetValue(g.Width - 1, 0), 0);
            EXPECT_EQ(g.GetValue(0, g.Height - 1), 0);
            EXPECT_EQ(g.GetValue(g.Width - 1, g.Height - 1), 0);
            EXPECT_NE(g.GetValue(g.Width / 2, g.Height / 2), 0);
        }
        EXPECT_TRUE(copy->ScreenName->Modified);
    }
}

TEST_F(ImageCommands, RotateCopyPreviewLineButtonsAndCancel)
{
    TForm2* src = AddImage(3, 2, Ramp(3, 2));
    src->move(40, 320);
    Settle();
    src->menurotateClick();
    TForm2* copy = rotatewin->Target;
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(copy->ScreenName->FullName(), "2.scan_Rotate");
    EXPECT_EQ(rotatewin->windowTitle(), "Rotate 1.scan");
    EXPECT_EQ(copy->pos(), QPoint(src->RightEdge() + 10, src->TopEdge()));
    // The image has no active line yet, so there is no direction to turn level or upright.
    EXPECT_FALSE(rotatewin->lineh->isEnabled());
    EXPECT_FALSE(rotatewin->linev->isEnabled());

    // Mirror X twice gives the starting values back.
    rotatewin->mirrorx->setChecked(true);
    ExpectValues(*copy->Werte, {3, 2, 1, 13, 12, 11});
    rotatewin->mirrorx->setChecked(false);
    ExpectValues(*copy->Werte, Ramp(3, 2));

    // Cancelling deletes the copy, clears Target and makes the source active again. The pointer
    // copy must not be used after this.
    rotatewin->cancel->click();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(rotatewin->Target, nullptr);
    EXPECT_EQ(form->ActiveWin, src);
    EXPECT_FALSE(rotatewin->isVisible());
    ExpectValues(*src->Werte, Ramp(3, 2));

    // With an active line both buttons turn it level or upright.
    src->ImageMeasureClick();
    // The angle comes from the point coordinates alone: 2 across and 2 down give 45, although the
    // pixels of this 100 x 50 nm image are not square.
    src->ActiveLine->SetStart(TPoint{1, 1});
    src->ActiveLine->SetEnd(TPoint{3, 3});
    // The dialog is opened again after the line was made, since the state of the line buttons is
    // checked for the newly opened dialog.
    src->menurotateClick();
    EXPECT_TRUE(rotatewin->lineh->isEnabled());
    EXPECT_TRUE(rotatewin->linev->isEnabled());
    rotatewin->lineh->click();
    EXPECT_DOUBLE_EQ(rotatewin->rotangle->value(), 45);
    EXPECT_DOUBLE_EQ(rotatewin->Target->Werte->Angle, 45);
    // Upright is the level angle plus a quarter turn: 45 + 90 = 135.
    rotatewin->linev->click();
    EXPECT_DOUBLE_EQ(rotatewin->rotangle->value(), 135);
    src->ActiveLine->SetEnd(TPoint{1, 3});   // upright: no quotient
    rotatewin->lineh->click();
    EXPECT_DOUBLE_EQ(rotatewin->rotangle->value(), 90);
    rotatewin->cancelClick();
    EXPECT_EQ(Count(), 1);
}

TEST_F(ImageCommands, RecalibrationFillsFromTheWindow)
{
    TForm2* win = AddImage(2, 2, {2.5, 4, 5, 10});
    // The units and the offset are set before opening, because the dialog copies them into its
    // boxes at that moment.
    win->Werte->XOffset = 3;
    win->Werte->XUnit = QStringLiteral("\u00B5m");
    win->Werte->YUnit = "n m";
    win->Werte->ZUnit = "mV/s";
    win->MenuResizeClick();
    Tresizewin& d = *resizewin;
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Target, win);
    EXPECT_EQ(d.pos(), QPoint(win->LeftEdge(), win->BottomEdge() + 10));
    EXPECT_EQ(d.nxmin->value(), 3);
    EXPECT_EQ(d.nxrange->value(), 100);
    // Max is not stored in the window but derived: offset 3 plus size 100.
    EXPECT_EQ(d.nxmax->value(), 103);
    EXPECT_EQ(d.nymax->value(), 50);
    EXPECT_EQ(d.nzmin->value(), 2.5);   // the display range
    EXPECT_EQ(d.nzmax->value(), 10);
    EXPECT_EQ(d.nzrange->value(), 7.5);
    // Blanks do not count; a unit that is not listed selects "a.u.".
    EXPECT_EQ(d.nxunit->currentText(), QStringLiteral("\u00B5m"));
    EXPECT_EQ(d.nyunit->currentText(), "nm");
    EXPECT_EQ(d.nzunit->currentText(), "a.u.");

    // Min and range move max; max moves range.
    d.nxmin->setValue(8);
    EXPECT_EQ(d.nxmax->value(), 108);
    EXPECT_EQ(d.nxrange->value(), 100);
    d.nxmax->setValue(120);
    EXPECT_EQ(d.nxrange->value(), 112);
    d.nxrange->setValue(2);
    EXPECT_EQ(d.nxmax->value(), 10);
    EXPECT_EQ(d.nxmin->value(), 8);
    // The boxes are filled from the window again, which still has its old values because nothing
    // is written before OK.
    d.revert->click();
    EXPECT_EQ(d.nxmin->value(), 3);
    EXPECT_EQ(d.nxmax->value(), 103);

    d.cancel->click();
    EXPECT_EQ(d.Target, nullptr);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(win->Werte->XOffset, 3);
}

// Unlike flatten and rotate, this dialog makes no copy: OK changes values, extents, units and name
// of the window it was opened for.
TEST_F(ImageCommands, RecalibrationAppliesToTheWindowItself)
{
    TForm2* win = AddImage(2, 2, {0, 2, 5, 10});
    win->Werte->SetMin(0);
    win->Werte->SetMax(10);
    win->MenuResizeClick();
    Tresizewin& d = *resizewin;
    d.nxmin->setValue(-1);
    d.nxrange->setValue(2);
    d.nymin->setValue(4);
    d.nyrange->setValue(6);
    d.nxunit->setCurrentIndex(d.nxunit->findText("mm"));
    d.nzunit->setCurrentIndex(d.nzunit->findText("pA"));
    // The range box moves the upper end to 1, so a value v becomes v / 10 and 2 turns into 0.2.
    d.nzrange->setValue(1);   // 0 .. 10 onto 0 .. 1
    d.ok->click();
    const TWerte& g = *win->Werte;
    ExpectValues(g, {0, 0.2, 0.5, 1});
    EXPECT_EQ(g.Width, 2);
    EXPECT_EQ(g.XOffset, -1);
    EXPECT_EQ(g.XSize, 2);
    EXPECT_EQ(g.YOffset, 4);
    EXPECT_EQ(g.YSize, 6);
    EXPECT_EQ(g.XUnit, "mm");
    EXPECT_EQ(g.YUnit, "nm");
    EXPECT_EQ(g.ZUnit, "pA");
    EXPECT_EQ(g.Min, 0);
    EXPECT_EQ(g.Max, 1);
    EXPECT_EQ(win->ScreenName->FullName(), "1.scan_Resize");
    EXPECT_TRUE(win->ScreenName->Modified);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(win->windowTitle().contains("(2.00 mm x 6.00 nm)"));
    EXPECT_EQ(Count(), 1);

    // OK without changes keeps the values and still records the step; the new range
    // maps outside values linearly.
    win->Werte->Data = {-1, 0, 0.5, 2};
    win->MenuResizeClick();
    d.ok->click();
    ExpectValues(g, {-1, 0, 0.5, 2});
    EXPECT_EQ(win->ScreenName->FullName(), "1.scan_Resize_Resize");
}

TEST_F(ImageCommands, RecalibrationEdgeRanges)
{
    // A display range of zero width: values are shifted onto the new minimum.
    TForm2* flat = AddImage(2, 1, {4, 6});
    // Both ends of the range are put at 4 while the values are 4 and 6. Scaling would divide by
    // zero, so the values are shifted by 1 - 4 = -3 and give 1 and 3.
    flat->Werte->BeginUpdate();
    flat->Werte->SetMin(4);
    flat->Werte->SetMax(4);
    flat->Werte->UpdateLock = false;
    flat->MenuResizeClick();
    resizewin->nzmin->setValue(1);
    resizewin->ok->click();
    ExpectValues(*flat->Werte, {1, 3});
    for (double v : flat->Werte->Data) EXPECT_TRUE(std::isfinite(v));

    // Values beyond the boxes' limits are kept, not clamped and rescaled.
    TForm2* big = AddImage(2, 1, {1e7, 5e7});
    big->MenuResizeClick();
    EXPECT_EQ(resizewin->nzmax->value(), 5e7);
    resizewin->ok->click();
    ExpectValues(*big->Werte, {1e7, 5e7});

    // A typed unit that is not listed is taken as it stands.
    big->MenuResizeClick();
    // setEditText leaves the selected index as it was, so OK has to read the text; going by the
    // index would store the entry selected before.
    resizewin->nzunit->setEditText("mV/s");
    resizewin->ok->click();
    EXPECT_EQ(big->Werte->ZUnit, "mV/s");
}
