/*
 * Pins down number conversions at their edges: rounding, range and overflow errors, formatting,
 * and parsing of text. Tables pair an input with the exact result, and where a limit matters,
 * values just inside and just outside it are tried. Conversions that can't deliver a result throw,
 * while the Try variants return false. Formatting works on decimal digits, so it can differ from
 * rounding the stored binary value.
 */
#include "platform/errors.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <cfenv>
#include <cmath>
#include <limits>

TEST(Numbers, NearestRoundsHalvesToEven)
{
    struct Case { double x; int32_t want; };
    // Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. Adding 0.5 and taking the
    // floor would fail on 0.49999999999999994, because that sum already rounds up to 1.0.
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {0.49999999999999994, 0}, {2.5000000000000004, 3}, {-2.6, -3}, {7.0, 7},
        {2147483647.4, 2147483647}, {-2147483648.4, -2147483648}, {2147483646.5, 2147483646},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest(c.x), c.want) << c.x;
}

TEST(Numbers, NearestIgnoresTheRoundingMode)
{
    const int old = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(nearest(2.5), 2);
    EXPECT_EQ(nearest(-1.2), -1);
    // The rounding mode belongs to the whole thread, so it must go back before the next test. The
    // checks above use EXPECT because a failing ASSERT would leave the test before this line.
    std::fesetround(old);
}

TEST(Numbers, RangeErrors)
{
    // 2147483647.5 is a tie whose even neighbour, 2147483648, no longer fits, so it throws
    // although 2147483647.4 is accepted.
    const double bad[] = {2147483647.5, -2147483648.6, 1e10, std::nan(""),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double x : bad) EXPECT_THROW(nearest(x), ERangeError) << x;
    EXPECT_THROW(trunc32(2147483648.0), ERangeError);
    EXPECT_EQ(trunc32(-2.9), -2);
    EXPECT_EQ(trunc32(2147483647.9), 2147483647);
    EXPECT_THROW(checkedInt32(int64_t(1) << 31), ERangeError);
    EXPECT_EQ(checkedInt32(-2147483648LL), -2147483647 - 1);
    EXPECT_EQ(nearest64(1e15 + 0.5), int64_t(1000000000000000));
    EXPECT_THROW(nearest64(9.3e18), ERangeError);
    try {
        nearest(1e300);
        FAIL();
    } catch (const ERunError& e) {
        EXPECT_EQ(e.Message(), "Range check error");
    }
}

TEST(Numbers, IntegerDivisionAndCheckedArithmetic)
{
    EXPECT_EQ(idiv(7, 2), 3);
    EXPECT_EQ(idiv(-7, 2), -3);
    EXPECT_EQ(idiv(7, -2), -3);
    EXPECT_THROW(idiv(1, 0), EDivByZero);
    EXPECT_THROW(idiv(std::numeric_limits<int32_t>::min(), -1), EIntOverflow);
    // 46341 squared is 2147488281, just too large. The product of -65536 and 65536 has 32 zero low
    // bits, so a look at the wrapped result alone would see only 0.
    EXPECT_EQ(checkedMul(46340, 46340), 2147395600);
    EXPECT_THROW(checkedMul(46341, 46341), EIntOverflow);
    EXPECT_THROW(checkedMul(-65536, 65536), EIntOverflow);
    EXPECT_EQ(checkedAdd(2147483646, 1), 2147483647);
    EXPECT_THROW(checkedAdd(2147483647, 1), EIntOverflow);
    EXPECT_THROW(checkedAdd(-2147483647 - 1, -1), EIntOverflow);
    EXPECT_EQ(EDivByZero().Message(), "Division by zero");
    EXPECT_EQ(EIntOverflow().Message(), "Arithmetic overflow");
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
}

TEST(Numbers, FixedNotation)
{
    struct Case { double v; int n; const char* want; };
    // Halves go away from zero here, unlike in nearest: 12.5 gives 13. Rounding follows the
    // decimal digits, so 2.675 gives 2.68 although the stored double lies slightly below it. A
    // value that rounds to zero loses its minus sign, and a digit count of -1 acts like 0.
    const Case cases[] = {
        {12.5, 2, "12.50"}, {12.5, 0, "13"}, {0.5, 0, "1"}, {0.4999, 0, "0"}, {-1.25, 1, "-1.3"},
        {0.125, 2, "0.13"}, {2.675, 2, "2.68"}, {9.995, 2, "10.00"}, {99.96, 1, "100.0"},
        {0.0006, 3, "0.001"}, {0.0004, 3, "0.000"}, {1e-7, 3, "0.000"}, {-0.001, 2, "0.00"},
        {0.0, 2, "0.00"}, {-0.0, 0, "0"}, {123456789.0, 1, "123456789.0"}, {0.1, 20, "0.10000000000000000000"},
        {1e20, 0, "100000000000000000000"}, {-3.0, -1, "-3"}, {1.0 / 3.0, 4, "0.3333"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStrFixed(c.v, c.n), QString(c.want)) << c.v << " " << c.n;
}

TEST(Numbers, GeneralNotation)
{
    struct Case { double v; const char* want; };
    // The default of 15 significant digits hides the binary error of 0.1 + 0.2. Numbers with more
    // integer digits than the precision get an exponent, so 1e15 does and 123456789012345 doesn't.
    // The lower limit is tested on the value before rounding: the double just below 0.00001 prints
    // as 1E-5.
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {100.0, "100"},
        {1.0 / 3.0, "0.333333333333333"}, {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"}, {0.00012345, "0.00012345"}, {1.5e-7, "1.5E-7"},
        // Exponents only below 0.00001.
        {0.00001, "0.00001"}, {2.5e-5, "0.000025"}, {-2.5e-5, "-0.000025"}, {9.99e-5, "0.0000999"},
        {std::nextafter(0.00001, 0.0), "1E-5"}, {9.99e-6, "9.99E-6"},
        {-1.5e-7, "-1.5E-7"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {1234567890123456.0, "1.23456789012346E15"}, {0.1 + 0.2, "0.3"},
        {9.9999999999999999e14, "1E15"}, {1.7976931348623157e308, "1.79769313486232E308"},
        {4.9e-324, "4.94065645841247E-324"}, {std::nan(""), "Nan"},
        {std::numeric_limits<double>::infinity(), "+Inf"}, {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.v), QString(c.want)) << c.v;
    EXPECT_EQ(FloatToStr(1234.5678, 3), "1.23E3");
    EXPECT_EQ(FloatToStr(123.0, 3), "123");
    EXPECT_EQ(FloatToStr(9999.0, 4), "9999");
    EXPECT_EQ(FloatToStr(12346.0, 4), "1.235E4");
    EXPECT_EQ(FloatToStr(0.000012346, 4), "0.00001235");
}

TEST(Numbers, StrictParsing)
{
    struct Good { const char* s; double want; };
    const Good good[] = {
        {"2.5", 2.5}, {" 2.5 ", 2.5}, {"\t-3", -3}, {"+4.", 4}, {".5", 0.5}, {"1e3", 1000},
        {"1E-3", 0.001}, {"-1.5e+2", -150}, {"0", 0}, {"1e-400", 0}, {"00012", 12},
        {"0.1", 0.1}, {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Good& g : good) {
        // None of the expected values is -99, so a call that stored nothing would show up, even
        // where 0 is expected.
        double v = -99;
        EXPECT_TRUE(TryStrToFloat(g.s, v)) << g.s;
        EXPECT_EQ(v, g.want) << g.s;
    }
    // Too large fails but too small doesn't: 1e400 is rejected here, while 1e-400 above is read as
    // 0.
    const char* bad[] = {"1,5", "", " ", ".", "-", "e5", "1e", "1e+", "1.2.3", "12a", "0x10",
                         "inf", "nan", "1e400", "- 1", "1 2", "\xC2\xB5"};
    for (const char* s : bad) {
        double v = 0;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(s), v)) << s;
    }
    EXPECT_EQ(StrToFloat("7.25"), 7.25);
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"abc\" is an invalid float");
    }
}

TEST(Numbers, IntegerParsing)
{
    int32_t v = 0;
    EXPECT_TRUE(TryStrToInt(" -2147483648 ", v));
    EXPECT_EQ(v, -2147483647 - 1);
    EXPECT_TRUE(TryStrToInt("+2147483647", v));
    EXPECT_EQ(v, 2147483647);
    for (const char* s : {"2147483648", "-2147483649", "1.0", "1e3", "", "+", "12 3", "99999999999999999999"})
        EXPECT_FALSE(TryStrToInt(s, v)) << s;
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"x1\" is an invalid integer");
    }
}

TEST(Numbers, LeadingFloat)
{
    bool ok = false;
    EXPECT_EQ(LeadingFloat("  12.5 nm", &ok), 12.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LeadingFloat("3e-2V", &ok), 0.03);
    EXPECT_EQ(LeadingFloat("4e", &ok), 4.0);   // "e" without digits is not part of the number
    // Reading stops at the first character that can't continue the number, so the comma cuts this
    // down to -7. Only ok tells a failed read from a real 0.
    EXPECT_EQ(LeadingFloat("-7,5", &ok), -7.0);
    EXPECT_EQ(LeadingFloat("nm", &ok), 0.0);
    EXPECT_FALSE(ok);
}
