// The image window's menu items with every shared image dialog present, as at start-up:
// each item reaches its own dialog, which gets its caption and its place under the
// image, and each processed copy its place beside it (or its cascade place).
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/linecut.h"
#include "windows/view3d/choosewindow.h"
#include "windows/image/cutpict.h"
#include "windows/image/filterwindow.h"
#include "windows/image/flatten.h"
#include "windows/image/flimscale.h"
#include "windows/image/imagewin.h"
#include "windows/image/resize.h"
#include "windows/image/rotate.h"
#include "windows/image/setupwindow.h"
#include "windows/palette/colorwin.h"
#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace {

class MenuWiring : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The order of start-up.
        new Tcolorwin;
        new TForm3;
        new Trotatewin;
        new Tresizewin;
        new Tcutpictwin;
        new Tsetupwin;
        new Tchooser;
        new Tfilterwin;
        new Tflimwin;
    }
    void TearDown() override
    {
        delete flimwin;
        delete filterwin;
        delete chooser;
        delete setupwin;
        delete cutpictwin;
        delete resizewin;
        delete rotatewin;
        delete Form3;
        delete colorwin;
        AppFixture::TearDown();
    }

    // A registered 8 x 4 image, 80 x 40 nm, at (60, 300).
    TForm2* AddImage()
    {
        auto* win = new TForm2(8, 4, MakeName(QStringLiteral("scan"), form->WindowCount));
        form->AddWerte(win);
        TWerte& g = *win->Werte;
        g.XSize = 80;
        g.YSize = 40;
        g.XUnit = g.YUnit = QStringLiteral("nm");
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 8; ++c) g.SetValue(c, r, c + 10.0 * r);
        g.RecalcRange();
        win->Redraw();
        win->move(60, 300);
        Settle();
        return win;
    }
    // Under the image, centred on its right edge by half the given width.
    static QPoint Under(const TForm2* win, int width)
    {
        return QPoint(win->RightEdge() - width / 2 + 10, win->BottomEdge() + 10);
    }
    // The copy is moved once shown: a window manager that has not framed it yet puts its
    // client area, not its frame, at the point.
    static bool MovedTo(const QWidget* win, QPoint p) { return win->pos() == p || win->geometry().topLeft() == p; }
    static QAction* Item(const QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
};

} // namespace

TEST_F(MenuWiring, ProcessItemsOpenTheirDialogsWithCaptionAndPlace)
{
    TForm2* src = AddImage();
    const QString name = src->ScreenName->FullName();
    const int flattenWidth = Form3->frameGeometry().width();
    ASSERT_NE(flattenWidth, filterwin->frameGeometry().width()) << "the widths must tell the rules apart";

    struct Case {
        const char* Caption;
        QWidget* Dialog;
        QString Title;
        const QWidget* PlaceBy;   // whose frame width the dialog is placed with
        bool Beside;      // the new window opens right of the source
        TForm2* (*Made)(const TForm2* src);
    };
    const Case cases[] = {
        {"Filter", filterwin, "Filtering " + name, filterwin, false,
         [](const TForm2*) -> TForm2* { return filterwin->Target; }},
        {"Flatten", Form3, "Flatten " + name, Form3, true,
         [](const TForm2*) -> TForm2* { return Form3->Target; }},
        {"Rotate/Mirror", rotatewin, "Rotate " + name, Form3, true,
         [](const TForm2*) -> TForm2* { return rotatewin->Target; }},
        {"Cut Picture", cutpictwin, "Cutting " + name, Form3, true,
         [](const TForm2* s) -> TForm2* { return s->CutWindow; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        QAction* item = Item(src->Process, QString::fromLatin1(c.Caption));
        ASSERT_NE(item, nullptr);
        const int count = form->GetWerteCount();
        // The places as the program works them out: a window manager changes frames
        // (framing shown windows, unframing hidden ones) at its own pace.
        const QPoint under = Under(src, c.PlaceBy->frameGeometry().width());
        const QPoint beside(src->RightEdge() + 10, src->TopEdge());
        item->trigger();
        Settle();
        ASSERT_EQ(form->GetWerteCount(), count + 1);
        TForm2* made = c.Made(src);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, src);
        EXPECT_GE(form->IndexOfWerte(made), 0);
        EXPECT_TRUE(made->ScreenName->Modified);
        EXPECT_TRUE(c.Dialog->isVisible());
        EXPECT_EQ(c.Dialog->windowTitle(), c.Title);
        EXPECT_EQ(c.Dialog->pos(), under);
        if (c.Beside) EXPECT_TRUE(MovedTo(made, beside)) << made->pos().x() << "," << made->pos().y();
        else EXPECT_FALSE(MovedTo(made, beside));
        c.Dialog->hide();
    }
    EXPECT_EQ(filterwin->Source, src);
    EXPECT_EQ(Form3->Source, src);
    EXPECT_EQ(rotatewin->Source, src);
    EXPECT_EQ(cutpictwin->Source, src);
    EXPECT_EQ(cutpictwin->CutWindow, src->CutWindow);

    // "Resize" works on the image itself, below its left edge.
    const int count = form->GetWerteCount();
    Item(src->Process, QStringLiteral("Resize"))->trigger();
    EXPECT_EQ(form->GetWerteCount(), count);
    EXPECT_TRUE(resizewin->isVisible());
    EXPECT_EQ(resizewin->Target, src);
    EXPECT_EQ(resizewin->windowTitle(), QStringLiteral("Resize"));
    EXPECT_EQ(resizewin->pos(), QPoint(src->LeftEdge(), src->BottomEdge() + 10));
}

TEST_F(MenuWiring, PictureItemsDoubleClickAndLineItems)
{
    TForm2* src = AddImage();
    const QString name = src->ScreenName->FullName();

    Item(src->Imagemenu, QStringLiteral("Change Colors"))->trigger();
    EXPECT_TRUE(colorwin->isVisible());
    EXPECT_EQ(colorwin->windowTitle(), "Colorwindow for " + name);
    EXPECT_FALSE(flimwin->isVisible());   // not FLIM data
    colorwin->hide();

    // The double-click, and the main window's setup tool, open the image setup.
    src->Image->OnDblClick();
    EXPECT_TRUE(setupwin->isVisible());
    EXPECT_EQ(setupwin->Target, src);
    EXPECT_EQ(setupwin->windowTitle(), "Setup for " + name);
    EXPECT_EQ(setupwin->pos(), QPoint(src->LeftEdge(), src->TopEdge() + src->height() + 25));
    setupwin->hide();
    form->SetActiveWin(src);
    form->Toolcolor->trigger();
    EXPECT_TRUE(setupwin->isVisible());
    setupwin->hide();

    // The smoothing tool reaches the filter through its handler.
    const int count = form->GetWerteCount();
    form->Toolgauss->trigger();
    EXPECT_EQ(form->GetWerteCount(), count + 1);
    EXPECT_TRUE(filterwin->isVisible());
    EXPECT_EQ(filterwin->Source, src);

    // "Add Image" opens the chooser with multiple selection; "Delete Line" removes the line.
    Item(src->Imagemenu, QStringLiteral("Measure"))->trigger();
    ASSERT_NE(src->ActiveLine, nullptr);
    Item(src->Linemenu, QStringLiteral("Add Image"))->trigger();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->Target, src);
    EXPECT_EQ(chooser->list->selectionMode(), QAbstractItemView::ExtendedSelection);
    chooser->choosecancelClick();
    Item(src->Linemenu, QStringLiteral("Delete Line"))->trigger();
    EXPECT_EQ(src->ActiveLine, nullptr);
    EXPECT_TRUE(form->LineCuts.empty());
}
