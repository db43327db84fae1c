/*
 * Converts between numbers and text and does rounding and integer arithmetic with range checks,
 * all without the locale. Reading goes in stages: blanks are skipped, the syntax is scanned, and
 * only text that passed the scan is converted. The Try functions answer false on bad input, and
 * StrToFloat and StrToInt turn that into an exception. Writing takes decimal digits from
 * std::to_chars and places the point, zeros and sign itself.
 */
#include "platform/numbers.h"
#include "platform/errors.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Round half to even without depending on the floating-point environment.
double roundHalfEven(double x)
{
    const double t = std::trunc(x);
    const double frac = x - t;    // exact for every finite double
    // Only an exact half is a tie and goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and
    // -1.5 gives -2. NaN and infinities also leave through std::round, unchanged.
    if (std::fabs(frac) != 0.5) return std::round(x);
    return std::fmod(t, 2.0) == 0.0 ? t : t + (x > 0 ? 1.0 : -1.0);
}

QString nonFinite(double v)
{
    if (std::isnan(v)) return QStringLiteral("Nan");
    return v > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Trims blanks and converts to ASCII; false when a non-ASCII character remains.
bool trimmedAscii(const QString& s, std::string& out)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    out.clear();
    out.reserve(size_t(e - b));
    for (qsizetype i = b; i < e; ++i) {
        char16_t c = s[i].unicode();
        if (c >= 0x80) return false;
        out.push_back(char(c));
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest valid number at the start of p[0..n): sign, digits with an
// optional ".", an optional exponent that has digits. 0 when there is none.
size_t scanFloat(const char* p, size_t n)
{
    size_t i = 0;
    if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && isDigit(p[i])) { ++i; ++digits; }
    if (i < n && p[i] == '.') {
        ++i;
        while (i < n && isDigit(p[i])) { ++i; ++digits; }
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (digits == 0) return 0;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (p[j] == '+' || p[j] == '-')) ++j;
        size_t k = j;
        while (k < n && isDigit(p[k])) ++k;
        // An exponent without digits stays outside the number: "2e+" has length 1.
        if (k > j) i = k;
    }
    return i;
}

// Converts an already validated number text.
bool convertFloat(const char* p, size_t n, double& out)
{
    bool neg = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and put back at the
    // end.
    if (n > 0 && (p[0] == '+' || p[0] == '-')) { neg = p[0] == '-'; ++p; --n; }
    double v = 0;
    auto r = std::from_chars(p, p + n, v, std::chars_format::general);
    if (r.ptr != p + n) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow is an error: tell them apart by the
        // decimal exponent of the first significant digit.
        size_t i = 0;
        long long digitCount = 0, pointAt = -1, firstSig = -1;
        for (; i < n && (isDigit(p[i]) || p[i] == '.'); ++i) {
            if (p[i] == '.') { pointAt = digitCount; continue; }
            if (firstSig < 0 && p[i] != '0') firstSig = digitCount;
            ++digitCount;
        }
        if (pointAt < 0) pointAt = digitCount;
        // The power of ten of the first nonzero digit. 123e400 gives 2 + 400, an overflow;
        // 0.001e-400 gives -3 - 400 and reads as zero.
        long long lead = firstSig < 0 ? 0 : pointAt - firstSig - 1;
        long long exp10 = 0;
        if (i < n && (p[i] == 'e' || p[i] == 'E')) {
            ++i;
            bool eneg = false;
            if (i < n && (p[i] == '+' || p[i] == '-')) { eneg = p[i] == '-'; ++i; }
            // The exponent stops growing once it reaches a million, so a long row of digits cannot
            // overflow exp10.
            for (; i < n; ++i)
                if (exp10 < 1000000) exp10 = exp10 * 10 + (p[i] - '0');
            if (eneg) exp10 = -exp10;
        }
        if (lead + exp10 < 0) v = 0.0;
        else return false;
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = neg ? -v : v;
    return true;
}

} // namespace

int32_t nearest(double x)
{
    if (!std::isfinite(x)) throw ERangeError();
    double r = roundHalfEven(x);
    // Tested after rounding, since converting an out-of-range double is undefined: 2147483647.5 is
    // a tie that goes to 2147483648 and throws.
    if (r < -2147483648.0 || r > 2147483647.0) throw ERangeError();
    return int32_t(r);
}

int64_t nearest64(double x)
{
    if (!std::isfinite(x)) throw ERangeError();
    double r = roundHalfEven(x);
    // The upper bound is 2^63 and is itself excluded, because the largest int64_t, one less, has
    // no exact double.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) throw ERangeError();
    return int64_t(r);
}

double nearestDouble(double x) { return roundHalfEven(x); }

int32_t trunc32(double x)
{
    if (!std::isfinite(x)) throw ERangeError();
    double r = std::trunc(x);
    // The fraction is gone before the test, so -2147483648.9 still passes as -2147483648.
    if (r < -2147483648.0 || r > 2147483647.0) throw ERangeError();
    return int32_t(r);
}

int32_t idiv(int32_t a, int32_t b)
{
    if (b == 0) throw EDivByZero();
    // The quotient 2147483648 does not fit, and the division itself would be undefined.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) throw EIntOverflow();
    return a / b;
}

int32_t checkedMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

int32_t checkedAdd(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

int32_t checkedInt32(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw ERangeError();
    return int32_t(v);
}

// Rounds the shortest decimal text of v (the digits that read back as v) half away
// from zero at the last kept decimal, as the class library's fixed format does:
// 2.675 gives "2.68" and 0.125 gives "0.13".
QString FloatToStrFixed(double v, int decimals)
{
    if (!std::isfinite(v)) return nonFinite(v);
    if (decimals < 0) decimals = 0;
    if (decimals > 1000) decimals = 1000;
    const bool neg = std::signbit(v);
    std::string digits = "0";
    long long exp10 = 0;   // weight of digits[0] is 10^exp10
    if (v != 0.0) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific);
        *r.ptr = '\0';   // atoi below reads to the end: nothing of an earlier call may follow
        const char* e = std::find(buf, r.ptr, 'e');
        digits.clear();
        for (const char* p = buf; p < e; ++p)
            if (*p != '.') digits.push_back(*p);
        exp10 = std::atoi(e + 1);
    }
    // The integer value * 10^decimals, as a digit string.
    const long long keep = exp10 + 1 + decimals;
    // keep is the number of digits before the rounding place. 2.675 with two decimals has the
    // digits 2675 and keep 3, so 267 remains and the 5 after it makes it 268.
    std::string n;
    if (keep < 0) {
        n = "0";
    } else if (keep == 0) {
        // The first digit lies just below the last kept place: 0.5 without decimals gives 1, 0.4
        // gives 0.
        n = digits[0] >= '5' ? "1" : "0";
    } else if (keep >= (long long)digits.size()) {
        n = digits;
        n.append(size_t(keep - (long long)digits.size()), '0');
    } else {
        n = digits.substr(0, size_t(keep));
        if (digits[size_t(keep)] >= '5') {
            long long i = (long long)n.size() - 1;
            // Nines carry to the left. 9.99 with one decimal keeps 99, which turns into 00 and
            // gets a 1 in front: 100, written as 10.0.
            for (; i >= 0 && n[size_t(i)] == '9'; --i) n[size_t(i)] = '0';
            if (i < 0) n.insert(n.begin(), '1');
            else ++n[size_t(i)];
        }
    }
    // Zeros in front guarantee a digit before the point: 0.05 with two decimals arrives as 5,
    // becomes 005 and is written 0.05.
    if (n.size() < size_t(decimals) + 1) n.insert(0, size_t(decimals) + 1 - n.size(), '0');
    if (decimals > 0) n.insert(n.size() - size_t(decimals), 1, '.');
    // A value that rounds to zero is written without a sign.
    if (neg && n.find_first_of("123456789") != std::string::npos) n.insert(n.begin(), '-');
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

QString FloatToStr(double v, int precision)
{
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0.0) return QStringLiteral("0");
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    char buf[64];
    // to_chars counts the digits after the point, hence precision - 1. It also rounds, so the
    // exponent read below already includes a carry: 9.99 at precision 2 gives 1.0e+01 and ends as
    // 10.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
    std::string s(buf, r.ptr);
    // s is [-]d[.ddd]e(+|-)xx
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t epos = s.find('e');
    int exp10 = std::atoi(s.c_str() + epos + 1);
    std::string digits;
    for (size_t i = 0; i < epos; ++i)
        if (s[i] != '.') digits.push_back(s[i]);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (neg) out.push_back('-');
    // Scientific form is used when the integer part has more digits than precision provides:
    // 123456 at precision 3 gives 1.23E5.
    if (std::fabs(v) < 0.00001 || exp10 >= precision) {
        out.push_back(digits[0]);
        if (digits.size() > 1) { out.push_back('.'); out.append(digits, 1, std::string::npos); }
        out.push_back('E');
        out.append(std::to_string(exp10));
    } else if (exp10 < 0) {
        out.append("0.");
        // 0.00123 has exponent -3 and so gets two zeros before 123.
        out.append(size_t(-exp10 - 1), '0');
        out.append(digits);
    } else {
        size_t intLen = size_t(exp10) + 1;
        if (digits.size() <= intLen) {
            out.append(digits);
            // Restores the integer zeros that were stripped as trailing ones: 1200 has the digits
            // 12 and needs two more.
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out.push_back('.');
            out.append(digits, intLen, std::string::npos);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool TryStrToFloat(const QString& s, double& out)
{
    std::string a;
    if (!trimmedAscii(s, a) || a.empty()) return false;
    // The number must span the whole text: "1.5 V" fails here, while LeadingFloat takes the 1.5.
    // On failure out is left unchanged.
    if (scanFloat(a.data(), a.size()) != a.size()) return false;
    return convertFloat(a.data(), a.size(), out);
}

bool TryStrToInt(const QString& s, int32_t& out)
{
    std::string a;
    if (!trimmedAscii(s, a) || a.empty()) return false;
    const char* p = a.data();
    const char* e = p + a.size();
    bool neg = false;
    if (*p == '+' || *p == '-') { neg = *p == '-'; ++p; }
    if (p == e) return false;
    for (const char* q = p; q < e; ++q)
        if (!isDigit(*q)) return false;
    uint64_t v = 0;
    auto r = std::from_chars(p, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    // The limit depends on the sign: -2147483648 is accepted, 2147483648 is not. The negation
    // below is done in 64 bits because that magnitude has no positive int32_t.
    if (neg ? v > 2147483648ull : v > 2147483647ull) return false;
    out = neg ? int32_t(-int64_t(v)) : int32_t(v);
    return true;
}

double StrToFloat(const QString& s)
{
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError(QStringLiteral("\"%1\" is an invalid float").arg(s));
    return v;
}

int32_t StrToInt(const QString& s)
{
    int32_t v;
    if (!TryStrToInt(s, v)) throw EConvertError(QStringLiteral("\"%1\" is an invalid integer").arg(s));
    return v;
}

double LeadingFloat(const QString& s, bool* ok)
{
    qsizetype b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    std::string a;
    // A non-ASCII character only ends the text here, where the strict parsers refuse it.
    for (qsizetype i = b; i < s.size() && s[i].unicode() < 0x80; ++i) a.push_back(char(s[i].unicode()));
    size_t n = scanFloat(a.data(), a.size());
    double v = 0;
    // A number too large for a double also counts as none, giving 0 with ok false.
    bool good = n > 0 && convertFloat(a.data(), n, v);
    if (ok) *ok = good;
    return good ? v : 0.0;
}
