/*
 * Shows one data grid as a picture and keeps window size, bitmap and caption in step with it. A
 * size change runs from resizeEvent through FormResize, which corrects the height, to Redraw,
 * which sizes the bitmap to the picture control and lets the grid render into it. picture_ keeps
 * pointing at the bitmap shown while ownership passes between ownPicture_ and the grid, so code
 * that swaps or frees either side has to keep the two in agreement. Keys and wheel mostly just
 * resize the window or move ActiveLine, and the rest follows from that.
 */
#include "windows/image/imagewin.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/qtcanvas.h"
#include "platform/screenplace.h"
#include "windows/base/windowhooks.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <algorithm>

namespace {

constexpr TColor kPictureTransparent = 0xFF00FF;
const QString kHelpKeyword = QStringLiteral("HTML/imagewin.html");

enum : int { vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40 };

// Zero stands for every key that is not an arrow; FormKeyDown ignores it.
int VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    // Qt's codes of "%", "&", "'" and "(" are 37 .. 40: passed on they would be arrows.
    default: return 0;
    }
}

} // namespace

QSize TForm2::PictureWindowSize(int32_t w, int32_t h, const QWidget* window)
{
    // An empty grid has no aspect, and a zero side would be divided by below. It is returned
    // unscaled, without the minimum window size.
    if (w <= 0 || h <= 0) return QSize(std::max(w, 0), std::max(h, 0));
    QSize size(w, h);
    // A 10 x 200 grid has side 10, so scale is 6.4 and the size becomes 64 x 1280 before the
    // screen fit.
    if (const int side = std::min(w, h); side < kMinPictureSide) {
        const double scale = double(kMinPictureSide) / side;
        // Bounded before rounding: only the screen fit below decides the final size.
        size = QSize(nearest(std::min(w * scale, 1e7)), nearest(std::min(h * scale, 1e7)));
    }
    QRect area = AvailableArea(Form1 ? Form1->geometry().center() : QPoint());
    // New windows cascade from below the main window.
    if (Form1 && Form1->isVisible()) area.setTop(std::max(area.top(), Form1->frameGeometry().bottom() + 1 + 25));
    // The frame margins come off the area first, so that the window fits together with its frame
    // and not just its client area.
    size = FitInto(size, area.size().shrunkBy(FrameMargins(window)));
    // Each side is raised on its own: a very long, thin grid can leave the fit with a short side
    // under the minimum, and only that side grows here.
    return size.expandedTo(QSize(kMinWindowSide, kMinWindowSide));
}

void TForm2::FitToImage()
{
    if (!Werte || Werte->Width <= 0 || Werte->Height <= 0) return;
    // Remembered because Qt sends no resize event for an unchanged size and holds it back for a
    // hidden window. In both cases FormResize has to be called directly.
    const QSize before = size();
    resize(PictureWindowSize(Werte->Width, Werte->Height, this));
    // A visible window has kept its aspect and rendered in its resize event already.
    if (size() == before || !isVisible()) FormResize();
    KeepOnScreen(this);
}

TForm2::TForm2(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName)
    : Tbasewin(width, height, std::move(screenName), QSize(400, 300),
               Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
               width > 0 && height > 0 ? PictureWindowSize(width, height) : QSize())
{
    setMinimumSize(kMinWindowSide, kMinWindowSide);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image = new TPictureControl(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setCursor(Qt::CrossCursor);
    Image->SetStretch(true);
    Image->SetProportional(true);
    Image->SetCenter(true);
    Image->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseDown(b, s, x, y); };
    Image->OnMouseMove = [this](TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    Image->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseUp(b, s, x, y); };
    Image->OnDblClick = [this] { ImageDblClick(); };
    // The sign of delta alone decides; how far the wheel turned does not matter, and a delta of
    // zero does nothing.
    Image->OnMouseWheel = [this](TShiftState, int delta, int, int) {
        if (delta < 0) ImageMouseWheelDown();
        else if (delta > 0) ImageMouseWheelUp();
    };
    Image->OnPaintOverlay = [this](QPainter& p) { ImagePaint(p); };

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Imagemenu = new QMenu(this);
    Imagemenu->setObjectName(QStringLiteral("Imagemenu"));
    Linemenu = new QMenu(this);
    Linemenu->setObjectName(QStringLiteral("Linemenu"));
    CreateLineActions();
    CreateMenus();

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] {
        if (Form1) Form1->OpenHelpKeyword(kHelpKeyword);
    });

    LineGraphMode = false;
    MouseIsDown = false;
    Image->setGeometry(rect());
    // Negative sizes become 0. The bitmap gets its display size later, in Redraw.
    ownPicture_ = std::make_unique<TBitmap>(std::max(width, 0), std::max(height, 0));
    picture_ = ownPicture_.get();
    Image->SetBitmap(picture_);
    // Showing delivers the pending resize event, which can run through FormResize into Redraw, so
    // Image and the picture have to be in place before this call.
    show();
    // Cleared after show(), so that the next Redraw calls UpdateIcon even if showing has already
    // rendered once.
    IconValid = false;
    // Sized with the frame of another window: a large picture is fitted again with
    // its own frame once that is known, unless the window has been sized since.
    WhenFramed(this, [this, given = size()] {
        const QRect area = AvailableArea(frameGeometry().center());
        if (size() == given && !IsMaximized(this) && !area.contains(frameGeometry()))
            FitToImage();
    });
}

// Qt would delete the child control only in the QWidget destructor, after ownPicture_ and the
// members of the base are gone. Deleting Image first keeps it from outliving the bitmap it points
// to.
TForm2::~TForm2()
{
    // The control only shows the picture; whoever holds the bitmap frees it.
    delete Image;
    // RepaintImage tests this pointer, so a repaint asked for while the cuts are being detached
    // below finds null and does nothing.
    Image = nullptr;
    // A window freed without DeleteWerte must not stay in any cut.
    if (Form1)
        for (TLineCut* cut : Form1->LineCuts)
            if (cut->IndexOfWindow(this) >= 0) cut->RemoveWindow(this);
}

void TForm2::SetWerte(std::unique_ptr<TWerte> grid)
{
    // True once Redraw has handed the picture to the current grid. Before that ownPicture_ still
    // holds it, and the new grid keeps its own bitmap until the next Redraw.
    const bool attached = Werte && Werte->Bitmap.get() == picture_;
    if (attached) {
        ownPicture_ = std::move(Werte->Bitmap);
        // The move left a null pointer behind; the outgoing grid gets an empty bitmap in its place
        // before it is freed.
        Werte->Bitmap = std::make_unique<TBitmap>();
    }
    // Frees the old grid. With a null grid the picture stays in ownPicture_, ready for whichever
    // grid comes next.
    Werte = std::move(grid);
    // The new grid renders into the same picture the window shows.
    if (attached && Werte) Werte->Bitmap = std::move(ownPicture_);
}

void TForm2::Redraw()
{
    if (!Werte || Werte->Width == 0) return;
    // Equal limits give no range to spread the palette over, so they are worked out again before
    // rendering.
    if (Werte->Min == Werte->Max) Werte->RecalcRange();
    // Three cases: the grid already holds the picture and nothing moves; the window holds it and
    // hands it over; or neither does and a new one is made first.
    if (Werte->Bitmap.get() != picture_) {
        if (!ownPicture_) {
            // Nobody holds the picture any more: start a new one.
            ownPicture_ = std::make_unique<TBitmap>();
            picture_ = ownPicture_.get();
            Image->SetBitmap(picture_);
        }
        Werte->Bitmap = std::move(ownPicture_);   // frees the grid's own bitmap
    }
    TBitmap& bmp = *picture_;
    TQtCanvas& canvas = bmp.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = clBlack;
    canvas.FillRect(Rect(0, 0, bmp.Width() - 1, bmp.Height() - 1));
    // The picture is rendered at control size, not at one pixel per data value. UpdateBitmap draws
    // into this same bitmap, so the size has to be set before it is called.
    bmp.SetSize(Image->width(), Image->height());
    bmp.SetTransparent(true);
    bmp.SetTransparentColor(kPictureTransparent);
    Werte->UpdateBitmap();
    // Comes after UpdateBitmap because the icon is a shrunken copy of the rendered picture.
    if (!IconValid) UpdateIcon();

    const QString name = ScreenName ? ScreenName->FullName() : QString();
    // For a 256 x 128 grid measuring 10 x 5 nm the caption reads "name (10.00 nm x 5.00 nm) -
    // (256px x 128px)".
    setWindowTitle(name + " (" + FloatToStrFixed(Werte->XSize, 2) + " " + Werte->XUnit + " x " +
                   FloatToStrFixed(Werte->YSize, 2) + " " + Werte->YUnit + ") - (" +
                   IntToStr(Werte->Width) + "px x " + IntToStr(Werte->Height) + "px)");
    Image->update();
}

void TForm2::UpdateIcon()
{
    if (Werte && Werte->Bitmap) NIcon->Canvas().StretchDraw(Rect(0, 0, 32, 32), *Werte->Bitmap);
    Tbasewin::UpdateIcon();
}

void TForm2::FormClose() { hide(); }

void TForm2::ImageColorsClick()
{
    if (WindowHooks.OpenColorEditor) WindowHooks.OpenColorEditor(this);
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    Tbasewin::resizeEvent(event);
    // Has to precede FormResize, since Redraw takes the bitmap size from the control. The nested
    // event caused by FormResize stops after this line because inResize_ is set.
    Image->setGeometry(rect());
    if (!inResize_) FormResize();
}

void TForm2::FormResize()
{
    if (!Werte || Werte->Width <= 0) return;
    if (Werte->Height <= 0) return;   // no aspect to keep
    // Clears the flag on every way out, exceptions included; a flag left set would stop later
    // resize events from rendering.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inResize_);
    const double ratio = double(Werte->Width) / double(Werte->Height);
    // A maximized window keeps the size it was given (resizing would restore it, at a
    // height that may leave the screen); the picture keeps the aspect inside it.
    if (!IsMaximized(this) && nearest(height() * ratio) != width()) {
        // With a 200 x 100 grid the ratio is 2. A window dragged to 300 x 100 fails the test (100
        // * 2 is not 300) and gets height 150.
        resize(width(), nearest(width() / ratio));
        // A hidden window gets its resize event only when shown, so the control is sized here too;
        // otherwise Redraw would use the old size.
        Image->setGeometry(rect());
    }
    Redraw();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(VirtualKey(event->key()));
    const QChar c = TypedKeyChar(event);
    if (!c.isNull()) FormKeyPress(c);
}

// Both ends move by the same step, so the cut keeps its length and direction. Changed() is called
// once, after both ends are set, and not at all for other keys.
void TForm2::FormKeyDown(int key)
{
    if (!ActiveLine) return;
    TLineCut& line = *ActiveLine;
    switch (key) {
    case vkLeft:
        line.SetStartX(checkedAdd(line.StartX, -1));
        line.SetEndX(checkedAdd(line.EndX, -1));
        break;
    case vkUp:
        line.SetStartY(checkedAdd(line.StartY, -1));
        line.SetEndY(checkedAdd(line.EndY, -1));
        break;
    case vkRight:
        line.SetStartX(checkedAdd(line.StartX, 1));
        line.SetEndX(checkedAdd(line.EndX, 1));
        break;
    case vkDown:
        line.SetStartY(checkedAdd(line.StartY, 1));
        line.SetEndY(checkedAdd(line.EndY, 1));
        break;
    default:
        return;
    }
    line.Changed();
}

void TForm2::FormKeyPress(QChar key)
{
    // The codes below 32 are control characters: 3 is Ctrl+C, 8 is Backspace and 20 is Ctrl+T.
    switch (key.unicode()) {
    case 3: CopyBitmap(); break;
    case 8: if (Form1) Form1->MenulastClick(); break;
    case 20: CopyValuesAsText(); break;
    case 32: if (Form1) Form1->MenunextClick(); break;
    // Only the width is set; FormResize then derives the height. With an aspect of 2, a 200 x 100
    // window becomes 220 x 110 here and 180 x 90 with the minus key.
    case '+': resize(nearest(width() * 1.1), height()); break;
    case '-': resize(nearest(width() * 0.9), height()); break;
    default: break;
    }
}

void TForm2::CopyValuesAsText()
{
    if (!Werte) return;
    const int32_t w = Werte->Width, h = Werte->Height;
    QString text;
    // A guess of eight characters per value plus CR LF per row. The casts come before the
    // multiplication, as 50000 x 50000 values would already overflow 32 bits.
    text.reserve(qsizetype(w) * h * 8 + qsizetype(h) * 2);
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t col = 0; col < w; ++col) {
            text += FloatToStr(Werte->GetValue(col, row));
            text += QChar('\t');
        }
        text += QStringLiteral("\r\n");
    }
    // Straight to the clipboard: a text box would turn CR LF into its own line ends.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TForm2::CopyBitmap()
{
    // Copies the picture as rendered, at the size shown; cut lines are drawn over the control and
    // are not part of it.
    if (picture_) QGuiApplication::clipboard()->setImage(picture_->ToImage());
}

// Needs a grid in this window. The constructor already shows the copy, and SetWerte then swaps in
// the cloned grid.
TForm2* TForm2::Duplicate(const QString& step)
{
    std::unique_ptr<Tscreenname> name =
        ScreenName ? ScreenName->Derive(step) : std::make_unique<Tscreenname>();
    auto* copy = new TForm2(Werte->Width, Werte->Height, std::move(name));
    copy->SetWerte(Werte->Clone());
    copy->resize(width(), height());
    // The resize brings no event if the size is already right, so the clone is rendered here in
    // any case.
    copy->Redraw();
    return copy;
}

void TForm2::ImageRepaintClick()
{
    IconValid = false;
    Redraw();
    update();
}

// Repaints the control and the cuts drawn over it without rendering the grid again, which makes it
// much cheaper than Redraw.
void TForm2::RepaintImage()
{
    if (Image) Image->update();
}
