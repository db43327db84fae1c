// The window functions by which readers make and fill line-graph windows.
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "windows/windowfunctions.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "windows/linegraph/specwin.h"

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
