// Data-window base, window registry and window list: cascade placement, activation,
// closing, wheel, registry indexes and captions, link clearing on delete, list entries,
// thumbnails, "Show" and "Hide", the main window's state, "Delete" and "Delete all".
#include "app_fixture.h"
#include "core/linecut.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "windows/image/imagewin.h"
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QStandardItemModel>

namespace {

// Drives the main window's registry and the window list together, mostly through stubs that never
// draw, with real image windows where pictures, line cuts or links matter. AddWerte registers and
// places a window and gives it a list entry; DeleteWerte removes it, frees it and clears what
// pointed to it. GetWerteCount returns the last index, not the number of windows, while
// WindowCount is a running counter that deletions leave alone. List actions work on the selected
// row, so the tests select before they trigger, and questions take their answers from a queue
// filled beforehand.
class Windows : public AppFixture {
protected:
    // The name and number come from the counter before AddWerte raises it, so the first image is
    // "img0".
    TForm2* AddImage(int w = 8, int h = 8)
    {
        auto* win = new TForm2(w, h, MakeName("img" + QString::number(form->WindowCount), form->WindowCount));
        form->AddWerte(win);
        return win;
    }
    // The form's list gets the raw pointer, and DeleteWerte may discard the cut. Check with HasCut
    // before using the pointer after a deletion.
    TLineCut* AddCut(std::initializer_list<TForm2*> windows)
    {
        auto* cut = new TLineCut(8, 8);
        form->LineCuts.push_back(cut);
        for (TForm2* w : windows) cut->AddWindow(w);
        return cut;
    }
    // Compares addresses only, so it may be asked about a cut that has already been discarded.
    bool HasCut(const TLineCut* cut) const
    {
        return std::find(form->LineCuts.begin(), form->LineCuts.end(), cut) != form->LineCuts.end();
    }
};

} // namespace

// ------------------------------------------------------------------ placement

TEST_F(Windows, NewWindowsCascadeBelowTheStripBesideEachOtherAndWrap)
{
    // Sizes from the screen's: two fit a row, and two rows fit the screen.
    const QSize screen = GetScreenSize();
    const int w = screen.width() / 3, h = screen.height() / 5;

    StubWin* first = AddStub("Tmatrixwin", w, h);
    EXPECT_EQ(first->LeftEdge(), 1);
    EXPECT_EQ(first->TopEdge(), FormBottom() + 25);
    EXPECT_EQ(first->size(), QSize(w, h));

    StubWin* second = AddStub("Tmatrixwin", w, h);
    EXPECT_EQ(second->LeftEdge(), first->RightEdge() + 15);
    EXPECT_EQ(second->TopEdge(), first->TopEdge());

    // Too wide for the rest of the row: left 1, below the last window.
    const int wide = screen.width() - second->RightEdge();
    StubWin* third = AddStub("Tmatrixwin", wide, h);
    EXPECT_EQ(third->LeftEdge(), 1);
    EXPECT_EQ(third->TopEdge(), second->BottomEdge() + 25);
    EXPECT_FALSE(third->windowState() & Qt::WindowMaximized);

    // Wrapping would reach the bottom of the screen: opens maximized.
    const int tall = screen.height() - (third->BottomEdge() + 25);
    StubWin* fourth = AddStub("Tmatrixwin", screen.width(), tall);
    EXPECT_TRUE(fourth->windowState() & Qt::WindowMaximized);
}

TEST_F(Windows, ShownImageWindowsKeepTheirCascadePositions)
{
    // Each is placed by the frame of the one before: a window manager frames a shown
    // window a little later, so the next comes once that frame is known.
    TForm2* a = AddImage(300, 200);
    Settle();
    TForm2* b = AddImage(300, 200);
    Settle();
    EXPECT_EQ(a->frameGeometry().topLeft(), QPoint(1, FormBottom() + 25));
    EXPECT_EQ(b->frameGeometry().topLeft(), QPoint(a->RightEdge() + 15, a->TopEdge()));

    // One that wraps to the bottom of the screen is shown maximized. Checked as asked
    // for: a window manager may refuse it, as the window has no maximize button.
    const QSize screen = GetScreenSize();
    // The full screen width forces the wrap, and the height again ends exactly at the bottom of
    // the screen.
    TForm2* c = AddImage(screen.width(), screen.height() - (b->BottomEdge() + 25));
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->windowState() & Qt::WindowMaximized);
}

// ------------------------------------------------------------------ base behaviour

TEST_F(Windows, WheelChangesTheWidthByTenPercent)
{
    StubWin* win = AddStub("Tmatrixwin", 400, 300);
    win->FormMouseWheelDown();
    EXPECT_EQ(win->width(), 360);
    // Back to 400, since ten percent is taken from the current width: from 360 the step up would
    // give 396.
    win->resize(400, 300);
    win->FormMouseWheelUp();
    EXPECT_EQ(win->width(), 440);
    EXPECT_EQ(win->height(), 300);
}

TEST_F(Windows, ActivationSetsActiveWindowMainCaptionAndEntry)
{
    AddStub();
    StubWin* win = AddStub("TForm2");
    AddStub();
    // Sent by hand and handled before sendEvent returns, so the test does not depend on the window
    // manager giving focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(win, &activate);
    EXPECT_EQ(form->ActiveWin, win);
    EXPECT_EQ(form->windowTitle(), "Milvo 0.62 - " + win->ScreenName->FullName() + " (Total: 3 Files)");

    // Deleting windows leaves the caption of the last activation.
    const QString caption = form->windowTitle();
    // Index 0 is deleted each time because the remaining windows move down. The count is the last
    // index, hence the + 1.
    for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(form->ActiveWin, nullptr);
}

TEST_F(Windows, ClosingHidesAndKeepsTheWindowRegistered)
{
    StubWin* matrix = AddStub("Tmatrixwin");
    matrix->show();
    // The stub was registered while hidden, so its entry has brackets until this refresh.
    Filewin->RefreshList();
    EXPECT_EQ(ItemText(0), matrix->ScreenName->Caption());

    matrix->close();
    EXPECT_FALSE(matrix->isVisible());
    EXPECT_EQ(form->GetWerte(0), matrix);
    EXPECT_EQ(ItemText(0), "[ " + matrix->ScreenName->Caption() + " ]");   // at once

    // The image window only hides; its entry shows brackets after the next refresh.
    TForm2* image = AddImage();
    // The list is sorted by caption, so a row need not equal the registry index and is looked up.
    const int row = Filewin->filelist->RowOf(image);
    image->close();
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(ItemText(row), image->ScreenName->Caption());
    Filewin->listRebuild->trigger();
    EXPECT_EQ(ItemText(Filewin->filelist->RowOf(image)), "[ " + image->ScreenName->Caption() + " ]");

    // Shown and activated again, the brackets go.
    image->show();
    image->FormActivate();
    EXPECT_EQ(ItemText(Filewin->filelist->RowOf(image)), image->ScreenName->Caption());
}

TEST_F(Windows, IsClassIgnoresCase)
{
    // The check goes by the reported class name, not the C++ type, so a stub passes as an image
    // window.
    StubWin* win = AddStub("TForm2");
    EXPECT_TRUE(IsClass(win, "tform2"));
    EXPECT_TRUE(IsClass(win, "TFORM2"));
    EXPECT_FALSE(IsClass(win, "Tspecwin"));
    EXPECT_FALSE(IsClass(nullptr, "TForm2"));
}

// ------------------------------------------------------------------ registry

TEST_F(Windows, CountAndIndexBounds)
{
    // An empty registry gives -1, and three windows give 2: loops over the registry must include
    // the returned value.
    EXPECT_EQ(form->GetWerteCount(), -1);
    EXPECT_EQ(form->GetWerte(0), nullptr);
    StubWin* a = AddStub();
    StubWin* b = AddStub();
    StubWin* c = AddStub();
    EXPECT_EQ(form->GetWerteCount(), 2);
    EXPECT_EQ(form->GetWerte(0), a);
    EXPECT_EQ(form->GetWerte(1), b);
    EXPECT_EQ(form->GetWerte(2), c);
    EXPECT_EQ(form->GetWerte(3), nullptr);
    EXPECT_EQ(form->GetWerte(5), nullptr);
    EXPECT_EQ(form->GetWerte(-1), nullptr);
    EXPECT_EQ(form->WindowCount, 3);
}

TEST_F(Windows, CaptionsTakeTheCounterWidthWhenItGrows)
{
    // The stubs are never shown, so their entries are bracketed.
    auto entry = [](int number, int width) {
        return QString("[ %1.w%2 ]").arg(number + 1, width, 10, QChar('0')).arg(number);
    };
    for (int i = 0; i < 10; ++i) AddStub();
    // Ten windows: the tenth is rendered with the one-digit counter, and sorts as text.
    EXPECT_EQ(ItemText(0), entry(0, 1));
    EXPECT_EQ(ItemText(1), entry(9, 1));
    EXPECT_EQ(ItemText(2), entry(1, 1));

    // Registering while the counter is 10 re-renders every entry with two digits.
    AddStub();
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(ItemText(i), entry(i, 2)) << i;
        EXPECT_EQ(form->GetWerte(i)->ScreenName->Number, i);
    }

    while (form->WindowCount < 101) AddStub();
    ASSERT_EQ(form->GetWerteCount(), 100);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(ItemText(i), entry(i, 3)) << i;
}

TEST_F(Windows, DeletingAnImageDiscardsOnlyItsUnsharedCuts)
{
    TForm2* a = AddImage();
    TForm2* b = AddImage();
    // Three kinds of cut: one only on the window to be deleted, one on both windows, and one it
    // has nothing to do with.
    TLineCut* own = AddCut({a});
    TLineCut* shared = AddCut({a, b});
    TLineCut* others = AddCut({b});
    a->ActiveLine = own;
    b->ActiveLine = shared;
    form->SetActiveWin(a);

    form->DeleteWerte(a);
    EXPECT_FALSE(HasCut(own));
    ASSERT_TRUE(HasCut(shared));
    ASSERT_TRUE(HasCut(others));
    EXPECT_EQ(shared->WindowCount(), 1);
    // The other image was second in the shared cut and moves up to index 0 when the first is taken
    // out.
    EXPECT_EQ(shared->IndexOfWindow(b), 0);
    EXPECT_EQ(others->WindowCount(), 1);
    EXPECT_EQ(b->ActiveLine, shared);
    EXPECT_EQ(form->ActiveWin, nullptr);
    EXPECT_EQ(form->GetWerteCount(), 0);
    // The registry closes the gap as well: the remaining window is now at index 0.
    EXPECT_EQ(form->GetWerte(0), b);
}

TEST_F(Windows, DeletingALineGraphRemovesEveryCutFromItsImage)
{
    TForm2* image = AddImage();
    TForm2* other = AddImage();
    StubWin* graph = AddStub("Tspecwin");
    image->LineGraph = graph;
    image->LineGraphMode = true;
    TLineCut* profile = AddCut({image});
    TLineCut* shared = AddCut({image, other});
    // The active line is a cut that is about to be discarded, so it has to be reset or it would
    // point to freed memory.
    image->ActiveLine = profile;

    form->DeleteWerte(graph);
    EXPECT_EQ(image->LineGraph, nullptr);
    EXPECT_FALSE(image->LineGraphMode);
    EXPECT_FALSE(HasCut(profile));
    EXPECT_EQ(image->ActiveLine, nullptr);
    ASSERT_TRUE(HasCut(shared));
    // The shared cut survives because another image still uses it; only this image leaves it.
    EXPECT_EQ(shared->IndexOfWindow(image), -1);
    EXPECT_EQ(shared->IndexOfWindow(other), 0);

    // The image goes later without touching the freed line graph.
    form->DeleteWerte(image);
    EXPECT_EQ(form->GetWerteCount(), 0);
}

TEST_F(Windows, DeletingLinkedWindowsClearsTheLinksToThem)
{
    TForm2* image = AddImage();
    StubWin* graph = AddStub("Tspecwin");
    // The stub stands for the 3D view: the links are base window pointers, and deletion needs just
    // the class name.
    StubWin* view = AddStub("Tglwin");
    TForm2* cut = AddImage();
    image->LineGraph = graph;
    image->View3d = view;
    image->CutWindow = cut;

    form->DeleteWerte(view);
    EXPECT_EQ(image->View3d, nullptr);
    form->DeleteWerte(cut);
    EXPECT_EQ(image->CutWindow, nullptr);
    // Deleting the image tells its line graph that its source is gone.
    form->DeleteWerte(image);
    // The graph outlives the image and is told exactly once. TearDown deletes it later, so the
    // counter can still be read here.
    EXPECT_EQ(graph->sourceCleared, 1);
}

TEST_F(Windows, ListIsSortedByCaptionAfterDeletingAndUnregisteredWindowsAreJustFreed)
{
    StubWin* a = AddStub();
    StubWin* b = AddStub();
    StubWin* c = AddStub();
    // Renamed behind the list's back, so the refresh below is needed before sorting can see the
    // new caption.
    a->ScreenName->Name = "zeta";
    Filewin->RefreshList();
    Filewin->filelistColumnClick(0);
    form->DeleteWerte(b);
    EXPECT_EQ(form->GetWerte(0), a);   // "1.zeta" < "3.w2"
    EXPECT_EQ(form->GetWerte(1), c);

    // This window was never passed to AddWerte. DeleteWerte still takes it and must leave the two
    // registered windows in place, so the count stays 1.
    auto* loose = new StubWin("Tmatrixwin", 10, 10, MakeName("loose", 99));
    form->DeleteWerte(loose);
    EXPECT_EQ(form->GetWerteCount(), 1);
}

// ------------------------------------------------------------------ window list

TEST_F(Windows, EntryShowsTypeHistoryAndFileNameAndWidensColumns)
{
    StubWin* win = AddStub();
    win->ScreenName->TypeText = "WSxM";
    win->ScreenName->History.Add("Flatten");
    win->ScreenName->History.Add("Cut");
    const QString longName = "/data/" + QString(60, 'x') + "/scan.stp";
    win->ScreenName->FileName = longName;
    Filewin->RefreshWindowItem(win);

    QStandardItemModel* items = Filewin->filelist->Items;
    EXPECT_EQ(items->item(0, 1)->text(), "WSxM");
    // Each history step is followed by a space, the last one too.
    EXPECT_EQ(items->item(0, 2)->text(), "Flatten Cut ");
    EXPECT_EQ(items->item(0, 3)->text(), longName);
    const QFontMetrics fm(Filewin->font());
    // The column gets 1.3 times the text's width in the list's own font, rounded to a whole pixel.
    const int wide = nearest(fm.horizontalAdvance(longName) * 1.3);
    EXPECT_EQ(Filewin->filelist->ColumnWidth(3), wide);
    EXPECT_EQ(Filewin->filelist->ColumnWidth(1), 100);   // never below the minimum

    win->ScreenName->FileName = "a.stp";
    Filewin->RefreshWindowItem(win);
    EXPECT_EQ(Filewin->filelist->ColumnWidth(3), wide);   // columns never shrink
}

TEST_F(Windows, ThumbnailShowsThePictureInTheWindowIconAndTheList)
{
    TForm2* image = AddImage(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) image->Werte->SetValue(c, r, c < 2 ? 1 : 2);
    image->Werte->Min = 0;   // 1 -> colour 128, 2 -> colour 255, neither black
    image->Werte->Max = 2;
    // Marked stale so that the redraw has to render the thumbnail again from the new values.
    image->IconValid = false;
    image->Redraw();
    ASSERT_TRUE(image->IconValid);

    const QRgb left = ColorToRgb(image->Werte->Colours[128]);
    const QRgb right = ColorToRgb(image->Werte->Colours[255]);
    // Columns 0 and 1 hold the value 1 and fill the left half, columns 2 and 3 hold 2 and fill the
    // right. Rows near the top, middle and bottom must agree.
    for (int y : {2, 16, 29}) {
        EXPECT_EQ(image->NIcon->ScanLine(y)[4], left) << y;
        EXPECT_EQ(image->NIcon->ScanLine(y)[28], right) << y;
    }
    // The list's slot holds the same thumbnail, and the window shows it as its icon.
    const QImage slot = Filewin->iconlist.Get(Filewin->iconlist.Count() - 1).toImage();
    EXPECT_EQ(slot.convertToFormat(QImage::Format_RGB32), image->NIcon->ToImage());
    EXPECT_FALSE(image->windowIcon().isNull());
}

TEST_F(Windows, DeletingAWindowFreesItsThumbnailButKeepsTheSlots)
{
    TForm2* older = AddImage(4, 4);
    TForm2* newer = AddImage(4, 4);
    older->Redraw();
    newer->Redraw();
    const int before = Filewin->iconlist.Count();
    ASSERT_GE(before, 2);
    // The older image owns the second to last slot and the newer one the last.
    ASSERT_FALSE(Filewin->iconlist.Get(before - 2).isNull());
    form->DeleteWerte(older);
    // Removing the slot would shift the ones behind it and leave other windows with the wrong
    // index, so it is only emptied.
    EXPECT_EQ(Filewin->iconlist.Count(), before);
    EXPECT_TRUE(Filewin->iconlist.Get(before - 2).isNull());
    EXPECT_FALSE(Filewin->iconlist.Get(before - 1).isNull());   // the other window's
    AddImage(4, 4);
    EXPECT_EQ(Filewin->iconlist.Count(), before + 1);           // slots are never reused
}

TEST_F(Windows, HideAndShowFromTheList)
{
    // A second entry makes the list longer than the image alone, so the action has to hit the
    // selected row.
    AddStub();
    TForm2* image = AddImage();
    Filewin->filelist->Select(Filewin->filelist->RowOf(image));
    Filewin->ItemHide->trigger();
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(form->GetWerteCount(), 1);   // still registered

    // Minimized while hidden: "Show" has to restore the normal state as well as make the window
    // visible.
    image->setWindowState(Qt::WindowMinimized);
    Filewin->filelist->Select(Filewin->filelist->RowOf(image));
    Filewin->ItemShow->trigger();
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->windowState(), Qt::WindowNoState);
    // Showing it activates it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ActiveWin == image; }, 2000));

    Filewin->filelist->Select(-1);   // nothing selected: nothing happens
    Filewin->ItemHide->trigger();
    EXPECT_TRUE(image->isVisible());
}

TEST_F(Windows, MainWindowStateCarriesTheDataWindows)
{
    StubWin* matrix = AddStub();
    TForm2* image = AddImage();
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(matrix->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(image->windowState() & Qt::WindowMinimized);

    // Maximizing the main window returns its data windows to their normal state; they are not
    // maximized along with it.
    form->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(matrix->windowState(), Qt::WindowNoState);
    EXPECT_EQ(image->windowState(), Qt::WindowNoState);

    // A restore to the normal state goes back to the maximized strip.
    form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(image->windowState(), Qt::WindowNoState);
}

TEST_F(Windows, ViewModesShowTheSameEntries)
{
    AddStub();
    AddStub();
    // The report mode comes last, which the style check after the loop relies on.
    for (QAction* mode : {Filewin->ShowIcon, Filewin->ShowsIcon, Filewin->showlist, Filewin->Showreport}) {
        mode->trigger();
        EXPECT_EQ(Filewin->filelist->Count(), 2) << mode->text().toStdString();
    }
    EXPECT_EQ(Filewin->filelist->ViewStyle(), TViewStyle::Report);
    Filewin->ShowIcon->trigger();
    EXPECT_EQ(Filewin->filelist->ViewStyle(), TViewStyle::Icon);
}

TEST_F(Windows, WindowListSitsAboveTheBottomOfTheScreen)
{
    EXPECT_EQ(Filewin->windowTitle(), "Filewin");
    EXPECT_EQ(Filewin->frameGeometry().y(), GetScreenSize().height() - Filewin->height() - 80);
    const QStringList captions{"Show", "Hide", "Refresh", "View mode", "Duplicate", "Delete", "Delete all"};
    QStringList seen;
    // The texts are gathered in menu order, so a moved entry fails the comparison as much as a
    // renamed one.
    for (QAction* a : Filewin->Itemmenu->actions()) seen << a->text();
    EXPECT_EQ(seen, captions);
}

TEST_F(Windows, DeleteAsksOnlyForUnsavedDataAndObeysTheAnswer)
{
    StubWin* saved = AddStub();
    StubWin* unsaved = AddStub();
    unsaved->ScreenName->Modified = true;

    struct Case { int answer; bool deleted; };
    // "No" has to come first: it leaves the window in place for the second round, while "Yes"
    // frees it, after which the pointer must not be used.
    for (const Case& c : {Case{mrNo, false}, Case{mrYes, true}}) {
        // Drops the messages of the round before, so that exactly one is expected each time.
        TestUi().Clear();
        TestUi().Answers.push_back(c.answer);
        Filewin->filelist->Select(Filewin->filelist->RowOf(unsaved));
        Filewin->ItemDelete->trigger();
        const auto messages = TestUi().Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, "WARNING, unsaved Data\r\nDo you really want delete?");
        EXPECT_EQ(messages[0].Caption, "Data not saved");
        EXPECT_EQ(messages[0].Buttons, mbYes | mbNo);
        // The last index is 1 while both windows remain and 0 once the unsaved one is gone.
        EXPECT_EQ(form->GetWerteCount(), c.deleted ? 0 : 1);
    }

    TestUi().Clear();
    // Only the saved window is left, in row 0, and it goes without a question.
    Filewin->filelist->Select(0);
    Filewin->ItemDelete->trigger();
    EXPECT_TRUE(TestUi().Messages().empty());
    EXPECT_EQ(form->GetWerteCount(), -1);
    EXPECT_EQ(form->ActiveWin, nullptr);
    (void)saved;

    Filewin->ItemDelete->trigger();   // nothing selected, nothing listed
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(Windows, DeleteAllStopsAtTheUnsavedDialogUnlessItAsks)
{
    AddStub();
    StubWin* unsaved = AddStub();
    unsaved->ScreenName->Modified = true;
    form->SetActiveWin(unsaved);

    Filewin->ItemDeleteall->trigger();
    // Nothing has been deleted yet, not even the saved window: the dialog opens before the first
    // deletion.
    EXPECT_EQ(form->GetWerteCount(), 1);
    EXPECT_TRUE(savetestwin->isVisible());
    // Mode records which action opened the dialog.
    EXPECT_EQ(savetestwin->Mode, "Delete all");

    // With the dialog as sender the same handler skips the check for unsaved data and deletes
    // everything.
    Filewin->ItemDeleteallClick(savetestwin);
    EXPECT_EQ(form->GetWerteCount(), -1);
    EXPECT_EQ(form->ActiveWin, nullptr);
    EXPECT_EQ(form->WindowCount, 2);   // the counter never goes back
}

TEST_F(Windows, DuplicateAddsAnImageEntryWithTheStepCopy)
{
    TForm2* image = AddImage(4, 4);
    // A value set after creation shows that the copy takes the current grid contents.
    image->Werte->SetValue(1, 1, 5);
    Filewin->filelist->Select(0);
    Filewin->ItemDouble->trigger();
    ASSERT_EQ(form->GetWerteCount(), 1);
    Tbasewin* copy = form->GetWerte(1);
    ASSERT_TRUE(IsClass(copy, "TForm2"));
    EXPECT_NE(copy, image);
    EXPECT_EQ(copy->ScreenName->HistoryText(), "copy ");
    EXPECT_EQ(copy->ScreenName->Number, 1);
    // Row 1 is the copy, and column 2 is the history column.
    EXPECT_EQ(Filewin->filelist->Items->item(1, 2)->text(), "copy ");
    EXPECT_EQ(copy->Werte->GetValue(1, 1), 5);
    EXPECT_TRUE(copy->isVisible());
}
