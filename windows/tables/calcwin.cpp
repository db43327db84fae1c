/*
 * Lets the user edit a formula and runs it over a spreadsheet column or a matrix. Fill has to come
 * first: it sets the target, the column and the starting text. The insert buttons and Revert only
 * rewrite the memo, which holds the one working copy of the formula. calcClick takes its text,
 * finds the kind of target by cast and hands over to CalcSheet or CalcMatrix, which write each
 * usable result both to the value grid and to the cell text.
 */
#include "windows/tables/calcwin.h"
#include "windows/base/shell.h"
#include "platform/application.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/formula.h"
#include "windows/tables/matrixwin.h"
#include "windows/tables/spreadsheet.h"
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

TCalcwin* Calcwin = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& at)
{
    // The parent owns the button and deletes it, so the members are plain pointers.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& at)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}

// Only ASCII letters: the names the evaluator knows are ASCII.
QString AsciiLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z') c = QChar(char16_t(c.unicode() + 32));
    return out;
}

} // namespace

TCalcwin::TCalcwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Calcwin"));
    setWindowTitle(QStringLiteral("Calcwin"));
    resize(419, 298);
    // The first instance becomes the global one; the destructor clears the pointer only if it
    // still names that instance.
    if (!Calcwin) Calcwin = this;
    QFont big = font();
    big.setPixelSize(20);

    ergcol = MakeLabel(this, "ergcol", QStringLiteral("Col(A)="), QRect(8, 8, 300, 28));
    ergcol->setFont(big);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 40, 403, 110);
    Memo1->setFont(big);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Column:"), QRect(8, 162, 70, 24));
    Column = new QComboBox(this);
    Column->setObjectName(QStringLiteral("Column"));
    Column->setEditable(true);
    Column->setGeometry(80, 160, 240, 28);
    Column->setEditText(QStringLiteral("Col(A)"));
    Addcol = MakeButton(this, "Addcol", QStringLiteral("Add"), QRect(330, 160, 80, 28));

    Label2 = MakeLabel(this, "Label2", QStringLiteral("Function:"), QRect(8, 200, 70, 24));
    func = new QComboBox(this);
    func->setObjectName(QStringLiteral("func"));
    func->setEditable(true);
    func->setGeometry(80, 198, 240, 28);
    func->addItems({"abs()", "acos()", "acosr()", "asin()", "asinr()", "atan()", "atanr()", "cos()",
                    "cosr()", "exp()", "fak()", "int()", "lb()", "lg()", "ln()", "Pi", "rand()", "sin()",
                    "sinr()", "sqrt()", "tan()", "tanr()"});
    func->setCurrentIndex(0);
    Addfunc = MakeButton(this, "Addfunc", QStringLiteral("Add"), QRect(330, 198, 80, 28));

    calc = MakeButton(this, "calc", QStringLiteral("Calculate"), QRect(8, 254, 120, 32));
    revert = MakeButton(this, "revert", QStringLiteral("Revert"), QRect(150, 254, 120, 32));
    Cancel = MakeButton(this, "Cancel", QStringLiteral("Cancel"), QRect(291, 254, 120, 32));
    calc->setDefault(true);
    calc->setFocus();   // the form's active control

    connect(Addcol, &QPushButton::clicked, this, [this] { AddcolClick(); });
    connect(Addfunc, &QPushButton::clicked, this, [this] { AddfuncClick(); });
    connect(revert, &QPushButton::clicked, this, [this] { revertClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Qt does not support exceptions leaving a slot, so the handler that evaluates typed formulas
    // runs inside RunGuarded; the others are called directly.
    connect(calc, &QPushButton::clicked, this, [this] { RunGuarded([this] { calcClick(); }); });
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

TCalcwin::~TCalcwin()
{
    if (Calcwin == this) Calcwin = nullptr;
}

void TCalcwin::Fill(const QString& resultCaption, const QStringList& columns, int32_t selected,
                    Tbasewin* target, int32_t targetCol, const QString& formula)
{
    ergcol->setText(resultCaption);
    Column->clear();
    Column->addItems(columns);
    // Comes after addItems, since the index must name an existing item. With 3 columns a selected
    // of 7 becomes 2; with none the range shrinks to -1, no selection.
    Column->setCurrentIndex(std::clamp<int32_t>(selected, -1, int32_t(columns.size()) - 1));
    Target = target;
    TargetCol = targetCol;
    SavedFormula = formula;
    SetMemoLine(formula);
}

void TCalcwin::SetMemoLine(const QString& text)
{
    Memo1->clear();
    Memo1->setPlainText(text);
}

// Works on the memo as a plain string and sets the whole text again. That loses the caret, so the
// start is saved first and the selection rebuilt from it: "Col(B)" inserted at 3 with selectFrom 0
// and selectLength 6 ends up selected from 3 to 9.
void TCalcwin::InsertAtCaret(const QString& text, int32_t selectFrom, int32_t selectLength)
{
    const QTextCursor cursor = Memo1->textCursor();
    const int start = cursor.selectionStart();
    QString memo = Memo1->toPlainText();
    memo.remove(start, cursor.selectionEnd() - start);
    memo.insert(start, text);
    SetMemoLine(memo);
    QTextCursor sel = Memo1->textCursor();
    const int from = std::clamp(start + selectFrom, 0, int(memo.size()));
    sel.setPosition(from);
    sel.setPosition(std::clamp(from + selectLength, 0, int(memo.size())), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(sel);
    Memo1->setFocus();
}

void TCalcwin::AddcolClick()
{
    const QString text = Column->currentText();
    // The inserted reference stays selected, so pressing Add again with another column replaces it
    // instead of appending a second one.
    InsertAtCaret(text, 0, int32_t(text.size()));
}

void TCalcwin::AddfuncClick()
{
    // A template's last character is its closing parenthesis: the caret goes inside.
    const QString text = func->currentText();
    InsertAtCaret(text, int32_t(text.size()) - 1, text.isEmpty() ? 0 : 1);
}

void TCalcwin::revertClick() { SetMemoLine(SavedFormula); }

void TCalcwin::CancelClick() { close(); }

void TCalcwin::calcClick()
{
    // Only this copy is lowered for the evaluator; CalcSheet stores the memo's own spelling with
    // the column.
    const QString formula = AsciiLower(Memo1->toPlainText());
    // A target deleted while the dialog was open has cleared itself.
    if (qobject_cast<Tspreadsheet*>(Target.data()))
        CalcSheet(formula);
    else if (qobject_cast<Tmatrixwin*>(Target.data()))
        CalcMatrix(formula);
    // Also reached when the target is gone. An exception from the calculation skips it, so the
    // dialog stays open with the formula.
    close();
}

void TCalcwin::CalcSheet(const QString& formula)
{
    // Not tested for null: calcClick calls this only after the same cast has succeeded.
    auto* sheet = qobject_cast<Tspreadsheet*>(Target.data());
    // The column may have been deleted since the dialog opened.
    if (TargetCol < 1 || TargetCol >= sheet->grid->ColCount()) return;
    // Columns is 0-based while TargetCol is 1-based, so grid column 3 is Columns[2]. The text is
    // stored before the formula is evaluated and stays even if that throws.
    sheet->Columns[size_t(TargetCol - 1)].ValueChecked = Memo1->toPlainText();
    sheet->FitValueGrid();
    TWerte& w = *sheet->Werte;
    TSheetModel& m = *sheet->grid->Model();
    TFormula f(formula, TFormulaTarget::ForSheet(w, m.Cols));
    for (int32_t r = 0; r < m.Rows; ++r) {
        const double v = f.CellValue(r, 0);
        // Here the value grid takes TargetCol unshifted, unlike the matrix, where both indices
        // drop by one. A result of NoNumber or more is stored too, but the cell keeps its old
        // text.
        w.SetValue(TargetCol, r, v);
        if (v < NoNumber) m.Text(TargetCol, r) = FloatToStr(v);
    }
    // The texts were written straight into the model, so the change is announced once, after the
    // loop.
    m.AllChanged();
}

void TCalcwin::CalcMatrix(const QString& formula)
{
    auto* matrix = qobject_cast<Tmatrixwin*>(Target.data());
    TWerte& w = *matrix->Werte;
    TSheetModel& m = *matrix->grid->Model();
    TFormula f(formula, TFormulaTarget::ForMatrix(w));
    // Row 0 and column 0 of the grid hold no values, hence the + 1. With 101 model rows and a
    // Height of 80, r runs from 1 to 80 and reaches value rows 0 to 79.
    const int32_t rows = std::min(m.Rows, w.Height + 1), cols = std::min(m.Cols, w.Width + 1);
    for (int32_t r = 1; r < rows; ++r)
        for (int32_t c = 1; c < cols; ++c) {
            // CellValue takes the row first, SetValue and Text the column first.
            const double v = f.CellValue(r - 1, c - 1);
            // Unlike in a sheet, a cell without a usable result keeps its old value as well as its
            // text.
            if (v >= NoNumber) continue;
            w.SetValue(c - 1, r - 1, v);
            m.Text(c, r) = FloatToStr(v);
        }
    m.AllChanged();
}
