#pragma once
// The formula evaluator of the calculator: one number from a user formula for one cell
// of a spreadsheet or a matrix window. It works on the text itself, every level
// re-examining a substring; there is no token list. Arithmetic is in 80-bit extended
// precision (long double); the caller stores the result as a double.
// Failures reach the caller in two ways: a result at or above 1e100 (the error value, or
// a result computed from it), or a raised ERunError (a number that does not convert, a
// range error, an overflow of unguarded arithmetic). No widgets, no messages.
#include <QString>
#include <cstdint>

class TWerte;

// The error value: an empty expression, a guarded function outside its domain.
constexpr long double FormulaError = 1e101L;

// What a formula computes into. A sheet's column function reads its value grid by the
// column letters of the data columns 1 .. ColCount-1; a matrix's reads the cell (x, y)
// and knows its own indices i and j. The grid is read live, so a formula that reads its
// own target sees the values already computed in the same run.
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

// A sheet passes A = the grid row, B = 0; a matrix A = grid row - 1, B = grid column - 1.
// The formula is already in lower case. Errors are raised, not caught (see above).
long double EvalFormula(const QString& formula, const TFormulaTarget& target, int32_t A,
                        int32_t B);

// What the calculator stores for one cell: the result as a double, or 1e101 when the
// evaluation raised or the result does not fit a double.
double FormulaCellValue(const QString& formula, const TFormulaTarget& target, int32_t A,
                        int32_t B);

// The recursive evaluator with its context (target and indices).
class TFormulaEvaluator {
public:
    TFormulaEvaluator(const TFormulaTarget& target, int32_t A, int32_t B)
        : Target(target), A(A), B(B) {}

    long double EvalExpression(const QString& text);
    // The value the column function names; argument is the text after "col".
    long double ColumnValue(const QString& argument);

    // Deeper nesting than this raises instead of exhausting the stack.
    static constexpr int32_t MaxDepth = 2000;

private:
    long double Evaluate(QString s);
    long double EvalFunction(const QString& s, bool& matched);

    TFormulaTarget Target;
    int32_t A = 0;
    int32_t B = 0;
    int32_t Depth = 0;
};

// A "*" between ")" or a digit and a following "(" or letter: 2x -> 2*x, (1)(2) ->
// (1)*(2). Exponent notation is split too (1e5 -> 1*e5).
void InsertImplicitProduct(QString& text);
// 1-based position of op's last occurrence outside parentheses; 0 when there is none.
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
// x (x - 1) (x - 2) ... down to the last factor above 1; 1 for x <= 1. Raises on overflow.
long double Factorial(long double x);

// rand(x): a fresh integer 0 .. 99 from one std::mt19937_64 per run, seeded from the
// system on first use; tests fix the seed.
int32_t FormulaRandom100();
void SetFormulaRandomSeed(uint64_t seed);
