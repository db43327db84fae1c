#pragma once
// How readers fill and finish their windows: name (SetWindowSource), units, values,
// FinishWindow. Also the reader result texts and the loading bar. The creators come
// with their windows (windows/windowfunctions.h gathers them all). Functions given a
// window of a class they do not handle do nothing.
#include <QString>
#include <cstdint>

class Tbasewin;

// Reader result codes. rcBeyondLimits: a sound file whose data the reader cannot show
// (an RHK page too large for a page), so that it does not open in silence.
enum : int32_t {
    rcOk = 0, rcNotFound = 1, rcCantOpen = 2, rcWrongFormat = 3, rcBroken = 4, rcBeyondLimits = 5
};

// Name, extension (lower case, with its dot), suffix, type text and file name of the
// source; the name part is split at both "\" and "/". Image and line-graph windows.
void SetWindowSource(Tbasewin* win, const QString& fileName, const QString& typeText,
                     const QString& suffix);
void SetZUnit(Tbasewin* win, const QString& unit);
// 0-based; outside the grid ignored; never renders.
void SetImageValue(Tbasewin* win, int32_t col, int32_t row, double value);
// EInvalidCast when the window's grid is not a FLIM grid.
void SetFlimValue2(Tbasewin* win, int32_t col, int32_t row, double value);
// Hides the loading bar; then unlocks and renders the grid, recomputes an image's
// range from its non-zero values, activates and shows the window and re-renders the
// window list. Without a window only the loading bar is reset.
void FinishWindow(Tbasewin* win);

// The loading bar of the progress form.
void ProgressStart(int32_t maximum);
void ProgressStep();

QString ReaderErrorText(int32_t code);
// I/O error number of a failed open -> reader code: 0 -> 0; 2, 3 -> 1; else 2.
int32_t ReaderErrorSeverity(int32_t ioResult);
