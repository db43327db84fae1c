#pragma once
// What the data windows need of the main window: the shared state (active window, line
// cuts, window counter, program directory, GL start-up, tool icons) and its services
// (registry, status bar, help, tool dialogs, window cycling). The main window is the
// only implementation; the windows reach it through Form1 and never include it.
#include <QMainWindow>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class Tbasewin;
class TLineCut;

// Product and version text: main caption, configuration value, about box and the
// prefix of the caption that data windows set.
inline const QString MilvoVersion = QStringLiteral("Milvo 0.62");

class TShell : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

    Tbasewin* ActiveWin = nullptr;     // set only through SetActiveWin
    std::vector<TLineCut*> LineCuts;   // owned: every cut of every image window
    int32_t WindowCount = 0;           // data windows ever registered
    QString ProgramDir;                // directory of the executable, with "/"
    bool GlutReady = false;
    int32_t NextListId = 1;            // next free OpenGL display-list number
    QString HelpBaseURL;               // "file://" + ProgramDir + "doc"
    std::vector<QPixmap> toolicons;    // 32 by 32, images 0 .. 12

    virtual void SetActiveWin(Tbasewin* win) = 0;
    virtual void SetPanelText(int panel, const QString& text) = 0;
    virtual QString PanelText(int panel) const = 0;
    // Opens a help page such as "HTML/index.html" under the help folder.
    virtual void OpenHelpKeyword(const QString& keyword) = 0;
    // Frees the cut and removes it from LineCuts; a cut not in the list is ignored.
    virtual void DeleteLineCut(TLineCut* cut) = 0;

    // The window registry (registry.cpp; DeleteWerte in windows/image/deletewindow.cpp):
    // the entries of the window list. AddWerte registers a newly created window;
    // DeleteWerte clears every link other windows and the line cuts hold to it, then
    // frees it.
    void AddWerte(Tbasewin* win);
    Tbasewin* GetWerte(int index) const;   // none outside 0..GetWerteCount()
    int GetWerteCount() const;             // highest valid index, -1 when empty
    void DeleteWerte(Tbasewin* win);

    // Tool dialogs that may hold a pointer to a data window register themselves here;
    // CloseToolWindows closes them all.
    virtual void AddToolWindow(QWidget* dialog) = 0;
    virtual void CloseToolWindows() = 0;
    virtual void MenunextClick() = 0;
    virtual void MenulastClick() = 0;
};

extern TShell* Form1;

// Width and height of the whole screen in pixels; (0, 0) without a screen.
QSize GetScreenSize();
