#pragma once
// The formula evaluator of the calculator: one number from a user formula for one cell
// of a spreadsheet or a matrix window. The rules work on the text (every level looks at
// a substring: operators split at their last occurrence outside parentheses, names are
// matched by prefix), but the text is examined once per run: TFormula turns it into a
// short postfix program, so a column of a million rows costs one parse. Arithmetic is in
// 80-bit extended precision (long double); the caller stores the result as a double.
// Failures reach the caller in two ways: a result at or above 1e100 (the error value),
// or a raised ERunError (a number that does not convert, a range error, an overflow of
// unguarded arithmetic). No widgets, no messages.
#include <QString>
#include <cstdint>
#include <vector>

class TWerte;

// The error value: an empty expression, a guarded function outside its domain, and any
// operator or function applied to a no-number (1e100 or more).
constexpr long double FormulaError = 1e101L;

// What a formula computes into. A sheet's column function reads its value grid by the
// column letters of the data columns 1 .. ColCount-1; a matrix's reads the cell (x, y)
// and knows its own indices i and j. The grid is read live, so a formula that reads its
// own target sees the values already computed in the same run. The grid must not be
// resized while a TFormula made for it is in use.
struct TFormulaTarget {
    enum TKind { None, Sheet, Matrix };
    TKind Kind = None;
    const TWerte* Werte = nullptr;
    int32_t ColCount = 0;   // sheet: the text grid's ColCount (fixed column included)

    static TFormulaTarget ForSheet(const TWerte& werte, int32_t colCount)
    {
        return {Sheet, &werte, colCount};
    }
    static TFormulaTarget ForMatrix(const TWerte& werte) { return {Matrix, &werte, 0}; }
};

// A formula parsed for one target. A sheet passes A = the grid row, B = 0; a matrix
// A = grid row - 1, B = grid column - 1. The formula is already in lower case.
class TFormula {
public:
    TFormula(const QString& formula, const TFormulaTarget& target);

    // The value; raises the evaluation's ERunError.
    long double Eval(int32_t A, int32_t B);
    // What the calculator stores: the result as a double, or 1e101 when the evaluation
    // raised or the result does not fit a double.
    double CellValue(int32_t A, int32_t B);

    // Deeper nesting than this raises instead of exhausting the stack.
    static constexpr int32_t MaxDepth = 2000;

    enum TOp : uint8_t {
        Const, Fail, Pow, Mul, Div, Add, Sub, Ln, Lg, Lb, Sin, Cos, Tan, SinDeg, CosDeg, TanDeg,
        ArcTan, ArcSin, ArcCos, ArcTanDeg, ArcSinDeg, ArcCosDeg, Rand, Abs, Exp, Fak, Int, Sqrt,
        SheetCol, MatrixCol, MatrixI, MatrixJ
    };
    struct TInstr {
        TOp Op;
        int32_t Index;       // Fail: message; SheetCol: grid column
        long double Value;   // Const
    };

private:
    enum TFailure { Ok, Raised };
    // Runs the program; on Raised, FailMessage is the message of the error.
    TFailure Run(int32_t A, int32_t B, long double& result);
    void Compile(QString s, int32_t depth);
    void CompileColumn(const QString& argument, int32_t depth);
    void Emit(TOp op, int32_t index = 0, long double value = 0);
    void EmitFail(int32_t kind, const QString& message);

    TFormulaTarget Target;
    std::vector<TInstr> Program;
    std::vector<long double> Stack;
    int32_t StackNeed = 0;
    int32_t StackNow = 0;
    // Per Fail instruction: 0 conversion error, 1 range error.
    std::vector<std::pair<int32_t, QString>> Messages;
    int32_t FailMessage = 0;
};

// One cell, parsed and evaluated once; raises like TFormula::Eval.
long double EvalFormula(const QString& formula, const TFormulaTarget& target, int32_t A,
                        int32_t B);
double FormulaCellValue(const QString& formula, const TFormulaTarget& target, int32_t A,
                        int32_t B);

// A "*" between ")" or a digit and a following "(" or letter: 2x -> 2*x, (1)(2) ->
// (1)*(2). Exponent notation is split too (1e5 -> 1*e5).
void InsertImplicitProduct(QString& text);
// 1-based position of op's last occurrence outside parentheses; 0 when there is none.
// A "+" or "-" that is a sign (at the start or after an operator or "(") is skipped.
int32_t FindOperator(QChar op, const QString& text);

// The guarded pieces; each gives FormulaError outside its domain.
long double SafeLn(long double x);
long double SafePower(long double base, long double exponent);
long double SafeTan(long double x);
long double SafeDivide(long double a, long double b);
long double SafeSqrt(long double x);
long double SafeArcTan(long double x);
long double SafeArcSin(long double x);
long double SafeArcCos(long double x);
// x (x - 1) (x - 2) ... down to the last factor above 1; 1 for x <= 1. Infinity when
// the product overflows (the evaluator raises then).
long double Factorial(long double x);

// rand(x): a fresh integer 0 .. 99 from one std::mt19937_64 per run, seeded from the
// system on first use; tests fix the seed.
int32_t FormulaRandom100();
void SetFormulaRandomSeed(uint64_t seed);
