/*
 * Keeps a table of texts with one header row and one header column and shows it as an editable
 * grid with copy, paste and whole-column selection. Two ways of counting meet here: grid cells
 * count the headers as 0, while Qt's model indices and header sections start at the first data
 * cell, so crossings add or subtract 1. Edits, header presses and pastes leave as signals; the
 * owner parses the text and keeps the numbers, which come back through ValueAt for alignment and
 * the red background. The model also stores the current cell, and currentChanged announces a move
 * before storing it.
 */
#include "windows/tables/sheetgrid.h"
#include "platform/colors.h"
#include "windows/tables/cellvalue.h"
#include <QAbstractButton>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>

namespace {

// The Windows default of the inactive-caption system colour: headers of the current cell.
constexpr TColor clInactiveCaption = RGBToColor(191, 205, 219);
constexpr TColor kGridColor = 15658734;
constexpr TColor kAlternateColor = 16772334;

// Lines as a text list splits them: at CR LF, LF or CR; a final line break adds no line.
QStringList SplitLines(const QString& text)
{
    QString t = text;
    // CR LF goes first: turning the lone CR into LF before it would make two breaks of one and put
    // an empty line after every row.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    QStringList lines = t.split(QChar('\n'));
    // "1\r\n2\r\n" splits into "1", "2" and "", and the last is dropped. An empty text splits into
    // one empty line and so ends as an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

// ------------------------------------------------------------------ model

TSheetModel::TSheetModel(QObject* parent) : QAbstractTableModel(parent)
{
    Texts.resize(size_t(Cols) * size_t(Rows));
}

// Sizes below 2 are raised to 2, so one data cell remains and CurCol and CurRow have a place to
// point to. Columns and rows change in two separate steps, each announced to the view on its own.
void TSheetModel::Resize(int32_t cols, int32_t rows)
{
    cols = std::max<int32_t>(cols, 2);
    rows = std::max<int32_t>(rows, 2);
    if (cols != Cols) {
        // The texts lie row after row, so a new column count moves nearly all of them and needs a
        // fresh array. Text(c, r) still computes with the old Cols here, which is why Cols may
        // change only after this loop.
        std::vector<QString> t(size_t(cols) * size_t(Rows));
        const int32_t keep = std::min(cols, Cols);
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < keep; ++c) t[size_t(r) * size_t(cols) + size_t(c)] = std::move(Text(c, r));
        // Model columns lack the fixed one: growing from 3 to 5 grid columns inserts model columns
        // 2 to 3, shrinking from 5 to 3 removes the same two.
        if (cols > Cols) beginInsertColumns({}, Cols - 1, cols - 2);
        else beginRemoveColumns({}, cols - 1, Cols - 2);
        // Remembered because Cols is overwritten before the matching end call is chosen.
        const bool grow = cols > Cols;
        Texts.swap(t);
        Cols = cols;
        if (grow) endInsertColumns();
        else endRemoveColumns();
    }
    if (rows != Rows) {
        const bool grow = rows > Rows;
        if (grow) beginInsertRows({}, Rows - 1, rows - 2);
        else beginRemoveRows({}, rows - 1, Rows - 2);
        // With the column count settled, rows are added or cut at the end of the array and the
        // kept texts stay where they are.
        Texts.resize(size_t(Cols) * size_t(rows));
        Rows = rows;
        if (grow) endInsertRows();
        else endRemoveRows();
    }
    CurCol = std::min(CurCol, Cols - 1);
    CurRow = std::min(CurRow, Rows - 1);
}

void TSheetModel::RemoveColumn(int32_t c)
{
    // The fixed column cannot be removed, nor the last data column.
    if (c < 1 || c >= Cols || Cols <= 2) return;
    beginRemoveColumns({}, c - 1, c - 1);
    std::vector<QString> t;
    t.reserve(size_t(Cols - 1) * size_t(Rows));
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t k = 0; k < Cols; ++k)
            if (k != c) t.push_back(std::move(Text(k, r)));
    Texts.swap(t);
    --Cols;
    endRemoveColumns();
    CurCol = std::min(CurCol, Cols - 1);
}

// Tells the view about one cell in grid coordinates. Row 0 and column 0 live in the headers, so
// they need a header signal; the corner (0, 0) belongs to neither and sends nothing.
void TSheetModel::CellChanged(int32_t c, int32_t r)
{
    if (r == 0 && c > 0) emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
    else if (c == 0 && r > 0) emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
    else if (c > 0 && r > 0) emit dataChanged(index(r - 1, c - 1), index(r - 1, c - 1));
}

// One signal for the whole table, for callers that wrote through Text() directly. It covers the
// data cells and the column titles, not the row titles.
void TSheetModel::AllChanged()
{
    emit dataChanged(index(0, 0), index(Rows - 2, Cols - 2));
    emit headerDataChanged(Qt::Horizontal, 0, Cols - 2);
}

// The views see data cells only, hence the minus one. A valid parent means a child of a cell, and
// a flat table has none.
int TSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows - 1; }
int TSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Cols - 1; }

QVariant TSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int32_t c = index.column() + 1, r = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(c, r);
    case Qt::TextAlignmentRole: {
        // Without ValueAt the value counts as 0: right-aligned and not red.
        const double v = ValueAt ? ValueAt(c, r) : 0;
        return int(v < NoNumber ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole: {
        const double v = ValueAt ? ValueAt(c, r) : 0;
        // Written as !(v < NoNumber) so that a NaN, for which each comparison is false, is marked
        // as well. An empty cell stays uncoloured whatever its value.
        if (!(v < NoNumber) && !Text(c, r).isEmpty()) return QBrush(ToQColor(clRed));
        return {};
    }
    default:
        return {};
    }
}

bool TSheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int32_t c = index.column() + 1, r = index.row() + 1;
    // The text is stored before Edited goes out, because the receiver reads it back from the grid
    // to parse it.
    Text(c, r) = value.toString();
    CellChanged(c, r);
    emit Edited(c, r);
    return true;
}

Qt::ItemFlags TSheetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        if (horizontal) return ColumnTitle ? ColumnTitle(section + 1) : QString();
        return RowTitle ? RowTitle(section + 1) : QString::number(section + 1);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // Sections count from 0 and CurCol and CurRow from 1, so section 2 is coloured while grid
        // column 3 is current.
        if ((horizontal && section + 1 == CurCol) || (!horizontal && section + 1 == CurRow))
            return QBrush(ToQColor(clInactiveCaption));
        return {};
    default:
        return {};
    }
}

// ------------------------------------------------------------------ header

void TSheetHeader::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        // logicalIndexAt gives -1 beyond the last section, and the grid's handlers pass that on.
        emit RightPressed(logicalIndexAt(e->position().toPoint()), e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QHeaderView::mousePressEvent(e);
}

// ------------------------------------------------------------------ grid

TSheetGrid::TSheetGrid(QWidget* parent) : QTableView(parent), model_(new TSheetModel(this))
{
    auto* top = new TSheetHeader(Qt::Horizontal, this);
    auto* left = new TSheetHeader(Qt::Vertical, this);
    setHorizontalHeader(top);
    setVerticalHeader(left);
    // Header presses follow the grid's own rules (whole data column, or nothing for
    // row numbers), not the view's default row and column selection.
    disconnect(top, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(top, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    disconnect(left, SIGNAL(sectionPressed(int)), this, SLOT(selectRow(int)));
    disconnect(left, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectRow(int)));
    setModel(model_);

    top->setSectionsClickable(true);
    top->setHighlightSections(false);
    top->setMinimumSectionSize(50);
    top->setDefaultSectionSize(100);
    left->setSectionsClickable(true);
    left->setHighlightSections(false);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setDefaultSectionSize(22);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    setShowGrid(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(kGridColor));
    pal.setColor(QPalette::AlternateBase, ToQColor(kAlternateColor));
    setPalette(pal);

    connect(model_, &TSheetModel::Edited, this, &TSheetGrid::EditingDone);
    // sectionPressed carries no position, so the cursor's is used. Section i is grid column i + 1,
    // and row 0 stands for the header.
    connect(top, &QHeaderView::sectionPressed, this,
            [this](int i) { emit MouseDown(Qt::LeftButton, QCursor::pos(), i + 1, 0); });
    connect(left, &QHeaderView::sectionPressed, this,
            [this](int i) { emit MouseDown(Qt::LeftButton, QCursor::pos(), 0, i + 1); });
    connect(top, &TSheetHeader::RightPressed, this, [this](int i, QPoint g) {
        // A press past the last section stays -1. Adding 1 would turn it into (0, 0), the corner,
        // and PressSelect would select the whole table.
        emit MouseDown(Qt::RightButton, g, i < 0 ? -1 : i + 1, 0);
    });
    connect(left, &TSheetHeader::RightPressed, this, [this](int i, QPoint g) {
        emit MouseDown(Qt::RightButton, g, 0, i < 0 ? -1 : i + 1);
    });
    connect(top, &QHeaderView::sectionClicked, this, [this](int i) { emit HeaderClick(true, i + 1); });
    connect(left, &QHeaderView::sectionClicked, this, [this](int i) { emit HeaderClick(false, i + 1); });
    // The corner cell (0, 0): white, selects every data cell.
    if (auto* corner = findChild<QAbstractButton*>()) {
        QPalette cp = corner->palette();
        cp.setColor(QPalette::Button, Qt::white);
        cp.setColor(QPalette::Window, Qt::white);
        corner->setPalette(cp);
        // clicked comes on release and for the left button only; the filter reports the press
        // itself and the right button.
        corner->installEventFilter(this);
        connect(corner, &QAbstractButton::clicked, this, [this] { emit HeaderClick(true, 0); });
    }
    setCurrentIndex(model_->index(0, 0));
}

void TSheetGrid::SetColCount(int32_t n) { model_->Resize(n, model_->Rows); }
void TSheetGrid::SetRowCount(int32_t n) { model_->Resize(model_->Cols, n); }

void TSheetGrid::DeleteColumn(int32_t c) { model_->RemoveColumn(c); }

QString TSheetGrid::Cells(int32_t c, int32_t r) const
{
    if (c < 0 || r < 0 || c >= model_->Cols || r >= model_->Rows) return {};
    return model_->Text(c, r);
}

// Writes past setData, so Edited is not sent. An owner can therefore correct a cell from inside
// its EditingDone handler without being called again.
void TSheetGrid::SetCells(int32_t c, int32_t r, const QString& text)
{
    if (c < 0 || r < 0 || c >= model_->Cols || r >= model_->Rows) return;
    model_->Text(c, r) = text;
    model_->CellChanged(c, r);
}

// A cell outside the data area gives an invalid index and leaves the current cell alone, so Enter
// on the last row stays there.
void TSheetGrid::SetCurrent(int32_t c, int32_t r)
{
    const QModelIndex i = IndexOf(c, r);
    if (i.isValid()) setCurrentIndex(i);
}

// The smallest rectangle around all selected ranges. Model rows 0 to 2 of model column 1 give Left
// 2, Top 1, Right 2, Bottom 3.
TGridRect TSheetGrid::Selection() const
{
    const QItemSelection sel = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (sel.isEmpty()) return {Col(), Row(), Col(), Row()};
    TGridRect g{INT32_MAX, INT32_MAX, -1, -1};
    for (const QItemSelectionRange& range : sel) {
        g.Left = std::min<int32_t>(g.Left, range.left() + 1);
        g.Top = std::min<int32_t>(g.Top, range.top() + 1);
        g.Right = std::max<int32_t>(g.Right, range.right() + 1);
        g.Bottom = std::max<int32_t>(g.Bottom, range.bottom() + 1);
    }
    return g;
}

// Both corners must be data cells; a rectangle that touches a header or lies outside is ignored
// and the old selection stays. The current cell does not move.
void TSheetGrid::SetSelection(const TGridRect& g)
{
    const QModelIndex a = IndexOf(g.Left, g.Top), b = IndexOf(g.Right, g.Bottom);
    if (!a.isValid() || !b.isValid()) return;
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void TSheetGrid::SetColWidth(int32_t c, int w) { setColumnWidth(c - 1, w); }
int TSheetGrid::ColWidth(int32_t c) const { return columnWidth(c - 1); }

// A header section goes through the model's signal, a data cell through a plain viewport update.
// The repaint comes later, so it shows the state at that time.
void TSheetGrid::InvalidateCell(int32_t c, int32_t r)
{
    if (c < 0 || r < 0 || c >= model_->Cols || r >= model_->Rows) return;
    if (r == 0 || c == 0) model_->CellChanged(c, r);   // the header repaints that section
    else viewport()->update(visualRect(IndexOf(c, r)));
}

// Row numbers and coordinates of -1 match neither branch and select nothing.
void TSheetGrid::PressSelect(int32_t c, int32_t r)
{
    if (c == 0 && r == 0) {
        SetSelection({1, 1, ColCount() - 1, RowCount() - 1});
    } else if (r == 0 && c > 0) {
        // The current cell moves first, keeping its row: making a cell current replaces the
        // selection, and would undo the column selected below if it came second.
        SetCurrent(c, Row());
        SetSelection({c, 1, c, RowCount() - 1});
    }
}

void TSheetGrid::HeaderSelect(bool isColumn, int32_t index)
{
    // Index 0 means the corner, whatever isColumn says. A click on a row number falls through both
    // branches and only repaints the current cell.
    if (index == 0) SetSelection({1, 1, ColCount() - 1, RowCount() - 1});
    else if (isColumn && index > 0) SetSelection({index, 1, index, RowCount() - 1});
    InvalidateCell(Col(), Row());
}

// Must run while Col() and Row() still name the old cell, since both old and new are needed.
// Moving from column 2 to column 4 in one row refreshes the titles of 2 and 4 and leaves the row
// numbers alone.
void TSheetGrid::InvalidateMove(int32_t aCol, int32_t aRow)
{
    if (aCol != Col()) {
        InvalidateCell(Col(), 0);
        InvalidateCell(aCol, 0);
    }
    if (aRow != Row()) {
        InvalidateCell(0, Row());
        InvalidateCell(0, aRow);
    }
    InvalidateCell(Col(), Row());
    InvalidateCell(aCol, aRow);
}

// Goes over the whole table, not just the pasted block, and replaces each text by its parsed form.
// store must accept every data cell, so the owner's value grid has to be large enough beforehand.
// The view is told once at the end.
void TSheetGrid::ReparseCells(const std::function<void(int32_t c, int32_t r, double value)>& store)
{
    TSheetModel& m = *model_;
    for (int32_t c = 1; c < m.Cols; ++c)
        for (int32_t r = 1; r < m.Rows; ++r) {
            const TCellValue cell = ParseCellText(NormalisePastedText(m.Text(c, r)));
            m.Text(c, r) = cell.Text;
            store(c, r, cell.Value);
        }
    m.AllChanged();
}

// Only the top-left of the selection counts; the block may run past its other edges. From (2, 5),
// "1", tab, "2", line break, "3" fills (2, 5), (3, 5) and (2, 6). Only texts change here; the
// owner's values follow through ReparseCells.
void TSheetGrid::SelectionSetText(const QString& text)
{
    const TGridRect g = Selection();
    const QStringList lines = SplitLines(text);
    for (qsizetype j = 0; j < lines.size(); ++j) {
        if (g.Top + j >= model_->Rows) break;
        const QStringList fields = lines[j].split(QChar('\t'));
        // An empty line still splits into one empty field, so it clears the first cell of its row.
        for (qsizetype i = 0; i < fields.size() && g.Left + i < model_->Cols; ++i)
            model_->Text(int32_t(g.Left + i), int32_t(g.Top + j)) = fields[i];
    }
    model_->AllChanged();
}

void TSheetGrid::PasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) SelectionSetText(text);
}

void TSheetGrid::CopyToClipboard() const
{
    const TGridRect g = Selection();
    QString out;
    for (int32_t r = g.Top; r <= g.Bottom; ++r) {
        for (int32_t c = g.Left; c <= g.Right; ++c) {
            if (c > g.Left) out += QChar('\t');
            out += Cells(c, r);
        }
        // The last row gets a line break too; SplitLines drops it again, so a copied block pastes
        // back with the same number of rows.
        out += QChar('\n');
    }
    QGuiApplication::clipboard()->setText(out);
}

void TSheetGrid::keyPressEvent(QKeyEvent* e)
{
    // While an editor is open, its keys, copy and paste included, are left to the base class.
    if (state() != EditingState) {
        if (e->matches(QKeySequence::Paste)) {
            PasteFromClipboard();
            // Code 22 goes out for whichever key the platform uses for paste, and after the cells
            // are filled, so that the receiver re-reads the new texts. It is sent for an empty
            // clipboard too.
            emit KeyPressed(QChar(22));
            return;
        }
        if (e->matches(QKeySequence::Copy)) {
            CopyToClipboard();
            emit KeyPressed(QChar(3));
            // Falling through to the base class would replace the copied block with the current
            // cell's text alone.
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            SetCurrent(Col(), Row() + 1);
            return;
        }
        if (!e->text().isEmpty()) emit KeyPressed(e->text().at(0));
    }
    QTableView::keyPressEvent(e);
}

void TSheetGrid::mousePressEvent(QMouseEvent* e)
{
    // A right press opens the menu for the current cell; it does not move it.
    if (e->button() == Qt::RightButton) {
        // Beyond the cells both coordinates are -1: the menu can still open, while PressSelect
        // does nothing.
        const QModelIndex i = indexAt(e->position().toPoint());
        emit MouseDown(Qt::RightButton, e->globalPosition().toPoint(), i.isValid() ? i.column() + 1 : -1,
                       i.isValid() ? i.row() + 1 : -1);
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void TSheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate commits the text before it closes the editor, so EditingDone has already run.
    // If the owner added a row there, the step down below finds it.
    QTableView::closeEditor(editor, hint);
    // Enter ends the edit and goes one row down.
    if (hint == QAbstractItemDelegate::SubmitModelCache) SetCurrent(Col(), Row() + 1);
}

void TSheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid()) {
        const int32_t c = current.column() + 1, r = current.row() + 1;
        // Coming back to the same cell sends nothing, and an invalid index leaves the last valid
        // cell in place. The signal must precede the two assignments, because its receivers read
        // the old cell through Col() and Row().
        if (c != model_->CurCol || r != model_->CurRow) {
            emit BeforeSelection(c, r);
            model_->CurCol = c;
            model_->CurRow = r;
        }
    }
    QTableView::currentChanged(current, previous);
}

bool TSheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QAbstractButton*>(watched)) {
        auto* e = static_cast<QMouseEvent*>(event);
        emit MouseDown(e->button(), e->globalPosition().toPoint(), 0, 0);
        // A right press ends here. A left press goes on to the button, which later sends clicked
        // and so HeaderClick(true, 0).
        if (e->button() == Qt::RightButton) return true;
    }
    return QTableView::eventFilter(watched, event);
}
