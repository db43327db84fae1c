// The cut dialog: "Cut Picture" with its result window, the boxes filled in physical
// units by a drag, "Do it" moving the rectangle, and closing that finishes the cut.
#include "dialog_fixture.h"
#include "core/linecut.h"
#include "core/screenname.h"
#include "windows/base/floatspinedit.h"
#include <QLabel>

namespace {

class CutDialog : public DialogFixture {
protected:
    // 10 x 8 pixels, 20 x 16 nm, offset (100, -50) nm: 2 nm per pixel in both.
    TForm2* Source()
    {
        TForm2* src = AddImage(10, 8, 20, 16);
        src->Werte->XOffset = 100;
        src->Werte->YOffset = -50;
        return src;
    }
    static void Place(TLineCut* cut, int sx, int sy, int ex, int ey)
    {
        cut->SetStart(TPoint{sx, sy});
        cut->SetEnd(TPoint{ex, ey});
        cut->Changed();
    }
    static void ExpectBoxes(double x, double w, double y, double h)
    {
        EXPECT_DOUBLE_EQ(cutpictwin->xstart->value(), x);
        EXPECT_DOUBLE_EQ(cutpictwin->xwidth->value(), w);
        EXPECT_DOUBLE_EQ(cutpictwin->ystart->value(), y);
        EXPECT_DOUBLE_EQ(cutpictwin->yheight->value(), h);
    }
    // The result holds the w x h block of the source from (sx, sy).
    static void ExpectBlock(const TForm2* result, int sx, int sy, int w, int h)
    {
        ASSERT_EQ(result->Werte->Width, w);
        ASSERT_EQ(result->Werte->Height, h);
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) EXPECT_EQ(result->Werte->GetValue(j, i), (sx + j) + 10.0 * (sy + i));
    }
};

} // namespace

TEST_F(CutDialog, CutPictureMakesTheResultWindowAndTheRectangle)
{
    TForm2* src = Source();
    const int count = form->GetWerteCount();
    cutpictwin->CutPicture(src);

    ASSERT_NE(src->CutWindow, nullptr);
    EXPECT_EQ(form->GetWerteCount(), count + 1);
    EXPECT_EQ(src->CutWindow->ScreenName->HistoryText(), QStringLiteral("Cut "));
    EXPECT_TRUE(src->CutWindow->ScreenName->Modified);
    ASSERT_EQ(form->LineCuts.size(), 1u);
    TLineCut* cut = form->LineCuts.front();
    EXPECT_TRUE(cut->RectMode);
    EXPECT_FALSE(cut->ProfileMode);
    EXPECT_EQ(src->ActiveLine, cut);
    EXPECT_EQ(cutpictwin->Cut, cut);
    EXPECT_EQ(cutpictwin->Source, src);
    EXPECT_EQ(cutpictwin->CutWindow, src->CutWindow);
    EXPECT_TRUE(cutpictwin->isVisible());
    EXPECT_EQ(cutpictwin->windowTitle(), "Cutting " + src->ScreenName->FullName());
    for (QLabel* unit : {cutpictwin->xunit1, cutpictwin->xunit2, cutpictwin->yunit1, cutpictwin->yunit2})
        EXPECT_EQ(unit->text(), QStringLiteral("nm"));
    EXPECT_FALSE(src->LineGraphMode);

    // A second "Cut Picture" only shows what is there.
    TForm2* result = src->CutWindow;
    cutpictwin->CutPicture(src);
    EXPECT_EQ(src->CutWindow, result);
    EXPECT_EQ(form->GetWerteCount(), count + 1);
    EXPECT_EQ(form->LineCuts.size(), 1u);
}

TEST_F(CutDialog, DraggingFillsTheBoxesInPhysicalUnits)
{
    TForm2* src = Source();
    cutpictwin->CutPicture(src);
    Place(cutpictwin->Cut, 2, 1, 6, 4);
    // x 2 px -> 104 nm, 4 px wide = 8 nm; y 1 px -> -48 nm (below 0: not clipped).
    ExpectBoxes(104, 8, -48, 6);
    ExpectBlock(src->CutWindow, 2, 1, 4, 3);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->XOffset, 104);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->YOffset, -48);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->XSize, 8);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->YSize, 6);

    // Dragged from right to left: the block starts at the start point, width negative.
    Place(cutpictwin->Cut, 6, 1, 2, 4);
    ExpectBoxes(112, -8, -48, 6);
    ExpectBlock(src->CutWindow, 6, 1, 4, 3);
}

TEST_F(CutDialog, DoItMovesTheRectangleToTheTypedNumbers)
{
    TForm2* src = Source();
    cutpictwin->CutPicture(src);
    TLineCut* cut = cutpictwin->Cut;
    struct Drag {
        int sx, sy, ex, ey;
    };
    // Unedited, "Do it" gives back the dragged rectangle, whichever way it was drawn.
    for (const Drag d : {Drag{2, 1, 6, 4}, Drag{7, 6, 3, 2}, Drag{0, 0, 10, 8}}) {
        Place(cut, d.sx, d.sy, d.ex, d.ey);
        cutpictwin->DoitClick();
        EXPECT_EQ(cut->StartX, d.sx);
        EXPECT_EQ(cut->StartY, d.sy);
        EXPECT_EQ(cut->EndX, d.ex);
        EXPECT_EQ(cut->EndY, d.ey);
    }

    cutpictwin->ShowRect(110, 6, -46, 4);
    cutpictwin->DoitClick();
    EXPECT_EQ(cut->StartX, 5);
    EXPECT_EQ(cut->StartY, 2);
    EXPECT_EQ(cut->EndX, 8);
    EXPECT_EQ(cut->EndY, 4);
    ExpectBlock(src->CutWindow, 5, 2, 3, 2);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->XSize, 6);
    EXPECT_DOUBLE_EQ(src->CutWindow->Werte->YSize, 4);
    ExpectBoxes(110, 6, -46, 4);

    // Width 0: a result 0 columns wide, which is not drawn.
    const QString caption = src->CutWindow->windowTitle();
    cutpictwin->ShowRect(110, 0, -46, 4);
    cutpictwin->DoitClick();
    EXPECT_EQ(src->CutWindow->Werte->Width, 0);
    EXPECT_EQ(src->CutWindow->windowTitle(), caption);
    // The source is never touched.
    EXPECT_EQ(src->Werte->Width, 10);
    EXPECT_EQ(src->Werte->GetValue(9, 7), 79);
}

TEST_F(CutDialog, ClosingFinishesTheCut)
{
    TForm2* src = Source();
    cutpictwin->CutPicture(src);
    Place(cutpictwin->Cut, 2, 1, 6, 4);
    TForm2* result = src->CutWindow;
    result->ScreenName->Modified = false;
    cutpictwin->close();

    EXPECT_GE(form->IndexOfWerte(result), 0);
    EXPECT_TRUE(result->ScreenName->Modified);
    EXPECT_EQ(result->ScreenName->HistoryText(), QStringLiteral("Cut "));
    ExpectBlock(result, 2, 1, 4, 3);
    EXPECT_EQ(src->CutWindow, nullptr);
    EXPECT_TRUE(form->LineCuts.empty());
    EXPECT_EQ(src->ActiveLine, nullptr);
    EXPECT_EQ(cutpictwin->Cut, nullptr);

    // The next "Cut Picture" on the same image starts a new result window.
    cutpictwin->CutPicture(src);
    ASSERT_NE(src->CutWindow, nullptr);
    EXPECT_NE(src->CutWindow, result);
}

TEST_F(CutDialog, ADeletedSourceLeavesNothingToFinish)
{
    TForm2* src = Source();
    cutpictwin->CutPicture(src);
    TForm2* result = src->CutWindow;
    form->DeleteWerte(src);   // takes the rectangle with it
    cutpictwin->DoitClick();
    cutpictwin->close();
    EXPECT_GE(form->IndexOfWerte(result), 0);
    EXPECT_TRUE(form->LineCuts.empty());
}
