#pragma once
// The one place for number rules: rounding, integer checks, formatting and parsing.
// Nothing here depends on the locale; "." is the only decimal separator.
#include <QString>
#include <cstdint>

// Nearest integer, halves to the even neighbour; ERangeError when the result does
// not fit 32 bits (NaN and infinities too).
int32_t nearest(double x);
// 64-bit variant for sizes and offsets.
int64_t nearest64(double x);
// The same rounding kept as a double, for values of any size: no range check, NaN and
// infinities come back as they are.
double nearestDouble(double x);
// Truncation toward zero, checked into 32 bits (ERangeError).
int32_t trunc32(double x);
// Integer division rounding toward zero; EDivByZero when b is 0.
int32_t idiv(int32_t a, int32_t b);
// Checked 32-bit arithmetic: EIntOverflow when the result does not fit.
int32_t checkedMul(int32_t a, int32_t b);
int32_t checkedAdd(int32_t a, int32_t b);
// Narrowing with a range check (ERangeError).
int32_t checkedInt32(int64_t v);

// Fixed notation with n digits after the point ("12.50"); n = 0 gives no point.
// The shortest decimal text of v is rounded half away from zero (2.675 -> "2.68");
// a result of zero has no sign.
QString FloatToStrFixed(double v, int decimals);
// General form: the shortest text with at most `precision` significant digits that
// reads back as v; exponent form ("1.5E-7", "1E20") when 0 < |v| < 0.00001 or the
// value has more than `precision` integer digits. NaN gives "Nan", infinities
// "+Inf"/"-Inf".
QString FloatToStr(double v, int precision = 15);
// Decimal integer text.
inline QString IntToStr(int64_t v) { return QString::number(v); }

// Strict parsing: optional blanks around, optional sign, digits with "." and an
// optional exponent; anything else fails. "1,5" fails.
bool TryStrToFloat(const QString& s, double& out);
bool TryStrToInt(const QString& s, int32_t& out);
// As above but throwing EConvertError with the message "\"s\" is an invalid float"
// (or "\"s\" is an invalid integer").
double StrToFloat(const QString& s);
int32_t StrToInt(const QString& s);
// Lenient reading of a number at the start of a text (for header values such as
// "12.5 nm"): skips leading blanks and reads the longest valid number; `ok` tells
// whether a number was found.
double LeadingFloat(const QString& s, bool* ok = nullptr);
