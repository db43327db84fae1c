// Deleting a data window: first every link the image windows and the line cuts hold to
// it is cleared (the registry's entries are in windows/base/registry.cpp).
#include "windows/base/basewin.h"
#include "windows/base/windowlist.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "windows/image/imagewin.h"
#include <algorithm>

namespace {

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
