#pragma once
// The image window: one data grid shown as a palette-coloured picture, with the keys
// and wheel that size it, copying to the clipboard, the popup menus and the links to
// the windows made from it (line graph, 3D view, cut result).
//
// Picture bitmap: exactly one owner at any time. Until the first Redraw the window
// holds it; Redraw hands it to the grid (which then renders straight into it) and
// frees the grid's own first bitmap. Before a grid that holds it is replaced
// (SetWerte), the window takes it back. The picture control only shows it.
#include "windows/base/basewin.h"
#include "core/linecut.h"
#include "platform/picturecontrol.h"
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QPainter;
class QPlainTextEdit;

class TForm2 : public Tbasewin, public TLineCutView {
    Q_OBJECT
public:
    // A grid of width x height in a window of PictureWindowSize, shown at once.
    TForm2(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName);

    // A new window's picture has at least this smaller side (a tiny grid is shown
    // enlarged); no image window gets smaller than kMinWindowSide, so its picture
    // stays visible and "+" and the wheel can always widen it again.
    static constexpr int kMinPictureSide = 64;
    static constexpr int kMinWindowSide = 16;
    // The window size for a w x h grid: the grid size, enlarged to kMinPictureSide
    // or scaled down to the screen area below the main window (frame included),
    // the aspect kept either way. The frame is that of window when it is shown, else
    // that of another window on the screen.
    static QSize PictureWindowSize(int32_t w, int32_t h, const QWidget* window = nullptr);
    // Sizes the window to its grid as a new window is sized, inside the screen.
    void FitToImage();
    ~TForm2() override;

    TPictureControl* Image = nullptr;
    QPlainTextEdit* Memo1 = nullptr;   // hidden carrier of the copied text
    QMenu* Imagemenu = nullptr;        // popup of the picture
    QMenu* Linemenu = nullptr;         // popup over a line

    bool MouseIsDown = false;
    TLineCut* ActiveLine = nullptr;    // not owned: Form1->LineCuts owns every cut
    Tbasewin* LineGraph = nullptr;     // line-graph window made from this image; not owned
    Tbasewin* View3d = nullptr;        // 3D view made from this image; not owned
    TForm2* CutWindow = nullptr;       // "Cut" result window; not owned
    bool LineGraphMode = false;        // true: profile along a line; false: pixel spectrum

    QString ClassName() const override { return QStringLiteral("TForm2"); }
    // Renders the grid at the size of the picture control and rebuilds the caption.
    void Redraw() override;
    // The picture stretched into NIcon, then the base version.
    void UpdateIcon() override;
    void SetWerte(std::unique_ptr<TWerte> grid) override;
    // Closing an image window only hides it.
    void FormClose() override;

    // The picture bitmap, whoever owns it at the moment.
    TBitmap* Picture() const { return picture_; }

    // Keeps the data aspect: the width rules, the height follows; then Redraw.
    void FormResize();
    void FormKeyDown(int key);          // virtual key codes: arrows move ActiveLine
    void FormKeyPress(QChar key);       // #3 copy, #8 previous, #20 text, #32 next, + -
    void ImageMouseWheelDown() { FormMouseWheelDown(); }
    void ImageMouseWheelUp() { FormMouseWheelUp(); }
    // Every value, rows by CR LF, each value followed by TAB, to the clipboard.
    void CopyValuesAsText();
    // A picture copy to the clipboard.
    void CopyBitmap();
    // A new, unregistered image window with a copy of the grid; its name is derived
    // with the step text. The caller registers and places it.
    TForm2* Duplicate(const QString& step);
    void ImageRepaintClick();

    Q_INVOKABLE void ImageDblClick();
    // "Change Colors": the palette editor on this window.
    QAction* ImageColors = nullptr;
    void ImageColorsClick();

    // ---- Popup-menu commands (imagecommands.cpp)
    QAction* Menudata = nullptr;       // "Show Data"
    QAction* ImageRepaint = nullptr;   // "Repaint"
    QMenu* Process = nullptr;          // "Process"
    QAction* Menucut = nullptr;        // "Cut Picture"
    QAction* Menufilter = nullptr;     // "Filter"
    QAction* MenuFlatten = nullptr;    // "Flatten"
    QAction* MenuResize = nullptr;     // "Resize"
    QAction* menurotate = nullptr;     // "Rotate/Mirror"
    QAction* image3d = nullptr;        // "3D Mode"
    QAction* Menuadd = nullptr;        // "Add Image"
    QAction* Linedelete = nullptr;     // "Delete Line"
    void MenudataClick();
    void MenucutClick();
    Q_INVOKABLE void MenufilterClick();
    // A "Flatten" copy beside this window and the flatten dialog on it.
    void MenuFlattenClick();
    // The recalibration dialog on this window itself.
    void MenuResizeClick();
    // A "Rotate" copy beside this window and the rotate dialog on it.
    void menurotateClick();
    void image3dClick();
    // A registered copy named with the step, marked modified; beside this window
    // (right edge + 10, same top) unless it keeps its cascade place.
    TForm2* MakeProcessedCopy(const QString& step, bool besideSource);
    // Where a dialog of the given width goes below this window.
    QPoint DialogPlace(int dialogWidth) const;

    // ---- Mouse interaction and line cuts (imageinteraction.cpp)
    // "Measure" and "Cut Line", the commands the main window's tools trigger by name;
    // children of the window, placed in the popup menus with the other commands.
    QAction* ImageMeasure = nullptr;
    QAction* MenuLine = nullptr;

    // Pointer position in the picture to data pixel (1-based), through the display
    // rotation; may lie outside the grid when the picture is rotated.
    TPoint ScreenToPixel(int x, int y) const;
    // Left: spectrum of the clicked pixel, grab cuts; right: popup menus; middle:
    // one screen pixel per data pixel.
    void ImageMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Status-bar read-outs, cursor, dragging the active cut.
    void ImageMouseMove(TShiftState shift, int x, int y);
    void ImageMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Draws every cut shown on this window over the picture.
    void ImagePaint(QPainter& painter);
    // The line graph's measure markers moved: carry them into the profile lines.
    void SyncLineMarkers();
    // A new measure line, placed by the next drag.
    void ImageMeasureClick();
    // The line graph and a new profile line; only shows an existing line graph.
    void MenuLineClick();
    // A line-graph window for the profile of this image (nothing when one is set).
    void CreateLineGraphWindow();
    // The "Cut" result window of this image and the cut dialog on it (nothing when
    // CutWindow is set).
    void PrepareCutWindow();
    // "Add Image": the chooser for more windows on ActiveLine.
    void MenuaddClick();
    // Deletes ActiveLine from every window.
    void LinedeleteClick();

    // TLineCutView
    void UpdateLineGraph(TLineCut& cut) override;
    void UpdateCutWindow(TLineCut& cut) override;
    void ClearLineGraph() override { LineGraph = nullptr; }
    void ClearCutWindow() override { CutWindow = nullptr; }
    void RepaintImage() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateLineActions();   // ImageMeasure, MenuLine
    void CreateMenus();         // both popup menus, in menu order
    std::unique_ptr<TBitmap> ownPicture_;   // set while the grid does not hold it
    TBitmap* picture_ = nullptr;
    bool inResize_ = false;
};
