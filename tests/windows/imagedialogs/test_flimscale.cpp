// The FLIM scale dialog: its grey bar, the intensity range beside the palette editor,
// Revert, widening limits and the two autoscale buttons.
#include "dialog_fixture.h"
#include "core/flimwerte.h"
#include "windows/windowfunctions.h"
#include "platform/bitmap.h"
#include "windows/base/floatspinedit.h"
#include <QPushButton>

namespace {

// The tests open the palette editor colorwin on a FLIM image and check how flimwin follows it.
// opencolor fills the boxes from the image's Min2 and Max2, box edits and the autoscale buttons
// write back to that range, and revbuttonClick on the editor undoes the edits. A test therefore
// sets the range it needs before it calls opencolor. AddFlim builds the images, and Flim reaches
// the object that holds the range.
class FlimScale : public DialogFixture {
protected:
    // A w x h FLIM image, lifetime 1 + col, intensity from the function.
    TForm2* AddFlim(int w, int h, const std::function<double(int, int)>& intensity)
    {
        TForm2* win = NewFlimWindow(w, h);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                SetImageValue(win, c, r, 1 + c);
                SetFlimValue2(win, c, r, intensity(c, r));
            }
        FinishWindow(win);
        return win;
    }
    // Only for windows made by AddFlim: on a plain image the cast gives null, and dereferencing it
    // is undefined.
    static TFlimWerte& Flim(TForm2* win) { return *dynamic_cast<TFlimWerte*>(win->Werte.get()); }
};

} // namespace

TEST_F(FlimScale, TheBarRunsFromBlackAtTheBottomToWhiteAtTheTop)
{
    const TBitmap& bar = flimwin->BarPicture();
    ASSERT_EQ(bar.Width(), 1);
    ASSERT_EQ(bar.Height(), 256);
    EXPECT_EQ(bar.Image().pixel(0, 255), qRgb(0, 0, 0));
    EXPECT_EQ(bar.Image().pixel(0, 0), qRgb(255, 255, 255));
    // Row 0 is the top, so the grey level is 255 minus the row: 255 - 155 = 100.
    EXPECT_EQ(bar.Image().pixel(0, 155), qRgb(100, 100, 100));
    EXPECT_EQ(flimwin->windowTitle(), QStringLiteral("FLIM"));
}

TEST_F(FlimScale, ThePaletteEditorShowsItOnlyForFlimImages)
{
    TForm2* flim = AddFlim(4, 4, [](int c, int r) { return 10.0 + c + 4 * r; });
    // The intensities run from 10 to 25, so a range of 12 to 30 shows that the boxes are filled
    // from Min2 and Max2 and not from the data.
    Flim(flim).SetMin2(12);
    Flim(flim).SetMax2(30);
    colorwin->opencolor(flim);
    EXPECT_TRUE(flimwin->isVisible());
    EXPECT_EQ(flimwin->Target, &Flim(flim));
    EXPECT_DOUBLE_EQ(flimwin->spinmax->value(), 30);
    EXPECT_DOUBLE_EQ(flimwin->spinmin->value(), 12);
    // One step is a hundredth of the range: (30 - 12) / 100 = 0.18.
    EXPECT_DOUBLE_EQ(flimwin->spinmax->singleStep(), 0.18);
    EXPECT_EQ(flimwin->pos(), QPoint(colorwin->x() + colorwin->frameGeometry().width() + 10, colorwin->y()));
    // Filling the boxes left the range as it was.
    EXPECT_DOUBLE_EQ(Flim(flim).Max2, 30);
    EXPECT_DOUBLE_EQ(Flim(flim).Min2, 12);

    TForm2* plain = AddImage(4, 4, 4, 4);
    colorwin->opencolor(plain);
    EXPECT_FALSE(flimwin->isVisible());
    // A plain image has to clear Target as well as hide the window, or the boxes would still act
    // on the previous FLIM image.
    EXPECT_EQ(flimwin->Target, nullptr);

    // OK in the editor closes both.
    colorwin->opencolor(flim);
    colorwin->okbuttonClick();
    EXPECT_FALSE(flimwin->isVisible());
}

TEST_F(FlimScale, BoxesSetTheRangeAndRevertRestoresTheOneAtTheFill)
{
    TForm2* flim = AddFlim(4, 4, [](int c, int) { return 10.0 * c; });
    Flim(flim).SetMin2(0);
    Flim(flim).SetMax2(30);
    colorwin->opencolor(flim);
    // Taken after the editor has opened and before the first edit, as this is the picture that
    // Revert must reproduce.
    const QImage full = flim->Picture()->ToImage();
    flimwin->spinmax->setValue(60);
    flimwin->spinmin->setValue(5);
    EXPECT_DOUBLE_EQ(Flim(flim).Max2, 60);
    EXPECT_DOUBLE_EQ(Flim(flim).Min2, 5);
    EXPECT_NE(flim->Picture()->ToImage(), full);   // rendered at once

    // Revert belongs to the palette editor, yet it must also restore the intensity range, refill
    // the boxes and render the image again.
    colorwin->revbuttonClick();
    EXPECT_DOUBLE_EQ(Flim(flim).Max2, 30);
    EXPECT_DOUBLE_EQ(Flim(flim).Min2, 0);
    EXPECT_DOUBLE_EQ(flimwin->spinmax->value(), 30);
    EXPECT_EQ(flim->Picture()->ToImage(), full);
}

TEST_F(FlimScale, LimitsOnlyWidenAndNeverClampTheRange)
{
    TForm2* bright = AddFlim(3, 3, [](int c, int) { return 100.0 * (c + 1); });
    Flim(bright).SetMax2(500);
    Flim(bright).SetMin2(-2e9);   // far below both the form's limit and min / 1000
    colorwin->opencolor(bright);
    // A maximum of 500 gives a limit of 500 * 1000.
    EXPECT_DOUBLE_EQ(flimwin->spinmax->maximum(), 500000);
    EXPECT_DOUBLE_EQ(flimwin->spinmin->value(), -2e9);
    EXPECT_DOUBLE_EQ(Flim(bright).Min2, -2e9);

    TForm2* dim = AddFlim(3, 3, [](int, int) { return 1.0; });
    Flim(dim).SetMax2(1);
    Flim(dim).SetMin2(0);
    colorwin->opencolor(dim);
    // By the same factor a maximum of 1 would give only 1000, but the limits left by the bright
    // image stay, since they never shrink.
    EXPECT_DOUBLE_EQ(flimwin->spinmax->maximum(), 500000);
    EXPECT_LE(flimwin->spinmin->minimum(), -2e9);
}

TEST_F(FlimScale, AutoscaleButtons)
{
    // Intensities 0 .. 8 with one zero: the positive range starts from the value at (0, 0).
    TForm2* flim = AddFlim(3, 3, [](int c, int r) { return double(c + 3 * r); });
    // Starting from 3 to 4, inside the data, both ends have to move for the checks to pass.
    Flim(flim).SetMin2(3);
    Flim(flim).SetMax2(4);
    colorwin->opencolor(flim);
    flimwin->Autoscale->click();
    EXPECT_DOUBLE_EQ(Flim(flim).Min2, 0);
    EXPECT_DOUBLE_EQ(Flim(flim).Max2, 8);
    EXPECT_DOUBLE_EQ(flimwin->spinmax->value(), 8);
    // The saved maximum takes the autoscaled value too, not the 4 that the image had when the
    // editor opened.
    EXPECT_DOUBLE_EQ(flimwin->SavedMax2, 8);

    flimwin->Autoscale1->click();   // mean 4, sample deviation sqrt(7.5)
    // All nine values count, the zero included: the squared deviations from 4 add up to 60, and 60
    // / 8 = 7.5. The range becomes about -1.48 to 9.48, so it is not cut off at the data's 0 and
    // 8.
    EXPECT_NEAR(Flim(flim).Max2, 4 + 2 * std::sqrt(7.5), 1e-12);
    EXPECT_NEAR(flimwin->spinmin->value(), 4 - 2 * std::sqrt(7.5), 1e-12);
}

TEST_F(FlimScale, ADeletedImageLeavesTheDialogInert)
{
    TForm2* flim = AddFlim(2, 2, [](int, int) { return 1.0; });
    colorwin->opencolor(flim);
    form->DeleteWerte(flim);
    // Each of these three calls would use the deleted image if the dialog still held it. There is
    // no value left to compare, so reaching the end is the test.
    flimwin->spinmax->setValue(3);
    flimwin->Autoscale->click();
    flimwin->RestoreFlimRange();
    SUCCEED();
}
