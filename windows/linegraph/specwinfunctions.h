#pragma once
// Line graphs, as readers make them. NewSpectrumWindow: a hidden, registered line graph
// without spectra, its grid locked. AddSeries: a new spectrum (lines shown, points
// shown, no pointer, pointer pen width 1) that becomes the current one. AddPoint:
// (x, y) appended to the current spectrum; ERangeError without one. Both do nothing
// for other windows.
#include <QString>
#include <cstdint>

class Tbasewin;
class Tspecwin;

Tspecwin* NewSpectrumWindow();
void AddSeries(Tbasewin* win);
void AddPoint(Tbasewin* win, double x, double y);

// Image: extent and offset rescaled with the unit's SI prefix; the title is unused.
// Line graph: the axis unit and title.
void SetXAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset);
void SetYAxis(Tbasewin* win, const QString& unit, const QString& title, double range, double offset);
