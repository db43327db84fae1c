#pragma once
// The palette editor: the one tool window that edits the palette and display range of
// an image or 3D view. BaseCurve is the curve as the user edits it, WorkCurve the same
// after brightness and contrast: what is drawn, saved and applied. Every change goes
// to the target's colour table at once; OK makes it the data's palette, Revert and
// Cancel bring back the state at opening. The WSxM image reader also reads a stored
// palette through loadlut and takes WorkCurve.
#include "core/palettecurve.h"
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "platform/picturecontrol.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QSpinBox;
class TBitmap;
class Tbasewin;
class TFloatSpinEdit;
class TWerte;

class Tcolorwin : public QWidget {
    Q_OBJECT
public:
    explicit Tcolorwin(QWidget* parent = nullptr);
    ~Tcolorwin() override;

    TPictureControl* colorlines = nullptr;   // the curves, 256 x 256
    QFrame* Panel1 = nullptr;
    TPictureControl* colorbar = nullptr;     // colour 0 at the bottom, 255 at the top
    QLabel* StaticText1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;           // brightness
    QLabel* StaticText2 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;           // contrast
    QScrollBar* ScrollBar1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    TFloatSpinEdit* spinmax = nullptr;
    TFloatSpinEdit* spinmin = nullptr;
    QPushButton* Autoscale = nullptr;
    QPushButton* Autoscale1 = nullptr;
    QComboBox* luts = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* revbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QPushButton* savepal = nullptr;
    QPushButton* loadp = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* addp = nullptr;
    QAction* delp = nullptr;
    QAction* redit = nullptr;
    QAction* gedit = nullptr;
    QAction* bedit = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* cbarcopy = nullptr;
    QAction* cbarnum = nullptr;

    double SavedMax = 0;
    double SavedMin = 0;
    bool DragRed = false;
    bool DragBlue = false;
    bool DragGreen = false;
    int32_t SelPoint = 0;
    int32_t DownX = 0;
    int32_t DownY = 0;
    QString BaseDir;                 // program directory, with its separator
    Tccurve BaseCurve;
    Tccurve WorkCurve;
    QPointer<Tbasewin> Target;       // not owned
    bool Updating = false;           // filling own controls: change handlers ignore it

    // Opens the editor on an image window or a 3D view: takes its palette and range,
    // places itself beside it and shows.
    void opencolor(Tbasewin* target);

    // Reads the palette blocks of a palette file or a WSxM image file into WorkCurve,
    // then BaseCurve := WorkCurve. A file that cannot be opened changes nothing; a
    // control-point line without integers throws EConvertError (ERangeError for an
    // index beyond 65534), keeping the points read so far in WorkCurve and BaseCurve
    // as it was. Redraws and applies nothing.
    void loadlut(const QString& fileName);
    // The same for a WSxM image whose palette lines the image reader has already read
    // in its one pass over the file (so a large image is not scanned twice).
    void loadlut(const std::vector<TWsxmPalettePoint>& filePoints);

    // The common recompute: brightness and contrast, curves, colours, target.
    void SpinEdit1Change();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void drawlines();
    // The colours of WorkCurve into the colour bar and the data's colour table.
    void makecolors();
    // Every channel made to run from position 0 to 255, keeping the end colours.
    void optimpal();
    void spinmaxChange();
    void spinminChange();
    void AutoscaleClick();
    void Autoscale1Click();

    void colorlinesMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void colorlinesMouseMove(TShiftState shift, int x, int y);
    void colorlinesMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void colorbarMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void reditClick();
    void geditClick();
    void beditClick();
    void addpClick();
    void delpClick();

    void okbuttonClick();
    void revbuttonClick();
    void cancelbuttonClick();
    void savepalClick();
    void loadpClick();
    void lutsChange();
    void lutsEditingDone();
    void cbarcopyClick();
    void cbarnumClick();

    void FormCreate();

    // What the curve area and the colour bar show.
    const TBitmap& LinesPicture() const { return *lines_; }
    const TBitmap& BarPicture() const { return *bar_; }

private:
    void CreateControls();
    bool TargetIsImage() const;
    // The grid the editor acts on: an image's Werte, a 3D view's texture grid.
    TWerte* TargetData() const;
    // Repaint of the target after its colours or range changed.
    void RefreshTarget(bool redraw);
    // The ticked channel (0 red, 1 green, 2 blue), -1 for none.
    int EditedChannel() const;
    void ChannelClick(QAction* item);
    // Range limits that hold both values, so setting them never clamps the data's range.
    void WidenRange(double lo, double hi);
    void SetRangeBoxes(double maxValue, double minValue);
    std::unique_ptr<TBitmap> lines_;
    std::unique_ptr<TBitmap> bar_;
};

extern Tcolorwin* colorwin;
