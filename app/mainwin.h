#pragma once
// The main window: a thin strip across the top of the screen with the main menu, the
// tool bar and the status bar. It holds what every data window shares: the active
// window, the line cuts, the window counter, the program directory and the
// configuration file.
#include "platform/xmlconfig.h"
#include "windows/base/shell.h"
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QKeySequence;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class Tbasewin;
class TLineCut;
class Tscreenname;

// Tests of the entry points set this to stand in for the reader table of loaddata
// (app/opendispatch.cpp); the program leaves it empty.
using TLoadDataFunc = std::function<QString(const QString& fileName)>;
extern TLoadDataFunc LoadDataHook;

class TForm1 : public TShell {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;   // FormDestroy; the configuration is written afterwards

    QMenuBar* MainMenu1 = nullptr;
    QToolBar* Toolbar = nullptr;
    QStatusBar* sbar = nullptr;
    std::array<QLabel*, 3> sbarPanels{};   // at least 350, 350, 50 wide; the last takes the rest
    TXMLConfig config;

    void SetActiveWin(Tbasewin* win) override;
    void SetPanelText(int panel, const QString& text) override;
    QString PanelText(int panel) const override;
    // Opens a help page such as "HTML/index.html" under the help folder.
    void OpenHelpKeyword(const QString& keyword) override;
    // Height of the strip: 75, or what menu, tool bar and status bar need if more.
    void FitStrip();

    // The open dispatch (app/opendispatch.cpp): picks the reader by extension;
    // returns the error text, empty on success. Shows nothing itself.
    QString loaddata(const QString& fileName);
    // True while a loaddata call runs (a reader may let window messages run).
    bool Loading() const { return loadDepth_ > 0; }
    // Loads the dropped files (also those dropped on Filewin); failures in one box.
    void FormDropFiles(const QStringList& fileNames);
    // Loads every argument after the program name that is not empty and does not
    // start with "-"; failures are listed in one "Error" box at the end.
    void LoadCommandLine(const QStringList& arguments);
    // Files handed over by a second start (app/handleparameter.cpp): every argument is
    // loaded, "-" ones too; failures are listed in one "Error" box at the end.
    void UniqueInstance1OtherInstance(int count, const QStringList& args);
    void Handleparameter(int count, const QStringList& args);
    // Frees the cut and removes it from LineCuts; a cut not in the list is ignored.
    void DeleteLineCut(TLineCut* cut) override;

    // ---- Save dispatch (app/savedispatch.cpp)
    int SavefileFilterIndex = 1;   // the save dialog's filter entry 1..7, kept between saves
    // Saves an image window under the name; without an extension the filter entry's is
    // appended. Other windows are left alone. A failed write raises EInOutError.
    void SaveForm2(const QString& fileName, Tbasewin* win);
    // The same for a line graph; other windows are left alone.
    void SaveSpec(const QString& fileName, Tbasewin* win);
    // The same for a 3D view: its surface heights, or the rendered scene as a picture.
    void Saveglwin(const QString& fileName, Tbasewin* win);

    // ---- Menus and tools (app/mainmenu.cpp)
    QMenu* MenuFile = nullptr;
    QAction* MenuNew = nullptr;
    QAction* Menumatrix = nullptr;
    QAction* MenuOpen = nullptr;
    QAction* menubatch = nullptr;
    QAction* MenuSave = nullptr;
    QAction* Menusaveall = nullptr;
    QAction* Menuexport = nullptr;
    QAction* MenuClose = nullptr;
    QMenu* MenuWindows = nullptr;
    QAction* Menushowfilewin = nullptr;
    QAction* Menuarrange = nullptr;
    QAction* Menunext = nullptr;
    QAction* Menulast = nullptr;
    QMenu* Menuhelpmenu = nullptr;
    QAction* MenuHelp = nullptr;
    QAction* Menuabout = nullptr;
    // Tool bar buttons: the actions; Toolbar->widgetForAction gives the button.
    QAction* ToolNSheet = nullptr;
    QAction* ToolNmatrix = nullptr;
    QAction* toolopen = nullptr;
    QAction* Toolsave = nullptr;
    QWidget* ToolButton1 = nullptr;   // separator
    QAction* Toolmeasure = nullptr;
    QAction* Toolspec = nullptr;
    QAction* Toolcut = nullptr;
    QAction* Toolflatten = nullptr;
    QAction* Toolrotate = nullptr;
    QAction* ToolResize = nullptr;
    QAction* Toolgauss = nullptr;
    QAction* Tool3d = nullptr;
    QAction* Toolcolor = nullptr;
    // Tool dialogs that may hold a pointer to a data window; each registers itself
    // with AddToolWindow when it is created, CloseToolWindows closes them all.
    std::vector<QPointer<QWidget>> ToolWindows;

    // The nine window tools in the order Measure, Spec, Cut, Flatten, Rotate, Resize,
    // 3D, Color, Gauss.
    std::array<QAction*, 9> WindowTools() const;
    void AddToolWindow(QWidget* dialog) override;
    void CloseToolWindows() override;
    // List index of a registered window, -1 for any other.
    int IndexOfWerte(const Tbasewin* win) const;

    void MenuNewClick();
    void MenumatrixClick();
    void MenuOpenClick();      // open dispatch (its own file)
    void menubatchClick();
    void MenuSaveClick();      // save dispatch (its own file)
    // Save dispatch (its own file); false when the directory choice was cancelled.
    bool MenusaveallClick();
    void MenuexportClick();
    void MenuCloseClick();
    void MenushowfilewinClick();
    void MenuarrangeClick();
    void MenunextClick() override;
    void MenulastClick() override;
    void MenuHelpClick();
    void MenuaboutClick();
    void ToolNSheetClick();
    void ToolNmatrixClick();
    void ToolmeasureClick();
    void ToolspecClick();
    void ToolcutClick();
    void ToolflattenClick();
    void ToolrotateClick();
    void ToolResizeClick();
    void ToolgaussClick();
    void Tool3dClick();
    void ToolcolorClick();

    void FormCreate();
    void FormWindowStateChange();
    bool FormCloseQuery();
    void FormClose();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;   // opendispatch.cpp
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                         void (TForm1::*handler)());
    QAction* AddToolButton(const char* name, int image, const QString& hint, void (TForm1::*handler)());
    // Name record of a new empty window: number and "Data" + the window counter.
    std::unique_ptr<Tscreenname> NewDataName() const;
    void FreeLineCuts();
    // Registered data windows as widgets, for changing their window state.
    QWidget* WerteWidget(int index) const;
    int remaximizeCount_ = 0;
    int loadDepth_ = 0;
};

// The main window behind Form1, for the shell's own files.
inline TForm1* MainForm() { return static_cast<TForm1*>(Form1); }
