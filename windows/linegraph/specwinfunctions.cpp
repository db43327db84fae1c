// The window functions by which readers make and fill line-graph windows.
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/unitscale.h"
#include "core/werte.h"
#include "windows/linegraph/specwinfunctions.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "windows/linegraph/specwin.h"

namespace {

// Image windows only: the extent in the SI prefix that suits it.
void SetImageAxis(Tbasewin* win, QString unit, double range, double offset, bool x)
{
    const double factor = AutoScaleUnit(range, unit);
    TWerte& w = *win->Werte;
    (x ? w.XSize : w.YSize) = range;
    (x ? w.XOffset : w.YOffset) = offset * factor;
    (x ? w.XUnit : w.YUnit) = unit;
}

} // namespace

Tspecwin* NewSpectrumWindow()
{
    auto* win = new Tspecwin(0, 0, std::make_unique<Tscreenname>());
    win->Werte->BeginUpdate();
    if (Form1) Form1->AddWerte(win);
    // Readers start with no spectrum: each curve comes with AddSeries.
    win->Spectra.clear();
    return win;
}

void AddSeries(Tbasewin* win)
{
    auto* spec = dynamic_cast<Tspecwin*>(win);
    if (!spec) return;
    auto s = std::make_unique<TLineSeries>();
    s->Style.ShowLines = true;
    s->Style.ShowPoints = true;
    s->Style.PointerStyle = TSeriesPointerStyle::psNone;
    s->Style.PointerPenWidth = 1;
    spec->Spectra.push_back(std::move(s));
    spec->CurrentSpectrum = checkedInt32(int64_t(spec->Spectra.size()) - 1);
}

void AddPoint(Tbasewin* win, double x, double y)
{
    // Called once per point of every curve of a file: a cast, no name comparison.
    auto* spec = dynamic_cast<Tspecwin*>(win);
    if (!spec) return;
    const int32_t i = spec->CurrentSpectrum;
    if (i < 0 || size_t(i) >= spec->Spectra.size()) throw ERangeError();
    spec->Spectra[size_t(i)]->Add(x, y);
}

void SetXAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset)
{
    if (IsClass(win, QStringLiteral("TForm2"))) SetImageAxis(win, unit, range, offset, true);
    if (auto* spec = dynamic_cast<Tspecwin*>(win)) {
        spec->XUnit = unit;
        spec->Chart.BottomAxis.Title.Caption = title;
    }
}

void SetYAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset)
{
    if (IsClass(win, QStringLiteral("TForm2"))) SetImageAxis(win, unit, range, offset, false);
    if (auto* spec = dynamic_cast<Tspecwin*>(win)) {
        spec->YUnit = unit;
        spec->Chart.LeftAxis.Title.Caption = title;
    }
}

void Tspecwin::FinishFill()
{
    CurrentSpectrum = 0;
    if (Chart.SeriesCount() > 0) Chart.Series(0)->Style.PointerPenWidth = 1;
    Redraw();
}
