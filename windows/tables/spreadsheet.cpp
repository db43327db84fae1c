/*
 * Runs a table window that holds its cells twice, as text in the grid and as numbers in Werte,
 * with columns marked X or Y. An edited cell passes through ParseCellText, which yields both the
 * text to show and the number to store; a paste does the same for the whole table. Code that
 * writes numbers first calls FitValueGrid, since the grid can gain rows and columns before Werte
 * does. Columns has one entry per data column and must grow and shrink with the grid. Column and
 * cell commands act on the grid's current column or selection, while the graph command walks all
 * columns and sends point pairs through WindowHooks.
 */
#include "windows/tables/spreadsheet.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "windows/base/windowfunctions.h"
#include "windows/base/windowhooks.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "windows/tables/calcwin.h"
#include "windows/tables/cellvalue.h"
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kHelpKeyword = QStringLiteral("HTML/spreadsheet.html");
constexpr int kColumnWidth = 100;

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// The grid starts with its two predefined columns and is widened at the end, so W = 2 still gives
// three grid columns. The base class and the text grid both get H + 2 rows.
Tspreadsheet::Tspreadsheet(int32_t W, int32_t H, std::unique_ptr<Tscreenname> screenName)
    : Tbasewin(W, checkedAdd(H, 2), std::move(screenName), QSize(385, 419))
{
    grid = new TSheetGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    // Both callbacks reach into this object, so the destructor has to clear them.
    grid->Model()->ValueAt = [this](int32_t c, int32_t r) { return Value(c, r); };
    grid->Model()->ColumnTitle = [this](int32_t c) { return ColumnTitle(c); };

    // The form's grid: three columns (two predefined, X and Y), 100 rows.
    grid->SetColCount(3);
    grid->SetRowCount(100);
    // TitleImageIndex 0 marks an X column and 1 a Y column. Entry 0 belongs to grid column 1,
    // because the fixed column has no entry.
    Columns = {TSheetColumn{0, QStringLiteral("1")}, TSheetColumn{1, QStringLiteral("1")}};
    grid->SetColWidth(1, kColumnWidth);
    grid->SetColWidth(2, kColumnWidth);

    gridheadmenu = new QMenu(this);
    gridheadmenu->setObjectName(QStringLiteral("gridheadmenu"));
    Menugraph = AddItem(gridheadmenu, "Menugraph", QStringLiteral("Make Graph"));
    Menuaddcol = AddItem(gridheadmenu, "Menuaddcol", QStringLiteral("Add Column"));
    MenuDelcol = AddItem(gridheadmenu, "MenuDelcol", QStringLiteral("Delete Column"));
    MenuItem1 = gridheadmenu->addMenu(QStringLiteral("Set As"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    Menusetx = AddItem(MenuItem1, "Menusetx", QStringLiteral("X-Axis"));
    Menusety = AddItem(MenuItem1, "Menusety", QStringLiteral("Y-Axis"));
    Menufill = AddItem(gridheadmenu, "Menufill", QStringLiteral("Fill in Row Number"));
    MenuCalc = AddItem(gridheadmenu, "MenuCalc", QStringLiteral("Calculate"));
    MenuInsert = AddItem(gridheadmenu, "MenuInsert", QStringLiteral("Insert Cell"));
    Menudelete = AddItem(gridheadmenu, "Menudelete", QStringLiteral("Delete Cell(s)"));
    connect(Menugraph, &QAction::triggered, this, [this] { MenugraphClick(); });
    connect(Menuaddcol, &QAction::triggered, this, [this] { MenuaddcolClick(); });
    connect(MenuDelcol, &QAction::triggered, this, [this] { MenuDelcolClick(); });
    connect(Menusetx, &QAction::triggered, this, [this] { MenusetxClick(); });
    connect(Menusety, &QAction::triggered, this, [this] { MenusetyClick(); });
    connect(Menufill, &QAction::triggered, this, [this] { MenufillClick(); });
    connect(MenuCalc, &QAction::triggered, this, [this] { MenuCalcClick(); });
    connect(MenuInsert, &QAction::triggered, this, [this] { MenuInsertClick(); });
    connect(Menudelete, &QAction::triggered, this, [this] { MenudeleteClick(); });

    connect(grid, &TSheetGrid::EditingDone, this, &Tspreadsheet::EditingDoneAt);
    connect(grid, &TSheetGrid::KeyPressed, this, &Tspreadsheet::gridKeyPress);
    connect(grid, &TSheetGrid::MouseDown, this, &Tspreadsheet::gridMouseDown);
    connect(grid, &TSheetGrid::HeaderClick, this, &Tspreadsheet::gridHeaderClick);
    connect(grid, &TSheetGrid::BeforeSelection, this, &Tspreadsheet::gridBeforeSelection);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] {
        if (Form1) Form1->OpenHelpKeyword(kHelpKeyword);
    });

    // Columns are only added: a sheet keeps at least the two predefined ones.
    AppendColumns(int32_t(std::max<int64_t>(0, int64_t(W) - grid->ColCount())));
    grid->SetRowCount(checkedAdd(H, 2));
    // Multiplied in 64 bits, so a very wide sheet cannot overflow before the limit of 800 applies.
    resize(int(std::min<int64_t>(int64_t(grid->ColCount()) * kColumnWidth, 800)), 300);
    if (Form1 && Form1->toolicons.size() > 11) NIcon->Assign(Form1->toolicons[11].toImage());
    UpdateIcon();
    Werte->Bitmap.reset();
}

Tspreadsheet::~Tspreadsheet()
{
    // The grid is a child widget and is destroyed by a base destructor, when this class's own part
    // is already gone. A title or value asked for at that point must not reach it.
    grid->Model()->ValueAt = nullptr;
    grid->Model()->ColumnTitle = nullptr;
}

// Without a value grid each cell counts as 0, so the model aligns it right and paints nothing red.
double Tspreadsheet::Value(int32_t c, int32_t r) const { return Werte ? Werte->GetValue(c, r) : 0; }

// Gives -1 for a column without an entry; such a column has no suffix in its title and is passed
// over by the graph. This also covers the moment in AppendColumns when the grid has grown and
// Columns has not.
int32_t Tspreadsheet::ColumnRole(int32_t c) const
{
    if (c < 1 || size_t(c) > Columns.size()) return -1;
    return Columns[size_t(c - 1)].TitleImageIndex;
}

QString Tspreadsheet::ColumnTitle(int32_t c) const
{
    const int32_t role = ColumnRole(c);
    return ColumnName(c - 1) + (role == 0 ? "(X)" : role == 1 ? "(Y)" : "");
}

void Tspreadsheet::AppendColumns(int32_t count)
{
    if (count <= 0) return;
    const int32_t first = grid->ColCount();
    // One resize of the text array for all of them.
    grid->SetColCount(checkedAdd(first, count));
    // New columns start as Y with the formula "1". Adding 2 to a grid of 3 creates grid columns 3
    // and 4, and Columns goes from 2 entries to 4, one fewer than ColCount.
    for (int32_t c = first; c < grid->ColCount(); ++c) {
        Columns.push_back(TSheetColumn{1, QStringLiteral("1")});
        grid->SetColWidth(c, kColumnWidth);
    }
}

// Werte gets the grid's full size, header row and column included, so value (c, r) and cell (c, r)
// share their coordinates.
void Tspreadsheet::FitValueGrid()
{
    if (Werte->Width != grid->ColCount() || Werte->Height != grid->RowCount())
        Werte->SetSize(grid->ColCount(), grid->RowCount());
}

void Tspreadsheet::FormClose()
{
    hide();
    if (WindowList) WindowList->RefreshWindowItem(this);
}

void Tspreadsheet::FillGridFromData()
{
    TSheetModel& m = *grid->Model();
    const int32_t w = std::min(Werte->Width, m.Cols);
    // The last two value rows are left out: a height of 13 fills rows 1 to 10. Cells outside the
    // filled range keep their text.
    const int32_t h = std::min(Werte->Height - 2, m.Rows);
    for (int32_t y = 1; y < h; ++y) {
        const double* line = Werte->Data.data() + size_t(y) * size_t(Werte->Width);
        for (int32_t x = 1; x < w; ++x) m.Text(x, y) = FloatToStr(line[x]);
    }
    m.AllChanged();
}

// The texts are made anew from the numbers, and column roles and formulas start from the
// constructor's defaults. The copy is returned hidden and is not registered here.
Tspreadsheet* Tspreadsheet::Duplicate()
{
    int32_t wd = 0, hd = 0;
    Werte->GetSize(wd, hd);
    auto* copy = new Tspreadsheet(wd, hd, ScreenName->Derive(QStringLiteral("copy")));
    copy->SetWerte(Werte->Clone());
    copy->Werte->Bitmap.reset();
    copy->FillGridFromData();
    return copy;
}

// ------------------------------------------------------------------ cells

void Tspreadsheet::gridEditingDone() { EditingDoneAt(grid->Col(), grid->Row()); }

void Tspreadsheet::EditingDoneAt(int32_t c, int32_t r)
{
    if (c < 1 || r < 1) return;
    const int32_t rows = grid->RowCount();
    // An edit in either of the last two rows adds one row: with 100 rows, typing in row 98 or 99
    // gives 101. A row thus follows the edited cell, and Enter can move down to it.
    if (r == rows - 1 || r == rows - 2) grid->SetRowCount(rows + 1);
    // Comes after the grid may have grown and before SetValue, so that the new number has a place.
    FitValueGrid();
    const TCellValue cell = ParseCellText(grid->Cells(c, r));
    if (cell.Text != grid->Cells(c, r)) grid->SetCells(c, r, cell.Text);
    Werte->SetValue(c, r, cell.Value);
    // Needed even if the text stayed the same: alignment and colour depend on the number, which
    // has only now been stored.
    grid->InvalidateCell(c, r);
}

void Tspreadsheet::gridKeyPress(QChar key)
{
    if (key != QChar(22)) return;
    // A copy's value grid is two rows shorter than its text grid: every re-read cell
    // needs a place for its value.
    FitValueGrid();
    // The paste changed texts only; this brings the numbers in line with them.
    grid->ReparseCells([this](int32_t c, int32_t r, double v) { Werte->SetValue(c, r, v); });
}

// ------------------------------------------------------------------ mouse

void Tspreadsheet::gridMouseDown(Qt::MouseButton button, QPoint globalPos, int32_t c, int32_t r)
{
    // popup returns at once, so PressSelect still runs before a menu item can be chosen. After a
    // press on a column title the commands therefore find that column as the current one.
    if (button == Qt::RightButton) gridheadmenu->popup(globalPos);
    grid->PressSelect(c, r);
}

void Tspreadsheet::gridHeaderClick(bool isColumn, int32_t index) { grid->HeaderSelect(isColumn, index); }

void Tspreadsheet::gridBeforeSelection(int32_t aCol, int32_t aRow) { grid->InvalidateMove(aCol, aRow); }

// ------------------------------------------------------------------ menu

void Tspreadsheet::MenugraphClick()
{
    // This is the one hook tested; AddSeries and AddPoint are called without a test and must be
    // set along with it.
    if (!WindowHooks.NewSpectrumWindow) return;
    Tbasewin* graph = WindowHooks.NewSpectrumWindow();
    SetWindowSource(graph, ScreenName->Name, ScreenName->TypeText, ScreenName->Suffix);
    int32_t xcol = 0;
    // Each Y column is paired with the nearest X column to its left. Roles X, Y, Y, X, Y give the
    // series 1-2, 1-3 and 4-5; a Y column before the first X gives none.
    for (int32_t c = 1; c < grid->ColCount(); ++c) {
        const int32_t role = ColumnRole(c);
        if (role == 0) {
            xcol = c;
        } else if (role == 1 && xcol > 0) {
            WindowHooks.AddSeries(graph);
            for (int32_t r = 1; r < grid->RowCount(); ++r) {
                // Rows without an X text are skipped. The Y cell is judged by its number alone, in
                // the test below.
                if (grid->Cells(xcol, r).isEmpty()) continue;
                const double x = Werte->GetValue(xcol, r), y = Werte->GetValue(c, r);
                if (x > NoNumber || y > NoNumber) continue;
                WindowHooks.AddPoint(graph, x, y);
            }
        }
    }
    FinishWindow(graph);
}

void Tspreadsheet::MenuaddcolClick()
{
    // The column is added at the right end, wherever the current cell is.
    AppendColumns(1);
    FitValueGrid();
}

void Tspreadsheet::MenuDelcolClick()
{
    const int32_t d = grid->Col() - 1;
    // The last data column stays: a grid without one has no current cell.
    if (d < 0 || grid->ColCount() <= 2 || size_t(d) >= Columns.size()) return;
    // The values move with their texts, so the value grid keeps matching the cells.
    FitValueGrid();
    // Runs left to right, so each value is read before it is overwritten. Deleting grid column 2
    // of 5 moves values 3 to 2 and 4 to 3; the FitValueGrid at the end then cuts the leftover last
    // column.
    for (int32_t r = 0; r < grid->RowCount(); ++r)
        for (int32_t c = d + 1; c + 1 < grid->ColCount(); ++c) Werte->SetValue(c, r, Werte->GetValue(c + 1, r));
    grid->DeleteColumn(d + 1);
    // Entry d belongs to grid column d + 1; leaving it would shift the roles of all columns to the
    // right.
    Columns.erase(Columns.begin() + d);
    FitValueGrid();
}

void Tspreadsheet::MenusetxClick()
{
    const int32_t c = grid->Col();
    if (c < 1 || size_t(c) > Columns.size()) return;
    // Other columns keep their role, so a sheet can have several X columns, each serving the Y
    // columns that follow it.
    Columns[size_t(c - 1)].TitleImageIndex = 0;
    grid->InvalidateCell(c, 0);
}

void Tspreadsheet::MenusetyClick()
{
    const int32_t c = grid->Col();
    if (c < 1 || size_t(c) > Columns.size()) return;
    Columns[size_t(c - 1)].TitleImageIndex = 1;
    grid->InvalidateCell(c, 0);
}

void Tspreadsheet::MenufillClick()
{
    const int32_t c = grid->Col();
    FitValueGrid();
    // Fills down to the last grid row, used or not. Number and text are written together because
    // no parsing follows.
    for (int32_t r = 1; r < grid->RowCount(); ++r) {
        Werte->SetValue(c, r, r);
        grid->Model()->Text(c, r) = IntToStr(r);
    }
    grid->Model()->AllChanged();
}

void Tspreadsheet::MenuCalcClick()
{
    const int32_t d = grid->Col() - 1;
    if (!Calcwin || d < 0 || size_t(d) >= Columns.size()) return;
    QStringList columns;
    for (int32_t k = 0; k + 1 < grid->ColCount(); ++k) columns << "Col(" + ColumnName(k) + ")";
    // d counts data columns from 0 and d + 1 is the same column in the grid; the call passes both,
    // along with the column's stored formula.
    Calcwin->Fill("Col(" + ColumnName(d) + ")=", columns, d, this, d + 1, Columns[size_t(d)].ValueChecked);
    Calcwin->show();
    Calcwin->raise();
    Calcwin->activateWindow();
}

void Tspreadsheet::MenuInsertClick()
{
    const int32_t c = grid->Col(), row = grid->Row();
    if (c < 1 || row < 1) return;
    // Grow while either of the last two cells holds text, so the shift loses none.
    const int32_t rows = grid->RowCount();
    if (!grid->Cells(c, rows - 2).isEmpty() || !grid->Cells(c, rows - 1).isEmpty())
        grid->SetRowCount(rows + 1);
    // The grid may just have grown, and the shift below writes a number into its new last row.
    FitValueGrid();
    TSheetModel& m = *grid->Model();
    // Runs from the bottom up so that no cell is overwritten before it has been moved: with 6 rows
    // and the cell inserted at row 2, 4 goes to 5, 3 to 4 and 2 to 3. Only the current column
    // shifts; its neighbours stay.
    for (int32_t r = m.Rows - 1; r > row; --r) {
        m.Text(c, r) = m.Text(c, r - 1);
        Werte->SetValue(c, r, Werte->GetValue(c, r - 1));
    }
    m.Text(c, row).clear();
    Werte->SetValue(c, row, BadNumber);
    m.AllChanged();
}

void Tspreadsheet::MenudeleteClick()
{
    const TGridRect g = grid->Selection();
    if (g.Left < 1 || g.Top < 1) return;
    FitValueGrid();
    TSheetModel& m = *grid->Model();
    // s is the source row and stays ahead of r by the height of the selection, so going down is
    // safe for the data. With rows 3 and 4 selected out of 8, rows 5 to 7 move to 3 to 5, and rows
    // 6 and 7 are emptied. The row count stays.
    int32_t s = g.Bottom + 1;
    for (int32_t r = g.Top; r < m.Rows; ++r, ++s)
        for (int32_t c = g.Left; c <= g.Right && c < m.Cols; ++c) {
            // Every row below moves up, the last one included.
            const bool from = s < m.Rows;
            m.Text(c, r) = from ? m.Text(c, s) : QString();
            Werte->SetValue(c, r, from ? Werte->GetValue(c, s) : BadNumber);
        }
    m.AllChanged();
}

// ------------------------------------------------------------------ window function

Tspreadsheet* NewSheetWindow(int32_t curves, int32_t points)
{
    // Two columns per curve plus the fixed one: 2 curves of 10 points ask for W = 5 and H = 11,
    // and the constructor makes 5 grid columns and 13 rows.
    const int32_t w = checkedAdd(checkedMul(2, curves), 1);
    auto* win = new Tspreadsheet(w, checkedAdd(points, 1), std::make_unique<Tscreenname>());
    win->Werte->BeginUpdate();
    if (Form1) Form1->AddWerte(win);
    return win;
}
