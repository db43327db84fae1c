// The window registry: the item list of the window list's view, one entry per data
// window in the list's order; its row is the window's index.
#include "windows/base/basewin.h"
#include "windows/base/windowlist.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "windows/image/imagewin.h"
#include <algorithm>

namespace {

int DecimalDigits(int64_t n)
{
    int digits = 1;
    for (int64_t limit = 10; n >= limit; limit *= 10) ++digits;
    return digits;
}

std::vector<TForm2*> ImageWindows(const TShell& form)
{
    std::vector<TForm2*> images;
    for (int i = 0; i <= form.GetWerteCount(); ++i) {
        // By class name, as windows are told apart; the cast keeps a window that only
        // claims the name from being taken for an image.
        Tbasewin* win = form.GetWerte(i);
        if (auto* image = dynamic_cast<TForm2*>(win); image && IsClass(win, QStringLiteral("TForm2")))
            images.push_back(image);
    }
    return images;
}

} // namespace

// Takes image out of every line cut that shows it; cuts left without a window are
// discarded, and no image window keeps one of them as its active line.
static void DetachFromLineCuts(TShell& form, TForm2* image)
{
    std::vector<TLineCut*> orphans;
    for (TLineCut* cut : form.LineCuts) {
        if (cut->IndexOfWindow(image) < 0) continue;
        cut->RemoveWindow(image);
        if (cut->WindowCount() == 0) orphans.push_back(cut);
    }
    if (orphans.empty()) return;
    auto orphaned = [&](const TLineCut* cut) {
        return std::find(orphans.begin(), orphans.end(), cut) != orphans.end();
    };
    if (orphaned(image->ActiveLine)) image->ActiveLine = nullptr;
    for (TForm2* other : ImageWindows(form))
        if (orphaned(other->ActiveLine)) other->ActiveLine = nullptr;
    for (TLineCut* cut : orphans) form.DeleteLineCut(cut);
}

void TShell::AddWerte(Tbasewin* win)
{
    if (!win) return;
    if (!WindowList) throw ERunError(QStringLiteral("The window list does not exist"));
    WindowList->AddWindow(win);

    // The caption numbers take one more digit from now on: re-render all of them.
    if (WindowCount > 1 && DecimalDigits(WindowCount) > DecimalDigits(int64_t(WindowCount) - 1))
        WindowList->RefreshList();
    WindowCount = checkedAdd(WindowCount, 1);
}

Tbasewin* TShell::GetWerte(int index) const
{
    return WindowList ? WindowList->WindowAt(index) : nullptr;
}

int TShell::GetWerteCount() const { return WindowList ? WindowList->Count() - 1 : -1; }

void TShell::DeleteWerte(Tbasewin* win)
{
    if (!win) return;
    if (IsClass(win, QStringLiteral("Tspecwin"))) {
        for (TForm2* image : ImageWindows(*this)) {
            if (image->LineGraph != win) continue;
            DetachFromLineCuts(*this, image);
            image->LineGraph = nullptr;
            image->LineGraphMode = false;
            image->RepaintImage();
        }
        win->ClearSourceImage();
    } else if (IsClass(win, QStringLiteral("Tglwin"))) {
        for (TForm2* image : ImageWindows(*this))
            if (image->View3d == win) image->View3d = nullptr;
    } else if (auto* image = dynamic_cast<TForm2*>(win); image && IsClass(win, QStringLiteral("TForm2"))) {
        if (image->LineGraph) image->LineGraph->ClearSourceImage();
        image->LineGraph = nullptr;
        image->View3d = nullptr;
        image->CutWindow = nullptr;
        DetachFromLineCuts(*this, image);
        // A cut result window may go before the image it was cut from.
        for (TForm2* other : ImageWindows(*this))
            if (other->CutWindow == image) other->CutWindow = nullptr;
    }
    if (ActiveWin == win) SetActiveWin(nullptr);
    if (WindowList) WindowList->RemoveWindow(win);
    delete win;
    if (WindowList) WindowList->Resort();
}
