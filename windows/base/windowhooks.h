#pragma once
// What a data window asks of the window folders above its own: open the colour editor,
// the window chooser, a 3D view, a matrix or a line graph of an image, a line graph of
// a sheet. The windows layer on top fills these at start-up (InstallWindowHooks, from
// the main window); empty hooks stand for "no main window".
#include <cstdint>
#include <functional>

class Tbasewin;
class TForm2;

struct TWindowHooks {
    std::function<void(Tbasewin* target)> OpenColorEditor;
    std::function<void(Tbasewin* target, bool multiSelect)> ChooseWindows;
    std::function<void(TForm2& image)> Make3dView;
    std::function<void(TForm2& image)> ShowAsMatrix;
    // Makes, links, registers and shows the line graph of the image's profile.
    std::function<void(TForm2& image)> OpenLineGraph;
    // The line-graph window functions, for a sheet's "graph" command.
    std::function<Tbasewin*()> NewSpectrumWindow;
    std::function<void(Tbasewin* win)> AddSeries;
    std::function<void(Tbasewin* win, double x, double y)> AddPoint;
};

extern TWindowHooks WindowHooks;
