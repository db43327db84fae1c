/*
 * Builds windows for file readers step by step, with the window pointer as the only thing passed
 * between the calls. The creators lock the grid before Form1 learns of the window, the setters
 * fill in source, axes and values, and FinishWindow ends the sequence by unlocking and drawing.
 * Setters choose their target by the window's kind at run time, and most ignore a kind they do not
 * serve. The globals Form1, probar and WindowList may each be null, in which case the steps that
 * need them are skipped.
 */
#include "windows/windowfunctions.h"
#include "windows/base/windowlist.h"
#include "core/flimwerte.h"
#include "windows/base/shell.h"
#include "windows/base/progressform.h"
#include "core/screenname.h"
#include "core/unitscale.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include "windows/tables/spreadsheet.h"
#include <QCoreApplication>
#include <QProgressBar>

namespace {

bool IsImage(const Tbasewin* win) { return IsClass(win, QStringLiteral("TForm2")); }
bool IsLineGraph(const Tbasewin* win) { return IsClass(win, QStringLiteral("TSpecwin")); }

std::unique_ptr<Tscreenname> NewName()
{
    auto name = std::make_unique<Tscreenname>();
    // Read before Register hands the new window to Form1, so that window is not yet part of the
    // count.
    name->Number = Form1 ? Form1->WindowCount : 0;
    return name;
}

void Register(Tbasewin* win)
{
    win->Werte->BeginUpdate();
    if (Form1) Form1->AddWerte(win);
}

// Image windows only: the extent in the SI prefix that suits it.
void SetImageAxis(Tbasewin* win, QString unit, double range, double offset, bool x)
{
    // The range alone goes into choosing the factor; the offset is then multiplied by it so both
    // share one unit. Range and unit are by-value copies, so the caller's own values stay as they
    // were.
    const double factor = AutoScaleUnit(range, unit);
    TWerte& w = *win->Werte;
    (x ? w.XSize : w.YSize) = range;
    (x ? w.XOffset : w.YOffset) = offset * factor;
    (x ? w.XUnit : w.YUnit) = unit;
}

} // namespace

TForm2* NewImageWindow(int32_t width, int32_t height)
{
    auto* win = new TForm2(width, height, NewName());
    Register(win);
    return win;
}

TForm2* NewFlimWindow(int32_t width, int32_t height)
{
    auto* win = new TForm2(width, height, NewName());
    auto grid = std::make_unique<TFlimWerte>();
    grid->AutoRange = false;
    grid->AutoRange2 = false;
    grid->SetSize(width, height);
    // Must come before Register, which locks whatever grid the window holds at that moment; a grid
    // swapped in later would miss the lock.
    win->SetWerte(std::move(grid));   // the window keeps showing the same picture
    Register(win);
    return win;
}

void SetWindowSource(Tbasewin* win, const QString& fileName, const QString& typeText,
                     const QString& suffix)
{
    if (!win || !win->ScreenName || !(IsImage(win) || IsLineGraph(win))) return;
    // Both separators count, and the later one wins. With neither, the result is -1 and mid(0)
    // keeps the whole string.
    const qsizetype slash = std::max(fileName.lastIndexOf('\\'), fileName.lastIndexOf('/'));
    const QString part = fileName.mid(slash + 1);
    const qsizetype dot = part.lastIndexOf('.');
    Tscreenname& name = *win->ScreenName;
    // Only the last dot splits: C:\data\Scan.01.TIF gives Name "Scan.01" and Ext ".tif", the dot
    // staying with the extension.
    name.Name = dot < 0 ? part : part.left(dot);
    name.Ext = dot < 0 ? QString() : part.mid(dot).toLower();
    name.Suffix = suffix;
    name.TypeText = typeText;
    name.FileName = fileName;
    name.Modified = false;
}

// Images take unit, range and offset but no title; line graphs take unit and title and ignore
// range and offset.
void SetXAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset)
{
    if (IsImage(win)) SetImageAxis(win, unit, range, offset, true);
    if (auto* spec = dynamic_cast<Tspecwin*>(win)) {
        spec->XUnit = unit;
        spec->Chart.BottomAxis.Title.Caption = title;
    }
}

void SetYAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset)
{
    if (IsImage(win)) SetImageAxis(win, unit, range, offset, false);
    if (auto* spec = dynamic_cast<Tspecwin*>(win)) {
        spec->YUnit = unit;
        spec->Chart.LeftAxis.Title.Caption = title;
    }
}

void SetZUnit(Tbasewin* win, const QString& unit)
{
    if (IsImage(win)) win->Werte->ZUnit = unit;
}

void SetImageValue(Tbasewin* win, int32_t col, int32_t row, double value)
{
    if (win && win->Werte) win->Werte->SetValue(col, row, value);
}

void SetFlimValue2(Tbasewin* win, int32_t col, int32_t row, double value)
{
    if (!win) return;
    auto* flim = dynamic_cast<TFlimWerte*>(win->Werte.get());
    // A null window is ignored, but a window whose grid has no second value is a caller's error
    // and throws.
    if (!flim) throw EInvalidCast();
    flim->SetValue2(col, row, value);
}

void FinishWindow(Tbasewin* win)
{
    // Done before the null check, so a reader that produced no window can still clear the bar.
    if (probar) {
        probar->bar->setVisible(false);
        probar->bar->setValue(0);
    }
    if (!win) return;
    // An image is rendered once, by Redraw with the range of its data: rendering it at
    // the unlock too would only draw it with the range of the empty grid first.
    if (IsImage(win)) win->Werte->UpdateLock = false;
    else win->Werte->EndUpdate();
    win->IconValid = false;
    if (IsImage(win)) {
        // Ranges come from the finished data and must be known before Redraw uses them.
        win->Werte->RecalcRange();
        if (auto* flim = dynamic_cast<TFlimWerte*>(win->Werte.get())) flim->RecalcRange2();
        win->Redraw();
    }
    if (auto* spec = dynamic_cast<Tspecwin*>(win)) {
        spec->CurrentSpectrum = 0;
        // A chart without series has no first entry to style.
        if (spec->Chart.SeriesCount() > 0) spec->Chart.Series(0)->Style.PointerPenWidth = 1;
        spec->Redraw();
    }
    if (auto* sheet = dynamic_cast<Tspreadsheet*>(win)) sheet->FillGridFromData();
    if (Form1) Form1->SetActiveWin(win);
    win->ShowWindow();
    if (WindowList) WindowList->RefreshList();
}

void ProgressStart(int32_t maximum)
{
    if (!probar) return;
    probar->bar->setMaximum(maximum);
    probar->bar->setVisible(true);
    probar->bar->setValue(0);
    // Paint the bar, but leave the user's input for later: a half-loaded window
    // must not be closed or deleted under its reader.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressStep() { if (probar) TProgressForm::StepIt(probar->bar); }

QString ReaderErrorText(int32_t code)
{
    switch (code) {
    case rcOk: return QString();
    case rcNotFound: return QStringLiteral("File not found");
    case rcCantOpen: return QStringLiteral("Cant open File");
    case rcWrongFormat: return QStringLiteral("Wrong Fileformat");
    case rcBroken: return QStringLiteral("File broken");
    case rcBeyondLimits: return QStringLiteral("Page beyond the reader's limits");
    default: return QStringLiteral("unknown error");
    }
}

// Maps an I/O result to a code ReaderErrorText understands: 3 becomes rcNotFound, then "File not
// found". Any value besides 0, 2 and 3, negative ones included, becomes rcCantOpen.
int32_t ReaderErrorSeverity(int32_t ioResult)
{
    if (ioResult == 0) return rcOk;
    if (ioResult == 2 || ioResult == 3) return rcNotFound;
    return rcCantOpen;
}
