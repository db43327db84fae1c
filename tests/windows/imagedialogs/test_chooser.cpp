// The window chooser on an image: which windows it offers, and "Add Image" putting
// the active line cut on the picked ones; on a 3D view, the picked image's values
// becoming its texture.
#include "dialog_fixture.h"
#include "core/linecut.h"
#include "core/tex.h"
#include "core/topo.h"
#include "windows/linegraph/specwin.h"
#include "windows/view3d/glwin.h"
#include "windows/view3d/make3d.h"
#include <QListWidget>
#include <QStandardItem>

namespace {

// Helpers for reading the offered windows, selecting rows and moving a line cut. Rows count in
// list order, which follows the order in which the images were added.
class Chooser : public DialogFixture {
protected:
    std::vector<TForm2*> Listed() const
    {
        std::vector<TForm2*> out;
        for (int i = 0; i < chooser->list->count(); ++i) out.push_back(chooser->WindowOf(i));
        return out;
    }
    static void Pick(std::initializer_list<int> rows)
    {
        for (int r : rows) chooser->list->item(r)->setSelected(true);
    }
    // Null when the image has no line graph, or one of another type.
    static Tspecwin* Graph(TForm2* win) { return dynamic_cast<Tspecwin*>(win->LineGraph); }
    static void Place(TLineCut* cut, int sx, int sy, int ex, int ey)
    {
        cut->SetStart(TPoint{sx, sy});
        cut->SetEnd(TPoint{ex, ey});
        // The setters alone do not refresh the attached windows; graphs and cut windows are
        // compared after this call.
        cut->Changed();
    }
};

} // namespace

TEST_F(Chooser, OffersOnlyOtherImagesOfExactlyTheSameExtent)
{
    // The target itself is left out. The extent is compared exactly, while the pixel counts may
    // differ: 40 x 20 pixels over 40 x 20 nm still qualifies.
    TForm2* target = AddImage(20, 10, 40, 20);
    TForm2* same = AddImage(20, 10, 40, 20);
    AddImage(20, 10, 40 * (1 + 1e-12), 20);   // differs by any amount: not offered
    AddImage(20, 10, 40, 21);
    AddStub(QStringLiteral("Tspecwin"));         // not an image
    TForm2* finer = AddImage(40, 20, 40, 20);    // other pixels, same extent: offered

    target->MenuaddClick();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->Target, target);
    EXPECT_EQ(chooser->list->selectionMode(), QAbstractItemView::ExtendedSelection);
    ASSERT_EQ(Listed(), (std::vector<TForm2*>{same, finer}));
    // Each item shows the window's entry in the window list.
    EXPECT_EQ(chooser->list->item(0)->text(), Filewin->filelist->ItemAt(form->IndexOfWerte(same))->text());

    chooser->choosecancelClick();
    EXPECT_EQ(chooser->list->count(), 0);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(Chooser, AddedImagesGetTheirOwnLineGraphsThatFollowTheLine)
{
    TForm2* a = AddImage(30, 10, 30, 10);
    TForm2* b = AddImage(30, 10, 30, 10, [](int c, int) { return -c; });
    TForm2* c = AddImage(30, 10, 30, 10, [](int, int r) { return 100.0 * r; });
    a->MenuLineClick();
    TLineCut* line = a->ActiveLine;
    // Six pixels long, which gives the six points expected in every graph below.
    Place(line, 2, 3, 8, 3);

    a->MenuaddClick();
    ASSERT_EQ(chooser->list->count(), 2);
    Pick({0, 1});
    chooser->chooseokClick();
    EXPECT_FALSE(chooser->isVisible());
    // The line now serves a itself and the two picked images. Their graphs must be filled on OK,
    // without waiting for the line to move.
    EXPECT_EQ(line->WindowCount(), 3);
    for (TForm2* w : {a, b, c}) {
        ASSERT_NE(Graph(w), nullptr);
        EXPECT_TRUE(w->LineGraphMode);
        EXPECT_EQ(Graph(w)->Spectra[0]->Count(), 6);   // refilled at once
    }
    EXPECT_NE(Graph(b), Graph(c));

    Place(line, 2, 4, 5, 4);
    // From column 2 to 5 the graphs have three points. The last lies on column 5 of row 4, where b
    // holds -5 and c holds 400.
    for (TForm2* w : {a, b, c}) ASSERT_EQ(Graph(w)->Spectra[0]->Count(), 3);
    EXPECT_DOUBLE_EQ(Graph(b)->Spectra[0]->GetY(2), -5);
    EXPECT_DOUBLE_EQ(Graph(c)->Spectra[0]->GetY(2), 400);

    // Offering b again and picking it adds it only once.
    a->MenuaddClick();
    Pick({0});
    chooser->chooseokClick();
    EXPECT_EQ(line->WindowCount(), 3);
}

TEST_F(Chooser, AddedImagesOnACutRectangleGetCutWindows)
{
    TForm2* a = AddImage(12, 8, 12, 8);
    TForm2* b = AddImage(12, 8, 12, 8, [](int c, int r) { return 1000 + c + 10.0 * r; });
    // The active line is now a rectangle, so a picked image gets a cut window in place of a line
    // graph.
    cutpictwin->CutPicture(a);
    TLineCut* rect = a->ActiveLine;
    a->MenuaddClick();
    Pick({0});
    chooser->chooseokClick();
    ASSERT_NE(b->CutWindow, nullptr);
    EXPECT_FALSE(b->LineGraphMode);
    // Columns 1 to 3 from row 2 on: the first value is 1 + 20 = 21 in a, and 1021 in b.
    Place(rect, 1, 2, 4, 5);
    ASSERT_EQ(b->CutWindow->Werte->Width, 3);
    EXPECT_EQ(b->CutWindow->Werte->GetValue(0, 0), 1000 + 1 + 20);
    EXPECT_EQ(a->CutWindow->Werte->GetValue(0, 0), 1 + 20);
}

TEST_F(Chooser, OkWithoutAChoiceOrAfterTheWindowWentChangesNothing)
{
    TForm2* a = AddImage(10, 10, 10, 10);
    TForm2* b = AddImage(10, 10, 10, 10);
    a->MenuLineClick();
    TLineCut* line = a->ActiveLine;
    const int count = form->GetWerteCount();

    a->MenuaddClick();
    // Nothing is selected, so OK just closes the chooser: the line keeps its one window and b gets
    // no graph.
    chooser->chooseokClick();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(line->WindowCount(), 1);
    EXPECT_EQ(b->LineGraph, nullptr);

    // The picked window is deleted while the chooser is open.
    a->MenuaddClick();
    Pick({0});
    // The row stays picked while its window goes, so OK has to cope with an entry whose window no
    // longer exists. The pointer b dangles from here on.
    form->DeleteWerte(b);
    chooser->chooseokClick();
    EXPECT_EQ(line->WindowCount(), 1);
    EXPECT_EQ(form->GetWerteCount(), count - 1);
}

TEST_F(Chooser, ForA3dViewThePickedImageBecomesItsTexture)
{
    TForm2* source = AddImage(8, 6, 40, 20);
    TForm2* other = AddImage(4, 3, 40, 20, [](int c, int r) { return 100.0 + c - r; });
    AddImage(4, 3, 40, 21);   // another extent: not offered
    Tglwin* view = Make3dView(*source);
    ASSERT_NE(view, nullptr);

    // The false asks for single selection, since a view takes one texture.
    chooser->ShowFor(view, false);
    EXPECT_EQ(chooser->list->selectionMode(), QAbstractItemView::SingleSelection);
    // The image the view was made from is offered too, because the target here is the view and not
    // that image.
    ASSERT_EQ(Listed(), (std::vector<TForm2*>{source, other}));
    Pick({1});
    chooser->chooseokClick();
    EXPECT_FALSE(chooser->isVisible());
    const Ttex& tex = *view->Tex;
    // The texture takes over the 4 x 3 grid and range of the picked image; it need not match the 8
    // x 6 grid of the heights.
    EXPECT_EQ(tex.Width, 4);
    EXPECT_EQ(tex.Height, 3);
    EXPECT_EQ(tex.Data, Values(other));
    EXPECT_EQ(tex.Min, other->Werte->Min);
    EXPECT_EQ(tex.Max, other->Werte->Max);
    EXPECT_FALSE(tex.UpdateLock);
    // The heights stay those of the first image.
    EXPECT_EQ(view->Topo->Width, 8);
}
