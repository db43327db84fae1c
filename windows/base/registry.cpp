// The window registry: the item list of the window list's view, one entry per data
// window in the list's order; its row is the window's index.
#include "windows/base/basewin.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace {

int DecimalDigits(int64_t n)
{
    int digits = 1;
    for (int64_t limit = 10; n >= limit; limit *= 10) ++digits;
    return digits;
}

} // namespace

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
