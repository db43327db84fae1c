// The main window's commands with every form of start-up present and real data
// windows of each class: each menu item and tool reaches the window command or the
// dialog it stands for.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "app/aboutwin.h"
#include "app/batchwin.h"
#include "app/exportwin.h"
#include "formats/heuristic/heuwin.h"
#include "windows/view3d/choosewindow.h"
#include "windows/image/cutpict.h"
#include "windows/image/filterwindow.h"
#include "windows/image/flatten.h"
#include "windows/image/flimscale.h"
#include "windows/image/imagewin.h"
#include "windows/image/resize.h"
#include "windows/image/rotate.h"
#include "windows/image/setupwindow.h"
#include "windows/linegraph/spec2image.h"
#include "windows/linegraph/specsetup.h"
#include "windows/linegraph/specwin.h"
#include "windows/palette/colorwin.h"
#include "windows/tables/calcwin.h"
#include "windows/tables/matrixsetup.h"
#include "windows/tables/matrixwin.h"
#include "windows/tables/spreadsheet.h"
#include "windows/view3d/glwin.h"
#include "windows/view3d/setup3dwin.h"
#include <QAction>
#include <functional>

namespace {

// Puts the whole set of start-up windows in place and drives the main window's actions as a user
// would, by making a data window active and triggering the action. The result is read from the
// window itself, from the visibility of a dialog or from the recorded user-interface calls. The
// dialogs are reached through globals such as cutpictwin, so they must exist before a command
// runs. Data windows belong to the form's list, which TearDown empties before it frees the
// dialogs.
class Commands : public AppFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since it supplies the form and the file list that the
        // commands work on. The results of the new expressions below are not kept: the dialogs are
        // found again, and freed, through their globals.
        AppFixture::SetUp();
        // The dialogs in the order of start-up, after main window, list and progress form.
        new Tcolorwin;
        new TForm3;
        new Trotatewin;
        new Tresizewin;
        new TBatchwin;
        new Tcutpictwin;
        new Tspecsetwin;
        new Tsetup3dwin;
        new Tsetupwin;
        new Tchooser;
        new Tfilterwin;
        new TCalcwin;
        new TAboutwin;
        new Tmatrixsetup;
        new Tspec2image;
        new THeuwin;
        new Tflimwin;
        new Texportwin;
    }
    void TearDown() override
    {
        // GetWerteCount gives the highest index, -1 for an empty list, so the number of windows is
        // one more. With three windows it returns 2 and n runs 3, 2, 1. Index 0 is taken each time
        // because the rest move up.
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
        // Reverse order of creation, with the base fixture's own windows last.
        delete Exportwin;
        delete flimwin;
        delete Heuwin;
        delete spec2image;
        delete matrixsetup;
        delete Aboutwin;
        delete Calcwin;
        delete filterwin;
        delete chooser;
        delete setupwin;
        delete setup3dwin;
        delete specsetwin;
        delete cutpictwin;
        delete Batchwin;
        delete resizewin;
        delete rotatewin;
        delete Form3;
        delete colorwin;
        AppFixture::TearDown();
    }

    // A registered, shown 8 x 4 image with a slope of values.
    TForm2* AddImage()
    {
        auto* win = new TForm2(8, 4, MakeName(QStringLiteral("scan"), form->WindowCount));
        form->AddWerte(win);
        // Gives c + 10 r, from 0 in the first corner to 3 * 10 + 7 = 37 in the last, so no two
        // pixels are equal and the image has a real range.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 8; ++c) win->Werte->SetValue(c, r, c + 10.0 * r);
        // SetValue is followed by a new range before drawing, so that Redraw works with 0 to 37
        // and not with the range of the fresh data.
        win->Werte->RecalcRange();
        win->Redraw();
        win->show();
        return win;
    }
    template <class W> W* Add(int w, int h)
    {
        auto* win = new W(w, h, MakeName(QStringLiteral("data"), form->WindowCount));
        // Registering hands the window to the form, which frees it through DeleteWerte; a test
        // must not delete it itself.
        form->AddWerte(win);
        win->show();
        return win;
    }
    // Runs the tool with win active; the tool must be enabled for its class.
    void RunTool(Tbasewin* win, QAction* tool)
    {
        // Making the window active sets which tools are enabled, so it has to come before the
        // check. A failed ASSERT here leaves this helper, not the calling test.
        form->SetActiveWin(win);
        ASSERT_TRUE(tool->isEnabled()) << tool->objectName().toStdString();
        tool->trigger();
        Settle();
    }
};

} // namespace

TEST_F(Commands, ImageToolsReachTheImagesCommandsAndDialogs)
{
    struct Case {
        // A pointer to member, so that the table names a tool without a form; form->*c.Tool turns
        // it into the action.
        QAction* TForm1::*Tool;
        std::function<bool(TForm2*)> Reached;
    };
    const Case cases[] = {
        {&TForm1::Toolmeasure, [](TForm2* w) { return w->ActiveLine != nullptr && !w->LineGraphMode; }},
        {&TForm1::Toolspec, [](TForm2* w) { return w->LineGraph != nullptr; }},
        {&TForm1::Toolcut, [](TForm2*) { return cutpictwin->isVisible(); }},
        {&TForm1::Toolflatten, [](TForm2*) { return Form3->isVisible(); }},
        {&TForm1::Toolrotate, [](TForm2*) { return rotatewin->isVisible(); }},
        {&TForm1::ToolResize, [](TForm2* w) { return resizewin->isVisible() && resizewin->Target == w; }},
        {&TForm1::Tool3d, [](TForm2* w) { return w->View3d != nullptr; }},
        {&TForm1::Toolcolor, [](TForm2* w) { return setupwin->isVisible() && setupwin->Target == w; }},
        {&TForm1::Toolgauss, [](TForm2* w) { return filterwin->isVisible() && filterwin->Source == w; }},
    };
    for (const Case& c : cases) {
        // A fresh image for each case, so that a line or 3D view left by an earlier tool cannot
        // satisfy a later check.
        TForm2* image = AddImage();
        SCOPED_TRACE((form->*c.Tool)->objectName().toStdString());
        RunTool(image, form->*c.Tool);
        EXPECT_TRUE(c.Reached(image));
        // Puts the dialogs away, so that one opened in this case is not still on screen in the
        // next.
        form->CloseToolWindows();
    }
}

TEST_F(Commands, ToolsOfTheOtherWindowClassesReachTheirCommands)
{
    auto* graph = Add<Tspecwin>(300, 200);
    RunTool(graph, form->Toolmeasure);
    EXPECT_TRUE(graph->specmeasure->isChecked());
    RunTool(graph, form->Toolcolor);
    EXPECT_TRUE(specsetwin->isVisible());
    form->CloseToolWindows();

    TForm2* image = AddImage();
    // The 3D window is made by the image's own tool and not by Add, because it is a view of that
    // image's data.
    form->SetActiveWin(image);
    form->Tool3d->trigger();
    ASSERT_NE(image->View3d, nullptr);
    RunTool(image->View3d, form->Toolcolor);
    EXPECT_TRUE(setup3dwin->isVisible());
    form->CloseToolWindows();

    // The sheet's "graph" command makes a line graph.
    auto graphs = [this] {
        int n = 0;
        // The loop includes GetWerteCount because that is the last index, not the number. IsClass
        // adds 1 for a match and 0 otherwise.
        for (int i = 0; i <= form->GetWerteCount(); ++i) n += IsClass(form->GetWerte(i), QStringLiteral("Tspecwin"));
        return n;
    };
    auto* sheet = Add<Tspreadsheet>(3, 11);
    // The line graph added at the start of this test is already in the list, so the new one is
    // found by the difference.
    const int before = graphs();
    RunTool(sheet, form->Toolspec);
    EXPECT_EQ(graphs(), before + 1);

    auto* matrix = Add<Tmatrixwin>(5, 5);
    RunTool(matrix, form->ToolResize);
    EXPECT_TRUE(matrixsetup->isVisible());
}

TEST_F(Commands, FileMenuItemsReachTheirDialogs)
{
    form->MenuNew->trigger();
    // Highest index 0, so exactly one window was registered.
    ASSERT_EQ(form->GetWerteCount(), 0);
    EXPECT_TRUE(IsClass(form->GetWerte(0), QStringLiteral("Tspreadsheet")));
    EXPECT_TRUE(form->GetWerte(0)->isVisible());
    // The list has to be empty again, or the batch command below would ask before opening its
    // window.
    form->DeleteWerte(form->GetWerte(0));

    // An empty list asks nothing before the batch window.
    form->menubatch->trigger();
    EXPECT_TRUE(Batchwin->isVisible());
    EXPECT_TRUE(TestUi().Messages().empty());
    Batchwin->hide();

    TForm2* image = AddImage();
    form->SetActiveWin(image);
    form->Menuexport->trigger();
    EXPECT_TRUE(Exportwin->isVisible());
    Exportwin->hide();

    // Drops what was recorded so far, so that the three commands land at places 0, 1 and 2 in the
    // order they are triggered.
    TestUi().Clear();
    form->MenuOpen->trigger();
    form->MenuSave->trigger();
    form->Menusaveall->trigger();
    ASSERT_EQ(TestUi().Calls.size(), 3u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "open");
    EXPECT_EQ(TestUi().Calls[0].Text, "Open Datafile");
    EXPECT_EQ(TestUi().Calls[1].Kind, "save");
    EXPECT_EQ(TestUi().Calls[1].Text, "Data save as");
    EXPECT_EQ(TestUi().Calls[2].Kind, "dir");
}

TEST_F(Commands, MainMenuKeysWorkInTheDataWindows)
{
    form->show();   // the menu bar's items count only while it is on screen
    TForm2* image = AddImage();
    Settle();   // a window manager maps and focuses both windows at its own pace first
    // It focuses a window as it maps it: the strip's focus must not come after the image's.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(image));
    image->activateWindow();
    // Shortcuts depend on the active window, so a display that cannot activate one gives no
    // verdict; the test is skipped, not failed.
    if (!QTest::qWaitForWindowActive(image)) GTEST_SKIP() << "this display activates no window";
    int quits = 0;
    // Counts the Quit action itself, which shows a wrongly routed key even if closing were then
    // refused.
    QObject::connect(form->MenuClose, &QAction::triggered, [&] { ++quits; });
    TestUi().Clear();

    // The key goes to the image although Ctrl+S belongs to the main window's menu; one recorded
    // "save" shows that it arrived, and arrived once.
    QTest::keyClick(image, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(TestUi().Calls.size(), 1u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "save");
    // Alt+F4 there is the window's own matter, not the program's end.
    QTest::keyClick(image, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(quits, 0);
}

TEST_F(Commands, ListDuplicatesTablesAsShownCopiesOfTheirClass)
{
    // The casts give both elements one type, which the initializer list needs to deduce its own.
    for (Tbasewin* win : {static_cast<Tbasewin*>(Add<Tspreadsheet>(3, 11)), static_cast<Tbasewin*>(Add<Tmatrixwin>(5, 5))}) {
        SCOPED_TRACE(win->ClassName().toStdString());
        const int before = form->GetWerteCount();
        // The duplicate command works on the selection of the file list, so the original has to be
        // selected first.
        Filewin->filelist->Select(form->IndexOfWerte(win));
        Filewin->ItemDouble->trigger();
        ASSERT_EQ(form->GetWerteCount(), before + 1);
        // The copy is found by the history of its name and not by its place, so the test does not
        // rely on where the list puts new windows.
        Tbasewin* copy = nullptr;
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (form->GetWerte(i)->ScreenName->HistoryText().contains(QStringLiteral("copy"))) copy = form->GetWerte(i);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, win);
        EXPECT_TRUE(IsClass(copy, win->ClassName()));
        EXPECT_TRUE(copy->isVisible());
        // Removed before the next round, whose search for "copy" would otherwise also match this
        // one.
        form->DeleteWerte(copy);
    }
}
