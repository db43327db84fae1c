// The spreadsheet window: the reader road, "New XY Dataset", cell editing and paste,
// Make Graph, the column and cell commands, header selection, duplicate and close.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/windowfunctions.h"
#include "platform/bitmap.h"
#include "windows/linegraph/specwin.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/spreadsheet.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <set>

namespace {

class Sheet : public AppFixture {
protected:
    // What a cell editor does when it commits its text.
    static void Type(Tspreadsheet* s, int c, int r, const QString& text)
    {
        TSheetModel* m = s->grid->Model();
        ASSERT_TRUE(m->setData(m->index(r - 1, c - 1), text, Qt::EditRole));
    }
    static QString Cell(Tspreadsheet* s, int c, int r) { return s->grid->Cells(c, r); }
    static double Value(Tspreadsheet* s, int c, int r) { return s->Werte->GetValue(c, r); }
    static QVariant Role(Tspreadsheet* s, int c, int r, int role)
    {
        TSheetModel* m = s->grid->Model();
        return m->data(m->index(r - 1, c - 1), role);
    }
    static bool Red(Tspreadsheet* s, int c, int r) { return Role(s, c, r, Qt::BackgroundRole).isValid(); }
    static bool RightAligned(Tspreadsheet* s, int c, int r)
    {
        return Role(s, c, r, Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    }
    static QString Title(Tspreadsheet* s, int c)
    {
        return s->grid->Model()->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // A finished sheet of `curves` column pairs holding row i: (i, 10 i) per pair.
    Tspreadsheet* MakeSheet(int curves, int points)
    {
        Tspreadsheet* s = NewSheetWindow(curves, points);
        for (int k = 0; k < curves; ++k)
            for (int i = 1; i <= points; ++i) {
                SetImageValue(s, 2 * k + 1, i, i);
                SetImageValue(s, 2 * k + 2, i, 10.0 * i);
            }
        FinishWindow(s);
        return s;
    }
    // The window that the action registers (the list may sort its entries).
    template <class T>
    T* Made(QAction* action)
    {
        std::set<Tbasewin*> before;
        for (int i = 0; i <= form->GetWerteCount(); ++i) before.insert(form->GetWerte(i));
        action->trigger();
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (!before.count(form->GetWerte(i))) return dynamic_cast<T*>(form->GetWerte(i));
        return nullptr;
    }
    // An empty sheet made by "New XY Dataset".
    Tspreadsheet* NewSheet() { return Made<Tspreadsheet>(form->MenuNew); }
    static void SetRoles(Tspreadsheet* s, const std::vector<int>& roles)
    {
        while (s->grid->ColCount() - 1 < int(roles.size())) s->Menuaddcol->trigger();
        for (size_t i = 0; i < roles.size(); ++i) s->Columns[i].TitleImageIndex = roles[i];
    }
};

} // namespace

TEST_F(Sheet, ReaderRoadBuildsAndFillsTheSheet)
{
    Tspreadsheet* s = NewSheetWindow(1, 5);
    EXPECT_EQ(form->GetWerte(0), s);            // registered at once
    EXPECT_FALSE(s->isVisible());               // hidden until finished
    EXPECT_TRUE(s->Werte->UpdateLock);
    EXPECT_EQ(s->ScreenName->Number, 0);
    EXPECT_EQ(s->grid->ColCount(), 3);
    EXPECT_EQ(s->grid->RowCount(), 8);          // m + 3
    EXPECT_EQ(s->Werte->Width, 3);
    EXPECT_EQ(s->Werte->Height, 8);
    EXPECT_EQ(s->Werte->Bitmap, nullptr);       // a sheet renders no picture
    EXPECT_EQ(Title(s, 1), "A(X)");
    EXPECT_EQ(Title(s, 2), "B(Y)");
    SetWindowSource(s, "C:\\data\\run.zsw", "Sweep", "SetupValues");
    EXPECT_TRUE(s->ScreenName->Name.isEmpty());   // names only images and line graphs

    for (int i = 1; i <= 5; ++i) SetImageValue(s, 2, i, 0.1 * i);
    SetImageValue(s, 1, 6, 99);                 // the last two rows are never filled
    EXPECT_TRUE(Cell(s, 2, 1).isEmpty());       // no text before FinishWindow
    FinishWindow(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(form->ActiveWin, s);
    EXPECT_EQ(Cell(s, 2, 1), "0.1");
    EXPECT_EQ(Cell(s, 2, 3), "0.3");            // 15 significant digits
    EXPECT_EQ(Cell(s, 1, 5), "0");
    EXPECT_TRUE(Cell(s, 1, 6).isEmpty());
    EXPECT_EQ(s->windowTitle(), s->ScreenName->FullName());

    Tspreadsheet* wide = NewSheetWindow(3, 4);
    EXPECT_EQ(wide->grid->ColCount(), 7);
    EXPECT_EQ(Title(wide, 3), "C(Y)");          // every added column is Y
    EXPECT_EQ(wide->width(), 700);
    EXPECT_EQ(wide->height(), 300);
    EXPECT_EQ(wide->grid->ColWidth(6), 100);
}

TEST_F(Sheet, NewXYDatasetMakesNamedEmptySheets)
{
    Tspreadsheet* a = NewSheet();
    Tspreadsheet* b = NewSheet();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ScreenName->Name, "Data0");
    EXPECT_EQ(b->ScreenName->Name, "Data1");
    EXPECT_EQ(a->grid->ColCount(), 3);
    EXPECT_EQ(a->grid->RowCount(), 103);
    EXPECT_EQ(a->width(), 300);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->NIcon->ToImage(), form->toolicons[11].toImage().convertToFormat(QImage::Format_RGB32));
    form->SetActiveWin(a);
    const auto tools = form->WindowTools();
    for (QAction* t : tools) EXPECT_EQ(t->isEnabled(), t == form->Toolspec) << t->objectName().toStdString();
}

TEST_F(Sheet, EditingParsesCellsAndGrowsAtTheEnd)
{
    Tspreadsheet* s = NewSheet();
    const int rows = s->grid->RowCount();
    Type(s, 1, 5, "2.5");
    EXPECT_EQ(s->grid->RowCount(), rows);
    EXPECT_EQ(Value(s, 1, 5), 2.5);
    EXPECT_TRUE(RightAligned(s, 1, 5));
    Type(s, 1, rows - 2, "1");                   // the row above the last adds one
    EXPECT_EQ(s->grid->RowCount(), rows + 1);
    Type(s, 1, rows, "1");                       // now the last row: adds one
    EXPECT_EQ(s->grid->RowCount(), rows + 2);
    EXPECT_EQ(s->Werte->Height, rows + 2);

    Type(s, 2, 1, "abc");
    EXPECT_EQ(Value(s, 2, 1), BadNumber);
    EXPECT_TRUE(Red(s, 2, 1));
    EXPECT_FALSE(RightAligned(s, 2, 1));
    Type(s, 2, 1, "");                            // cleared: no number, but not red
    EXPECT_EQ(Value(s, 2, 1), BadNumber);
    EXPECT_FALSE(Red(s, 2, 1));
    Type(s, 2, 2, "2e100");
    EXPECT_EQ(Cell(s, 2, 2), "1e100");
    EXPECT_EQ(Value(s, 2, 2), 2e100);
    EXPECT_TRUE(Red(s, 2, 2));
}

TEST_F(Sheet, EditorCommitMovesDown)
{
    Tspreadsheet* s = NewSheet();
    s->grid->SetCurrent(2, 3);
    const QModelIndex at = s->grid->Model()->index(2, 1);
    s->grid->edit(at);
    auto* editor = qobject_cast<QLineEdit*>(s->grid->indexWidget(at));
    ASSERT_NE(editor, nullptr);
    editor->setText("12");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits through the event loop
    EXPECT_EQ(Value(s, 2, 3), 12);
    EXPECT_EQ(Cell(s, 2, 3), "12");
    EXPECT_EQ(s->grid->Col(), 2);
    EXPECT_EQ(s->grid->Row(), 4);

    // On the last row the commit adds a row first, and Enter goes into it.
    const int last = s->grid->RowCount() - 1;
    const QModelIndex end = s->grid->Model()->index(last - 1, 0);
    s->grid->SetCurrent(1, last);
    s->grid->edit(end);
    editor = qobject_cast<QLineEdit*>(s->grid->indexWidget(end));
    ASSERT_NE(editor, nullptr);
    editor->setText("abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->grid->RowCount(), last + 2);
    EXPECT_EQ(Value(s, 1, last), BadNumber);
    EXPECT_EQ(s->grid->Row(), last + 1);
}

TEST_F(Sheet, PasteReadsEveryCellWithCommasAsPoints)
{
    Tspreadsheet* s = NewSheet();
    Type(s, 1, 8, "7,25");                        // typed: no number yet
    EXPECT_EQ(Value(s, 1, 8), BadNumber);
    const int rows = s->grid->RowCount();
    s->grid->SetCurrent(1, 1);
    QGuiApplication::clipboard()->setText("1,5\tabc\tcut off\r\n1.234,5\t2\r\n");
    QTest::keyClick(s->grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(s, 1, 1), "1.5");
    EXPECT_EQ(Value(s, 1, 1), 1.5);
    EXPECT_EQ(Value(s, 2, 1), BadNumber);
    EXPECT_EQ(Cell(s, 1, 2), "1.234.5");
    EXPECT_EQ(Value(s, 1, 2), BadNumber);
    EXPECT_EQ(Value(s, 2, 2), 2);
    EXPECT_EQ(Value(s, 1, 8), 7.25);              // every cell is re-read
    EXPECT_EQ(Cell(s, 1, 8), "7.25");
    EXPECT_EQ(s->grid->ColCount(), 3);            // the paste is cut at the edge
    EXPECT_EQ(s->grid->RowCount(), rows);
}

TEST_F(Sheet, MakeGraphPairsYColumnsWithTheXLeftOfThem)
{
    const struct { std::vector<int> roles; std::vector<int> xOf; } cases[] = {
        {{1, 0}, {}},                  // Y left of every X: nothing
        {{0, 1, 1}, {1, 1}},           // two series sharing X
        {{0, 1, 0, 1}, {1, 3}},        // two series, each with its own X
        {{0, 2, 1}, {1}},              // a column without role is skipped
    };
    for (const auto& c : cases) {
        Tspreadsheet* s = NewSheet();
        SetRoles(s, c.roles);
        for (int col = 1; col <= int(c.roles.size()); ++col)
            for (int r = 1; r <= 3; ++r) Type(s, col, r, QString::number(col * 100 + r));
        Tspecwin* g = Made<Tspecwin>(s->Menugraph);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Spectra.size(), c.xOf.size());
        for (size_t k = 0; k < c.xOf.size(); ++k) {
            ASSERT_EQ(g->Spectra[k]->Count(), 3);
            EXPECT_EQ(g->Spectra[k]->GetX(0), c.xOf[k] * 100 + 1);
        }
    }
}

TEST_F(Sheet, MakeGraphSkipsMissingRowsAndRunsFromTheTool)
{
    Tspreadsheet* s = NewSheet();
    s->ScreenName->TypeText = "Sweep";
    s->ScreenName->Suffix = "SetupValues";
    Type(s, 1, 1, "1");  Type(s, 2, 1, "10");
    Type(s, 2, 2, "20");                           // no x text: skipped
    Type(s, 1, 3, "3");  Type(s, 2, 3, "2e100");   // above the limit: skipped
    Type(s, 1, 4, "4");  Type(s, 2, 4, "1e100");   // exactly the limit: plotted
    Type(s, 1, 5, "5");  Type(s, 2, 5, "x");       // no number: skipped
    form->SetActiveWin(s);
    Tspecwin* g = Made<Tspecwin>(form->Toolspec);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Spectra.size(), 1u);
    ASSERT_EQ(g->Spectra[0]->Count(), 2);
    EXPECT_EQ(g->Spectra[0]->GetY(0), 10);
    EXPECT_EQ(g->Spectra[0]->GetX(1), 4);
    EXPECT_EQ(g->Spectra[0]->GetY(1), 1e100);
    EXPECT_EQ(g->ScreenName->Name, "Data0");
    EXPECT_EQ(g->ScreenName->TypeText, "Sweep");
    EXPECT_EQ(g->ScreenName->Suffix, "SetupValues");
    EXPECT_TRUE(g->isVisible());
}

TEST_F(Sheet, ColumnCommands)
{
    Tspreadsheet* s = NewSheet();
    s->Menuaddcol->trigger();
    ASSERT_EQ(s->grid->ColCount(), 4);
    EXPECT_EQ(s->Werte->Width, 4);
    EXPECT_EQ(Title(s, 3), "C(Y)");
    for (int c = 1; c <= 3; ++c) Type(s, c, 1, QString::number(c));
    s->Columns[2].ValueChecked = "col(a)*2";
    s->grid->SetCurrent(3, 1);
    s->Menusetx->trigger();
    EXPECT_EQ(Title(s, 3), "C(X)");
    s->grid->SetCurrent(2, 1);
    s->Menusety->trigger();
    EXPECT_EQ(Title(s, 2), "B(Y)");

    s->MenuDelcol->trigger();                      // B goes; C moves left with role and formula
    ASSERT_EQ(s->grid->ColCount(), 3);
    EXPECT_EQ(Cell(s, 2, 1), "3");
    EXPECT_EQ(Value(s, 2, 1), 3);
    EXPECT_EQ(Title(s, 2), "B(X)");
    EXPECT_EQ(s->Columns[1].ValueChecked, "col(a)*2");
    s->MenuDelcol->trigger();
    s->MenuDelcol->trigger();                      // the last data column stays
    EXPECT_EQ(s->grid->ColCount(), 2);

    s->grid->SetCurrent(1, 1);
    s->Menufill->trigger();
    const int last = s->grid->RowCount() - 1;
    EXPECT_EQ(Cell(s, 1, last), QString::number(last));
    EXPECT_EQ(Value(s, 1, 7), 7);
}

TEST_F(Sheet, InsertAndDeleteCellsMoveTextsAndValues)
{
    Tspreadsheet* s = NewSheet();
    const int rows = s->grid->RowCount();
    for (int r = 1; r <= 4; ++r) Type(s, 1, r, QString::number(r));
    s->grid->SetCurrent(1, 2);
    s->MenuInsert->trigger();
    EXPECT_EQ(Cell(s, 1, 1), "1");
    EXPECT_TRUE(Cell(s, 1, 2).isEmpty());
    EXPECT_EQ(Cell(s, 1, 3), "2");
    EXPECT_EQ(Value(s, 1, 3), 2);
    EXPECT_EQ(Value(s, 1, 5), 4);
    EXPECT_EQ(s->grid->RowCount(), rows);

    s->grid->SetSelection({1, 2, 1, 3});            // the empty cell and "2"
    s->Menudelete->trigger();
    EXPECT_EQ(Cell(s, 1, 2), "3");
    EXPECT_EQ(Value(s, 1, 3), 4);
    EXPECT_TRUE(Cell(s, 1, 4).isEmpty());

    // A filled last row moves up too and grows the grid before an insert.
    s->Menufill->trigger();
    s->grid->SetCurrent(1, 1);
    s->MenuInsert->trigger();
    EXPECT_EQ(s->grid->RowCount(), rows + 1);
    EXPECT_EQ(Cell(s, 1, rows), QString::number(rows - 1));
    s->grid->SetSelection({1, 1, 1, 1});
    s->Menudelete->trigger();
    EXPECT_EQ(Cell(s, 1, rows - 1), QString::number(rows - 1));
    EXPECT_EQ(Value(s, 1, rows - 1), rows - 1);
}

TEST_F(Sheet, HeaderPressesSelectColumnsAndTheCornerAll)
{
    Tspreadsheet* s = NewSheet();
    s->show();
    Settle();
    const int last = s->grid->RowCount() - 1;
    QHeaderView* top = s->grid->horizontalHeader();
    const QPoint onB(top->sectionViewportPosition(1) + 40, top->height() / 2);
    s->grid->SetCurrent(1, 5);
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, onB);
    TGridRect g = s->grid->Selection();
    EXPECT_EQ(s->grid->Col(), 2);
    EXPECT_EQ(s->grid->Row(), 5);
    EXPECT_EQ(g.Left, 2);
    EXPECT_EQ(g.Right, 2);
    EXPECT_EQ(g.Top, 1);
    EXPECT_EQ(g.Bottom, last);
    EXPECT_TRUE(s->grid->Model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(s->grid->Model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());

    s->gridMouseDown(Qt::LeftButton, {}, 0, 0);
    g = s->grid->Selection();
    EXPECT_EQ(g.Left, 1);
    EXPECT_EQ(g.Right, 2);
    EXPECT_EQ(g.Bottom, last);

    // The right button opens the menu; on a cell it leaves the current cell alone.
    QTest::mouseClick(s->grid->viewport(), Qt::RightButton, {}, s->grid->visualRect(s->grid->Model()->index(0, 0)).center());
    EXPECT_TRUE(s->gridheadmenu->isVisible());
    s->gridheadmenu->hide();
    EXPECT_EQ(s->grid->Col(), 2);
    EXPECT_EQ(s->grid->Row(), 5);
}

TEST_F(Sheet, DuplicateCopiesTheValuesAndCloseOnlyHides)
{
    Tspreadsheet* s = MakeSheet(1, 4);
    Filewin->filelist->Select(Filewin->filelist->RowOf(s));
    auto* copy = Made<Tspreadsheet>(Filewin->ItemDouble);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ScreenName->HistoryText(), "copy ");
    EXPECT_EQ(copy->grid->RowCount(), s->Werte->Height + 2);
    EXPECT_EQ(copy->Werte->Height, s->Werte->Height);
    EXPECT_EQ(copy->Werte->Bitmap, nullptr);
    EXPECT_EQ(Value(copy, 2, 4), 40);
    EXPECT_EQ(Cell(copy, 2, 4), "40");
    EXPECT_TRUE(copy->isVisible());

    copy->close();
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(form->IndexOfWerte(copy), 1);
    EXPECT_EQ(Value(copy, 2, 4), 40);
}

TEST_F(Sheet, CopyKeepsValuesForEveryRowItShows)
{
    // A copy has two grid rows more than the value grid it cloned: filling and
    // pasting there must store values the graph and the drawing can read.
    Tspreadsheet* s = MakeSheet(1, 4);
    Tspreadsheet* copy = s->Duplicate();
    const int last = copy->grid->RowCount() - 1;
    ASSERT_GT(last, copy->Werte->Height - 1);
    copy->grid->SetCurrent(1, 1);
    copy->Menufill->trigger();
    EXPECT_EQ(Value(copy, 1, last), last);
    copy->grid->SetCurrent(2, last);
    QGuiApplication::clipboard()->setText("abc\n");
    QTest::keyClick(copy->grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Value(copy, 2, last), BadNumber);
    EXPECT_TRUE(Red(copy, 2, last));
    Tspecwin* g = Made<Tspecwin>(copy->Menugraph);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Spectra.size(), 1u);
    // The paste re-read every cell: only the rows with both numbers are plotted.
    ASSERT_EQ(g->Spectra[0]->Count(), 4);
    for (int i = 0; i < g->Spectra[0]->Count(); ++i) EXPECT_EQ(g->Spectra[0]->GetX(i), i + 1);
    delete copy;
}
