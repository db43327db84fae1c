/*
 * Edits the colour palette and display range of an image or 3D view, with the result visible in
 * the target as the user works. BaseCurve holds the curves before brightness and contrast, and
 * WorkCurve is derived from it and is what gets drawn, saved and stored. Curve edits, slider moves
 * and loaded palettes end in SpinEdit1Change, which derives WorkCurve, redraws the curves, writes
 * the target's Colours and refreshes the target. The target's Palette is written by OK alone, so
 * until then it serves as the copy that Revert goes back to. The Updating flag keeps handlers
 * quiet while code fills the controls, and opencolor must have set the target before an edit can
 * reach any data.
 */
#include "windows/palette/colorwin.h"
#include "core/bar.h"
#include "windows/base/basewin.h"
#include "core/flimwerte.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/tex.h"
#include "core/topo.h"
#include "core/werte.h"
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "platform/ui.h"
#include "windows/image/flimscale.h"
#include "windows/image/imagewin.h"
#include "windows/palette/curveedit.h"
#include "windows/base/floatspinedit.h"
#include "windows/view3d/glwin.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

// Points at the first editor created while none is registered; the constructor sets it and that
// same window's destructor clears it.
Tcolorwin* colorwin = nullptr;

namespace {

const QString kLoadFilter = QStringLiteral("WSxM Palette *.lut *.stp|*.lut;*.stp|All files *.*|*.*");
const QString kSaveFilter = QStringLiteral("Palette *.lut|*.lut|All Files *.*|*.*");
// Indexed by channel: 0 red, 1 green, 2 blue. Component and the local arrays of menu items and
// drag flags use the same order, so a change here must be made there too.
constexpr TColor kChannelColour[3] = {RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), RGBToColor(0, 0, 255)};

// Sets a flag for the lifetime of the guard, restoring what it was.
struct FlagGuard {
    bool& flag;
    bool old;
    // Restoring the old value instead of false lets guards nest: an inner guard that ends leaves
    // the flag set for the outer one. It also resets the flag when an exception leaves the block.
    explicit FlagGuard(bool& f) : flag(f), old(f) { flag = true; }
    ~FlagGuard() { flag = old; }
};

// The parent owns the button, so the returned pointer needs no delete.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& at)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

QAction* MakeItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false)
{
    auto* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    return a;
}

// Any channel other than 0 or 1 yields blue.
int Component(TColor c, int channel) { return channel == 0 ? Red(c) : channel == 1 ? Green(c) : Blue(c); }

} // namespace

// The order matters: CreateControls hands the two bitmaps to the picture controls, and FormCreate
// fills the combo box that CreateControls makes.
Tcolorwin::Tcolorwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("colorwin"));
    setWindowTitle(QStringLiteral("colorwin"));
    if (!colorwin) colorwin = this;
    lines_ = std::make_unique<TBitmap>(256, 256);
    bar_ = std::make_unique<TBitmap>(1, 256);
    CreateControls();
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tcolorwin::~Tcolorwin()
{
    // The picture controls only show the bitmaps this window frees.
    delete colorlines;
    // It is a child of Panel1, but it is deleted here because the panel would otherwise destroy it
    // later, after the members that hold the bitmaps are gone.
    delete colorbar;
    if (colorwin == this) colorwin = nullptr;
}

// Builds all controls by hand at fixed positions. Start values are set before the signals are
// connected, so building the window triggers no recompute.
void Tcolorwin::CreateControls()
{
    resize(399, 376);

    colorlines = new TPictureControl(this);
    colorlines->setObjectName(QStringLiteral("colorlines"));
    colorlines->setGeometry(0, 0, 256, 256);
    // Neither stretched nor centred, so a mouse position in the control is at once a bitmap pixel
    // and a curve coordinate, 0 to 255 both ways. Hit tests and drags rely on this.
    colorlines->SetStretch(false);
    colorlines->SetCenter(false);
    colorlines->SetBitmap(lines_.get());
    colorlines->setCursor(Qt::CrossCursor);
    colorlines->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { colorlinesMouseDown(b, s, x, y); };
    colorlines->OnMouseMove = [this](TShiftState s, int x, int y) { colorlinesMouseMove(s, x, y); };
    colorlines->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { colorlinesMouseUp(b, s, x, y); };

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(264, 0, 50, 256);
    Panel1->setFixedWidth(50);
    Panel1->setMinimumHeight(256);
    Panel1->setMaximumHeight(257);
    colorbar = new TPictureControl(Panel1);
    colorbar->setObjectName(QStringLiteral("colorbar"));
    colorbar->setGeometry(Panel1->contentsRect());
    // The bitmap is one pixel wide and 256 high; stretching fills the panel with it.
    colorbar->SetStretch(true);
    colorbar->SetProportional(false);
    colorbar->SetCenter(false);
    colorbar->SetBitmap(bar_.get());
    colorbar->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { colorbarMouseDown(b, s, x, y); };

    spinmax = new TFloatSpinEdit(this);
    spinmax->setObjectName(QStringLiteral("spinmax"));
    spinmax->setGeometry(320, 0, 78, 24);
    // Starting limits for both range boxes; opencolor and WidenRange push them outwards when the
    // data needs more.
    spinmax->setRange(-1000000, 1000000);
    spinmax->setSingleStep(1);
    // Connected without a test of Updating, unlike the sliders below; spinmaxChange and
    // spinminChange make that test themselves.
    connect(spinmax, &QDoubleSpinBox::valueChanged, this, [this] { spinmaxChange(); });
    Autoscale = MakeButton(this, "Autoscale", QStringLiteral("Autoscale"), QRect(320, 96, 78, 26));
    connect(Autoscale, &QPushButton::clicked, this, [this] { AutoscaleClick(); });
    Autoscale1 = MakeButton(this, "Autoscale1", QStringLiteral("Scale 5% 95%"), QRect(320, 126, 78, 26));
    connect(Autoscale1, &QPushButton::clicked, this, [this] { Autoscale1Click(); });
    spinmin = new TFloatSpinEdit(this);
    spinmin->setObjectName(QStringLiteral("spinmin"));
    spinmin->setGeometry(320, 232, 78, 24);
    spinmin->setRange(-100000, 100000);
    spinmin->setSingleStep(1);
    connect(spinmin, &QDoubleSpinBox::valueChanged, this, [this] { spinminChange(); });

    // Makes one row of label, spin box and scroll bar and returns the three through the reference
    // parameters. Box and bar get the same limits, so a value mirrored from one to the other is
    // never clamped.
    const auto makeSlider = [this](const char* label, const char* labelName, const char* spinName,
                                   const char* barName, int limit, int y, QLabel*& text, QSpinBox*& spin,
                                   QScrollBar*& bar) {
        text = new QLabel(QString::fromLatin1(label), this);
        text->setObjectName(QString::fromLatin1(labelName));
        text->setGeometry(4, y + 2, 70, 20);
        spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(spinName));
        spin->setGeometry(76, y, 60, 24);
        spin->setRange(-limit, limit);
        spin->setValue(0);
        bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setGeometry(140, y + 3, 255, 18);
        bar->setRange(-limit, limit);
        bar->setValue(0);
    };
    makeSlider("Brightness", "StaticText1", "SpinEdit1", "ScrollBar1", 255, 260, StaticText1, SpinEdit1, ScrollBar1);
    makeSlider("Contrast", "StaticText2", "SpinEdit2", "ScrollBar2", 100, 286, StaticText2, SpinEdit2, ScrollBar2);
    // Both spin boxes share one handler, because the recompute reads brightness and contrast
    // together.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { if (!Updating) SpinEdit1Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { if (!Updating) SpinEdit1Change(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { if (!Updating) ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { if (!Updating) ScrollBar2Change(); });

    luts = new QComboBox(this);
    luts->setObjectName(QStringLiteral("luts"));
    luts->setGeometry(4, 314, 200, 24);
    luts->setEditable(true);
    // Typed text selects an existing entry and is never added as a new one; lutsEditingDone does
    // the matching.
    luts->setInsertPolicy(QComboBox::NoInsert);
    luts->completer()->setCompletionMode(QCompleter::InlineCompletion);
    connect(luts, &QComboBox::currentIndexChanged, this, [this] { if (!Updating) lutsChange(); });
    connect(luts->lineEdit(), &QLineEdit::editingFinished, this, [this] { lutsEditingDone(); });

    okbutton = MakeButton(this, "okbutton", QStringLiteral("Ok"), QRect(4, 346, 70, 26));
    revbutton = MakeButton(this, "revbutton", QStringLiteral("Revert"), QRect(78, 346, 70, 26));
    cancelbutton = MakeButton(this, "cancelbutton", QStringLiteral("Cancel"), QRect(152, 346, 70, 26));
    savepal = MakeButton(this, "savepal", QStringLiteral("Save Palette"), QRect(226, 346, 84, 26));
    loadp = MakeButton(this, "loadp", QStringLiteral("Load Palette"), QRect(312, 346, 84, 26));
    connect(okbutton, &QPushButton::clicked, this, [this] { okbuttonClick(); });
    connect(revbutton, &QPushButton::clicked, this, [this] { revbuttonClick(); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { cancelbuttonClick(); });
    connect(savepal, &QPushButton::clicked, this, [this] { savepalClick(); });
    connect(loadp, &QPushButton::clicked, this, [this] { loadpClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addp = MakeItem(PopupMenu1, "addp", QStringLiteral("Add Point"));
    delp = MakeItem(PopupMenu1, "delp", QStringLiteral("Delete Point"));
    redit = MakeItem(PopupMenu1, "redit", QStringLiteral("Edit Red"), true);
    gedit = MakeItem(PopupMenu1, "gedit", QStringLiteral("Edit Green"), true);
    bedit = MakeItem(PopupMenu1, "bedit", QStringLiteral("Edit Blue"), true);
    // Add Point appears once a channel is ticked, Delete Point after a right click on a point of a
    // ticked channel.
    addp->setVisible(false);
    delp->setVisible(false);
    connect(addp, &QAction::triggered, this, [this] { addpClick(); });
    connect(delp, &QAction::triggered, this, [this] { delpClick(); });
    connect(redit, &QAction::triggered, this, [this] { reditClick(); });
    connect(gedit, &QAction::triggered, this, [this] { geditClick(); });
    connect(bedit, &QAction::triggered, this, [this] { beditClick(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    cbarcopy = MakeItem(PopupMenu2, "cbarcopy", QStringLiteral("Copy Colorbar"));
    cbarnum = MakeItem(PopupMenu2, "cbarnum", QStringLiteral("Copy with Numbers"));
    connect(cbarcopy, &QAction::triggered, this, [this] { cbarcopyClick(); });
    connect(cbarnum, &QAction::triggered, this, [this] { cbarnumClick(); });

    setFocusProxy(spinmax);
}

// Fills the palette list: the built-in palette first, then the files of the Palette folder.
// Without a main window or program folder the list holds the built-in entry alone.
void Tcolorwin::FormCreate()
{
    BaseDir = Form1 ? Form1->ProgramDir : QString();
    // Filling the box changes its current index, which would otherwise run lutsChange and a
    // recompute before any target is set.
    FlagGuard filling(Updating);
    luts->clear();
    // Must stay at index 0, which lutsChange takes as the built-in palette and not as a file.
    luts->addItem(QStringLiteral("default"));
    if (!BaseDir.isEmpty()) {
        // Only the folder itself; sorted, so the list is the same on every system.
        const QDir dir(BaseDir + QStringLiteral("Palette"));
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.lut")}, QDir::Files | QDir::Readable, QDir::Name);
        // The path goes with the item: on a case-sensitive system "Gold.LUT" is not "Gold.lut".
        for (const QFileInfo& f : files) luts->addItem(f.completeBaseName(), f.absoluteFilePath());
    }
    luts->setCurrentIndex(0);
}

// ------------------------------------------------------------------ target

bool Tcolorwin::TargetIsImage() const { return Target && IsClass(Target, QStringLiteral("Tform2")); }

// The grid whose palette and range are edited: the image's own or the 3D view's texture. Null
// without a target or for another kind of window, which the callers test before they touch the
// data.
TWerte* Tcolorwin::TargetData() const
{
    if (!Target) return nullptr;
    if (TargetIsImage()) return Target->Werte.get();
    // 3D view: its data is the texture grid Tex.
    if (auto* view = dynamic_cast<Tglwin*>(Target.data())) return view->Tex.get();
    return nullptr;
}

// With redraw the image is rendered anew, as a changed colour table requires; without it the
// existing picture is just repainted. A 3D view is told that its texture changed in either case.
void Tcolorwin::RefreshTarget(bool redraw)
{
    if (!Target) return;
    if (TargetIsImage()) {
        auto* image = static_cast<TForm2*>(Target.data());
        if (redraw) image->Redraw();
        else image->RepaintImage();   // the grid has re-rendered into the picture
        return;
    }
    if (auto* view = dynamic_cast<Tglwin*>(Target.data())) view->TextureChanged();
}

// ------------------------------------------------------------------ opening

void Tcolorwin::opencolor(Tbasewin* target)
{
    Target = target;
    if (!Target) return;
    setWindowTitle(QStringLiteral("Colorwindow for ") + (Target->ScreenName ? Target->ScreenName->FullName() : QString()));
    TWerte* data = TargetData();
    if (!data) return;
    // Both curves start equal, which matches brightness and contrast at 0.
    CopyCurve(data->Palette, BaseCurve);
    CopyCurve(data->Palette, WorkCurve);
    // Kept for Revert, because the range boxes write straight into the data.
    SavedMin = data->Min;
    SavedMax = data->Max;
    // FLIM data: the FLIM scale dialog shows the intensity range beside the editor;
    // for other data it stays hidden.
    if (flimwin) {
        if (TargetIsImage() && dynamic_cast<TFlimWerte*>(data)) {
            flimwin->SetTarget(Target);
            flimwin->ShowFlimScale();
        } else {
            flimwin->SetTarget(nullptr);
            flimwin->hide();
        }
    }

    {
        // Without the guard each value set below would run its handler, change the data's range
        // and repaint the target.
        FlagGuard filling(Updating);
        for (TFloatSpinEdit* box : {spinmax, spinmin}) {
            // Leaves headroom above the data and never narrows a limit: a maximum of 5000 raises
            // the limit to 5000000, while 50 gives 50000, which is below both starting limits and
            // changes nothing. Infinite or NaN values are skipped.
            if (std::isfinite(1000 * SavedMax)) box->setMaximum(std::max(box->maximum(), 1000 * SavedMax));
            if (std::isfinite(SavedMin)) box->setMinimum(std::min(box->minimum(), SavedMin / 1000));
        }
        SetRangeBoxes(SavedMax, SavedMin);
        // One click moves a limit by a hundredth of the range, so data from 0 to 50 steps by 0.5.
        const double step = (SavedMax - SavedMin) / 100;
        spinmax->setSingleStep(step);
        spinmin->setSingleStep(step);
        SpinEdit1->setValue(0);
        SpinEdit2->setValue(0);
    }
    // Outside the guard's block, so that one recompute covers all the values set above.
    SpinEdit1Change();

    const QSize screen = GetScreenSize();
    const QRect t = Target->frameGeometry();
    const int ownWidth = frameGeometry().width();
    // Right of the target if it fits, else left, else centred. On a screen 1920 wide with an
    // editor 420 wide, a target at x 1500, width 400, gives 1910, which overflows, so the editor
    // goes to 1500 - 420 - 10 = 1070. A target at 200, width 1700, gives -230 on the left, so it
    // is centred at 960 - 210 = 750.
    int left = t.x() + t.width() + 10;
    if (left + ownWidth > screen.width()) {
        left = t.x() - ownWidth - 10;
        if (left < 1) left = screen.width() / 2 - ownWidth / 2;
    }
    MoveOnScreen(this, QPoint(left, t.y()));
    if (flimwin) MoveOnScreen(flimwin, QPoint(left + frameGeometry().width() + 10, t.y()));

    for (QAction* item : {redit, gedit, bedit}) item->setChecked(false);
    addp->setVisible(false);
    show();
    raise();
    spinmax->setFocus();
}

// Moves the limits of both boxes outwards until lo and hi fit, and never inwards. The ends may
// come in either order; one that is not finite leaves its limit alone.
void Tcolorwin::WidenRange(double lo, double hi)
{
    if (lo > hi) std::swap(lo, hi);
    for (TFloatSpinEdit* box : {spinmax, spinmin}) {
        if (std::isfinite(hi) && box->maximum() < hi) box->setMaximum(hi);
        if (std::isfinite(lo) && box->minimum() > lo) box->setMinimum(lo);
    }
}

// A caller that holds Updating keeps the box handlers from writing these values back into the
// data.
void Tcolorwin::SetRangeBoxes(double maxValue, double minValue)
{
    // A range beyond the boxes' limits must not come back clamped into the data.
    WidenRange(minValue, maxValue);
    spinmax->setValue(maxValue);
    spinmin->setValue(minValue);
}

// ------------------------------------------------------------------ palette files

void Tcolorwin::loadlut(const QString& fileName)
{
    // A file that cannot be opened leaves both curves as they were, without a message.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return;
    // An image file may be large: read it mapped where the system allows.
    const qint64 size = f.size();
    // An empty file or a failed mapping takes the readAll path below. The decoder reads straight
    // from the mapped memory, so unmap has to wait until it is done.
    if (const uchar* mapped = size > 0 ? f.map(0, size) : nullptr) {
        DecodeWSxMPalette(QByteArrayView(mapped, size), WorkCurve);
        f.unmap(const_cast<uchar*>(mapped));
    } else {
        const QByteArray bytes = f.readAll();
        DecodeWSxMPalette(bytes, WorkCurve);
    }
    // The loaded curve becomes the new base. The sliders keep their positions, so the next
    // recompute applies their brightness and contrast to it.
    CopyCurve(WorkCurve, BaseCurve);
}

// Same result as the file version, for points that are already parsed. Neither version redraws;
// the caller follows with SpinEdit1Change.
void Tcolorwin::loadlut(const std::vector<TWsxmPalettePoint>& filePoints)
{
    ApplyWsxmPalette(filePoints, WorkCurve);
    CopyCurve(WorkCurve, BaseCurve);
}

void Tcolorwin::loadpClick()
{
    const TFileChoice choice = Ui::Get().OpenFile(QStringLiteral("Open Palette"), kLoadFilter, 1, QString(), false);
    if (!choice.Ok || choice.Files.isEmpty()) return;
    loadlut(choice.Files.first());
    SpinEdit1Change();
}

// Saves WorkCurve, so the brightness and contrast set at the moment are part of the file.
void Tcolorwin::savepalClick()
{
    // ".lut", not ".*.lut": a name typed without extension must not get a "*".
    const TFileChoice choice = Ui::Get().SaveFile(QString(), kSaveFilter, 1, QString(), QStringLiteral(".lut"));
    if (!choice.Ok || choice.Files.isEmpty()) return;
    optimpal();
    SaveWSxMPalette(choice.Files.first(), WorkCurve);
}

void Tcolorwin::lutsChange()
{
    const int i = luts->currentIndex();
    if (i < 0 || i > luts->count() - 1) return;
    if (i == 0) {
        // The built-in palette, in the editor only: the data's stored palette stays as
        // it was at opening, so Revert and Cancel can still bring it back.
        const TWerte builtIn;
        CopyCurve(builtIn.Palette, BaseCurve);
        CopyCurve(builtIn.Palette, WorkCurve);
    } else {
        // Entries from the folder carry their full path; the path built from the name is for an
        // entry without one.
        QString path = luts->itemData(i).toString();
        if (path.isEmpty()) path = BaseDir + QStringLiteral("Palette/") + luts->itemText(i) + QStringLiteral(".lut");
        loadlut(path);
    }
    SpinEdit1Change();
}

// Runs when the user leaves the edit field or presses Enter. The text must equal an entry exactly,
// including upper and lower case; other text leaves the palette alone.
void Tcolorwin::lutsEditingDone()
{
    const QString text = luts->currentText();
    int found = -1;
    for (int i = 0; i < luts->count(); ++i)
        if (luts->itemText(i) == text) found = i;
    // Leaving the box on the palette already chosen must not reload it over the
    // edits made since.
    if (found < 0 || found == luts->currentIndex()) return;
    {
        // Keeps the index change from running lutsChange through its signal, so the explicit call
        // below loads the palette once.
        FlagGuard selecting(Updating);
        luts->setCurrentIndex(found);
    }
    lutsChange();
}

// ------------------------------------------------------------------ recompute

void Tcolorwin::SpinEdit1Change()
{
    {
        // The scroll bars follow the spin boxes; without the guard their handlers would call back
        // into this method.
        FlagGuard mirroring(Updating);
        ScrollBar1->setValue(SpinEdit1->value());
        ScrollBar2->setValue(SpinEdit2->value());
    }
    ApplyBrightnessContrast(BaseCurve, WorkCurve, SpinEdit1->value(), SpinEdit2->value());
    drawlines();
    // Has to come before the refresh, because it writes the colour table that the target is then
    // rendered with.
    makecolors();
    RefreshTarget(true);
}

// Hands the value to the spin box under the guard and then recomputes once; the spin boxes are the
// source that SpinEdit1Change reads.
void Tcolorwin::ScrollBar1Change()
{
    {
        FlagGuard mirroring(Updating);
        SpinEdit1->setValue(ScrollBar1->value());
    }
    SpinEdit1Change();
}

void Tcolorwin::ScrollBar2Change()
{
    {
        FlagGuard mirroring(Updating);
        SpinEdit2->setValue(ScrollBar2->value());
    }
    SpinEdit1Change();
}

// Paints a grey ramp and over it the three curves of WorkCurve, with square handles on the ticked
// channel.
void Tcolorwin::drawlines()
{
    if (WorkCurve.RedCount == 0) return;
    TBitmap& bmp = *lines_;
    for (int y = 0; y < 256; ++y) {
        // Runs from 255 in the top row down to 1 in the bottom row. Row 128 gives -32640 / 256 =
        // -127.5, truncated to -127, hence grey 128.
        const int grey = 255 + (-255 * y) / 256;   // C++ division truncates toward zero
        std::fill_n(bmp.ScanLine(y), 256, qRgb(grey, grey, grey));
    }
    TQtCanvas& c = bmp.Canvas();
    c.Pen.Width = 1;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Mode = TPenMode::Copy;
    c.Brush.Style = TBrushStyle::Solid;
    const QAction* items[3] = {redit, gedit, bedit};
    for (int ch = 0; ch < 3; ++ch) {
        const size_t n = CurveCount(WorkCurve, ch);
        const std::vector<Tcpoint>& p = CurvePoints(WorkCurve, ch);
        // A count beyond the stored points would make the indexing below read past the vector, and
        // an empty channel has no first or last point.
        if (n == 0 || n > p.size()) continue;
        const bool ticked = items[ch]->isChecked();
        c.Pen.Color = kChannelColour[ch];
        c.Brush.Color = kChannelColour[ch];
        const int y0 = p[0].Y;
        if (ticked) c.Rectangle(0, y0 - 4, 4, y0 + 4);
        // The curve runs level from the left edge to its first point and from its last point to
        // the right edge. Points (40, 200) and (180, 30) draw (0, 200), (40, 200), (180, 30),
        // (255, 30).
        c.MoveTo(0, y0);
        for (size_t i = 0; i < n; ++i) {
            c.LineTo(p[i].X, p[i].Y);
            if (ticked) c.Rectangle(p[i].X - 4, p[i].Y - 4, p[i].X + 4, p[i].Y + 4);
        }
        const int yl = p[n - 1].Y;
        // Centred on x 255, so its right half lies beyond the 256 pixel bitmap.
        if (ticked) c.Rectangle(251, yl - 4, 259, yl + 4);
        c.LineTo(255, yl);
    }
    c.Flush();
    colorlines->update();
}

// Turns WorkCurve into 256 colours for the bar and the target. An empty curve leaves both
// unchanged.
void Tcolorwin::makecolors()
{
    if (WorkCurve.RedCount == 0) return;
    const std::array<TColor, 256> colours = CurveColours(WorkCurve);
    bar_->SetSize(1, 256);
    // The bar is filled upside down: colour 0 goes to row 255 at the bottom and colour 255 to row
    // 0 at the top. optimpal reads the end colours back from these rows.
    for (int p = 0; p < 256; ++p) bar_->ScanLine(255 - p)[0] = ColorToRgb(colours[size_t(p)]);
    colorbar->update();
    // Shows the edit in the target at once, while the data's Palette keeps the curves that Revert
    // needs.
    if (TWerte* data = TargetData()) data->Colours = colours;
}

// Offers each channel to SpanChannel together with its values in the first and last colour. Where
// that reports true, the channel's work curve becomes its base curve as well. The end colours come
// from the bar, so makecolors must have run for the current curve.
void Tcolorwin::optimpal()
{
    const TColor first = RgbToColor(bar_->ScanLine(255)[0]);   // colour 0
    const TColor last = RgbToColor(bar_->ScanLine(0)[0]);      // colour 255
    for (int ch = 0; ch < 3; ++ch)
        if (SpanChannel(BaseCurve, WorkCurve, ch, Component(first, ch), Component(last, ch)))
            CopyChannel(WorkCurve, BaseCurve, ch);
}

// ------------------------------------------------------------------ display range

void Tcolorwin::spinmaxChange()
{
    if (Updating) return;
    TWerte* data = TargetData();
    if (!data) return;
    data->SetMax(spinmax->value());
    // The colours stay the same here, so no recompute of the curves is needed.
    RefreshTarget(false);
}

void Tcolorwin::spinminChange()
{
    if (Updating) return;
    TWerte* data = TargetData();
    if (!data) return;
    data->SetMin(spinmin->value());
    RefreshTarget(false);
}

void Tcolorwin::AutoscaleClick()
{
    TWerte* data = TargetData();
    if (!data) return;
    data->RecalcRange();
    RefreshTarget(true);
    SetRangeBoxes(data->Max, data->Min);
}

void Tcolorwin::Autoscale1Click()
{
    TWerte* data = TargetData();
    if (!data) return;
    data->RangeFromStatistics();
    RefreshTarget(true);
    SetRangeBoxes(data->Max, data->Min);
}

// ------------------------------------------------------------------ curve area

int Tcolorwin::EditedChannel() const
{
    if (redit->isChecked()) return 0;
    if (gedit->isChecked()) return 1;
    if (bedit->isChecked()) return 2;
    return -1;
}

void Tcolorwin::colorlinesMouseDown(TMouseButton button, TShiftState, int x, int y)
{
    // Remembered for addpClick: the new point goes where the menu was opened, not where the mouse
    // is when the item is chosen.
    DownX = x;
    DownY = y;
    delp->setVisible(false);
    const QAction* items[3] = {redit, gedit, bedit};
    bool* drag[3] = {&DragRed, &DragGreen, &DragBlue};
    for (int ch = 0; ch < 3; ++ch) {
        if (!items[ch]->isChecked()) continue;
        // Tested on WorkCurve, because that is the curve on screen. The index found is later used
        // on BaseCurve too, so points must keep the same index in both curves.
        const int32_t hit = HitPoint(WorkCurve, ch, x, y);
        if (hit < 0) continue;
        if (button == TMouseButton::Left) *drag[ch] = true;
        if (button == TMouseButton::Right) delp->setVisible(true);
        // Stays set after the button is released, since Delete Point uses it once the menu has
        // been answered.
        SelPoint = hit;
    }
    if (button == TMouseButton::Right) PopupMenu1->popup(QCursor::pos());
}

void Tcolorwin::colorlinesMouseMove(TShiftState, int x, int y)
{
    colorlines->setCursor(Qt::CrossCursor);
    const bool drag[3] = {DragRed, DragGreen, DragBlue};
    // The drag moves the point in BaseCurve, and the recompute carries it into WorkCurve with
    // brightness and contrast applied. When DragPoint reports no change, the costly redraw of the
    // target is skipped.
    for (int ch = 0; ch < 3; ++ch)
        if (drag[ch] && DragPoint(BaseCurve, ch, SelPoint, x, y)) SpinEdit1Change();
    const QAction* items[3] = {redit, gedit, bedit};
    for (int ch = 0; ch < 3; ++ch)
        if (items[ch]->isChecked() && HitPoint(WorkCurve, ch, x, y) >= 0) colorlines->setCursor(Qt::PointingHandCursor);
}

void Tcolorwin::colorlinesMouseUp(TMouseButton, TShiftState, int, int)
{
    DragRed = false;
    DragBlue = false;
    DragGreen = false;
}

// Makes the three channel items exclusive, though all of them may be off. The handlers hang on
// triggered, which setChecked does not emit, so unticking the others does not come back here.
void Tcolorwin::ChannelClick(QAction* item)
{
    addp->setVisible(false);
    if (item->isChecked()) {
        for (QAction* other : {redit, gedit, bedit})
            if (other != item) other->setChecked(false);
        addp->setVisible(true);
    }
    // The colours are unaffected; just the handles appear or vanish.
    drawlines();
}

void Tcolorwin::reditClick() { ChannelClick(redit); }
void Tcolorwin::geditClick() { ChannelClick(gedit); }
void Tcolorwin::beditClick() { ChannelClick(bedit); }

void Tcolorwin::addpClick()
{
    const int ch = EditedChannel();
    if (ch < 0) return;
    if (!InsertPoint(BaseCurve, WorkCurve, ch, DownX, DownY)) return;
    // Only the edited channel goes back: the other channels' work curves carry the
    // brightness and contrast, which the recompute would apply a second time.
    CopyChannel(WorkCurve, BaseCurve, ch);
    SpinEdit1Change();
}

void Tcolorwin::delpClick()
{
    const int ch = EditedChannel();
    if (ch < 0) return;
    // A refused deletion ends here, before any copying or redrawing.
    if (!DeletePoint(BaseCurve, WorkCurve, ch, SelPoint)) return;
    CopyChannel(WorkCurve, BaseCurve, ch);
    SpinEdit1Change();
}

// ------------------------------------------------------------------ buttons

void Tcolorwin::okbuttonClick()
{
    // A curve that builds no colour table (an intensity outside 0..255 from a palette
    // file) would be stored and saved, and the saved image could not be opened again:
    // the range error stops OK here, with nothing stored.
    {
        // A scratch grid takes the trial, so an exception leaves the curves, the target and the
        // open window as they are.
        TWerte probe;
        CopyCurve(WorkCurve, probe.Palette);
        probe.BuildColourTable();
    }
    // Folds brightness and contrast into the base before optimpal works on both curves. The
    // sliders are not reset here; opencolor does that the next time.
    CopyCurve(WorkCurve, BaseCurve);
    optimpal();
    if (TWerte* data = TargetData()) {
        CopyCurve(WorkCurve, data->Palette);
        // The texture is built after the new palette has been stored in its grid.
        if (auto* view = dynamic_cast<Tglwin*>(Target.data())) view->Tex->BuildTexture();
        if (Target->ScreenName) Target->ScreenName->Modified = true;
        Target->UpdateIcon();
    }
    close();
    if (flimwin) flimwin->close();
}

// Brings back the palette and range from the time of opening and sets the sliders to 0. The editor
// stays open.
void Tcolorwin::revbuttonClick()
{
    TWerte* data = TargetData();
    if (!data) return;
    CopyCurve(data->Palette, BaseCurve);
    data->SetMax(SavedMax);
    data->SetMin(SavedMin);
    if (flimwin && TargetIsImage() && dynamic_cast<TFlimWerte*>(data)) flimwin->RestoreFlimRange();
    if (auto* view = dynamic_cast<Tglwin*>(Target.data())) view->Tex->BuildTexture();
    CopyCurve(BaseCurve, WorkCurve);
    {
        // The data already has its range back, so the boxes are filled without running their
        // handlers.
        FlagGuard filling(Updating);
        SpinEdit1->setValue(0);
        SpinEdit2->setValue(0);
        SetRangeBoxes(SavedMax, SavedMin);
    }
    // Palette alone does not alter the picture; this writes Colours again and redraws the target.
    SpinEdit1Change();
}

// Restores first, then leaves through OK, which stores the restored curves and closes this window
// and the FLIM dialog.
void Tcolorwin::cancelbuttonClick()
{
    revbuttonClick();
    okbuttonClick();
}

// ------------------------------------------------------------------ colour bar

void Tcolorwin::colorbarMouseDown(TMouseButton button, TShiftState, int, int)
{
    if (button == TMouseButton::Right) PopupMenu2->popup(QCursor::pos());
}

void Tcolorwin::cbarcopyClick()
{
    // The copy is as tall as the target window, so it can stand next to a picture of it; without a
    // target the panel's height is used.
    const int h = Target ? Target->height() : Panel1->height();
    if (h <= 0) return;
    TBitmap bmp(50, h);
    bmp.Canvas().StretchDraw(Rect(0, 0, 50, h), *bar_);
    QGuiApplication::clipboard()->setImage(bmp.ToImage());
}

// Copies the bar with the upper limit written above it and the lower limit below it, both taken
// from the range boxes. Without a target the unit stays empty.
void Tcolorwin::cbarnumClick()
{
    const int H = Target ? Target->height() : Panel1->height();
    if (H <= 0) return;
    // One pixel wide at first, because the canvas is needed to measure the texts before the final
    // width is known. The same canvas reference is used after SetSize.
    TBitmap bmp(1, H);
    TQtCanvas& c = bmp.Canvas();
    QString unit;
    if (auto* view = dynamic_cast<Tglwin*>(Target.data())) {
        unit = view->Topo->ZUnit;   // the heights' unit, default font
    } else if (TWerte* data = TargetData()) {
        unit = data->ZUnit;
        if (data->ScaleBar) c.Font = data->ScaleBar->Font;
    }
    c.Font.Color = clBlack;
    const QString top = FloatToStrFixed(spinmax->value(), 2) + QStringLiteral(" ") + unit;
    const QString bottom = FloatToStrFixed(spinmin->value(), 2) + QStringLiteral(" ") + unit;
    // At least 70, so that the end marks, which reach x 65, fit beside short numbers.
    const int width = std::max({c.TextWidth(top), c.TextWidth(bottom), 70});
    const int h1 = c.TextHeight(top) + 5;
    const int h2 = c.TextHeight(bottom) + 5;
    bmp.SetSize(width, H);

    c.Brush.Color = clWhite;
    c.Brush.Style = TBrushStyle::Solid;
    c.FillRect(Rect(0, 0, width, H));
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.TextOut(0, 0, top);
    c.TextOut(0, H - h2 + 2, bottom);
    // With H 300 and texts 15 high, h1 and h2 are 20: the frame spans y 19 to 281, the bar fills
    // 20 to 280 inside it, and the lower text starts at 282.
    c.Rectangle(4, h1 - 1, 56, H - h2 + 1);
    c.StretchDraw(Rect(5, h1, 55, H - h2), *bar_);
    // The two lines extend the frame's top and bottom edges to the right, marking the ends the
    // numbers belong to.
    c.Line(4, h1 - 1, 65, h1 - 1);
    c.Line(4, H - h2 + 1, 65, H - h2 + 1);
    QGuiApplication::clipboard()->setImage(bmp.ToImage());
}
