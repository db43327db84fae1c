#include "windows/tables/formula.h"
#include "core/werte.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "windows/tables/cellvalue.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kDeg = kPi / 180;
constexpr long double kRad = 180 / kPi;

// What the failing instructions and checks raise.
enum TRaise : int32_t { RaiseConvert = 0, RaiseRange = 1, RaiseOverflow = 2 };

// A no-number (an error value, an empty or unparsable cell) spreads: an operator or a
// function of one gives the error value instead of a plausible number (sin, 1/x, 0-x).
inline bool NoNum(long double v) { return v >= 1e100L; }

std::mt19937_64& Generator()
{
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

// Halves to even, as every rounding of the program; false when it does not fit 32 bits.
bool NearestInt32(long double x, int32_t& out)
{
    if (!(std::fabs(x) < 2147483649.0L)) return false;
    const long double r = std::nearbyint(x);
    if (r < -2147483648.0L || r > 2147483647.0L) return false;
    out = int32_t(r);
    return true;
}

// The platform's text-to-float rules decide what converts; the value is read again in
// extended precision so that 0.1 is the extended 0.1.
bool ConvertNumber(const QString& s, long double& out)
{
    double d = 0;
    if (!TryStrToFloat(s, d)) return false;
    out = d;
    const std::string a = s.trimmed().toStdString();
    const char* p = a.data();
    const char* e = p + a.size();
    bool neg = false;
    if (p < e && (*p == '+' || *p == '-')) { neg = *p == '-'; ++p; }
    long double v = 0;
    const auto r = std::from_chars(p, e, v);
    if (r.ec == std::errc() && r.ptr == e && std::isfinite(v)) out = neg ? -v : v;
    return true;
}

} // namespace

// ------------------------------------------------------------------ text rules

void InsertImplicitProduct(QString& text)
{
    // Re-scanning the whole text after each insertion finds nothing before it, so
    // one pass that inserts as it goes gives the same text.
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        out.append(c);
        if (k + 1 >= text.size()) break;
        const char16_t n = text[k + 1].unicode();
        const bool before = c == u')' || (c >= u'0' && c <= u'9');
        const bool after = n == u'(' || (n >= u'a' && n <= u'z') || (n >= u'A' && n <= u'Z');
        if (before && after) out.append(QChar(u'*'));
    }
    if (out.size() != text.size()) text = out;
}

namespace {

// A "+" or "-" at index i is a sign, not an operator, when nothing but blanks stands
// before it or the last character before them is an operator or "(" (2*-3, 2^-1).
bool IsSign(const QString& text, qsizetype i)
{
    while (i > 0 && text[i - 1].unicode() < 33) --i;
    if (i == 0) return true;
    const QChar p = text[i - 1];
    return p == u'^' || p == u'*' || p == u'/' || p == u'+' || p == u'-' || p == u'(';
}

} // namespace

namespace {

// FindOperator on the first `end` characters of text.
int32_t FindOperatorBefore(QChar op, const QString& text, qsizetype end)
{
    const bool sign = op == u'+' || op == u'-';
    int32_t depth = 0;
    for (qsizetype k = end; k >= 1; --k) {
        const QChar c = text[k - 1];
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (depth == 0 && c == op && !(sign && IsSign(text, k - 1))) return int32_t(k);
    }
    return 0;
}

} // namespace

int32_t FindOperator(QChar op, const QString& text) { return FindOperatorBefore(op, text, text.size()); }

// ------------------------------------------------------------------ guarded pieces

long double SafeLn(long double x) { return x >= 1e-15L ? std::log(x) : FormulaError; }

long double SafePower(long double base, long double exponent)
{
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    const long double a = std::fabs(exponent) + 1e-18L;
    long double r;
    if (a - std::trunc(a) < 2e-18L && std::fabs(exponent) <= 2147483647.0L) {
        int32_t n = 0;
        if (!NearestInt32(exponent, n)) return FormulaError;
        uint32_t m = n < 0 ? uint32_t(-int64_t(n)) : uint32_t(n);
        long double b = base;
        r = 1;
        while (m) {
            if (m & 1u) r *= b;
            m >>= 1;
            if (m) b *= b;
        }
        if (n < 0) {
            if (r == 0) return FormulaError;
            r = 1 / r;
        }
    } else if (base > 0) {
        r = std::exp(exponent * std::log(base));
    } else {
        return FormulaError;
    }
    return std::isfinite(r) ? r : FormulaError;
}

long double SafeDivide(long double a, long double b)
{
    if (b == 0) return FormulaError;
    const long double r = a / b;
    return std::isfinite(r) ? r : FormulaError;
}

long double SafeTan(long double x) { return SafeDivide(std::sin(x), std::cos(x)); }
long double SafeSqrt(long double x) { return x >= 0 ? std::sqrt(x) : FormulaError; }
long double SafeArcTan(long double x) { return std::atan2(x, 1.0L); }
long double SafeArcSin(long double x) { return x >= -1 && x <= 1 ? std::asin(x) : FormulaError; }
long double SafeArcCos(long double x)
{
    return x >= -1 && x <= 1 ? kPi / 2 - std::asin(x) : FormulaError;
}

long double Factorial(long double x)
{
    // Every factor above 1 is greater than its count from the bottom, so 1755 of them
    // exceed 1754!, the largest factorial in extended range: no need to go on (the
    // recursion it replaces never ended for huge x, where x - 1 == x).
    int32_t n = 0;
    for (long double f = x; f > 1; f -= 1)
        if (++n > 1754) return HUGE_VALL;
    long double p = 1;
    for (int32_t i = n - 1; i >= 0; --i) p *= x - i;
    return p;
}

int32_t FormulaRandom100()
{
    std::uniform_int_distribution<int32_t> d(0, 99);
    return d(Generator());
}

void SetFormulaRandomSeed(uint64_t seed) { Generator().seed(seed); }

// ------------------------------------------------------------------ compiling

TFormula::TFormula(const QString& formula, const TFormulaTarget& target) : Target(target)
{
    Compile(formula, 0);
    // One slot more: the first push stores the empty top.
    Stack.resize(size_t(StackNeed) + 1);
}

void TFormula::Emit(TOp op, int32_t index, long double value)
{
    Program.push_back({op, index, value});
    switch (op) {
    case Const: case Fail: case SheetCol: case MatrixI: case MatrixJ: ++StackNow; break;
    case Pow: case Mul: case Div: case Add: case Sub: case MatrixCol: --StackNow; break;
    default: break;
    }
    StackNeed = std::max(StackNeed, StackNow);
}

void TFormula::EmitFail(int32_t kind, const QString& message)
{
    Emit(Fail, int32_t(Messages.size()));
    Messages.emplace_back(kind, message);
}

void TFormula::Compile(QString s, int32_t depth)
{
    if (depth > MaxDepth) return EmitFail(RaiseRange, QStringLiteral("Formula nested too deeply"));
    if (s.isEmpty()) return Emit(Const, 0, FormulaError);
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() < 33) ++b;
    while (e > b && s[e - 1].unicode() < 33) --e;
    // Only blanks: no first character is left to test, which is a range error.
    if (b == e) return EmitFail(RaiseRange, QStringLiteral("Range check error"));
    if (b > 0 || e < s.size()) s = s.mid(b, e - b);
    // A leading sign is an operator on 0: -x is 0-x and +x is 0+x.
    if (s[0] == u'-' || s[0] == u'+') s.prepend(QChar(u'0'));
    InsertImplicitProduct(s);

    // The operator tried first splits at its last occurrence and so binds loosest:
    // + and - before * and /, those before ^, each group from the left. Splitting the
    // left part again finds the next occurrence to the left, so the whole chain is
    // taken at once: a flat sum of any length is one level, not one per operator.
    static const struct { char16_t c; TOp op; } kOps[] = {
        {u'+', Add}, {u'-', Sub}, {u'*', Mul}, {u'/', Div}, {u'^', Pow}};
    for (const auto& o : kOps) {
        int32_t k = FindOperator(QChar(o.c), s);
        if (k == 0) continue;
        std::vector<int32_t> at;   // 1-based positions, right to left
        for (; k > 0; k = FindOperatorBefore(QChar(o.c), s, k - 1)) at.push_back(k);
        Compile(s.left(at.back() - 1), depth + 1);
        for (size_t i = at.size(); i-- > 0;) {
            const int32_t end = i > 0 ? at[i - 1] - 1 : int32_t(s.size());
            Compile(s.mid(at[i], end - at[i]), depth + 1);
            Emit(o.op);
        }
        return;
    }

    // Names by prefix, in this order; the rest of the text is the argument.
    static const struct { const char* name; TOp op; } kNames[] = {
        {"pi", Const},      {"ln", Ln},          {"lg", Lg},          {"lb", Lb},
        {"sinr", Sin},      {"cosr", Cos},       {"tanr", Tan},       {"atanr", ArcTan},
        {"asinr", ArcSin},  {"acosr", ArcCos},   {"sin", SinDeg},     {"cos", CosDeg},
        {"tan", TanDeg},    {"col", MatrixCol},  {"atan", ArcTanDeg}, {"asin", ArcSinDeg},
        {"acos", ArcCosDeg}, {"rand", Rand},     {"abs", Abs},        {"exp", Exp},
        {"fak", Fak},       {"int", Int},        {"sqrt", Sqrt}};
    for (const auto& n : kNames) {
        const QLatin1StringView name(n.name);
        if (!s.startsWith(name)) continue;
        if (n.op == Const) return Emit(Const, 0, kPi);
        if (n.op == MatrixCol) return CompileColumn(s.mid(name.size()), depth + 1);
        Compile(s.mid(name.size()), depth + 1);
        return Emit(n.op);
    }

    if (s[0] == u'(') return Compile(s.size() > 2 ? s.mid(1, s.size() - 2) : QString(), depth + 1);
    if (Target.Kind == TFormulaTarget::Matrix && s == u"i") return Emit(MatrixI);
    if (Target.Kind == TFormulaTarget::Matrix && s == u"j") return Emit(MatrixJ);
    long double v = 0;
    if (!ConvertNumber(s, v))
        return EmitFail(RaiseConvert, QStringLiteral("\"%1\" is an invalid float").arg(s));
    Emit(Const, 0, v);
}

void TFormula::CompileColumn(const QString& argument, int32_t depth)
{
    if (Target.Kind == TFormulaTarget::Sheet) {
        // The letters are resolved now; the value is read per row.
        for (int32_t k = 0; k + 1 < Target.ColCount; ++k)
            if (argument == u'(' + ColumnName(k).toLower() + u')') return Emit(SheetCol, k + 1);
        return Emit(Const, 0, FormulaError);
    }
    if (Target.Kind != TFormulaTarget::Matrix) return Emit(Const, 0, FormulaError);
    // col(x,y): x from the second character to the first comma, y after it up to the
    // last character (which is the closing parenthesis when the text is well formed).
    const qsizetype comma = argument.indexOf(u',');   // -1: no comma
    const QString x = comma > 1 ? argument.mid(1, comma - 1) : QString();
    const qsizetype yStart = comma + 1;
    const QString y = argument.size() - 1 > yStart ? argument.mid(yStart, argument.size() - 1 - yStart)
                                                  : QString();
    Compile(x, depth + 1);
    Compile(y, depth + 1);
    Emit(MatrixCol);
}

// ------------------------------------------------------------------ running

TFormula::TFailure TFormula::Run(int32_t A, int32_t B, long double& result)
{
    // The top of the stack stays in a local (a register), the rest below it: most
    // instructions then touch memory once at most, which matters for 80-bit values.
    long double top = 0;
    long double* sp = Stack.data();   // slot for the value under the top
    const TWerte* w = Target.Werte;
    // The sheet row read by the column function; rows outside the grid read 0.
    const double* row = w && A >= 0 && A < w->Height ? w->Data.data() + size_t(A) * size_t(w->Width) : nullptr;
    for (const TInstr& in : Program) {
        switch (in.Op) {
        case Const: *sp++ = top; top = in.Value; break;
        case Fail: FailMessage = in.Index; return Raised;
        case SheetCol: *sp++ = top; top = row && in.Index < w->Width ? row[in.Index] : 0; break;
        case MatrixI: *sp++ = top; top = (long double)B + 1; break;
        case MatrixJ: *sp++ = top; top = (long double)A + 1; break;
        case MatrixCol: {
            const long double xv = *--sp;
            int32_t x = 0, y = 0;
            if (!NearestInt32(xv, x) || !NearestInt32(top, y)) {
                FailMessage = -RaiseRange;
                return Raised;
            }
            if (w && x >= 1 && x <= w->Width && y >= 1 && y <= w->Height)
                top = w->Data[size_t(y - 1) * size_t(w->Width) + size_t(x - 1)];
            else
                top = FormulaError;
            break;
        }
        case Pow: case Mul: case Div: case Add: case Sub: {
            const long double a = *--sp;
            if (NoNum(a) || NoNum(top)) { top = FormulaError; break; }
            switch (in.Op) {
            case Pow: top = SafePower(a, top); break;
            case Div: top = SafeDivide(a, top); break;
            case Mul: top = a * top; break;
            case Add: top = a + top; break;
            default: top = a - top; break;
            }
            if (!std::isfinite(top)) { FailMessage = -RaiseOverflow; return Raised; }
            break;
        }
        default: {
            long double a = top;
            if (NoNum(a)) { top = FormulaError; break; }
            switch (in.Op) {
            case Ln: a = SafeLn(a); break;
            case Lg: a = SafeLn(a) / 2.302585092994046L; break;
            case Lb: a = SafeLn(a) / 0.6931471805599453L; break;
            case Sin: a = std::sin(a); break;
            case Cos: a = std::cos(a); break;
            case Tan: a = SafeTan(a); break;
            case SinDeg: a = std::sin(a * kDeg); break;
            case CosDeg: a = std::cos(a * kDeg); break;
            case TanDeg: a = SafeTan(a * kDeg); break;
            case ArcTan: a = SafeArcTan(a); break;
            case ArcSin: a = SafeArcSin(a); break;
            case ArcCos: a = SafeArcCos(a); break;
            case ArcTanDeg: a = SafeArcTan(a) * kRad; break;
            case ArcSinDeg: a = SafeArcSin(a) * kRad; break;
            case ArcCosDeg: a = SafeArcCos(a) * kRad; break;
            case Rand: a = FormulaRandom100() * a / 100; break;
            case Abs: a = std::fabs(a); break;
            case Exp: a = std::exp(a); break;
            case Fak: a = Factorial(a); break;
            case Int: { const long double t = std::trunc(a); a = a < t ? t - 1 : t; break; }
            case Sqrt: a = a >= 0 ? std::sqrt(a) : FormulaError; break;
            default: break;
            }
            if (!std::isfinite(a)) { FailMessage = -RaiseOverflow; return Raised; }
            top = a;
            break;
        }
        }
    }
    result = top;
    return Ok;
}

long double TFormula::Eval(int32_t A, int32_t B)
{
    long double v = 0;
    if (Run(A, B, v) == Ok) return v;
    if (FailMessage == -RaiseRange) throw ERangeError();
    if (FailMessage == -RaiseOverflow) throw ERunError(QStringLiteral("Floating point overflow"));
    const auto& m = Messages[size_t(FailMessage)];
    if (m.first == RaiseConvert) throw EConvertError(m.second);
    throw ERangeError(m.second);
}

double TFormula::CellValue(int32_t A, int32_t B)
{
    long double v = 0;
    if (Run(A, B, v) != Ok) return BadNumber;
    // A result beyond double range cannot be stored.
    if (std::fabs(v) > std::numeric_limits<double>::max()) return BadNumber;
    return double(v);
}

long double EvalFormula(const QString& formula, const TFormulaTarget& target, int32_t A, int32_t B)
{
    TFormula f(formula, target);
    return f.Eval(A, B);
}

double FormulaCellValue(const QString& formula, const TFormulaTarget& target, int32_t A, int32_t B)
{
    TFormula f(formula, target);
    return f.CellValue(A, B);
}
