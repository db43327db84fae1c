/*
 * Shows a value grid as an editable table and keeps two forms of the data in step: texts in the
 * sheet model and numbers in Werte. Column 0 and row 0 are headers, so cell (c, r) belongs to
 * value (c - 1, r - 1). An edit runs from text to number through ParseCellText, while
 * FillGridFromData runs the other way and needs a table already fitted to Werte. The menu leads on
 * to an image, the setup dialog or the calculator.
 */
#include "windows/tables/matrixwin.h"
#include "core/bar.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "windows/image/imagewinfunctions.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "windows/image/imagewin.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/calcwin.h"
#include "windows/tables/matrixsetup.h"
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kColumnWidth = 100;
constexpr TColor kAlternateColor = 14737407;

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

Tmatrixwin::Tmatrixwin(int32_t W, int32_t H, std::unique_ptr<Tscreenname> screenName)
    : Tbasewin(W, H, std::move(screenName), QSize(348, 262))
{
    grid = new TSheetGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    // The model asks for values and titles through these callbacks, which read the current Werte
    // at the time of the call, so a later SetWerte needs no new binding.
    grid->Model()->ValueAt = [this](int32_t c, int32_t r) { return Value(c, r); };
    grid->Model()->ColumnTitle = [this](int32_t c) { return ColumnTitle(c); };
    grid->Model()->RowTitle = [this](int32_t r) { return RowTitle(r); };
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, ToQColor(kAlternateColor));
    grid->setPalette(pal);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->SetColCount(32);
    grid->SetRowCount(32);

    matrixmenu = new QMenu(this);
    matrixmenu->setObjectName(QStringLiteral("matrixmenu"));
    Menuimage = AddItem(matrixmenu, "Menuimage", QStringLiteral("Make Image"));
    Menusize = AddItem(matrixmenu, "Menusize", QStringLiteral("Set Size"));
    Menucalc = AddItem(matrixmenu, "Menucalc", QStringLiteral("Calculate"));
    menucoord = AddItem(matrixmenu, "menucoord", QStringLiteral("Show real coord"));
    menucoord->setCheckable(true);   // toggles itself when clicked
    connect(Menuimage, &QAction::triggered, this, [this] { MenuimageClick(); });
    connect(Menusize, &QAction::triggered, this, [this] { MenusizeClick(); });
    connect(Menucalc, &QAction::triggered, this, [this] { MenucalcClick(); });
    connect(menucoord, &QAction::triggered, this, [this] { menucoordClick(); });

    connect(grid, &TSheetGrid::EditingDone, this, &Tmatrixwin::EditingDoneAt);
    connect(grid, &TSheetGrid::KeyPressed, this, &Tmatrixwin::gridKeyPress);
    connect(grid, &TSheetGrid::MouseDown, this, &Tmatrixwin::gridMouseDown);
    connect(grid, &TSheetGrid::HeaderClick, this, &Tmatrixwin::gridHeaderClick);
    connect(grid, &TSheetGrid::BeforeSelection, this, &Tmatrixwin::gridBeforeSelection);

    Werte->XSize = 1000.0;
    Werte->YSize = 1000.0;
    Werte->XUnit = QStringLiteral("nm");
    Werte->YUnit = QStringLiteral("nm");
    Werte->ZUnit = QStringLiteral("a.u.");
    Werte->Bitmap.reset();
    if (Form1 && Form1->toolicons.size() > 12) NIcon->Assign(Form1->toolicons[12].toImage());
    UpdateIcon();
    FitGridToData();
}

// The parameter hides the member grid here. It is moved away in the first call, so the second line
// has to look at Werte.
void Tmatrixwin::SetWerte(std::unique_ptr<TWerte> grid)
{
    Tbasewin::SetWerte(std::move(grid));
    if (Werte) Werte->Bitmap.reset();
}

double Tmatrixwin::Value(int32_t c, int32_t r) const { return Werte ? Werte->GetValue(c - 1, r - 1) : 0; }

void Tmatrixwin::FitGridToData()
{
    // Columns go from the end, like the rows, so the texts that stay keep standing
    // over the values that SetSize kept (the top-left ones).
    grid->SetColCount(checkedAdd(Werte->Width, 1));
    grid->SetRowCount(checkedAdd(Werte->Height, 1));
    // Five values make 6 columns and a window 600 wide; from 8 columns on the width stays at 800.
    // The product is formed in 64 bits, so a huge column count cannot overflow before the limit
    // applies.
    resize(int(std::min<int64_t>(int64_t(grid->ColCount()) * kColumnWidth, 800)), 300);
}

void Tmatrixwin::FillGridFromData()
{
    TSheetModel& m = *grid->Model();
    // Just the part common to table and value grid is filled, so neither is read or written past
    // its end when their sizes differ.
    const int32_t w = std::min(Werte->Width, m.Cols - 1);
    const int32_t h = std::min(Werte->Height, m.Rows - 1);
    for (int32_t y = 0; y < h; ++y) {
        // Values lie row by row: with a width of 4, row 2 starts at offset 8. The factors are
        // widened before they are multiplied.
        const double* line = Werte->Data.data() + size_t(y) * size_t(Werte->Width);
        for (int32_t x = 0; x < w; ++x) m.Text(x + 1, y + 1) = FloatToStr(line[x]);
    }
    m.AllChanged();
}

// The copy has its own clone of the values, and its texts are formatted anew from them. AddWerte
// and ShowWindow are left to the caller.
Tmatrixwin* Tmatrixwin::Duplicate()
{
    auto* copy = new Tmatrixwin(Werte->Width, Werte->Height, ScreenName->Derive(QStringLiteral("copy")));
    copy->SetWerte(Werte->Clone());
    copy->FillGridFromData();
    return copy;
}

// ------------------------------------------------------------------ headers

namespace {

// " (12.50nm)": the header's coordinate, index times the extent of one value.
QString Coordinate(int32_t index, double extent, int32_t count, const QString& unit)
{
    // Index 5 of 400 values over 1000 nm gives 5 * 2.5 = 12.50. A count of 0 yields 0 instead of a
    // division by zero.
    const double t = count > 0 ? index * (extent / count) : 0.0;
    return " (" + FloatToStrFixed(t, 2) + unit + ")";
}

} // namespace

// Columns run along x and rows along y, so each header reads its own axis.
QString Tmatrixwin::ColumnTitle(int32_t c) const
{
    QString s = IntToStr(c);
    // The constructor installs the title callbacks before it creates menucoord, so a title asked
    // for in between must do without it.
    if (menucoord && menucoord->isChecked()) s += Coordinate(c, Werte->XSize, Werte->Width, Werte->XUnit);
    return s;
}

QString Tmatrixwin::RowTitle(int32_t r) const
{
    QString s = IntToStr(r);
    if (menucoord && menucoord->isChecked()) s += Coordinate(r, Werte->YSize, Werte->Height, Werte->YUnit);
    return s;
}

// Also called by the setup dialog's OK, so it changes no check mark and only has the headers read
// again. Header sections count from 0 without the fixed one: 400 values make Cols 401 and a last
// section of 399.
void Tmatrixwin::menucoordClick()
{
    TSheetModel* m = grid->Model();
    emit m->headerDataChanged(Qt::Horizontal, 0, m->Cols - 2);
    emit m->headerDataChanged(Qt::Vertical, 0, m->Rows - 2);
}

// ------------------------------------------------------------------ cells

void Tmatrixwin::gridEditingDone() { EditingDoneAt(grid->Col(), grid->Row()); }

void Tmatrixwin::EditingDoneAt(int32_t c, int32_t r)
{
    if (c < 1 || r < 1) return;
    const TCellValue cell = ParseCellText(grid->Cells(c, r));
    if (cell.Text != grid->Cells(c, r)) grid->SetCells(c, r, cell.Text);
    Werte->SetValue(c - 1, r - 1, cell.Value);
    grid->InvalidateCell(c, r);
}

void Tmatrixwin::gridKeyPress(QChar key)
{
    if (key != QChar(22)) return;
    grid->ReparseCells([this](int32_t c, int32_t r, double v) { Werte->SetValue(c - 1, r - 1, v); });
}

// ------------------------------------------------------------------ mouse

void Tmatrixwin::gridMouseDown(Qt::MouseButton button, QPoint globalPos, int32_t c, int32_t r)
{
    // popup returns at once, so the pressed cell is selected while the menu is open.
    if (button == Qt::RightButton) matrixmenu->popup(globalPos);
    grid->PressSelect(c, r);
}

void Tmatrixwin::gridHeaderClick(bool isColumn, int32_t index) { grid->HeaderSelect(isColumn, index); }

void Tmatrixwin::gridBeforeSelection(int32_t aCol, int32_t aRow) { grid->InvalidateMove(aCol, aRow); }

// ------------------------------------------------------------------ menu

void Tmatrixwin::MenuimageClick()
{
    TForm2* image = NewImageWindow(Werte->Width, Werte->Height);
    // The image keeps the number it was registered under: a name derived now would
    // take the number of the next window.
    image->ScreenName = ScreenName->Derive(QString(), image->ScreenName->Number);
    // The clone goes in before the bar is fetched, so that the zeros reach the bar of the picture
    // that is kept.
    image->SetWerte(Werte->Clone());
    // Position and length 0: the bar computes its default ones for the new picture.
    Tbar& bar = *image->Werte->ScaleBar;
    bar.SetPosX(0);
    bar.SetPosY(0);
    bar.SetLength(0);
    image->Werte->RecalcRange();
    image->IconValid = false;   // thumbnail and list entry follow the new name and picture
    image->Redraw();
}

void Tmatrixwin::MenusizeClick()
{
    // The dialog clears this pointer when it is destroyed; the menu entry then does nothing.
    if (matrixsetup) matrixsetup->OpenFor(this);
}

void Tmatrixwin::MenucalcClick()
{
    if (!Calcwin) return;
    Calcwin->Fill(QStringLiteral("Col(i,j)="), {QStringLiteral("Col(i,j)")}, 0, this, 0, ValueChecked);
    Calcwin->show();
    Calcwin->raise();
    Calcwin->activateWindow();
}
