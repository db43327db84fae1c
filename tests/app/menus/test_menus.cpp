// The main window's menus and tools: captions and shortcuts, the tool enable table by
// window class, tools forwarding to the active window's commands, walking and
// arranging windows, the batch question, the unsaved-data dialog and the about box.
#include "app/aboutwin.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/savetestwin.h"
#include "core/screenname.h"
#include "platform/ui.h"
#include "testsupport.h"
#include "windows/image/imagewin.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

std::unique_ptr<Tscreenname> Name(const QString& name, int number)
{
    auto n = std::make_unique<Tscreenname>();
    n->Name = name;
    n->Number = number;
    return n;
}

} // namespace

// Commands the fake windows below ran, in order.
QStringList Called;

void AddItems(QObject* win, const QStringList& items)
{
    for (const QString& item : items) {
        // The stand-in is the one the tools find by name, not the window's own command.
        if (auto* own = win->findChild<QAction*>(item)) own->setObjectName(QString());
        // The window is the parent, so the action is found below it and is freed with it.
        auto* action = new QAction(item, win);
        action->setObjectName(item);
        // item is captured by copy, because the action fires long after the loop's list is gone.
        QObject::connect(action, &QAction::triggered, win, [item] { Called << item; });
    }
}

// A data window of any class name other than the image window's (the registry treats
// every "TForm2" as a real image window), with a menu item per name it is given and
// the handlers the "Setup for Picture" tool calls.
class FakeWin : public Tbasewin {
    Q_OBJECT
public:
    FakeWin(const QString& className, int w, int h, std::unique_ptr<Tscreenname> name, const QStringList& items)
        : Tbasewin(w, h, std::move(name)), class_(className)
    {
        AddItems(this, items);
    }
    // Returns the text given to the constructor. class_ is set after Tbasewin's constructor has
    // run, so the name is not available to code in that constructor.
    QString ClassName() const override { return class_; }
    void Redraw() override {}

public slots:
    // As slots of a Q_OBJECT class these are part of the meta-object and can be called by name,
    // without the caller knowing this type.
    void Image1DblClick() { Called << "Image1DblClick"; }
    void OpenGLControl1DblClick() { Called << "OpenGLControl1DblClick"; }

private:
    QString class_;
};

// A real image window that records the handlers the tools call.
class FakeImage : public TForm2 {
    Q_OBJECT
public:
    FakeImage(int w, int h, std::unique_ptr<Tscreenname> name, const QStringList& items)
        : TForm2(w, h, std::move(name))
    {
        AddItems(this, items);
    }

public slots:
    void ImageDblClick() { Called << "ImageDblClick"; }
    void MenufilterClick() { Called << "MenufilterClick"; }
};

namespace {

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory must be valid and set before the form is made, since the form loads its
        // configuration from it.
        ASSERT_TRUE(configHome.isValid());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        form = new TForm1;
        // The dialogs are put into the globals by hand, after the form, so the tests and the
        // form's commands reach the same objects.
        Filewin = new TFilewin;
        savetestwin = new Tsavetestwin;
        Aboutwin = new TAboutwin;
    }
    void TearDown() override
    {
        // Data windows go first, while the file list and dialogs still exist. The highest index
        // plus one is the number of windows, and an empty list, -1, makes the loop run zero times.
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
        delete Aboutwin;
        delete savetestwin;
        delete Filewin;
        delete form;
        // The form writes its configuration when it is freed, so the variable has to stay set
        // until after that.
        qunsetenv("XDG_CONFIG_HOME");
    }

    Tbasewin* Add(const QString& cls, int w = 200, int h = 150, const QStringList& items = {})
    {
        // The window counter gives both the text and the number, so the names differ as long as
        // the counter moves on.
        auto name = Name("w" + QString::number(form->WindowCount), form->WindowCount);
        // "TForm2" gets a real image window and any other text a FakeWin that claims that class.
        // The new window is registered but not shown; tests that need it visible call show
        // themselves.
        Tbasewin* win = cls == "TForm2" ? static_cast<Tbasewin*>(new FakeImage(w, h, std::move(name), items))
                                        : new FakeWin(cls, w, h, std::move(name), items);
        form->AddWerte(win);
        return win;
    }
    std::vector<bool> ToolStates() const
    {
        std::vector<bool> on;
        // The order is that of WindowTools(), which the table in the enable test has to follow
        // column by column.
        for (QAction* tool : form->WindowTools()) on.push_back(tool->isEnabled());
        return on;
    }

    QTemporaryDir configHome;
    TForm1* form = nullptr;
};

TEST_F(MenusTest, EveryMenuItemHasItsCaptionShortcutAndPlace)
{
    struct Row {
        const char* Menu;
        const char* MenuCaption;
        const char* Item;
        const char* Caption;
        const char* Shortcut;   // portable text of the key sequence
    };
    // Rows of one menu must stand in the order of its items, because the place is counted from
    // them.
    const Row rows[] = {
        {"MenuFile", "Files", "MenuNew", "New XY Dataset", "Ctrl+N"},
        {"MenuFile", "Files", "Menumatrix", "New Matrix", ""},
        {"MenuFile", "Files", "MenuOpen", "Open", "Ctrl+O"},
        {"MenuFile", "Files", "menubatch", "Batch convert", "Ctrl+B"},
        {"MenuFile", "Files", "MenuSave", "Save", "Ctrl+S"},
        {"MenuFile", "Files", "Menusaveall", "Save all", "Ctrl+Shift+S"},
        {"MenuFile", "Files", "Menuexport", "Export", ""},
        {"MenuFile", "Files", "MenuClose", "Quit", "Alt+F4"},
        {"MenuWindows", "Windows", "Menushowfilewin", "Show Filewindow", "Ctrl+F"},
        {"MenuWindows", "Windows", "Menuarrange", "Arrange Windows", ""},
        {"MenuWindows", "Windows", "Menunext", "Next Window              (Space)", ""},
        {"MenuWindows", "Windows", "Menulast", "Prev. Window      (Backspace)", ""},
        {"Menuhelpmenu", "Help", "MenuHelp", "Help", ""},
        {"Menuhelpmenu", "Help", "Menuabout", "About", ""},
    };
    const QList<QAction*> menus = form->MainMenu1->actions();
    ASSERT_EQ(menus.size(), 3);
    std::map<QString, int> position;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Item);
        auto* menu = form->findChild<QMenu*>(r.Menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), r.MenuCaption);
        const QList<QAction*> items = menu->actions();
        // A menu not seen before starts at 0 in the map, and the increment comes after the read:
        // "MenuNew" is expected at 0, "Menumatrix" at 1, and so on up to "MenuClose" at 7.
        const int at = position[r.Menu]++;
        ASSERT_LT(at, items.size());
        EXPECT_EQ(items[at]->objectName(), r.Item);
        EXPECT_EQ(items[at]->text(), r.Caption);
        EXPECT_EQ(items[at]->shortcut().toString(QKeySequence::PortableText), r.Shortcut);
        EXPECT_TRUE(items[at]->isEnabled());
    }
    EXPECT_EQ(menus[0]->menu()->objectName(), "MenuFile");
    EXPECT_EQ(menus[1]->menu()->objectName(), "MenuWindows");
    EXPECT_EQ(menus[2]->menu()->objectName(), "Menuhelpmenu");
    // The row loop finds missing or moved items but not extra ones. After it the map holds 8, 4
    // and 2, and a menu with more items fails here.
    for (const auto& [menu, count] : position)
        EXPECT_EQ(form->findChild<QMenu*>(menu)->actions().size(), count) << menu.toStdString();

    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath("doc/HTML"));
    ASSERT_TRUE(WriteBytes(program.filePath("doc/HTML/index.html"), "<html></html>"));
    // Points the help at a page that exists, so that triggering the item opens it and records one
    // "help" call with no message box.
    form->ProgramDir = program.path() + "/";
    form->MenuHelp->trigger();
    ASSERT_EQ(TestUi().Calls.size(), 1u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "help");
    EXPECT_TRUE(TestUi().Calls[0].Text.endsWith("doc/HTML/index.html"));
}

TEST_F(MenusTest, ToolBarButtonsInOrderWithHintsAndStartState)
{
    struct Tool {
        const char* Name;
        // A null hint marks the separator, which has no icon or action name to check; an empty
        // string means that the tool has no hint.
        const char* Hint;
        bool Enabled;
    };
    const Tool tools[] = {
        {"ToolNSheet", "", true},          {"ToolNmatrix", "", true},
        {"toolopen", "Open File (Ctrl+O)", true}, {"Toolsave", "Save File (Ctrl+S)", true},
        {"ToolButton1", nullptr, true},    {"Toolmeasure", "Measure", false},
        {"Toolspec", "Cut a Line graph", false}, {"Toolcut", "Cut Image", false},
        {"Toolflatten", "Flatten Image", false}, {"Toolrotate", "Rotate or mirror Image", false},
        {"ToolResize", "Resize Image", false},   {"Toolgauss", "Smooth/Sharpen", false},
        {"Tool3d", "3D View", false},            {"Toolcolor", "Setup for Picture", false},
    };
    const QList<QAction*> actions = form->Toolbar->actions();
    // The table lists the separator too, so its size has to match all actions of the bar, 14 in
    // total.
    ASSERT_EQ(actions.size(), int(std::size(tools)));
    for (int i = 0; i < actions.size(); ++i) {
        const Tool& t = tools[i];
        SCOPED_TRACE(t.Name);
        QWidget* button = form->Toolbar->widgetForAction(actions[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), t.Name);
        if (!t.Hint) {   // the separator
            EXPECT_EQ(button->width(), 23);
            continue;
        }
        EXPECT_EQ(actions[i]->objectName(), t.Name);
        // QAction::toolTip falls back to the action's text when no tip is set, so an empty hint
        // also means that the tool has no text to show.
        EXPECT_EQ(actions[i]->toolTip(), t.Hint);
        EXPECT_EQ(actions[i]->isEnabled(), t.Enabled);
        EXPECT_EQ(button->size(), QSize(34, 34));
        EXPECT_FALSE(actions[i]->icon().isNull());
    }
    // One icon for each of the 14 entries except the separator.
    ASSERT_EQ(form->toolicons.size(), 13u);
    for (const QPixmap& icon : form->toolicons) EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST_F(MenusTest, ToolsFollowTheClassOfTheActiveWindow)
{
    using V = std::vector<bool>;
    struct Row {
        const char* Class;
        // Nine flags in the order of WindowTools().
        V On;   // Measure, Spec, Cut, Flatten, Rotate, Resize, 3D, Color, Gauss
        bool Active;
    };
    // Some class names are written in other letter cases than the classes use, such as "TSPECWIN",
    // so the lookup must ignore case.
    const Row rows[] = {
        {"TForm2", {1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {"TSPECWIN", {1, 0, 0, 0, 0, 0, 0, 1, 0}, true},
        {"TGLWIN", {0, 0, 0, 0, 0, 0, 0, 1, 0}, true},
        {"tspreadsheet", {0, 1, 0, 0, 0, 0, 0, 0, 0}, true},
        {"Tmatrixwin", {0, 0, 0, 0, 0, 1, 0, 0, 0}, true},
        {"Tother", {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Class);
        Tbasewin* win = Add(r.Class);
        // Clearing first makes the tools change for this row, so that states left by the row
        // before cannot pass.
        form->SetActiveWin(nullptr);
        form->SetActiveWin(win);
        EXPECT_EQ(ToolStates(), r.On);
        // A class without any tools is not taken as the active window: after "Tother" it stays
        // null, not the window passed in.
        EXPECT_EQ(form->ActiveWin, r.Active ? win : nullptr);
    }
    form->SetActiveWin(nullptr);
    // Round brackets make nine false values; braces would be read as a list of two.
    EXPECT_EQ(ToolStates(), V(9, false));
    EXPECT_EQ(form->ActiveWin, nullptr);
}

TEST_F(MenusTest, WindowToolsRunTheActiveWindowsOwnCommands)
{
    // Each window gets all of these names, even those foreign to its class. A tool that picks the
    // wrong command then shows up in Called and does not just find nothing.
    const QStringList items = {"ImageMeasure", "specmeasure", "MenuLine", "Menugraph", "Menucut",
                               "MenuFlatten", "menurotate", "MenuResize", "Menusize", "image3d"};
    struct Row {
        const char* Class;
        QAction* TForm1::*Tool;
        const char* Expected;   // nullptr: the tool does nothing for this class
    };
    const Row rows[] = {
        {"TForm2", &TForm1::Toolmeasure, "ImageMeasure"},
        {"Tspecwin", &TForm1::Toolmeasure, "specmeasure"},
        {"TForm2", &TForm1::Toolspec, "MenuLine"},
        {"Tspreadsheet", &TForm1::Toolspec, "Menugraph"},
        {"TForm2", &TForm1::Toolcut, "Menucut"},
        {"TForm2", &TForm1::Toolflatten, "MenuFlatten"},
        {"TForm2", &TForm1::Toolrotate, "menurotate"},
        {"TForm2", &TForm1::ToolResize, "MenuResize"},
        {"Tmatrixwin", &TForm1::ToolResize, "Menusize"},
        {"TForm2", &TForm1::Tool3d, "image3d"},
        {"TForm2", &TForm1::Toolcolor, "ImageDblClick"},
        {"Tspecwin", &TForm1::Toolcolor, "Image1DblClick"},
        {"Tglwin", &TForm1::Toolcolor, "OpenGLControl1DblClick"},
        {"TForm2", &TForm1::Toolgauss, "MenufilterClick"},
        {"Tspecwin", &TForm1::Toolspec, nullptr},
        {"Tglwin", &TForm1::Toolmeasure, nullptr},
        {"Tmatrixwin", &TForm1::Toolcut, nullptr},
    };
    for (const Row& r : rows) {
        Tbasewin* win = Add(r.Class, 200, 150, items);
        Called.clear();
        SCOPED_TRACE(std::string(r.Class) + " " + (form->*r.Tool)->objectName().toStdString());
        form->SetActiveWin(win);
        // Called directly, so that a disabled tool is checked to do nothing as well.
        QAction* tool = form->*r.Tool;
        const bool was = tool->isEnabled();
        // QAction::trigger ignores a disabled action, so without this the rows that expect nothing
        // would pass without running the tool's code. The old state is put back afterwards.
        tool->setEnabled(true);
        tool->trigger();
        tool->setEnabled(was);
        // Compares the whole list, so a second command, or the right one run twice, fails as well.
        EXPECT_EQ(Called, r.Expected ? QStringList{r.Expected} : QStringList{});
    }
}

TEST_F(MenusTest, NewSheetAndMatrixToolsClickTheirMenuItems)
{
    int sheet = 0, matrix = 0;
    // Listens to the menu items and not to the tools, which shows that a tool goes through its
    // item. The different counts, 1 and 2, would reveal swapped tools.
    QObject::connect(form->MenuNew, &QAction::triggered, [&] { ++sheet; });
    QObject::connect(form->Menumatrix, &QAction::triggered, [&] { ++matrix; });
    form->ToolNSheet->trigger();
    form->ToolNmatrix->trigger();
    form->ToolNmatrix->trigger();
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(matrix, 2);
}

TEST_F(MenusTest, NewMatrixNamesWindowsAfterTheCounter)
{
    form->MenumatrixClick();
    form->MenumatrixClick();
    // Highest index 1 for two windows.
    ASSERT_EQ(form->GetWerteCount(), 1);
    // The counter is 0 for the first matrix and 1 for the second, which gives "Data0" and "Data1".
    EXPECT_EQ(form->GetWerte(0)->ScreenName->Name, "Data0");
    EXPECT_EQ(form->GetWerte(1)->ScreenName->Name, "Data1");
    EXPECT_TRUE(IsClass(form->GetWerte(0), "Tmatrixwin"));
}

TEST_F(MenusTest, NextAndPreviousWrapAroundTheList)
{
    // With neither a window nor an active one, the step has to return without touching the list.
    form->MenunextClick();   // no active window: nothing
    Tbasewin* w[3] = {Add("TForm2"), Add("Tspecwin"), Add("TForm2")};
    for (Tbasewin* win : w) win->show();
    Filewin->RefreshList();   // hidden entries sort after the visible ones
    // The steps below follow the list's order, so the test stops here if refreshing has sorted the
    // windows differently.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(form->GetWerte(i), w[i]);

    // Starts at the last window: next wraps from 2 to 0, previous wraps back from 0 to 2, then
    // goes to 1, and next returns to 2.
    form->SetActiveWin(w[2]);
    form->MenunextClick();
    EXPECT_EQ(form->ActiveWin, w[0]);
    form->MenulastClick();
    EXPECT_EQ(form->ActiveWin, w[2]);
    form->MenulastClick();
    EXPECT_EQ(form->ActiveWin, w[1]);
    form->MenunextClick();
    EXPECT_EQ(form->ActiveWin, w[2]);
}

TEST_F(MenusTest, WithOneWindowNextAndPreviousShowIt)
{
    Tbasewin* only = Add("TForm2");
    for (void (TForm1::*step)() : {&TForm1::MenunextClick, &TForm1::MenulastClick}) {
        // Hidden before each step, so being visible afterwards is the step's own doing; the list's
        // next window is the same one.
        only->hide();
        form->SetActiveWin(only);
        (form->*step)();
        EXPECT_TRUE(only->isVisible());
        EXPECT_EQ(form->ActiveWin, only);
    }
}

TEST_F(MenusTest, ArrangeSkipsHiddenWindowsAndWrapsRows)
{
    const QSize screen = GetScreenSize();
    // Counts the strip's frame and title bar, since the windows are placed below all of it.
    const int stripBottom = form->frameGeometry().y() + form->frameGeometry().height();
    // Two windows of w fit a row, three do not; the fifth window is too wide for the
    // second row and too high for a third, so it restarts at the top.
    const int w = screen.width() * 42 / 100, h = screen.height() / 4;
    Tbasewin* a = Add("Tspecwin", w, h);
    Tbasewin* hidden = Add("Tspecwin", w, h);
    Tbasewin* c = Add("Tspecwin", w, h);
    Tbasewin* d = Add("Tspecwin", w, h);
    // With the same numbers this one is 580 wide. Beside d it would run from 436 to 1016, and in a
    // third row it would end at 800 + 200 - 25 = 975, below the screen.
    Tbasewin* e = Add("Tspecwin", screen.width() - w, screen.height() - stripBottom - h - 100);
    for (Tbasewin* w : {a, c, d, e}) w->show();
    // A position that arranging would not choose, so a hidden window that was moved is noticed.
    hidden->move(500, 500);
    form->SetActiveWin(c);

    form->MenuarrangeClick();
    EXPECT_EQ(a->pos(), QPoint(1, stripBottom + 25));
    EXPECT_EQ(hidden->pos(), QPoint(500, 500));
    EXPECT_FALSE(hidden->isVisible());
    // The hidden window takes no place: c follows a directly, 15 pixels after its right side.
    EXPECT_EQ(c->pos(), QPoint(1 + w + 15, stripBottom + 25));
    EXPECT_EQ(d->pos(), QPoint(1, stripBottom + 25 + h + 25));
    EXPECT_EQ(e->pos(), QPoint(15, stripBottom + 40));
    // Arranging leaves the window active that was active before, although it goes through all of
    // them.
    EXPECT_EQ(form->ActiveWin, c);
}

TEST_F(MenusTest, BatchQuestionAnsweredNoChangesNothing)
{
    Tbasewin* win = Add("TForm2");
    // Queues the reply to the coming question, since no real box is shown to click on.
    TestUi().Answers = {mrNo};
    form->menubatchClick();
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text,
              "Warning: The file list has to be empty for Batch processing\r\nRemove all files now?");
    EXPECT_EQ(messages[0].Caption, "Warning File list not empty");
    EXPECT_EQ(messages[0].Buttons, mbYes | mbNo);
    // Index 0 is still the last one, and the same window is there.
    EXPECT_EQ(form->GetWerteCount(), 0);
    EXPECT_EQ(form->GetWerte(0), win);

    TestUi().Answers = {mrYes};
    form->menubatchClick();
    // -1 is the highest index of an empty list, so Yes has removed the window.
    EXPECT_EQ(form->GetWerteCount(), -1);

    TestUi().Clear();
    form->menubatchClick();   // an empty list asks nothing
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(MenusTest, QuitWithUnsavedDataAsksAndBackKeepsEverything)
{
    Tbasewin* saved = Add("TForm2");
    Tbasewin* u1 = Add("TForm2");
    Tbasewin* u2 = Add("Tspecwin");
    u1->ScreenName->Modified = true;
    u2->ScreenName->Modified = true;
    // Refreshed after the flags are set, because the dialog's entries are compared with the file
    // list's texts below.
    Filewin->RefreshList();

    // The close is refused and returns at once; the dialog stays open and its buttons decide what
    // happens next.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(savetestwin->isVisible());
    EXPECT_EQ(savetestwin->windowTitle(), "Warning unsaved Data");
    EXPECT_EQ(savetestwin->quitbutton->text(), "Quit");
    EXPECT_EQ(savetestwin->Mode, "Quit");
    // Two entries for three windows, as the unmodified one is not listed.
    ASSERT_EQ(savetestwin->Liste->count(), 2);
    const auto entry = [](const Tbasewin* w) { return Filewin->filelist->ItemAt(Filewin->filelist->RowOf(w))->text(); };
    EXPECT_EQ(savetestwin->Liste->item(0)->text(), entry(u1));
    EXPECT_EQ(savetestwin->Liste->item(1)->text(), entry(u2));

    savetestwin->backButton->click();
    EXPECT_FALSE(savetestwin->isVisible());
    // Going back empties the dialog's list but not the form's, so the next question starts afresh.
    EXPECT_EQ(savetestwin->Liste->count(), 0);
    EXPECT_EQ(form->GetWerteCount(), 2);
    // IndexOfWerte is negative for a window that is not in the list, so this shows that all three
    // are still registered.
    for (const Tbasewin* w : {saved, u1, u2}) EXPECT_GE(form->IndexOfWerte(w), 0);
    EXPECT_TRUE(u1->ScreenName->Modified);
}

TEST_F(MenusTest, QuitButtonDeletesEverythingAndCloses)
{
    Add("TForm2")->ScreenName->Modified = true;
    // Shown first, so that being hidden at the end proves that the window was closed.
    form->show();
    EXPECT_FALSE(form->close());
    // The button finishes the close that was refused above: the data goes, the dialog hides and
    // the strip closes without a second close() from here.
    savetestwin->quitbutton->click();
    EXPECT_EQ(form->GetWerteCount(), -1);
    EXPECT_FALSE(savetestwin->isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MenusTest, QuitWithoutUnsavedDataShowsNoDialog)
{
    Add("TForm2");
    // With nothing modified the close is accepted directly and the windows are deleted on the way.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(savetestwin->isVisible());
    EXPECT_EQ(form->GetWerteCount(), -1);
}

TEST_F(MenusTest, DeleteAllWaitsForTheDialogsButton)
{
    // Both buttons must lead to the same end, and each round starts from the empty list the
    // previous one left.
    for (QPushButton* Tsavetestwin::*button : {&Tsavetestwin::quitbutton, &Tsavetestwin::savebutton}) {
        TestUi().DirAnswers = {configHome.path()};   // "Save all" chooses a directory
        Add("TForm2");
        Add("Tspecwin")->ScreenName->Modified = true;
        Filewin->ItemDeleteall->trigger();
        // Highest index 1: both windows are still there while the dialog waits, the unmodified one
        // too.
        EXPECT_EQ(form->GetWerteCount(), 1);
        EXPECT_TRUE(savetestwin->isVisible());
        EXPECT_EQ(savetestwin->quitbutton->text(), "Delete all");
        EXPECT_EQ(savetestwin->Liste->count(), 1);

        (savetestwin->*button)->click();
        EXPECT_EQ(form->GetWerteCount(), -1);
        EXPECT_FALSE(savetestwin->isVisible());
        // The active window may have been among those deleted, so the pointer has to be null and
        // not left on freed memory.
        EXPECT_EQ(form->ActiveWin, nullptr);
    }
}

TEST_F(MenusTest, SaveAllCancelledInTheDialogThrowsNothingAway)
{
    Tbasewin* unsaved = Add("TForm2");
    unsaved->ScreenName->Modified = true;
    // Both modes work on the same window, which is possible because a cancelled save must leave it
    // in place.
    for (const char* mode : {"Delete all", "Quit"}) {
        SCOPED_TRACE(mode);
        // False means that unsaved data was found and the dialog is now open; true would let the
        // caller go on at once.
        ASSERT_FALSE(savetestwin->CheckUnsaved(mode));
        TestUi().DirAnswers.clear();   // the directory choice is cancelled
        savetestwin->savebutton->click();
        // Highest index 0, so the unsaved window is still registered and the dialog stays open for
        // another choice.
        EXPECT_EQ(form->GetWerteCount(), 0);
        EXPECT_TRUE(savetestwin->isVisible());
        EXPECT_EQ(savetestwin->Liste->count(), 1);
    }
}

TEST_F(MenusTest, CloseToolWindowsClosesEveryLiveDialog)
{
    QDialog kept;
    auto* gone = new QDialog;
    form->AddToolWindow(&kept);
    form->AddToolWindow(gone);
    kept.show();
    gone->show();
    // Freed while still registered, so CloseToolWindows has to notice that this dialog is gone;
    // calling it would touch freed memory.
    delete gone;
    form->CloseToolWindows();
    EXPECT_FALSE(kept.isVisible());
}

TEST_F(MenusTest, ShowFilewindowAndQuitItems)
{
    form->show();
    // An empty list is valid input here, and no window becomes active by it.
    form->MenuarrangeClick();   // nothing registered: nothing to place
    EXPECT_EQ(form->ActiveWin, nullptr);

    EXPECT_FALSE(Filewin->isVisible());
    form->Menushowfilewin->trigger();
    EXPECT_TRUE(Filewin->isVisible());

    Add("Tspecwin")->show();
    // Takes the same path as close() on the window, so the remaining data window is deleted as
    // well.
    form->MenuClose->trigger();   // nothing unsaved: the program closes at once
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->GetWerteCount(), -1);
}

TEST_F(MenusTest, AboutBoxShowsTheVersion)
{
    form->Menuabout->trigger();
    EXPECT_TRUE(Aboutwin->isVisible());
    // Not modal, so the other windows stay usable while the box is open.
    EXPECT_FALSE(Aboutwin->isModal());
    EXPECT_EQ(Aboutwin->windowTitle(), "Aboutwin");
    EXPECT_EQ(Aboutwin->Version->text(), "Milvo 0.62");
    EXPECT_EQ(Aboutwin->Version->font().pixelSize(), 40);
    // The button hides the box and does not free it: it is asked again below and deleted in
    // TearDown.
    Aboutwin->okbutton->click();
    EXPECT_FALSE(Aboutwin->isVisible());
}

} // namespace

#include "test_menus.moc"
