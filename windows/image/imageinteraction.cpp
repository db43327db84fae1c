// What the mouse does on an image: pointer to data pixel, the status-bar read-outs,
// grabbing and dragging line cuts, the profile and cut-out they feed, and the overlay
// that draws them. Cuts are owned by Form1->LineCuts; windows only refer to them.
#include "windows/base/windowlist.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "windows/base/windowhooks.h"
#include "core/bar.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/qtcanvas.h"
#include "platform/screenplace.h"
#include "windows/image/cutpict.h"
#include "windows/image/imagewin.h"
#include "windows/image/profilegraph.h"
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

const QString kGap = QStringLiteral("   ");

QString Fixed2(double v) { return FloatToStrFixed(v, 2); }

// A negative index means that the cut does not refer to this window.
bool Shows(const TLineCut* cut, const TForm2* win) { return cut->IndexOfWindow(win) >= 0; }

// The line read-out of a dragged cut on grid g.
QString LineReadout(const TLineCut& cut, const TWerte& g)
{
    // Widened to 64 bits before subtracting, so that end points far apart cannot overflow. The
    // sign is kept: a cut drawn leftwards has a negative dX.
    const int64_t pdx = int64_t(cut.EndX) - cut.StartX;
    const int64_t pdy = int64_t(cut.EndY) - cut.StartY;
    const double dx = g.ColToX(cut.EndX) - g.ColToX(cut.StartX);
    const double dy = g.RowToY(cut.EndY) - g.RowToY(cut.StartY);
    QString s = "dX: " + Fixed2(dx) + " " + g.XUnit + " (" + IntToStr(pdx) + " px)" + kGap;
    s += "dY: " + Fixed2(dy) + " " + g.YUnit + " (" + IntToStr(pdy) + " px)" + kGap;
    if (cut.RectMode)
        s += "A: " + Fixed2(dy * dx) + " " + g.XUnit + QStringLiteral("\u00B2 (") + IntToStr(pdx * pdy) +
             QStringLiteral(" px\u00B2)") + kGap;
    else
        s += "L: " + Fixed2(std::sqrt(dx * dx + dy * dy)) + " " + g.XUnit + " (" +
             FloatToStrFixed(std::sqrt(double(pdx) * pdx + double(pdy) * pdy), 1) + " px)" + kGap;
    s += "dZ: " + Fixed2(g.GetValue(cut.EndX, cut.EndY) - g.GetValue(cut.StartX, cut.StartY)) + " " + g.ZUnit + kGap;
    // Pixel units; + 0.0 keeps a leftward horizontal line from showing "-0".
    const double angle = pdx == 0 ? 90.0 : std::atan(double(pdy) / double(pdx)) * 180.0 / std::numbers::pi + 0.0;
    s += "Angle:" + FloatToStr(angle, 4) + QStringLiteral("\u00B0") + kGap;
    return s;
}

} // namespace

// Kept apart from CreateMenus, which places both actions in menus and so needs them to exist
// already.
void TForm2::CreateLineActions()
{
    ImageMeasure = new QAction(QStringLiteral("Measure"), this);
    ImageMeasure->setObjectName(QStringLiteral("ImageMeasure"));
    connect(ImageMeasure, &QAction::triggered, this, [this] { ImageMeasureClick(); });
    MenuLine = new QAction(QStringLiteral("Cut Line"), this);
    MenuLine->setObjectName(QStringLiteral("MenuLine"));
    connect(MenuLine, &QAction::triggered, this, [this] { MenuLineClick(); });
}

TPoint TForm2::ScreenToPixel(int x, int y) const
{
    if (!Werte || Werte->Width <= 0 || Werte->Height <= 0) return TPoint{0, 0};
    const int32_t W = Werte->Width, H = Werte->Height;
    // The smaller ratio fits the whole grid into the control with its aspect kept, so one
    // direction may have unused space. A 100 x 50 grid in a 200 x 200 control gets scale 2 and is
    // drawn 200 x 100.
    const double scale = std::min(double(Image->height()) / H, double(Image->width()) / W);
    // A control too small to show anything maps one to one.
    const int32_t dw = std::max(nearest(W * scale), 1);
    const int32_t dh = std::max(nearest(H * scale), 1);
    // 1-based column and row under the pointer. With 100 columns drawn 200 wide, x = 100 gives
    // floor(50) + 1 = 51. Positions beyond the right or bottom edge stay on the last pixel: x =
    // 200 would give 101 and is cut to 100. Negative positions are not caught here.
    const double c0 = std::min(std::floor(double(x) * W / dw) + 1, double(W));
    const double r0 = std::min(std::floor(double(y) * H / dh) + 1, double(H));
    // The rendering's rotation on 0-based numbers, then back to 1-based: the pixel
    // the picture shows under the pointer, also when it is turned.
    const double t = -Werte->Angle * std::numbers::pi / 180.0;
    // Twice the distance from the centre, plus one, makes pixel centres whole numbers for odd and
    // even sizes alike. With W = 100, the 0-based columns 49 and 50 become -1 and 1, evenly placed
    // about the axis of rotation.
    const double p = 2 * (r0 - 1 - H / 2.0) + 1;
    const double q = 2 * (c0 - 1 - W / 2.0) + 1;
    const int32_t xr = nearest(std::sin(t) * p + std::cos(t) * q);
    const int32_t yr = nearest(std::cos(t) * p - std::sin(t) * q);
    // Undoes the doubling and the shift: for W = 100 and no rotation, q = 1 gives 0 / 2 + 50 + 1 =
    // 51. On a turned picture the result can lie outside the grid, as it is not clamped again: at
    // 90 degrees the top left corner of a 100 x 50 grid maps to (75, -24).
    return TPoint{checkedAdd(nearest((xr - 1) / 2.0 + W / 2.0), 1), checkedAdd(nearest((yr - 1) / 2.0 + H / 2.0), 1)};
}

void TForm2::ImageMouseDown(TMouseButton button, TShiftState, int x, int y)
{
    if (!Werte || Werte->Width <= 0 || Werte->Height <= 0) return;
    const int32_t W = Werte->Width;
    if (button == TMouseButton::Middle) {
        // A middle click gives the window the grid's size, one screen unit per data pixel.
        resize(W, Werte->Height);
        return;
    }
    const TPoint px = ScreenToPixel(checkedAdd(x, 1), checkedAdd(y, 1));
    if (button == TMouseButton::Right) {
        // The cursor shape carries the answer from ImageMouseMove, which shows the hand over a
        // cut. Changing the cursor there therefore changes which menu opens here.
        if (Image->cursor().shape() == Qt::PointingHandCursor) {
            // Makes the cut under the pointer the active one before the menu opens, because
            // LinedeleteClick works on ActiveLine. Where several overlap, the last in the list
            // wins.
            if (Form1)
                for (TLineCut* cut : Form1->LineCuts)
                    if (cut->IsOver(px.X, px.Y)) ActiveLine = cut;
            Linemenu->popup(QCursor::pos());
        } else {
            Imagemenu->popup(QCursor::pos());
        }
        return;
    }
    MouseIsDown = true;
    // With a spectrum graph rather than a line profile, a click picks a pixel. The index is
    // 0-based and row by row: pixel (3, 2) in a grid 100 wide gives 1 * 100 + 2 = 102.
    if (auto* graph = dynamic_cast<TProfileGraph*>(LineGraph); graph && !LineGraphMode)
        graph->ShowPixelSpectrum((int64_t(px.Y) - 1) * W + (int64_t(px.X) - 1));
    if (!Form1) return;
    // By index: a drag may repaint, and nothing here changes the list.
    for (size_t i = 0; i < Form1->LineCuts.size(); ++i) {
        TLineCut* cut = Form1->LineCuts[i];
        // The loop does not stop at the first hit: cuts that accept the grab are dragged to the
        // pointer in turn, and the last of them becomes ActiveLine.
        if (cut->GrabAt(px.X, px.Y)) {
            ActiveLine = cut;
            cut->DragTo(px.X, px.Y);
        }
    }
}

void TForm2::ImageMouseMove(TShiftState, int x, int y)
{
    if (!Form1) return;
    Form1->SetPanelText(0, windowTitle());
    if (!Werte || Werte->Width <= 0 || Werte->Height <= 0) return;
    const TWerte& g = *Werte;
    // While a button is held, Qt keeps reporting moves outside the control, with negative
    // coordinates to the left and above. They count as the edge.
    const TPoint px = ScreenToPixel(std::max(x, 0), std::max(y, 0));
    const QString pointer = "X: " + Fixed2(g.ColToX(px.X)) + " " + g.XUnit + " (" + IntToStr(px.X) + " px)" + kGap +
                            "Y: " + Fixed2(g.RowToY(px.Y)) + " " + g.YUnit + " (" + IntToStr(px.Y) + " px)" + kGap +
                            "Z: " + Fixed2(g.GetValue(px.X - 1, px.Y - 1)) + " " + g.ZUnit + kGap;

    const bool over = std::any_of(Form1->LineCuts.begin(), Form1->LineCuts.end(),
                                  [&](const TLineCut* cut) { return cut->IsOver(px.X, px.Y); });
    Image->setCursor(over ? Qt::PointingHandCursor : Qt::CrossCursor);

    // ActiveLine outlives the drag, so the button state has to be tested as well or the cut would
    // follow the free pointer.
    if (ActiveLine && MouseIsDown) {
        ActiveLine->DragTo(px.X, px.Y);
        Form1->SetPanelText(2, LineReadout(*ActiveLine, g));
    }
    Form1->SetPanelText(1, pointer);
}

void TForm2::ImageMouseUp(TMouseButton button, TShiftState, int, int)
{
    if (button != TMouseButton::Left) return;
    MouseIsDown = false;
    // Ends the grab but leaves ActiveLine set, as deleting the line and opening the rotate dialog
    // still refer to it.
    if (ActiveLine) ActiveLine->Release();
    if (LineGraphMode && LineGraph) LineGraph->UpdateIcon();
}

void TForm2::UpdateLineGraph(TLineCut& cut)
{
    auto* graph = dynamic_cast<TProfileGraph*>(LineGraph);
    if (!graph || !Werte) return;
    graph->ShowProfile(*Werte, cut);
}

void TForm2::UpdateCutWindow(TLineCut& cut)
{
    if (!CutWindow || !CutWindow->Werte || !Werte) return;
    const TWerte& g = *Werte;
    TWerte& dst = *CutWindow->Werte;
    // The end column and row are not counted: a cut from 10 to 30 gives 20 columns, and equal
    // points give an empty block.
    const int32_t w = checkedInt32(std::llabs(int64_t(cut.EndX) - cut.StartX));
    const int32_t h = checkedInt32(std::llabs(int64_t(cut.EndY) - cut.StartY));
    // Noted before SetSize makes the sizes equal. A rectangle that moves without changing size
    // leaves the cut window's own size as it is.
    const bool resized = dst.Width != w || dst.Height != h;
    dst.SetSize(w, h);
    // The block starts at the start point whichever way the rectangle was dragged;
    // what lies outside this grid reads 0.
    for (int32_t i = 0; i < h; ++i) {
        const int64_t row = int64_t(cut.StartY) + i;
        double* out = dst.Data.data() + size_t(i) * size_t(w);
        if (row < 0 || row >= g.Height) {
            std::fill(out, out + w, 0.0);
            continue;
        }
        const double* in = g.Data.data() + size_t(row) * size_t(g.Width);
        for (int32_t j = 0; j < w; ++j) {
            const int64_t col = int64_t(cut.StartX) + j;
            out[j] = col >= 0 && col < g.Width ? in[col] : 0.0;
        }
    }

    // The span as a share of the source's physical size: 20 of 200 columns in an image 50 wide
    // give 20 / 200 * 50 = 5.
    const double width = g.Width > 0 ? (double(cut.EndX) - cut.StartX) / g.Width * g.XSize : 0.0;
    const double height = g.Height > 0 ? (double(cut.EndY) - cut.StartY) / g.Height * g.YSize : 0.0;
    if (cutpictwin) cutpictwin->ShowRect(g.ColToX(cut.StartX), width, g.RowToY(cut.StartY), height);
    dst.XOffset = g.ColToX(cut.StartX);
    dst.YOffset = g.RowToY(cut.StartY);
    dst.XSize = width;
    dst.YSize = height;
    if (dst.ScaleBar) dst.ScaleBar->SetLength(Tbar::QuarterLength(dst.XSize));
    // The source's display range, not the block's own, so that the scaling does not jump while the
    // rectangle moves over brighter or darker parts.
    dst.SetMax(g.Max);
    dst.SetMin(g.Min);
    // The result shows at its own size and aspect, as a reader's window would.
    if (resized) CutWindow->FitToImage();
    CutWindow->Redraw();
    CutWindow->Image->update();
}

void TForm2::ImagePaint(QPainter& painter)
{
    if (!Form1) return;
    std::vector<const TLineCut*> cuts;
    for (const TLineCut* cut : Form1->LineCuts)
        if (Shows(cut, this)) cuts.push_back(cut);
    if (cuts.empty()) return;

    // A profile line's markers show in its line graph too.
    if (auto* graph = dynamic_cast<TProfileGraph*>(LineGraph); graph && Werte) {
        for (const TLineCut* cut : cuts) {
            // Markers are fractions of the image width, multiplied by XSize for the graph: 0.25 in
            // an image 40 wide is shown at 10. A marker at 0 keeps the pair from being sent.
            if (!cut->ProfileMode || cut->Marker1 == 0 || cut->Marker2 == 0) continue;
            graph->ShowProfileMarkers(Werte->XSize * cut->Marker1, Werte->XSize * cut->Marker2);
        }
    }

    // The markers above are sent even when there is no picture to draw on.
    if (!picture_ || picture_->Width() <= 0 || picture_->Height() <= 0) return;
    // Cuts draw with XOR, which needs pixels to combine with: draw on a copy.
    QImage layer = picture_->ToImage();
    {
        TQtCanvas canvas(&layer);
        // Cuts are scaled to the control's size and the layer is painted unscaled at the origin.
        // The canvas is flushed and closed before painter reads the layer.
        const TRect rect = Rect(0, 0, Image->width(), Image->height());
        for (const TLineCut* cut : cuts) cut->Draw(rect, canvas);
        canvas.Flush();
    }
    painter.drawImage(0, 0, layer);
}

void TForm2::SyncLineMarkers()
{
    auto* graph = dynamic_cast<TProfileGraph*>(LineGraph);
    // XSize is the divisor that turns graph positions back into fractions, the reverse of the
    // product in ImagePaint.
    if (!Form1 || !graph || !Werte || Werte->XSize == 0) return;
    // Loops over a copy of the list, so the iteration stays valid even if Changed leads to an edit
    // of Form1's list.
    const std::vector<TLineCut*> cuts = Form1->LineCuts;
    for (TLineCut* cut : cuts) {
        if (!Shows(cut, this) || !cut->ProfileMode) continue;
        const double m1 = graph->ProfileMarker1() / Werte->XSize, m2 = graph->ProfileMarker2() / Werte->XSize;
        // Unchanged markers change nothing: the graph's paint syncs on every repaint,
        // and the profile update repaints the graph.
        if (cut->Marker1 == m1 && cut->Marker2 == m2) continue;
        // Both markers are stored before Changed is called, so whatever it updates sees a matching
        // pair.
        cut->Marker1 = m1;
        cut->Marker2 = m2;
        cut->Changed();
    }
}

void TForm2::ImageMeasureClick()
{
    if (!Form1 || !Werte) return;
    // Leaves profile mode, so a later click with a profile graph open asks for a pixel spectrum.
    LineGraphMode = false;
    auto cut = std::make_unique<TLineCut>(Werte->Width, Werte->Height);
    cut->AddWindow(this);
    ActiveLine = cut.get();
    // Ownership passes to the shell's list here; ActiveLine is a plain reference and has to be
    // cleared before the cut is deleted.
    Form1->LineCuts.push_back(cut.release());
}

void TForm2::MenuLineClick()
{
    if (!Form1 || !Werte) return;
    // An open line graph is brought up again instead of adding a second profile line.
    if (LineGraph) {
        LineGraph->ShowWindow();
        return;
    }
    // Opened before the cut exists, so that the graph is there to receive the cut's profile.
    CreateLineGraphWindow();
    auto cut = std::make_unique<TLineCut>(Werte->Width, Werte->Height);
    cut->ProfileMode = true;
    cut->AddWindow(this);
    ActiveLine = cut.get();
    Form1->LineCuts.push_back(cut.release());
    if (WindowList) WindowList->RefreshList();
}

void TForm2::CreateLineGraphWindow()
{
    if (LineGraph || !Form1 || !Werte) return;
    // LineGraph is not assigned in this method; setting it is left to the hook.
    if (WindowHooks.OpenLineGraph) WindowHooks.OpenLineGraph(*this);
    LineGraphMode = true;
}

void TForm2::PrepareCutWindow()
{
    // An existing cut window is kept, so repeated calls add no further copies.
    if (CutWindow || !Form1 || !Werte) return;
    CutWindow = Duplicate(QStringLiteral("Cut"));
    Form1->AddWerte(CutWindow);
    if (WindowList) WindowList->RefreshList();
    MoveOnScreen(CutWindow, QPoint(RightEdge() + 10, TopEdge()));
    if (cutpictwin) {
        cutpictwin->PlaceUnder(this);
        cutpictwin->Source = this;
        cutpictwin->CutWindow = CutWindow;
        cutpictwin->show();
        cutpictwin->raise();
    }
    LineGraphMode = false;
}

void TForm2::MenuaddClick()
{
    if (WindowHooks.ChooseWindows) WindowHooks.ChooseWindows(this, true);
}

void TForm2::LinedeleteClick()
{
    // Held in a local because ActiveLine is cleared before the deletion.
    TLineCut* cut = ActiveLine;
    if (!cut || !Form1) return;
    // No window may keep the discarded cut as its active line.
    ActiveLine = nullptr;
    for (int i = 0; i <= Form1->GetWerteCount(); ++i)
        if (auto* image = dynamic_cast<TForm2*>(Form1->GetWerte(i)); image && image->ActiveLine == cut)
            image->ActiveLine = nullptr;
    // Comes last: the loop above compares windows against this pointer, and they must have let go
    // of the cut before it is deleted.
    Form1->DeleteLineCut(cut);
}
