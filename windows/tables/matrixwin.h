#pragma once
// The matrix window: an image's value grid as an editable table, one cell per value.
// Value (x, y) sits in grid cell (x + 1, y + 1): columns run along x, rows along y, so
// the grid has width + 1 columns and height + 1 rows. Cell parsing, drawing and
// selection follow the spreadsheet's rules; the grid never grows by editing.
#include "windows/base/basewin.h"
#include "windows/tables/sheetgrid.h"
#include <QString>
#include <cstdint>
#include <memory>

class QAction;
class QMenu;

class Tmatrixwin : public Tbasewin {
    Q_OBJECT
public:
    // A W x H value grid of 1000 nm by 1000 nm, z unit "a.u.", without a picture.
    // Hidden until shown; the creator registers it.
    Tmatrixwin(int32_t W, int32_t H, std::unique_ptr<Tscreenname> screenName);

    TSheetGrid* grid = nullptr;
    QMenu* matrixmenu = nullptr;
    QAction* Menuimage = nullptr;   // "Make Image"
    QAction* Menusize = nullptr;    // "Set Size" (also the main window's resize tool)
    QAction* Menucalc = nullptr;    // "Calculate"
    QAction* menucoord = nullptr;   // "Show real coord", a check item
    // The first grid column's formula text the calculator starts from; a matrix never
    // stores formulas.
    QString ValueChecked = QStringLiteral("1");

    QString ClassName() const override { return QStringLiteral("Tmatrixwin"); }
    // A matrix shows no picture: nothing to repaint.
    void Redraw() override {}
    // A grid handed in (a clone of an image's, say) drops its bitmap: a matrix holds
    // no picture.
    void SetWerte(std::unique_ptr<TWerte> grid) override;

    // Grid columns and rows to the value grid's size (texts of kept cells stay), the
    // window to min(ColCount x 100, 800) by 300.
    void FitGridToData();
    // Every value as text in the general format (15 digits).
    void FillGridFromData();
    // A new, unregistered matrix with a clone of the values, named with the step
    // "copy", its cells filled; the caller registers and shows it.
    Tmatrixwin* Duplicate();

    // Header texts: the number, with "Show real coord" followed by its coordinate on
    // its own axis (columns x, rows y).
    QString ColumnTitle(int32_t c) const;
    QString RowTitle(int32_t r) const;

    // Parses the current cell into the value grid.
    void gridEditingDone();
    void EditingDoneAt(int32_t c, int32_t r);
    // #22 (Ctrl+V, after the grid pasted): every cell re-read with "," as ".".
    void gridKeyPress(QChar key);
    void gridMouseDown(Qt::MouseButton button, QPoint globalPos, int32_t c, int32_t r);
    void gridHeaderClick(bool isColumn, int32_t index);
    void gridBeforeSelection(int32_t aCol, int32_t aRow);

    void MenuimageClick();
    void MenusizeClick();
    void MenucalcClick();
    void menucoordClick();

private:
    double Value(int32_t c, int32_t r) const;
};
