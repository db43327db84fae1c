/*
 * Draws stored spectra as a line graph and handles its keys, overlay and copies. Spectra holds the
 * data and styles; Chart holds only what is drawn, and Image1Resize rebuilds it from Spectra,
 * paints it into picture_ and has Image1 show that. Markers and cross-hair are laid over a copy at
 * paint time, so moving them needs no new rendering. Callers that change data or style use Redraw,
 * which also renews the icon.
 */
#include "windows/linegraph/specwin.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/qtcanvas.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specsetup.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <algorithm>

namespace {

const QString kHelpKeyword = QStringLiteral("HTML/specwin.html");
// More spectra than this are never drawn together: one at a time instead.
constexpr int32_t kShowAllLimit = 100;

// The menu owns the action. Qt flips a checkable item before it emits triggered, so a handler
// already sees the new state.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool check)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(check);
    return a;
}

} // namespace

Tspecwin::Tspecwin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName)
    : Tbasewin(width, height, std::move(screenName), QSize(515, 367))
{
    setMinimumSize(50, 50);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new TPictureControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::CrossCursor);
    Image1->setGeometry(rect());
    Image1->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { Image1MouseDown(b, s, x, y); };
    Image1->OnMouseMove = [this](TShiftState s, int x, int y) { Image1MouseMove(s, x, y); };
    Image1->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { Image1MouseUp(b, s, x, y); };
    Image1->OnDblClick = [this] { Image1DblClick(); };
    // The sign of delta alone picks the direction; a delta of 0 does nothing.
    Image1->OnMouseWheel = [this](TShiftState, int delta, int, int) {
        if (delta < 0) Image1MouseWheelDown();
        else if (delta > 0) Image1MouseWheelUp();
    };
    Image1->OnPaintOverlay = [this](QPainter& p) { Image1Paint(p); };
    // Image1 is given a plain pointer, so picture_ has to exist first and outlive the control; the
    // destructor sees to the second part.
    picture_ = std::make_unique<TBitmap>();
    Image1->SetBitmap(picture_.get());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    specmeasure = AddItem(PopupMenu1, "specmeasure", QStringLiteral("Measure"), true);
    specimage = AddItem(PopupMenu1, "specimage", QStringLiteral("Make Image"), false);
    // Has no handler connected here: Image1Paint reads its check mark.
    speccross = AddItem(PopupMenu1, "speccross", QStringLiteral("Show Cross"), true);
    SpecData = AddItem(PopupMenu1, "SpecData", QStringLiteral("Show Data"), false);
    connect(specmeasure, &QAction::triggered, this, [this] { specmeasureClick(); });
    connect(specimage, &QAction::triggered, this, [this] { specimageClick(); });
    connect(SpecData, &QAction::triggered, this, [this] { SpecDataClick(); });

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // Form1 is tested when the key is pressed, not when the shortcut is made.
    connect(help, &QShortcut::activated, this, [] {
        if (Form1) Form1->OpenHelpKeyword(kHelpKeyword);
    });

    MouseDown = false;
    // The first spectrum, shown in the chart in its own style.
    auto first = std::make_unique<TLineSeries>();
    first->Style.ShowLines = true;
    first->Style.ShowPoints = true;
    SourceImage = nullptr;
    MarkerDrag = 0;
    Marker1 = Marker2 = 0;
    Chart.Title.Brush.Color = clWhite;
    first->Style.PointerStyle = TSeriesPointerStyle::psNone;
    first->Style.PointerPenWidth = 2;
    // The chart gets a series of its own with the same style, while the spectrum itself moves into
    // Spectra. The window thus starts with one spectrum, and CurrentSpectrum 0 is valid.
    Chart.AddSeries()->CopyStyleFrom(*first);
    Spectra.push_back(std::move(first));
    CurrentSpectrum = 0;
    Chart.BottomAxis.Visible = true;
    Chart.LeftAxis.Visible = true;
    ShowAll = false;
}

// Members are destroyed before QWidget deletes its children, so Image1 would outlive the picture_
// it points to. Deleting it here first avoids that.
Tspecwin::~Tspecwin()
{
    // The control only shows the picture.
    delete Image1;
    Image1 = nullptr;
}

// Clearing IconValid makes Image1Resize renew the icon too. Resizing and the keys call
// Image1Resize directly and keep a valid icon.
void Tspecwin::Redraw()
{
    IconValid = false;
    Image1Resize();
}

void Tspecwin::Image1Resize()
{
    const int32_t count = int32_t(Spectra.size());
    const QString name = ScreenName ? ScreenName->FullName() : QString();
    // Up to and including 100 spectra are drawn together; 101 fall back to the current one even
    // with ShowAll set.
    if (ShowAll && count <= kShowAllLimit) {
        setWindowTitle(name + " (Show all " + IntToStr(count) + " spectra)");
        RebuildChartSeries(count);
        for (int32_t i = 0; i < count; ++i) Chart.Series(i)->AssignPoints(*Spectra[size_t(i)]);
    } else {
        setWindowTitle(name + " (" + IntToStr(int64_t(CurrentSpectrum) + 1) + " of " + IntToStr(count) + ")");
        // The points come after the rebuild, which discards the old series. With CurrentSpectrum
        // outside the list the one series stays empty.
        RebuildChartSeries(1);
        if (CurrentSpectrum >= 0 && CurrentSpectrum < count)
            Chart.Series(0)->AssignPoints(*Spectra[size_t(CurrentSpectrum)]);
    }
    // Outside a drag the markers return to the two ends of the first series, or to 0 without
    // points. During a drag they must keep the place the user gave them.
    if (MarkerDrag == 0) {
        const TDoubleRect* e = Chart.SeriesCount() > 0 ? &Chart.Series(0)->Extent() : nullptr;
        Marker1 = e && !e->Empty ? e->XMin : 0;
        Marker2 = e && !e->Empty ? e->XMax : 0;
    }
    const int w = std::max(0, Image1->width()), h = std::max(0, Image1->height());
    picture_->SetSize(w, h);
    Chart.SetBounds(w, h);
    Chart.Paint(picture_->Canvas(), Rect(0, 0, w, h));
    picture_->EndUpdate();
    if (!IconValid) UpdateIcon();
    Image1->update();
}

// Makes styled series without points; Image1Resize assigns those. With count 1 and CurrentSpectrum
// 4, the loop copies the style of spectrum 0 and the last step replaces it with that of spectrum
// 4.
void Tspecwin::RebuildChartSeries(int32_t count)
{
    Chart.ClearSeries();
    const int32_t stored = int32_t(Spectra.size());
    for (int32_t i = 0; i < count; ++i) {
        TLineSeries* s = Chart.AddSeries();
        if (i < stored) s->CopyStyleFrom(*Spectra[size_t(i)]);
    }
    // The single shown series looks like the current spectrum.
    if (count == 1 && CurrentSpectrum >= 0 && CurrentSpectrum < stored)
        Chart.Series(0)->CopyStyleFrom(*Spectra[size_t(CurrentSpectrum)]);
}

void Tspecwin::UpdateIcon()
{
    // An empty picture has nothing to scale, so the icon's drawing is left as it was.
    if (picture_->Width() > 0 && picture_->Height() > 0)
        NIcon->Canvas().StretchDraw(Rect(0, 0, 32, 32), *picture_);
    NIcon->EndUpdate();
    Tbasewin::UpdateIcon();
}

// Hides the window without deleting it, so its spectra and settings remain.
void Tspecwin::FormClose()
{
    hide();
    if (WindowList) WindowList->RefreshWindowItem(this);
}

// The markers are kept in graph units and converted at each paint, so they stay at their x values
// when the window changes size. Marker1 is green, Marker2 red.
void Tspecwin::DrawMeasureMarkers(TCanvas& canvas)
{
    if (!specmeasure->isChecked()) return;
    const TDoubleRect e = Chart.CurrentExtent();
    const int top = Chart.YGraphToImage(e.YMax), bottom = Chart.YGraphToImage(e.YMin);
    canvas.Pen.Color = clGreen;
    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Width = 2;
    const int x1 = Chart.XGraphToImage(Marker1);
    canvas.Line(x1, top, x1, bottom);
    canvas.Pen.Color = clRed;
    const int x2 = Chart.XGraphToImage(Marker2);
    canvas.Line(x2, top, x2, bottom);
}

void Tspecwin::Image1Paint(QPainter& painter)
{
    const bool measure = specmeasure->isChecked();
    if (!measure) {
        // With measuring off both markers go to 0, and the source image is told so at every paint.
        Marker1 = Marker2 = 0;
        // The source image's profile markers follow.
        if (SourceImage) {
            SourceImage->SyncLineMarkers();
            SourceImage->RepaintImage();
        }
    }
    const bool cross = speccross->isChecked();
    if ((!measure && !cross) || picture_->Width() <= 0 || picture_->Height() <= 0) return;
    // The cross-hair draws with XOR, which needs pixels to combine with: draw on a copy.
    QImage layer = picture_->ToImage();
    {
        // The inner block ends the canvas before its layer is drawn to the widget.
        TQtCanvas canvas(&layer);
        DrawMeasureMarkers(canvas);
        if (cross) {
            const TDoubleRect e = Chart.CurrentExtent();
            const int top = Chart.YGraphToImage(e.YMax), bottom = Chart.YGraphToImage(e.YMin);
            const int left = Chart.XGraphToImage(e.XMin), right = Chart.XGraphToImage(e.XMax);
            canvas.Pen.Color = clYellow;
            // Set after the markers, which are drawn in Copy mode.
            canvas.Pen.Mode = TPenMode::Xor;
            canvas.Line(MouseX, bottom, MouseX, top);
            canvas.Line(left, MouseY, right, MouseY);
        }
        canvas.Flush();
    }
    painter.drawImage(0, 0, layer);
}

// Copies the points as well as the styles, so the new window shares no spectrum with this one.
// Entries of Spectra must not be null here.
Tspecwin* Tspecwin::Duplicate()
{
    auto* copy = new Tspecwin(0, 0, ScreenName ? std::make_unique<Tscreenname>(*ScreenName)
                                                : std::make_unique<Tscreenname>());
    TChart& c = copy->Chart;
    c.Color = Chart.Color;
    c.Frame.Width = Chart.Frame.Width;
    for (auto [from, to] : {std::pair{&Chart.BottomAxis, &c.BottomAxis}, std::pair{&Chart.LeftAxis, &c.LeftAxis}}) {
        to->Visible = true;
        to->Title.Caption = from->Title.Caption;
        to->Grid = from->Grid;
        to->Title.Font = from->Title.Font;
    }
    c.Title.Text = Chart.Title.Text;
    c.Title.Visible = Chart.Title.Visible;
    c.Title.Font = Chart.Title.Font;
    copy->ShowAll = ShowAll;
    copy->ScreenName = ScreenName ? ScreenName->Derive(QStringLiteral("copy")) : std::make_unique<Tscreenname>();
    // The constructor has already stored one spectrum, which would otherwise stand before the
    // copies.
    copy->Spectra.clear();
    copy->Spectra.reserve(Spectra.size());
    for (const auto& s : Spectra) {
        auto n = std::make_unique<TLineSeries>();
        n->CopyStyleFrom(*s);
        n->AssignPoints(*s);
        copy->Spectra.push_back(std::move(n));
    }
    copy->Redraw();
    return copy;
}

void Tspecwin::resizeEvent(QResizeEvent* event)
{
    Tbasewin::resizeEvent(event);
    Image1->setGeometry(rect());
    // Rendered again only when the picture's size really changes.
    if (Image1->width() != picture_->Width() || Image1->height() != picture_->Height()) Image1Resize();
}

void Tspecwin::keyPressEvent(QKeyEvent* event)
{
    const QChar c = TypedKeyChar(event);
    if (!c.isNull()) FormKeyPress(c);
}

void Tspecwin::FormKeyPress(QChar key)
{
    const int32_t count = int32_t(Spectra.size());
    switch (key.unicode()) {
    case 3: Chart.CopyToClipboardBitmap(); break;
    case 8: if (Form1) Form1->MenulastClick(); break;
    case 20: CopyDataAsText(); break;
    case 32: if (Form1) Form1->MenunextClick(); break;
    // Width only: 500 becomes 550, and '-' makes it 450. The new picture comes from resizeEvent,
    // and the minimum size set in the constructor stops the shrinking at 50.
    case '+': resize(nearest(width() * 1.1), height()); break;
    case '-': resize(nearest(width() * 0.9), height()); break;
    case 'q':
        ShowAll = !ShowAll;
        Image1Resize();
        break;
    case 's':
        CurrentSpectrum = std::max(CurrentSpectrum - 1, 0);
        Image1Resize();
        break;
    case 'w':
        // Stops at the last spectrum: with 3 stored, index 2 stays 2. The inner max keeps the
        // index at 0 for an empty list.
        CurrentSpectrum = std::min(checkedAdd(CurrentSpectrum, 1), std::max(count - 1, 0));
        Image1Resize();
        break;
    default: break;
    }
}

// Writes one line per point, x and y parted by a tab. The source is the chart's first series: the
// current spectrum in single view, the first stored one when several are drawn together. Without
// points the clipboard keeps its contents.
void Tspecwin::CopyDataAsText()
{
    Memo1->clear();
    if (Chart.SeriesCount() == 0) return;
    const TLineSeries& s = *Chart.Series(0);
    QString text;
    // Room for about 24 characters a line, to save regrowing; longer lines still fit.
    text.reserve(qsizetype(s.Count()) * 24);
    for (int32_t i = 0; i < s.Count(); ++i) {
        text += FloatToStr(s.GetX(i));
        text += QChar('\t');
        text += FloatToStr(s.GetY(i));
        text += QStringLiteral("\r\n");
    }
    Memo1->setPlainText(text);
    // Straight to the clipboard: a text box would turn CR LF into its own line ends.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// The one shared dialog is pointed at this window; when there is no dialog the click does nothing.
void Tspecwin::Image1DblClick()
{
    if (specsetwin) specsetwin->OpenFor(this);
}
