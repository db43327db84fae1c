#pragma once
// The string grid of the table windows: one fixed row (column titles) and one fixed
// column (row numbers) around editable text cells, addressed as the windows address
// them: cell (c, r) with the fixed column c = 0 and the fixed row r = 0, counts
// including both. The texts sit in one compact array (a sheet of a thousand curves
// is two million cells); the owner supplies the values behind the cells (alignment,
// red marking) and the column titles.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <vector>

struct TGridRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSheetModel(QObject* parent);

    int32_t Cols = 1;              // including the fixed column
    int32_t Rows = 1;              // including the fixed row
    std::vector<QString> Texts;    // row-major, Cols x Rows
    int32_t CurCol = 1, CurRow = 1;
    // Value behind a data cell: below 1e100 right-aligned, else left-aligned and,
    // with text, on red.
    std::function<double(int32_t c, int32_t r)> ValueAt;
    std::function<QString(int32_t c)> ColumnTitle;   // header text of data column c
    std::function<QString(int32_t r)> RowTitle;      // header text of data row r; none: r

    QString& Text(int32_t c, int32_t r) { return Texts[size_t(r) * size_t(Cols) + size_t(c)]; }
    const QString& Text(int32_t c, int32_t r) const { return Texts[size_t(r) * size_t(Cols) + size_t(c)]; }
    void Resize(int32_t cols, int32_t rows);
    void RemoveColumn(int32_t c);
    void CellChanged(int32_t c, int32_t r);
    void AllChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A cell editor committed its text (also unchanged text).
    void Edited(int32_t c, int32_t r);
};

// Header that reports right-button presses, which QHeaderView ignores.
class TSheetHeader : public QHeaderView {
    Q_OBJECT
public:
    TSheetHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}
signals:
    void RightPressed(int logicalIndex, QPoint globalPos);
protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TSheetGrid : public QTableView {
    Q_OBJECT
public:
    explicit TSheetGrid(QWidget* parent);

    TSheetModel* Model() const { return model_; }
    int32_t ColCount() const { return model_->Cols; }
    int32_t RowCount() const { return model_->Rows; }
    // Counts including the fixed column / row; at least 2. Texts of kept cells stay.
    void SetColCount(int32_t n);
    void SetRowCount(int32_t n);
    // Removes grid column c (1 .. ColCount-1): the texts right of it move one left.
    void DeleteColumn(int32_t c);
    QString Cells(int32_t c, int32_t r) const;
    // Outside the grid ignored.
    void SetCells(int32_t c, int32_t r, const QString& text);
    // Current cell.
    int32_t Col() const { return model_->CurCol; }
    int32_t Row() const { return model_->CurRow; }
    void SetCurrent(int32_t c, int32_t r);
    // Selected rectangle in grid cells; the current cell when nothing is selected.
    TGridRect Selection() const;
    void SetSelection(const TGridRect& rect);
    void SetColWidth(int32_t c, int w);
    int ColWidth(int32_t c) const;
    void InvalidateCell(int32_t c, int32_t r);

    // What the sheet and the matrix share: a press on the corner selects every data
    // cell, on a column header that column (a header press selects the same);
    // BeforeSelection repaints the old and new headers and cells.
    void PressSelect(int32_t c, int32_t r);
    void HeaderSelect(bool isColumn, int32_t index);
    void InvalidateMove(int32_t aCol, int32_t aRow);
    // After a paste: every data cell's text parsed again; store(c, r, value) gets each.
    void ReparseCells(const std::function<void(int32_t c, int32_t r, double value)>& store);

    // Tab-separated lines into the cells from the selection's top-left, cut at the edges.
    void SelectionSetText(const QString& text);
    void PasteFromClipboard();
    void CopyToClipboard() const;

signals:
    void EditingDone(int32_t c, int32_t r);
    // Typed characters, after the grid's own handling (Ctrl+V, #22, has pasted).
    void KeyPressed(QChar key);
    // A press on a header or the corner (row 0 or column 0), or a right press on a cell.
    void MouseDown(Qt::MouseButton button, QPoint globalPos, int32_t c, int32_t r);
    void HeaderClick(bool isColumn, int32_t index);
    // The current cell is about to become (aCol, aRow); Col and Row are still the old one.
    void BeforeSelection(int32_t aCol, int32_t aRow);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex IndexOf(int32_t c, int32_t r) const { return model_->index(r - 1, c - 1); }
    TSheetModel* model_;
};
