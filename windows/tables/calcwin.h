#pragma once
// The calculator: the one formula dialog. A spreadsheet opens it for one column, a matrix
// window for all its cells; "Calculate" evaluates the formula for every row or cell and
// writes the results back. One instance, created at start-up and shown without blocking.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tbasewin;

class TCalcwin : public QWidget {
    Q_OBJECT
public:
    explicit TCalcwin(QWidget* parent = nullptr);
    ~TCalcwin() override;

    QLabel* ergcol = nullptr;       // "Col(A)=" above the memo
    QLabel* Label1 = nullptr;       // "Column:"
    QLabel* Label2 = nullptr;       // "Function:"
    QComboBox* Column = nullptr;    // column references
    QPushButton* Addcol = nullptr;
    QComboBox* func = nullptr;      // function templates
    QPushButton* Addfunc = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* calc = nullptr;
    QPushButton* revert = nullptr;
    QPushButton* Cancel = nullptr;

    QString SavedFormula;           // the formula at opening, for "Revert"
    // The spreadsheet or matrix computed into; cleared when that window is deleted.
    QPointer<Tbasewin> Target;
    int32_t TargetCol = 0;          // sheet: grid column (1-based); matrix: 0

    // What the callers do before showing: the result caption, the column references
    // with the selected one, the target and its column, the formula to start from.
    void Fill(const QString& resultCaption, const QStringList& columns, int32_t selected,
              Tbasewin* target, int32_t targetCol, const QString& formula);

    void AddcolClick();
    void AddfuncClick();
    void revertClick();
    void CancelClick();
    void calcClick();
    void FormCreate() {}

private:
    // The memo's selection replaced by text, which then ends up selected from
    // `selectFrom` characters into it for `selectLength` characters.
    void InsertAtCaret(const QString& text, int32_t selectFrom, int32_t selectLength);
    void SetMemoLine(const QString& text);
    void CalcSheet(const QString& formula);
    void CalcMatrix(const QString& formula);
};

extern TCalcwin* Calcwin;
