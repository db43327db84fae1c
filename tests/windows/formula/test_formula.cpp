// The formula evaluator: operators and their precedence, functions, the guarded
// domains (error value) and the raised errors, column references of sheets and matrices,
// and rand. Each table row is one formula.
#include "core/werte.h"
#include "platform/errors.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/formula.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr long double kPi = 3.1415926535897932385L;

enum TOutcome { Value, Error, Raises };
struct TCase {
    const char* formula;
    TOutcome outcome;
    long double value = 0;
    int32_t A = 0, B = 0;
};

// Runs every case against one target, through the parse-once form and the one-shot call.
void Check(const TFormulaTarget& target, const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        const QString text = QString::fromLatin1(c.formula);
        TFormula f(text, target);
        SCOPED_TRACE(c.formula);
        switch (c.outcome) {
        case Value: {
            const long double v = f.Eval(c.A, c.B);
            EXPECT_NEAR(double(v), double(c.value), 1e-12 * std::max(1.0, std::fabs(double(c.value))));
            EXPECT_NEAR(FormulaCellValue(text, target, c.A, c.B), double(c.value), 1e-12 * std::max(1.0, std::fabs(double(c.value))));
            break;
        }
        case Error:
            EXPECT_GE(f.Eval(c.A, c.B), 1e100L);
            break;
        case Raises:
            EXPECT_THROW(f.Eval(c.A, c.B), ERunError);
            EXPECT_THROW(EvalFormula(text, target, c.A, c.B), ERunError);
            // What the calculator stores for a raised error.
            EXPECT_EQ(f.CellValue(c.A, c.B), BadNumber);
            break;
        }
    }
}

TFormulaTarget NoTarget() { return {}; }

} // namespace

TEST(Formula, OperatorsAndPrecedence)
{
    // + and - bind loosest, then * and /, then ^; each group from the left. A sign
    // after an operator or "(" belongs to its operand.
    Check(NoTarget(), {
        {"1+2*3", Value, 7},        {"2*3-1", Value, 5},       {"2*3^2", Value, 18},
        {"2^3^2", Value, 64},       {"8/2/2", Value, 2},       {"10-2-3", Value, 5},
        {"6/2*3", Value, 9},        {"1-2+3", Value, 2},      {"(1+2)*3", Value, 9},
        {"-2^2", Value, -4},        {"2*-3", Value, -6},       {"-(2-5)", Value, 3},
        {"1--2", Value, 3},         {"1+-2", Value, -1},       {"2/-4*2", Value, -1},
        {"10-2*3+1", Value, 5},     {"2^-1+1", Value, 1.5},    {"3*(2+-1)", Value, 3},
        {" 7 ", Value, 7},          {"1.5", Value, 1.5},       {"((((2))))", Value, 2},
        {"2^-1", Value, 0.5},       {"(-2)^3", Value, -8},     {"4^0.5", Value, 2},
        {"0^0", Value, 1},          {"0^2", Value, 0},         {"2^10", Value, 1024},
        {"(1)(2)", Value, 2},       {"3(1+1)", Value, 6},      {"0.1*3", Value, 0.3L},
        // The error value and what is computed from it.
        {"", Error},                {"()", Error},             {"2*", Error},
        {"1/0", Error},             {"0/0", Error},            {"0^-1", Error},
        {"(-8)^(1/3)", Error},      {"10^400", Error},
        // Raised: the caller stores 1e101.
        {"   ", Raises},            {"abc", Raises},           {"2 x", Raises},
        {"1e5", Raises},            {"1,5", Raises},           {"2x", Raises},
        {"i", Raises},              {"j", Raises},
    });
    // Beyond double range: a valid extended result that cannot be stored.
    TFormula big(QStringLiteral("10^400"), NoTarget());
    EXPECT_EQ(big.CellValue(0, 0), BadNumber);
}

TEST(Formula, Functions)
{
    Check(NoTarget(), {
        {"pi", Value, kPi},            {"pixel", Value, kPi},          {"2pi", Value, 2 * kPi},
        {"sin(90)", Value, 1},         {"3sin(30)", Value, 1.5},       {"cos(60)", Value, 0.5},
        {"tan(45)", Value, 1},         {"sinr(pi/2)", Value, 1},       {"cosr(0)", Value, 1},
        {"tanr(pi/4)", Value, 1},      {"asin(1)", Value, 90},         {"acos(0)", Value, 90},
        {"atan(1)", Value, 45},        {"asinr(1)", Value, kPi / 2},   {"acosr(1)", Value, 0},
        {"atanr(1)", Value, kPi / 4},  {"ln(1)", Value, 0},            {"ln2", Value, std::log(2.0L)},
        {"lg(1000)", Value, 3},        {"lb(8)", Value, 3},            {"exp(1)", Value, std::exp(1.0L)},
        {"abs(-3)", Value, 3},         {"fak(5)", Value, 120},         {"fak(2.5)", Value, 3.75},
        {"fak(0)", Value, 1},          {"fak(-3)", Value, 1},          {"int(-2.5)", Value, -3},
        {"int(-0.5)", Value, -1},      {"int(2)", Value, 2},           {"int(2.7)", Value, 2},
        {"sqrt(16)", Value, 4},        {"sqrt(2)^2", Value, 2},        {"fak(3)fak(3)", Value, 36},
        // Outside the domain: the error value.
        {"sqrt(-1)", Error},           {"ln(0)", Error},               {"lg(0)", Error},
        {"lb(-1)", Error},             {"asin(2)", Error},             {"acosr(-1.5)", Error},
        // An error value spreads instead of turning into a plausible number.
        {"0-ln(0)", Error},            {"-sqrt(-1)", Error},           {"1/ln(0)", Error},
        {"sin(ln(0))", Error},         {"atan(1/0)", Error},           {"rand(1/0)", Error},
        // Overflow of unguarded arithmetic, and factorials without an end.
        {"exp(100000)", Raises},       {"fak(2000)", Raises},          {"fak(1e30)", Raises},
        {"sin x", Raises},             {"foo(1)", Raises},
    });
}

TEST(Formula, NestingTooDeepRaisesButLongFlatChainsEvaluate)
{
    const auto nested = [](int n) { return QString(n, '(') + "1" + QString(n, ')'); };
    EXPECT_EQ(EvalFormula(nested(1000), NoTarget(), 0, 0), 1.0L);
    EXPECT_THROW(EvalFormula(nested(5000), NoTarget(), 0, 0), ERangeError);
    // Operators side by side are no nesting, however many there are.
    const auto chain = [](int n, const char* term, const char* op) {
        QStringList terms;
        for (int i = 0; i < n; ++i) terms << term;
        return terms.join(op);
    };
    EXPECT_EQ(EvalFormula(chain(5000, "1", "+"), NoTarget(), 0, 0), 5000.0L);
    EXPECT_EQ(EvalFormula("10000-" + chain(5000, "1", "-"), NoTarget(), 0, 0), 5000.0L);
    EXPECT_EQ(EvalFormula(chain(5000, "(2/2)", "*"), NoTarget(), 0, 0), 1.0L);
    EXPECT_EQ(EvalFormula(chain(3000, "2*3", "+"), NoTarget(), 0, 0), 18000.0L);
}

TEST(Formula, UnaryPlusWorksWhereUnaryMinusDoes)
{
    Check(NoTarget(), {
        {"+2", Value, 2},          {"+(2+3)", Value, 5},       {"-(2+3)", Value, -5},
        {"2*+(3)", Value, 6},      {"2*-(3)", Value, -6},      {"+sin(90)", Value, 1},
        {"(+4)/2", Value, 2},      {"-+2", Value, -2},         {"+-2", Value, -2},
        {" +pi", Value, kPi},
    });
}

TEST(Formula, SheetColumns)
{
    // A sheet of ColCount 4: data columns A, B, C; column B holds 10 x the row.
    TWerte w;
    w.SetSize(4, 6);
    for (int r = 0; r < 6; ++r) {
        w.SetValue(1, r, r);
        w.SetValue(2, r, 10 * r);
        w.SetValue(3, r, BadNumber);
    }
    const TFormulaTarget sheet = TFormulaTarget::ForSheet(w, 4);
    Check(sheet, {
        {"col(b)*2", Value, 60, 3},      {"col(a)+col(b)", Value, 33, 3},   {"2col(a)", Value, 8, 4},
        {"sqrt(col(b)/10)", Value, 2, 4}, {"col(a)", Value, 0, 0},
        {"col(d)", Error, 0, 3},         {"col( a)", Error, 0, 3},          {"col(c)", Error, 0, 3},
        {"5-col(c)", Error, 0, 3},       {"i", Raises, 0, 3},
    });
    // Read live: a value written after parsing is what the next evaluation sees.
    TFormula f(QStringLiteral("col(a)+1"), sheet);
    w.SetValue(1, 2, 41);
    EXPECT_EQ(f.CellValue(2, 0), 42);
}

TEST(Formula, MatrixCells)
{
    // 3 x 2 values: (x, y) holds 10 x + y. i is the 1-based column, j the row.
    TWerte w;
    w.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) w.SetValue(x, y, 10 * x + y);
    const TFormulaTarget m = TFormulaTarget::ForMatrix(w);
    Check(m, {
        {"i", Value, 3, 1, 2},              {"j", Value, 2, 1, 2},            {"2i+j", Value, 8, 1, 2}  ,
        {"col(i,j)", Value, 21, 1, 2},      {"col(i-1,j)", Value, 11, 1, 2},  {"col(1.5,1)", Value, 10},
        {"col(2.5,1)", Value, 10},          {"col(3,2)", Value, 21},
        {"col(i-1,j)", Error, 0, 0, 0},     {"col(i+1,j)", Error, 0, 1, 2},   {"col(1,3)", Error},
        {"col(1/0,1)", Raises},             {"col(1)", Raises},               {"col(x,1)", Raises},
    });
}

TEST(Formula, RandomTakesHundredthsOfItsArgument)
{
    SetFormulaRandomSeed(7);
    TFormula f(QStringLiteral("rand(100)"), NoTarget());
    std::set<int> seen;
    std::vector<long double> first;
    for (int k = 0; k < 2000; ++k) {
        const long double v = f.Eval(0, 0);
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 99);
        seen.insert(int(v));
        if (k < 20) first.push_back(v);
    }
    EXPECT_EQ(seen.size(), 100u);   // every value turns up
    // rand(x) is k x / 100; a fixed seed repeats the sequence.
    SetFormulaRandomSeed(7);
    for (long double v : first) EXPECT_EQ(f.Eval(0, 0), v);
    const long double r = EvalFormula(QStringLiteral("rand(3)"), NoTarget(), 0, 0);
    EXPECT_NEAR(double(r * 100 / 3), std::round(double(r * 100 / 3)), 1e-9);
}

TEST(Formula, TextRules)
{
    const struct { const char* in; const char* out; } products[] = {
        {"2x", "2*x"}, {"3sin(30)", "3*sin(30)"}, {"(1)(2)", "(1)*(2)"}, {"1e5", "1*e5"},
        {"x2", "x2"}, {"2(3)x", "2*(3)*x"}, {"1.5", "1.5"},
    };
    for (const auto& p : products) {
        QString s = QString::fromLatin1(p.in);
        InsertImplicitProduct(s);
        EXPECT_EQ(s.toStdString(), p.out);
    }
    EXPECT_EQ(FindOperator('+', QStringLiteral("1+(2+3)")), 2);
    EXPECT_EQ(FindOperator('+', QStringLiteral("1+2+3")), 4);
    EXPECT_EQ(FindOperator('+', QStringLiteral("(1+2)")), 0);
    EXPECT_EQ(FindOperator('-', QStringLiteral("2")), 0);
    EXPECT_EQ(FindOperator('-', QStringLiteral("2*-3")), 0);     // a sign
    EXPECT_EQ(FindOperator('-', QStringLiteral("1 - -3")), 3);
}
