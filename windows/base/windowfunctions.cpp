/*
 * Gives file readers one path for a new window: SetWindowSource names it, the value setters fill
 * its grid, and FinishWindow unlocks the grid and shows the window. ProgressStart and ProgressStep
 * drive the loading bar meanwhile; FinishWindow hides it again, even when called without a window.
 * The progress form, the shell and the window list are reached through global pointers that may be
 * null, so each use tests them first.
 */
#include "windows/base/windowfunctions.h"
#include "windows/base/windowlist.h"
#include "core/flimwerte.h"
#include "windows/base/shell.h"
#include "windows/base/basewin.h"
#include "windows/base/progressform.h"
#include "core/screenname.h"
#include "platform/errors.h"
#include <QCoreApplication>
#include <QProgressBar>

namespace {

bool IsImage(const Tbasewin* win) { return IsClass(win, QStringLiteral("TForm2")); }
bool IsLineGraph(const Tbasewin* win) { return IsClass(win, QStringLiteral("TSpecwin")); }

} // namespace

void SetWindowSource(Tbasewin* win, const QString& fileName, const QString& typeText,
                     const QString& suffix)
{
    if (!win || !win->ScreenName || !(IsImage(win) || IsLineGraph(win))) return;
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole text. The last dot then
    // splits it: "C:\data\scan.01.TXT" gives Name "scan.01" and Ext ".txt".
    const qsizetype slash = std::max(fileName.lastIndexOf('\\'), fileName.lastIndexOf('/'));
    const QString part = fileName.mid(slash + 1);
    const qsizetype dot = part.lastIndexOf('.');
    Tscreenname& name = *win->ScreenName;
    name.Name = dot < 0 ? part : part.left(dot);
    name.Ext = dot < 0 ? QString() : part.mid(dot).toLower();
    name.Suffix = suffix;
    name.TypeText = typeText;
    name.FileName = fileName;
    name.Modified = false;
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
    // A window without a grid ends here as well, since dynamic_cast of a null pointer gives null.
    if (!flim) throw EInvalidCast();
    flim->SetValue2(col, row, value);
}

void FinishWindow(Tbasewin* win)
{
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
        // The ranges must be current before Redraw, which draws the image with them; a FLIM grid
        // keeps another range for its second values.
        win->Werte->RecalcRange();
        if (auto* flim = dynamic_cast<TFlimWerte*>(win->Werte.get())) flim->RecalcRange2();
        win->Redraw();
    }
    win->FinishFill();
    if (Form1) Form1->SetActiveWin(win);
    win->ShowWindow();
    if (WindowList) WindowList->RefreshList();
}

void ProgressStart(int32_t maximum)
{
    if (!probar) return;
    // With a minimum of 0, a maximum of 0 turns a QProgressBar into a busy indicator.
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
    // Codes outside the enum get a text too, so an empty result means rcOk alone.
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

int32_t ReaderErrorSeverity(int32_t ioResult)
{
    if (ioResult == 0) return rcOk;
    if (ioResult == 2 || ioResult == 3) return rcNotFound;
    return rcCantOpen;
}
