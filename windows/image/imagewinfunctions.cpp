// The window functions by which readers make image windows.
#include "windows/image/imagewinfunctions.h"
#include "windows/base/shell.h"
#include "core/flimwerte.h"
#include "core/screenname.h"
#include "windows/image/imagewin.h"

namespace {

std::unique_ptr<Tscreenname> NewName()
{
    auto name = std::make_unique<Tscreenname>();
    // The count is read before AddWerte registers this window.
    name->Number = Form1 ? Form1->WindowCount : 0;
    return name;
}

void Register(Tbasewin* win)
{
    // Acts on the grid the window holds at this moment, so a replacement grid has to be set before
    // Register is called. Nothing here ends the update; that is left to the caller.
    win->Werte->BeginUpdate();
    if (Form1) Form1->AddWerte(win);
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
    // Sized before SetWerte, so the window never holds this grid empty.
    grid->SetSize(width, height);
    win->SetWerte(std::move(grid));   // the window keeps showing the same picture
    Register(win);
    return win;
}

