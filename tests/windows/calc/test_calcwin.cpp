// The calculator on sheet columns and on matrices: filling from the caller, the stored
// formula as typed, per-row errors, row order, the Add buttons, Revert, and a target
// deleted while the dialog is open.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/tables/calcwin.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/matrixwin.h"
#include "windows/tables/spreadsheet.h"
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <set>

namespace {

class Calc : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        new TCalcwin;
    }
    void TearDown() override
    {
        delete Calcwin;
        AppFixture::TearDown();
    }
    Tspreadsheet* NewSheet()
    {
        const int before = form->GetWerteCount();
        form->MenuNew->trigger();
        EXPECT_EQ(form->GetWerteCount(), before + 1);
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (auto* s = dynamic_cast<Tspreadsheet*>(form->GetWerte(i)); s && !sheets.count(s)) {
                sheets.insert(s);
                return s;
            }
        return nullptr;
    }
    // Column c: each row r holds `f(r)` as text and value, as typing would leave it.
    static void FillColumn(Tspreadsheet* s, int c, const std::function<QString(int)>& f)
    {
        for (int r = 1; r < s->grid->RowCount(); ++r) {
            s->grid->Model()->Text(c, r) = f(r);
            s->Werte->SetValue(c, r, ParseCellText(f(r)).Value);
        }
    }
    static void OpenOn(Tspreadsheet* s, int c)
    {
        s->grid->SetCurrent(c, 1);
        s->MenuCalc->trigger();
    }
    static void Type(const QString& formula) { Calcwin->Memo1->setPlainText(formula); }
    static void Select(int start, int length)
    {
        QTextCursor cur = Calcwin->Memo1->textCursor();
        cur.setPosition(start);
        cur.setPosition(start + length, QTextCursor::KeepAnchor);
        Calcwin->Memo1->setTextCursor(cur);
    }
    static QString Selected() { return Calcwin->Memo1->textCursor().selectedText(); }
    std::set<Tspreadsheet*> sheets;
};

} // namespace

TEST_F(Calc, FreshColumnShowsOneAndFillsEveryRow)
{
    Tspreadsheet* s = NewSheet();
    s->MenuaddcolClick();   // columns A, B, C
    OpenOn(s, 2);
    EXPECT_TRUE(Calcwin->isVisible());
    EXPECT_EQ(Calcwin->ergcol->text(), "Col(B)=");
    ASSERT_EQ(Calcwin->Column->count(), 3);
    EXPECT_EQ(Calcwin->Column->itemText(0), "Col(A)");
    EXPECT_EQ(Calcwin->Column->itemText(2), "Col(C)");
    EXPECT_EQ(Calcwin->Column->currentIndex(), 1);
    EXPECT_EQ(Calcwin->Target, s);
    EXPECT_EQ(Calcwin->TargetCol, 2);
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1");
    EXPECT_EQ(Calcwin->SavedFormula, "1");
    Calcwin->calc->click();
    EXPECT_FALSE(Calcwin->isVisible());
    for (int r = 0; r < s->grid->RowCount(); ++r) {   // the title row too
        EXPECT_EQ(s->Werte->GetValue(2, r), 1) << r;
        EXPECT_EQ(s->grid->Cells(2, r), "1") << r;
    }
    EXPECT_EQ(s->grid->Cells(1, 5), "");   // other columns untouched
}

TEST_F(Calc, StoresTheFormulaAsTypedAndEvaluatesItInLowerCase)
{
    Tspreadsheet* s = NewSheet();
    FillColumn(s, 1, [](int r) { return QString::number(r); });
    OpenOn(s, 2);
    Type("Col(A)*2");
    Calcwin->calc->click();
    EXPECT_EQ(s->Werte->GetValue(2, 7), 14);
    EXPECT_EQ(s->grid->Cells(2, 7), "14");
    EXPECT_EQ(s->Columns[1].ValueChecked, "Col(A)*2");
    OpenOn(s, 1);
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1");   // each column keeps its own
    OpenOn(s, 2);
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "Col(A)*2");
    EXPECT_EQ(Calcwin->SavedFormula, "Col(A)*2");
}

TEST_F(Calc, FailingRowsKeepTheirTextAndStoreTheErrorValue)
{
    Tspreadsheet* s = NewSheet();
    // Rows 1 .. 3: 4, -4, abc; the rest 9.
    FillColumn(s, 1, [](int r) { return r == 1 ? QString("4") : r == 2 ? QString("-4") : r == 3 ? QString("abc") : QString("9"); });
    FillColumn(s, 2, [](int) { return QStringLiteral("old"); });
    OpenOn(s, 2);
    Type("sqrt(col(a))");
    Calcwin->calc->click();
    EXPECT_EQ(s->Werte->GetValue(2, 1), 2);
    EXPECT_EQ(s->grid->Cells(2, 1), "2");
    for (int r : {2, 3}) {   // a negative root, and a cell that is no number
        EXPECT_EQ(s->Werte->GetValue(2, r), BadNumber) << r;
        EXPECT_EQ(s->grid->Cells(2, r), "old") << r;
    }
    EXPECT_EQ(s->Werte->GetValue(2, 4), 3);
    // A raised error (a name the sheet does not know) is contained the same way.
    OpenOn(s, 2);
    Type("i");
    Calcwin->calc->click();
    EXPECT_EQ(s->Werte->GetValue(2, 1), BadNumber);
    EXPECT_EQ(s->grid->Cells(2, 1), "2");
}

TEST_F(Calc, AddButtonsInsertAtTheCaretAndRevertRestores)
{
    Tspreadsheet* s = NewSheet();
    OpenOn(s, 1);
    Type("1+2");
    Select(2, 0);   // caret after "+"
    Calcwin->func->setCurrentIndex(Calcwin->func->findText("sin()"));
    Calcwin->Addfunc->click();
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1+sin()2");
    EXPECT_EQ(Selected(), ")");
    EXPECT_EQ(Calcwin->Memo1->textCursor().selectionStart(), 6);
    // The column reference replaces the selection and ends up selected.
    Select(2, 5);   // "sin()"
    Calcwin->Column->setCurrentIndex(1);
    Calcwin->Addcol->click();
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1+Col(B)2");
    EXPECT_EQ(Selected(), "Col(B)");
    Calcwin->revert->click();
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1");
    EXPECT_EQ(Calcwin->func->count(), 22);
    EXPECT_EQ(Calcwin->func->itemText(15), "Pi");
}

TEST_F(Calc, CancelAndDeletedTargetsChangeNothing)
{
    Tspreadsheet* s = NewSheet();
    OpenOn(s, 1);
    Type("5");
    Calcwin->Cancel->click();
    EXPECT_FALSE(Calcwin->isVisible());
    EXPECT_EQ(s->grid->Cells(1, 1), "");
    EXPECT_EQ(s->Columns[0].ValueChecked, "1");

    OpenOn(s, 1);
    sheets.erase(s);
    form->DeleteWerte(s);
    EXPECT_EQ(Calcwin->Target, nullptr);
    Type("5");
    Calcwin->calc->click();   // nothing to compute into: closes
    EXPECT_FALSE(Calcwin->isVisible());

    // The target column deleted while open.
    Tspreadsheet* t = NewSheet();
    t->MenuaddcolClick();
    OpenOn(t, 3);
    t->grid->SetCurrent(3, 1);
    t->MenuDelcolClick();
    Calcwin->calc->click();
    EXPECT_EQ(t->grid->ColCount(), 3);
}

TEST_F(Calc, MatrixCellsFromTheirIndicesAndNeighbours)
{
    auto* m = new Tmatrixwin(3, 2, MakeName("m", 1));
    form->AddWerte(m);
    m->Menucalc->trigger();
    EXPECT_EQ(Calcwin->ergcol->text(), "Col(i,j)=");
    ASSERT_EQ(Calcwin->Column->count(), 1);
    EXPECT_EQ(Calcwin->Column->currentText(), "Col(i,j)");
    EXPECT_EQ(Calcwin->TargetCol, 0);
    EXPECT_EQ(Calcwin->Memo1->toPlainText(), "1");
    Type("10*I+j");   // typed in capitals
    Calcwin->calc->click();
    EXPECT_EQ(m->Werte->GetValue(2, 1), 32);       // i = 3, j = 2
    EXPECT_EQ(m->grid->Cells(3, 2), "32");
    EXPECT_EQ(m->ValueChecked, "1");                // a matrix stores no formula

    // Computed in order: each cell sees the new value of its left neighbour; the first
    // column has none and keeps its value and text.
    for (int y = 0; y < 2; ++y) m->Werte->SetValue(0, y, 7);
    m->grid->Model()->Text(1, 1) = "seven";
    m->Menucalc->trigger();
    Type("col(i-1,j)+1");
    Calcwin->calc->click();
    EXPECT_EQ(m->Werte->GetValue(0, 0), 7);
    EXPECT_EQ(m->grid->Cells(1, 1), "seven");
    EXPECT_EQ(m->Werte->GetValue(1, 0), 8);
    EXPECT_EQ(m->Werte->GetValue(2, 1), 9);
    EXPECT_EQ(m->grid->Cells(3, 2), "9");
}
