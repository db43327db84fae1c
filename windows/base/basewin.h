#pragma once
// Base of every data window (image, line graph, 3D view, spreadsheet, matrix): its data
// grid, its name record and its thumbnail. New windows are placed in a cascade below
// the main window; activation is reported to the main window and the window list;
// closing only hides the window (only TForm1::DeleteWerte frees a data window).
//
// Construction runs, in this order: keep the screen name and make the grid of
// width x height, make NIcon, build the form (descendant design size), size the window
// to width x height when positive, set the caption to ScreenName->FullName(), then the
// cascade placement. A descendant builds its own controls after that, in its own
// constructor. Creators register the window with Form1->AddWerte afterwards.
//
// Geometry: left, top, right and bottom edges are those of the frame (frameGeometry),
// the width and height set here are the client size; on an X server without a window
// manager (the tests) both are the same.
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class TBitmap;
class TWerte;
class Tscreenname;

class Tbasewin : public QWidget {
    Q_OBJECT
public:
    // width and height: the grid size in values and, when positive, the initial
    // window size in pixels. The window takes over the screen name.
    // designSize and flags: the descendant's form (its size before the given one
    // applies, its border icons). windowSize, when valid, is the initial window size
    // in place of width x height (the image window fits its picture to the screen).
    Tbasewin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName,
             QSize designSize = QSize(400, 300), Qt::WindowFlags flags = Qt::Window,
             QSize windowSize = QSize());
    // Hides the window, then frees ScreenName, Werte and NIcon. A window that is still
    // registered (freed some other way than DeleteWerte) leaves the list first.
    ~Tbasewin() override;

    std::unique_ptr<TBitmap> NIcon;           // 32 x 32 thumbnail
    std::unique_ptr<TWerte> Werte;            // the data grid
    std::unique_ptr<Tscreenname> ScreenName;  // its full name is the caption
    bool IconValid = false;

    // Class names as the windows are told apart, compared without case.
    virtual QString ClassName() const { return QStringLiteral("Tbasewin"); }

    virtual void FormMouseWheelDown();   // width x 0.9
    virtual void FormMouseWheelUp();     // width x 1.1
    // Repaints after the data changed. Not for matrix windows.
    virtual void Redraw() = 0;
    // Window icon from NIcon, list entry re-rendered, IconValid set. Descendants draw
    // their picture into NIcon first, then call this.
    virtual void UpdateIcon();
    // Replaces the grid; the image window keeps its picture bitmap out of the old
    // grid's hands first. Replace the grid only through here.
    virtual void SetWerte(std::unique_ptr<TWerte> grid);

    // Hook for the line-graph window: its source image is being deleted, drop the link.
    virtual void ClearSourceImage() {}
    // The window's own last step of FinishWindow, after its grid is unlocked.
    virtual void FinishFill() {}

    void FormActivate();
    // Hide and re-render the window list (entry shown in brackets).
    virtual void FormClose();
    // Shows the window and brings it to the front; activation follows (FormActivate).
    void ShowWindow();

    // Edges as the cascade and arrange use them (frame geometry).
    int LeftEdge() const { return frameGeometry().x(); }
    int TopEdge() const { return frameGeometry().y(); }
    int RightEdge() const { return frameGeometry().x() + frameGeometry().width(); }
    int BottomEdge() const { return frameGeometry().y() + frameGeometry().height(); }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CascadePlacement();
};

// Class test without regard to case: IsClass(win, "tform2").
bool IsClass(const Tbasewin* win, const QString& className);
