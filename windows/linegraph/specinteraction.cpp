// The line-graph window's mouse and popup commands: cursor read-out and measure
// markers, window zoom, the data sheet and the spectra-to-image dialog.
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "windows/base/windowfunctions.h"
#include "windows/image/imagewinfunctions.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/spec2image.h"
#include "windows/linegraph/specwin.h"
#include "windows/base/floatspinedit.h"
#include "windows/tables/spreadsheet.h"
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kGap = QStringLiteral("   ");
// How close (in pixels, either side) the pointer must be to grab a marker.
constexpr int kGrab = 2;

QString Fixed2(double v) { return FloatToStrFixed(v, 2); }

bool Near(int x, int marker) { return x >= int64_t(marker) - kGrab && x <= int64_t(marker) + kGrab; }

// The y of the point whose x is nearest to x (the first of equals); 0 without points.
double NearestY(const TLineSeries& s, double x)
{
    const double* xs = s.XData();
    int32_t found = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < s.Count(); ++i) {
        const double d = std::abs(xs[i] - x);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found >= 0 ? s.YData()[found] : 0.0;
}

} // namespace

void Tspecwin::Image1MouseDown(TMouseButton button, TShiftState, int x, int)
{
    if (button == TMouseButton::Middle) {
        resize(500, 350);
        return;
    }
    if (button == TMouseButton::Right) {
        PopupMenu1->popup(QCursor::pos());
        return;
    }
    MouseDown = true;
    if (!specmeasure->isChecked()) return;
    const int m1 = Chart.XGraphToImage(Marker1), m2 = Chart.XGraphToImage(Marker2);
    MarkerDrag = Near(x, m1) ? 1 : Near(x, m2) ? 2 : 3;
}

void Tspecwin::Image1MouseUp(TMouseButton, TShiftState, int, int) { MouseDown = false; }

void Tspecwin::Image1MouseWheelDown() { resize(nearest(width() * 0.9), nearest(height() * 0.9)); }

void Tspecwin::Image1MouseWheelUp() { resize(nearest(width() * 1.1), nearest(height() * 1.1)); }

void Tspecwin::Image1MouseMove(TShiftState, int X, int Y)
{
    MouseX = X;
    MouseY = Y;
    const TLineSeries* shown = Chart.SeriesCount() > 0 ? Chart.Series(0) : nullptr;
    if (shown && shown->Count() > 0) {
        const double x = Chart.XImageToGraph(X), y = Chart.YImageToGraph(Y);
        if (specmeasure->isChecked()) {
            const int m1 = Chart.XGraphToImage(Marker1), m2 = Chart.XGraphToImage(Marker2);
            Image1->setCursor(Near(X, m1) || Near(X, m2) ? Qt::PointingHandCursor : Qt::CrossCursor);
            if (MouseDown) {
                if (MarkerDrag == 1) Marker1 = x;
                if (MarkerDrag == 2) Marker2 = x;
                const TDoubleRect e = Chart.CurrentExtent();
                Marker1 = std::min(std::max(Marker1, e.XMin), e.XMax);
                Marker2 = std::min(std::max(Marker2, e.XMin), e.XMax);
                if (SourceImage) {
                    SourceImage->SyncLineMarkers();
                    SourceImage->RepaintImage();
                }
            }
        } else if (Image1->cursor().shape() != Qt::CrossCursor) {
            // A hand left over from measuring would otherwise stay.
            Image1->setCursor(Qt::CrossCursor);
        }
        if (Form1) {
            Form1->SetPanelText(0, ScreenName ? ScreenName->FullName() : QString());
            Form1->SetPanelText(1, "X: " + Fixed2(x) + " " + XUnit + " (" + IntToStr(X) + " px)" + kGap + "Y: " +
                                       Fixed2(y) + " " + YUnit + " (" + IntToStr(Y) + " px)" + kGap);
        }
        QString text;
        if (MarkerDrag != 0) {
            const double y1 = NearestY(*shown, Marker1), y2 = NearestY(*shown, Marker2);
            // Only the dialog working on this window follows its markers.
            if (spec2image && spec2image->isVisible() && spec2image->Source == this)
                spec2image->SetLimits(Marker1, Marker2);
            text = "dX: " + Fixed2(Marker2 - Marker1) + " " + XUnit + " " + "dY: " + Fixed2(y2 - y1) + " " + YUnit +
                   " ";
        }
        if (Form1) Form1->SetPanelText(2, text);
    }
    Image1->update();
}

void Tspecwin::specmeasureClick()
{
    if (specmeasure->isChecked()) {
        const TDoubleRect e = Chart.CurrentExtent();
        Marker1 = e.XMin;
        Marker2 = e.XMax;
    }
    Image1->update();
}

void Tspecwin::SpecDataClick()
{
    const int32_t n = checkedInt32(int64_t(Spectra.size()));
    int32_t m = 0;
    for (const auto& s : Spectra) m = std::max(m, s->Count());
    Tspreadsheet* sheet = NewSheetWindow(n, m);
    sheet->ScreenName = ScreenName ? ScreenName->Derive(QStringLiteral("Data")) : std::make_unique<Tscreenname>();
    sheet->setWindowTitle(sheet->ScreenName->FullName());
    sheet->resize(sheet->width(), height());
    for (int32_t i = 0; i < n; ++i) {
        const TLineSeries& s = *Spectra[size_t(i)];
        const int32_t xcol = checkedAdd(checkedMul(2, i), 1);
        // Grid column c is Columns[c - 1]: the X role for the x column.
        if (size_t(xcol) <= sheet->Columns.size()) sheet->Columns[size_t(xcol) - 1].TitleImageIndex = 0;
        const double* xs = s.XData();
        const double* ys = s.YData();
        for (int32_t j = 0; j < s.Count(); ++j) {
            SetImageValue(sheet, xcol, j + 1, xs[j]);
            SetImageValue(sheet, xcol + 1, j + 1, ys[j]);
        }
    }
    FinishWindow(sheet);
}

void Tspecwin::specimageClick()
{
    if (Spectra.size() < 2 || !spec2image) return;
    Tspec2image& dialog = *spec2image;
    TForm2* image = NewImageWindow(1, 1);
    image->ScreenName = ScreenName ? ScreenName->Derive(QStringLiteral("image")) : std::make_unique<Tscreenname>();
    image->ScreenName->Modified = true;
    dialog.Target = image;
    dialog.Source = this;
    // Placed beside the graph even where the cascade would have maximized it.
    image->setWindowState(Qt::WindowNoState);
    MoveOnScreen(image, QPoint(RightEdge() + 10, TopEdge()));
    FinishWindow(image);
    MoveOnScreen(&dialog, QPoint(RightEdge() + 10 - dialog.width() / 2, BottomEdge() + 10));
    dialog.mappingChange();
    dialog.topviewChange();

    const TDoubleRect& e = Spectra.front()->Extent();
    const double lo = e.Empty ? 0 : e.XMin, hi = e.Empty ? 0 : e.XMax;
    for (TFloatSpinEdit* limit : {dialog.fromx, dialog.tox}) limit->setRange(lo, hi);
    dialog.xunit->setText(XUnit);

    specmeasure->setChecked(true);
    specmeasureClick();
    // Both limits first, then the markers from them once: setting one limit at a
    // time would move the other marker to the old value of its limit.
    dialog.SetLimits(Marker1, Marker2);
    dialog.fromxChange();
    dialog.show();
    dialog.btndoit->setFocus();
}
