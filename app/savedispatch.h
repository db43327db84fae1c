#pragma once
// The save dispatch: "Save" and "Save all" of the main window go first by the kind of
// window, then by the file extension, to a writer. The TForm1 commands are declared
// in app/mainwin.h; the pieces below are what they share and what tests check.
#include <QByteArray>
#include <QString>
#include <cstdint>

class TBitmap;
class TLineSeries;
class Tspecwin;
class TWerte;
class Ttopo;
struct Tccurve;
struct tstpdouble;
struct Tmat0;
struct tstpcurve;

// The save dialog's filter; its entries 1..7 give the extension of a name without one.
extern const QString SavefileFilter;
extern const QString SavefileTitle;

// Lower-case extension with its dot, taken from the file-name part only (a "." in a
// directory is not an extension); empty when the name has none.
QString SaveNameExt(const QString& fileName);
// ".stp", ".bmp", ".txt", ".mat", ".png", ".jpg", ".odg" for 1..7, else empty.
QString SaveFilterExt(int filterIndex);
// The name to write: as given when it has an extension, else with the filter's
// extension appended. ext receives the lower-case extension used for the dispatch.
QString ResolveSaveName(const QString& fileName, int filterIndex, QString& ext);

// A window's full name made safe as one file name inside a chosen directory: "/", "\"
// and control characters become "_", and so does a leading "." (no hidden or ".."
// names). Everything else is kept.
QString SafeFileNamePart(const QString& name);

// Values of every row, "0.00" fixed notation, TAB between values, CR LF between rows,
// no line end after the last row.
QByteArray TextGridBytes(const TWerte& grid);
// The grid as a MAT record: columns = width, rows = height, value (c, r) = grid (c-1, r-1).
Tmat0 MatOfGrid(const TWerte& grid);

// The WSxM record of a 3D view's heights: offsets 0, Minimum and Maximum over all
// values (from the value at (0, 0)), the palette of the view's texture data.
tstpdouble StpOfSurface(const Ttopo& topo, const Tccurve& palette);

// Line graph, first series of the chart (none: no points): "x TAB y CR LF" per point,
// both "0.00" fixed notation.
QByteArray TextColumnsBytes(const TLineSeries* series);
// 2 columns (x, y), one row per point, the four extent doubles 0.
Tmat0 MatOfSeries(const TLineSeries* series);
// Every stored curve: Points = the longest curve's count (at least 1), Lines = the
// number of curves; a shorter curve repeats its last point.
tstpcurve CurveRecordOf(const Tspecwin& win);

// Creates or replaces a file with bytes; EInOutError when that fails.
void WriteSaveFile(const QString& fileName, const QByteArray& bytes);
// Writes a bitmap in the given Qt image format ("BMP", "PNG", "JPEG"); EInOutError
// when that fails.
void SaveBitmapFile(const TBitmap& bitmap, const QString& fileName, const char* format);
