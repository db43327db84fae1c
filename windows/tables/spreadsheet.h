#pragma once
// The spreadsheet window: columns of numbers as an editable text grid with a parallel
// value grid (Werte) that every numeric command reads. Cell (c, r) of the text grid
// and element (c, r) of the value grid are the same pair; column 0 and row 0 stand
// behind the fixed cells. Columns marked X and Y become line graphs ("Make Graph").
#include "windows/base/basewin.h"
#include "windows/tables/sheetgrid.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;

// What the grid's column collection keeps per data column.
struct TSheetColumn {
    int32_t TitleImageIndex = 1;   // role: 0 X axis, 1 Y axis, other none
    QString ValueChecked = QStringLiteral("1");   // the last formula of the calculator
};

class Tspreadsheet : public Tbasewin {
    Q_OBJECT
public:
    // W: the wanted ColCount (at least the two predefined columns stay); H: data rows.
    // The value grid is W x (H + 2), the text grid has H + 2 rows. Hidden until shown.
    Tspreadsheet(int32_t W, int32_t H, std::unique_ptr<Tscreenname> screenName);
    // The grid outlives this part of the window: it must stop asking it for values.
    ~Tspreadsheet() override;

    TSheetGrid* grid = nullptr;
    QMenu* gridheadmenu = nullptr;
    QAction* Menugraph = nullptr;    // "Make Graph"
    QAction* Menuaddcol = nullptr;   // "Add Column"
    QAction* MenuDelcol = nullptr;   // "Delete Column"
    QMenu* MenuItem1 = nullptr;      // "Set As"
    QAction* Menusetx = nullptr;     // "X-Axis"
    QAction* Menusety = nullptr;     // "Y-Axis"
    QAction* Menufill = nullptr;     // "Fill in Row Number"
    QAction* MenuCalc = nullptr;     // "Calculate"
    QAction* MenuInsert = nullptr;   // "Insert Cell"
    QAction* Menudelete = nullptr;   // "Delete Cell(s)"
    // Grid column c is Columns[c - 1].
    std::vector<TSheetColumn> Columns;

    QString ClassName() const override { return QStringLiteral("Tspreadsheet"); }
    // A sheet never renders its values as a picture.
    void Redraw() override {}
    // Hides the window and re-renders its list entry.
    void FormClose() override;

    // Cells (1, 1) .. (width - 1, height - 3) of the value grid as text (15 digits).
    void FillGridFromData();
    void FinishFill() override { FillGridFromData(); }
    // A new, unregistered sheet with a clone of the value grid, named with the step
    // "copy", its cells filled from the values; the caller registers and shows it.
    Tspreadsheet* Duplicate();

    // Role of grid column c: 0 X, 1 Y, other none (none outside the grid).
    int32_t ColumnRole(int32_t c) const;
    // Header text of data column c: its letters and "(X)" or "(Y)".
    QString ColumnTitle(int32_t c) const;
    // Drawing: whenever the grid paints, it asks the value behind a cell (alignment and
    // red marking) and ColumnTitle; the row headers show the row number.

    // Parses the current cell into the value grid; the last two rows add a row.
    void gridEditingDone();
    void EditingDoneAt(int32_t c, int32_t r);
    // #22 (Ctrl+V, after the grid pasted): every cell re-read with "," as ".".
    void gridKeyPress(QChar key);
    // Right button: the menu first. Corner (0, 0): all data cells; header (c, 0): the
    // data column c, which becomes the current column.
    void gridMouseDown(Qt::MouseButton button, QPoint globalPos, int32_t c, int32_t r);
    void gridHeaderClick(bool isColumn, int32_t index);
    void gridBeforeSelection(int32_t aCol, int32_t aRow);

    void MenugraphClick();
    void MenuaddcolClick();
    void MenuDelcolClick();
    void MenusetxClick();
    void MenusetyClick();
    void MenufillClick();
    void MenuCalcClick();
    void MenuInsertClick();
    void MenudeleteClick();

    // Value grid at least ColCount x RowCount (the overlap kept).
    void FitValueGrid();

private:
    // New columns at the end, each Y and 100 wide.
    void AppendColumns(int32_t count);
    double Value(int32_t c, int32_t r) const;
};

// Readers: a hidden, registered sheet for `curves` X/Y column pairs of `points` rows
// (2 x curves + 1 columns, points + 3 rows), its value grid locked until FinishWindow.
Tspreadsheet* NewSheetWindow(int32_t curves, int32_t points);
