/*
 * Connects the entries of WindowHooks to the palette, line graph, table and 3D view code, so
 * callers can open those windows through the table alone. An entry can be used only after
 * InstallWindowHooks has assigned it.
 */
#include "windows/installhooks.h"
#include "windows/base/windowhooks.h"
#include "windows/linegraph/specprofile.h"
#include "windows/linegraph/specwin.h"
#include "windows/linegraph/specwinfunctions.h"
#include "windows/palette/colorwin.h"
#include "windows/tables/matrixofimage.h"
#include "windows/view3d/choosewindow.h"
#include "windows/view3d/make3d.h"

void InstallWindowHooks()
{
    WindowHooks.OpenColorEditor = [](Tbasewin* target) {
        // The pointer is read at the call, not at installation, so the editor may be created
        // later.
        if (colorwin) colorwin->opencolor(target);
    };
    WindowHooks.ChooseWindows = [](Tbasewin* target, bool multiSelect) {
        if (chooser) chooser->ShowFor(target, multiSelect);
    };
    WindowHooks.Make3dView = [](TForm2& image) { Make3dView(image); };
    WindowHooks.ShowAsMatrix = ShowAsMatrix;
    WindowHooks.OpenLineGraph = OpenLineGraph;
    WindowHooks.NewSpectrumWindow = []() -> Tbasewin* { return NewSpectrumWindow(); };
    WindowHooks.AddSeries = AddSeries;
    WindowHooks.AddPoint = AddPoint;
}
