// The main window's menu and tool bar, the tool enable table by window class, and
// the commands that arrange, walk through and create data windows.
#include "app/aboutwin.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "core/screenname.h"
#include "app/toolicons.h"
#include "app/batchwin.h"
#include "app/exportwin.h"
#include "platform/screenplace.h"
#include "platform/ui.h"
#include "windows/tables/matrixwin.h"
#include "windows/tables/spreadsheet.h"
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// In pixels. The gap widget in CreateToolbar takes its height from the button size, so changing it
// keeps the bar even.
constexpr int kToolButtonSize = 34;
constexpr int kToolSeparatorWidth = 23;

// Outer bounds (frame geometry) of a top-level window, as the cascade of new windows
// uses them.
int LeftOf(const QWidget* w) { return w->frameGeometry().x(); }
int TopOf(const QWidget* w) { return w->frameGeometry().y(); }
int WidthOf(const QWidget* w) { return w->frameGeometry().width(); }
int HeightOf(const QWidget* w) { return w->frameGeometry().height(); }
// One past the frame's last column: a frame at x = 1 that is 600 wide gives 601. QRect::right()
// would give 600, so the gaps in MenuarrangeClick rely on this sum.
int RightOf(const QWidget* w) { return LeftOf(w) + WidthOf(w); }
int BottomOf(const QWidget* w) { return TopOf(w) + HeightOf(w); }

// The nine window tools, in the column order of the enable table.
enum WindowTool { tMeasure, tSpec, tCut, tFlatten, tRotate, tResize, t3d, tColor, tGauss, tCount };

// One line of the enable table: a class name as IsClass takes it, and one flag per tool, indexed
// by WindowTool.
struct ToolRow {
    const char* ClassName;
    bool On[tCount];
};
// The flags are matched by position only, so a new tool needs its place in WindowTool, in each row
// here and in WindowTools() alike. A row that is too short still compiles and leaves its last
// tools off.
const ToolRow kToolTable[] = {
    //               Measure Spec   Cut    Flat   Rot    Resize 3D     Color  Gauss
    {"TForm2",       {true,  true,  true,  true,  true,  true,  true,  true,  true}},
    {"Tspecwin",     {true,  false, false, false, false, false, false, true,  false}},
    {"Tglwin",       {false, false, false, false, false, false, false, true,  false}},
    {"Tspreadsheet", {false, true,  false, false, false, false, false, false, false}},
    {"Tmatrixwin",   {false, false, false, false, false, true,  false, false, false}},
};

// The result points into the static table and stays valid. Null means no window or a class without
// a row, and SetActiveWin treats both the same way.
const ToolRow* ToolRowOf(const Tbasewin* win)
{
    if (!win) return nullptr;
    for (const ToolRow& row : kToolTable)
        if (IsClass(win, row.ClassName)) return &row;
    return nullptr;
}

// Window tools run the data window's own command: its menu item when it has one
// (found by object name) ...
void ClickWindowItem(Tbasewin* win, const char* itemName)
{
    // findChild also searches nested children. A window without an item of that name makes the
    // click do nothing.
    if (auto* item = win->findChild<QAction*>(QString::fromLatin1(itemName))) item->trigger();
}

// ... or its handler (a slot or invokable method without arguments).
void CallWindowHandler(Tbasewin* win, const char* handler)
{
    // indexOfMethod wants the full signature, such as "ImageDblClick()", while invokeMethod takes
    // the bare name. Checking first makes a missing handler a silent no-op instead of a Qt
    // warning.
    const QByteArray signature = QByteArray(handler) + "()";
    if (win->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(win, handler, Qt::DirectConnection);
}

// Showing a data window makes it the active one. The activation the window system
// reports may come late or, under focus-stealing rules, not at all; the walk and the
// arrangement must not depend on it.
void ShowAndActivate(Tbasewin* win)
{
    // Showing comes first because it may already activate the window. FormActivate is then called
    // by hand only if ActiveWin has not become this window, which avoids a second activation in
    // the usual case.
    win->ShowWindow();
    if (Form1 && Form1->ActiveWin != win) win->FormActivate();
}

} // namespace

// ------------------------------------------------------------------ construction

QAction* TForm1::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (TForm1::*handler)())
{
    // The main window owns the action; QMenu::addAction(QAction*) only lists it and takes no
    // ownership.
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    // The data windows have no menu bar of their own: Ctrl+S in an image window saves
    // it, as the main menu's keys work from every window of the program.
    item->setShortcutContext(Qt::ApplicationShortcut);
    // A null handler leaves the item unconnected, and the caller then has to connect it, as
    // CreateMenus does for Menusaveall.
    if (handler) connect(item, &QAction::triggered, this, handler);
    menu->addAction(item);
    return item;
}

// Needs Toolbar to exist and toolicons to be filled, since image is an index into toolicons. The
// action belongs to the main window; the toolbar makes the visible button for it.
QAction* TForm1::AddToolButton(const char* name, int image, const QString& hint, void (TForm1::*handler)())
{
    auto* button = new QAction(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(toolicons.at(size_t(image))));
    button->setToolTip(hint);
    connect(button, &QAction::triggered, this, handler);
    Toolbar->addAction(button);
    // The button widget exists only once the action has been added to the bar. It gets the
    // action's object name too, so a lookup by name works for either type.
    if (QWidget* w = Toolbar->widgetForAction(button)) {
        w->setObjectName(QString::fromLatin1(name));
        w->setFixedSize(kToolButtonSize, kToolButtonSize);
    }
    return button;
}

void TForm1::CreateMenus()
{
    const QKeySequence none;
    MenuFile = MainMenu1->addMenu(QStringLiteral("Files"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuNew = AddMenuItem(MenuFile, "MenuNew", QStringLiteral("New XY Dataset"),
                          QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::MenuNewClick);
    Menumatrix = AddMenuItem(MenuFile, "Menumatrix", QStringLiteral("New Matrix"), none, &TForm1::MenumatrixClick);
    MenuOpen = AddMenuItem(MenuFile, "MenuOpen", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                           &TForm1::MenuOpenClick);
    menubatch = AddMenuItem(MenuFile, "menubatch", QStringLiteral("Batch convert"),
                            QKeySequence(Qt::CTRL | Qt::Key_B), &TForm1::menubatchClick);
    MenuSave = AddMenuItem(MenuFile, "MenuSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                           &TForm1::MenuSaveClick);
    Menusaveall = AddMenuItem(MenuFile, "Menusaveall", QStringLiteral("Save all"),
                              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), nullptr);
    // The lambda drops the checked flag that triggered carries and calls the handler without
    // arguments.
    connect(Menusaveall, &QAction::triggered, this, [this] { MenusaveallClick(); });
    Menuexport = AddMenuItem(MenuFile, "Menuexport", QStringLiteral("Export"), none, &TForm1::MenuexportClick);
    MenuClose = AddMenuItem(MenuFile, "MenuClose", QStringLiteral("Quit"), QKeySequence(Qt::ALT | Qt::Key_F4),
                            &TForm1::MenuCloseClick);
    // Alt+F4 closes the window it is pressed in; only on the strip is that the program.
    MenuClose->setShortcutContext(Qt::WindowShortcut);

    MenuWindows = MainMenu1->addMenu(QStringLiteral("Windows"));
    MenuWindows->setObjectName(QStringLiteral("MenuWindows"));
    Menushowfilewin = AddMenuItem(MenuWindows, "Menushowfilewin", QStringLiteral("Show Filewindow"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F), &TForm1::MenushowfilewinClick);
    Menuarrange = AddMenuItem(MenuWindows, "Menuarrange", QStringLiteral("Arrange Windows"), none,
                              &TForm1::MenuarrangeClick);
    // Space and Backspace are handled by the data windows' own keys, so these items
    // carry their keys only in the caption.
    Menunext = AddMenuItem(MenuWindows, "Menunext", QStringLiteral("Next Window              (Space)"), none,
                           &TForm1::MenunextClick);
    Menulast = AddMenuItem(MenuWindows, "Menulast", QStringLiteral("Prev. Window      (Backspace)"), none,
                           &TForm1::MenulastClick);

    Menuhelpmenu = MainMenu1->addMenu(QStringLiteral("Help"));
    Menuhelpmenu->setObjectName(QStringLiteral("Menuhelpmenu"));
    MenuHelp = AddMenuItem(Menuhelpmenu, "MenuHelp", QStringLiteral("Help"), none, &TForm1::MenuHelpClick);
    Menuabout = AddMenuItem(Menuhelpmenu, "Menuabout", QStringLiteral("About"), none, &TForm1::MenuaboutClick);
}

// The order of the calls is the order on the bar, which is not the order of the enable table:
// Toolgauss stands before Tool3d here but is the last column there.
void TForm1::CreateToolbar()
{
    toolicons = MakeToolIcons();
    ToolNSheet = AddToolButton("ToolNSheet", 11, QString(), &TForm1::ToolNSheetClick);
    ToolNmatrix = AddToolButton("ToolNmatrix", 12, QString(), &TForm1::ToolNmatrixClick);
    toolopen = AddToolButton("toolopen", 0, QStringLiteral("Open File (Ctrl+O)"), &TForm1::MenuOpenClick);
    Toolsave = AddToolButton("Toolsave", 1, QStringLiteral("Save File (Ctrl+S)"), &TForm1::MenuSaveClick);

    // A plain widget of fixed size serves as the gap between the file tools and the window tools.
    ToolButton1 = new QWidget(Toolbar);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedSize(kToolSeparatorWidth, kToolButtonSize);
    Toolbar->addWidget(ToolButton1);

    Toolmeasure = AddToolButton("Toolmeasure", 2, QStringLiteral("Measure"), &TForm1::ToolmeasureClick);
    Toolspec = AddToolButton("Toolspec", 3, QStringLiteral("Cut a Line graph"), &TForm1::ToolspecClick);
    Toolcut = AddToolButton("Toolcut", 4, QStringLiteral("Cut Image"), &TForm1::ToolcutClick);
    Toolflatten = AddToolButton("Toolflatten", 5, QStringLiteral("Flatten Image"), &TForm1::ToolflattenClick);
    Toolrotate = AddToolButton("Toolrotate", 6, QStringLiteral("Rotate or mirror Image"), &TForm1::ToolrotateClick);
    ToolResize = AddToolButton("ToolResize", 7, QStringLiteral("Resize Image"), &TForm1::ToolResizeClick);
    Toolgauss = AddToolButton("Toolgauss", 10, QStringLiteral("Smooth/Sharpen"), &TForm1::ToolgaussClick);
    Tool3d = AddToolButton("Tool3d", 8, QStringLiteral("3D View"), &TForm1::Tool3dClick);
    Toolcolor = AddToolButton("Toolcolor", 9, QStringLiteral("Setup for Picture"), &TForm1::ToolcolorClick);
    // No data window is active yet, so the window tools start disabled until SetActiveWin turns
    // them on. This must follow the creation of all nine, as the pointers are not checked here.
    for (QAction* tool : WindowTools()) tool->setEnabled(false);
}

std::array<QAction*, 9> TForm1::WindowTools() const
{
    // Column order of the enable table.
    return {Toolmeasure, Toolspec, Toolcut, Toolflatten, Toolrotate, ToolResize, Tool3d, Toolcolor, Toolgauss};
}

// ------------------------------------------------------------------ active window

void TForm1::SetActiveWin(Tbasewin* win)
{
    // The row decides both things below: whether the window counts as active at all, and which
    // tools it offers.
    const ToolRow* row = ToolRowOf(win);
    // A class without tools leaves no active window.
    ActiveWin = row ? win : nullptr;
    const std::array<QAction*, 9> tools = WindowTools();
    // Without a row every tool goes off. For a Tspecwin the flags at 0 and 7 are set, so only
    // Toolmeasure and Toolcolor are enabled.
    for (int t = 0; t < tCount; ++t)
        if (tools[size_t(t)]) tools[size_t(t)]->setEnabled(row && row->On[t]);
}

// The class tests in these click handlers mirror the true cells of kToolTable. Setting a cell
// there without adding a branch here gives an enabled button that does nothing.
void TForm1::ToolmeasureClick()
{
    if (!ActiveWin) return;
    if (IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "ImageMeasure");
    else if (IsClass(ActiveWin, "Tspecwin")) ClickWindowItem(ActiveWin, "specmeasure");
}

// The same button leads to different commands: the line item of a TForm2, the graph item of a
// Tspreadsheet.
void TForm1::ToolspecClick()
{
    if (!ActiveWin) return;
    if (IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "MenuLine");
    else if (IsClass(ActiveWin, "Tspreadsheet")) ClickWindowItem(ActiveWin, "Menugraph");
}

void TForm1::ToolcutClick()
{
    if (ActiveWin && IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "Menucut");
}

void TForm1::ToolflattenClick()
{
    if (ActiveWin && IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "MenuFlatten");
}

void TForm1::ToolrotateClick()
{
    if (ActiveWin && IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "menurotate");
}

void TForm1::ToolResizeClick()
{
    if (!ActiveWin) return;
    if (IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "MenuResize");
    else if (IsClass(ActiveWin, "Tmatrixwin")) ClickWindowItem(ActiveWin, "Menusize");
}

void TForm1::Tool3dClick()
{
    if (ActiveWin && IsClass(ActiveWin, "TForm2")) ClickWindowItem(ActiveWin, "image3d");
}

// These commands are reached through the windows' double-click handlers, by method name. Renaming
// one of them still compiles but disconnects the button, so the strings here must change with it.
void TForm1::ToolcolorClick()
{
    if (!ActiveWin) return;
    if (IsClass(ActiveWin, "TForm2")) CallWindowHandler(ActiveWin, "ImageDblClick");
    else if (IsClass(ActiveWin, "Tspecwin")) CallWindowHandler(ActiveWin, "Image1DblClick");
    else if (IsClass(ActiveWin, "Tglwin")) CallWindowHandler(ActiveWin, "OpenGLControl1DblClick");
}

void TForm1::ToolgaussClick()
{
    if (ActiveWin && IsClass(ActiveWin, "TForm2")) CallWindowHandler(ActiveWin, "MenufilterClick");
}

// Going through the menu action keeps button and menu on one path. CreateMenus must have run
// before either button can be clicked.
void TForm1::ToolNSheetClick() { MenuNew->trigger(); }
void TForm1::ToolNmatrixClick() { Menumatrix->trigger(); }

// ------------------------------------------------------------------ tool dialogs

void TForm1::AddToolWindow(QWidget* dialog)
{
    // Entries are guarded pointers, so a dialog freed elsewhere reads as null in CloseToolWindows
    // instead of dangling. Entries are not removed here.
    if (dialog) ToolWindows.emplace_back(dialog);
}

void TForm1::CloseToolWindows()
{
    for (const QPointer<QWidget>& dialog : ToolWindows)
        if (dialog) dialog->close();
}

// ------------------------------------------------------------------ Files menu

std::unique_ptr<Tscreenname> TForm1::NewDataName() const
{
    // WindowCount is read but not advanced, so two calls with no change to it in between give the
    // same name. With WindowCount at 7 the result is "Data7". The caller owns the object.
    auto name = std::make_unique<Tscreenname>();
    name->Number = WindowCount;
    name->Name = QStringLiteral("Data") + QString::number(WindowCount);
    return name;
}

void TForm1::MenuNewClick()
{
    auto* sheet = new Tspreadsheet(3, 101, NewDataName());
    // The window is registered before it is shown, so an activation caused by showing it already
    // finds it in the registry.
    AddWerte(sheet);
    sheet->ShowWindow();
}

void TForm1::MenumatrixClick()
{
    auto* matrix = new Tmatrixwin(5, 5, NewDataName());
    AddWerte(matrix);
    matrix->ShowWindow();
}

void TForm1::menubatchClick()
{
    // GetWerteCount gives the highest valid index, not a count: -1 for an empty registry, 0 for
    // one window. That is also why the loops below run with <=.
    if (GetWerteCount() >= 0) {
        if (!Ui::Get().AskYesNo(QStringLiteral("Warning: The file list has to be empty for Batch processing\r\n"
                                               "Remove all files now?"),
                                QStringLiteral("Warning File list not empty")))
            return;
        if (Filewin) Filewin->ItemDeleteall->trigger();
    }
    if (Batchwin) Batchwin->show();
}

void TForm1::MenuexportClick()
{
    if (!ActiveWin || !IsClass(ActiveWin, "TForm2")) return;
    // The export window gets a plain pointer to the data; ownership stays with the active window.
    if (Exportwin) Exportwin->ShowExport(ActiveWin->Werte.get(), ActiveWin);
}

// Takes the normal close path, so the window's close event can still refuse.
void TForm1::MenuCloseClick() { close(); }

// ------------------------------------------------------------------ Windows menu

void TForm1::MenushowfilewinClick()
{
    if (!Filewin) return;
    Filewin->show();
    // show() alone does not bring an already visible window to the front.
    Filewin->raise();
}

void TForm1::MenuarrangeClick()
{
    // Remembered because the second pass activates one window after another and so changes
    // ActiveWin.
    Tbasewin* const active = ActiveWin;
    const QSize screen = GetScreenSize();
    int x = 1;
    int y = BottomOf(this) + 25;
    const QWidget* previous = this;
    for (int i = 0; i <= GetWerteCount(); ++i) {
        Tbasewin* win = GetWerte(i);
        if (!win) continue;
        // Minimized or maximized windows go back to normal size first, so that the frame measured
        // below is the one to be placed. Hidden windows stay hidden and are not placed.
        win->setWindowState(Qt::WindowNoState);
        if (win->isVisible() && win->windowState() == Qt::WindowNoState) {
            // Start a new row when the right edge would pass the screen. On a screen 1920 wide,
            // frames of 600 land at x = 1, 616 and 1231; the fourth would start at 1846 and wraps.
            if (x + WidthOf(win) > screen.width()) {
                // Measured from the window handled just before. For the first window that is the
                // main window, so one wider than the screen keeps its starting place.
                y = BottomOf(previous) + 25;
                x = 1;
                // With no room left below, placing restarts under the main window, 15 lower and 14
                // further right than the first start, so the earlier windows' corners stay
                // visible.
                if (y + HeightOf(win) >= screen.height()) {
                    y = BottomOf(this) + 40;
                    x = 15;
                }
            }
            MoveOnScreen(win, QPoint(x, y));
            // Read back from the frame after the move, so the next window lines up with where this
            // one actually ended up.
            y = TopOf(win);
            x = RightOf(win) + 15;
        }
        previous = win;   // placed or not
    }
    // A second pass in index order, after all moves are done, shows and activates each placed
    // window in turn.
    for (int i = 0; i <= GetWerteCount(); ++i) {
        Tbasewin* win = GetWerte(i);
        if (win && win->isVisible() && win->windowState() == Qt::WindowNoState) ShowAndActivate(win);
    }
    // Last, so that the window active before the command is active again afterwards.
    if (active) ShowAndActivate(active);
}

// Linear search by address; -1 when not registered. Callers rule out null first, since it would
// match an empty slot.
int TForm1::IndexOfWerte(const Tbasewin* win) const
{
    for (int i = 0; i <= GetWerteCount(); ++i)
        if (GetWerte(i) == win) return i;
    return -1;
}

void TForm1::MenunextClick()
{
    if (!ActiveWin) return;
    const int index = IndexOfWerte(ActiveWin);
    if (index < 0) return;   // an unregistered window has no neighbours
    // Wraps at the end: with three windows GetWerteCount() is 2, so index 2 leads to 0. Hidden
    // windows are not skipped.
    const int next = index >= GetWerteCount() ? 0 : index + 1;
    if (Tbasewin* win = GetWerte(next)) ShowAndActivate(win);
}

void TForm1::MenulastClick()
{
    if (!ActiveWin) return;
    const int index = IndexOfWerte(ActiveWin);
    if (index < 0) return;
    // The mirror of MenunextClick: with three windows, index 0 leads to 2.
    const int previous = index == 0 ? GetWerteCount() : index - 1;
    if (Tbasewin* win = GetWerte(previous)) ShowAndActivate(win);
}

// ------------------------------------------------------------------ Help menu

void TForm1::MenuHelpClick() { OpenHelpKeyword(QStringLiteral("HTML/index.html")); }

void TForm1::MenuaboutClick()
{
    if (!Aboutwin) return;
    // The text is set on each opening, before the window is shown, so the dialog needs no version
    // of its own.
    Aboutwin->Version->setText(MilvoVersion);
    Aboutwin->show();
    Aboutwin->raise();
}

