#pragma once
// The main window: a thin strip across the top of the screen with the main menu, the
// tool bar and the status bar. It holds what every data window shares: the active
// window, the line cuts, the window counter, the program directory and the
// configuration file.
#include "platform/xmlconfig.h"
#include <QMainWindow>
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

// Product and version text: main caption, configuration value, about box and the
// prefix of the caption that data windows set.
inline const QString MilvoVersion = QStringLiteral("Milvo 0.62");

// Tests of the entry points set this to stand in for the reader table of loaddata
// (formats/opendispatch.cpp); the program leaves it empty.
using TLoadDataFunc = std::function<QString(const QString& fileName)>;
extern TLoadDataFunc LoadDataHook;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;   // FormDestroy; the configuration is written afterwards

    QMenuBar* MainMenu1 = nullptr;
    QToolBar* Toolbar = nullptr;
    QStatusBar* sbar = nullptr;
    std::array<QLabel*, 3> sbarPanels{};   // at least 350, 350, 50 wide; the last takes the rest
    TXMLConfig config;

    Tbasewin* ActiveWin = nullptr;     // set only through SetActiveWin
    std::vector<TLineCut*> LineCuts;   // owned: every cut of every image window
    int32_t WindowCount = 0;           // data windows ever registered
    QString ProgramDir;                // directory of the executable, with "/"
    bool GlutReady = false;
    int32_t NextListId = 1;            // next free OpenGL display-list number
    QString HelpBaseURL;               // "file://" + ProgramDir + "doc"

    void SetActiveWin(Tbasewin* win);
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    // Opens a help page such as "HTML/index.html" under the help folder.
    void OpenHelpKeyword(const QString& keyword);
    // Height of the strip: 75, or what menu, tool bar and status bar need if more.
    void FitStrip();

    // The open dispatch (formats/opendispatch.cpp): picks the reader by extension;
    // returns the error text, empty on success. Shows nothing itself.
    QString loaddata(const QString& fileName);
    // True while a loaddata call runs (a reader may let window messages run).
    bool Loading() const { return loadDepth_ > 0; }
    // Loads the dropped files (also those dropped on Filewin); failures in one box.
    void FormDropFiles(const QStringList& fileNames);
    // Loads every argument after the program name that is not empty and does not
    // start with "-"; failures are listed in one "Error" box at the end.
    void LoadCommandLine(const QStringList& arguments);
    // Files handed over by a second start (core/handleparameter.cpp): every argument is
    // loaded, "-" ones too; failures are listed in one "Error" box at the end.
    void UniqueInstance1OtherInstance(int count, const QStringList& args);
    void Handleparameter(int count, const QStringList& args);
    // Frees the cut and removes it from LineCuts; a cut not in the list is ignored.
    void DeleteLineCut(TLineCut* cut);

    // The window registry (core/registry.cpp): the item list of Filewin's list view.
    // AddWerte registers a newly created window; DeleteWerte clears every link other
    // windows and the line cuts hold to it, then frees it.
    void AddWerte(Tbasewin* win);
    Tbasewin* GetWerte(int index) const;   // none outside 0..GetWerteCount()
    int GetWerteCount() const;             // highest valid index, -1 when empty
    void DeleteWerte(Tbasewin* win);

    // ---- Save dispatch (formats/savedispatch.cpp)
    int SavefileFilterIndex = 1;   // the save dialog's filter entry 1..7, kept between saves
    // Saves an image window under the name; without an extension the filter entry's is
    // appended. Other windows are left alone. A failed write raises EInOutError.
    void SaveForm2(const QString& fileName, Tbasewin* win);
    // The same for a line graph; other windows are left alone.
    void SaveSpec(const QString& fileName, Tbasewin* win);
    // The same for a 3D view: its surface heights, or the rendered scene as a picture.
    void Saveglwin(const QString& fileName, Tbasewin* win);

    // ---- Menus and tools (core/mainmenu.cpp)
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
    std::vector<QPixmap> toolicons;   // 32 by 32, images 0 .. 12
    // Tool dialogs that may hold a pointer to a data window; each registers itself
    // with AddToolWindow when it is created, CloseToolWindows closes them all.
    std::vector<QPointer<QWidget>> ToolWindows;

    // The nine window tools in the order Measure, Spec, Cut, Flatten, Rotate, Resize,
    // 3D, Color, Gauss.
    std::array<QAction*, 9> WindowTools() const;
    void AddToolWindow(QWidget* dialog);
    void CloseToolWindows();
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
    void MenunextClick();
    void MenulastClick();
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

extern TForm1* Form1;

// Width and height of the whole screen in pixels; (0, 0) without a screen.
QSize GetScreenSize();
