// SI prefixes for physical extents: the whole table, prefix stripping and the
// micro sign in its UTF-8, Latin-1 and mis-decoded forms.
#include "core/unitscale.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct ScaleCase {
    double value;
    QString unit;
    double expectedValue;
    QString expectedUnit;
    double expectedFactor;
};

const QString kMicroM = QString(QChar(0x00B5)) + "m";

void ExpectScaled(const ScaleCase& c)
{
    double v = c.value;
    QString u = c.unit;
    const double f = AutoScaleUnit(v, u);
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
    EXPECT_TRUE(near(v, c.expectedValue)) << c.value << " " << c.unit.toStdString() << " -> " << v;
    EXPECT_EQ(u, c.expectedUnit) << c.value << " " << c.unit.toStdString();
    EXPECT_TRUE(near(f, c.expectedFactor)) << c.value << " " << c.unit.toStdString() << " factor " << f;
}

} // namespace

TEST(AutoScaleUnit, EveryRowOfThePrefixTable)
{
    // A one-letter unit is never stripped, so the value picks the row directly.
    const ScaleCase cases[] = {
        {1e-13, "V", 100, "fV", 1e15},
        {1e-10, "V", 100, "pV", 1e12},
        {1e-7, "V", 100, "nV", 1e9},
        {1e-4, "V", 100, QString(QChar(0x00B5)) + "V", 1e6},
        {0.5, "V", 500, "mV", 1000},
        {100, "V", 100, "V", 1},
        {1e5, "V", 100, "kV", 0.001},
        {1e8, "V", 100, "MV", 1e-6},
        {1e11, "V", 100, "GV", 1e-9},
        {1e14, "V", 100, "TV", 1e-12},
        // Bounds belong to the next row.
        {4e-12, "V", 4, "pV", 1e12},
        {4000, "V", 4, "kV", 0.001},
        // The magnitude decides; the sign is kept.
        {-0.5, "m", -500, "mm", 1000},
    };
    for (const ScaleCase& c : cases) ExpectScaled(c);
}

TEST(AutoScaleUnit, CommonValuesAndUnits)
{
    const ScaleCase cases[] = {
        {2.5e-7, "m", 250, "nm", 1e9},
        {500, "nm", 500, "nm", 1},
        {0.5, "nm", 500, "pm", 1000},
        {20000, "counts", 20, "kcounts", 0.001},
        {0, "m", 0, "fm", 1e15},
        {0.002, "m", 2000, kMicroM, 1e6},
        {0.5, "m", 500, "mm", 1000},
        {0.5, "km", 500, "m", 1000},
        {5000, "MHz", 5, "GHz", 0.001},
    };
    for (const ScaleCase& c : cases) ExpectScaled(c);
}

TEST(AutoScaleUnit, MicroSignInEveryEncodingIsStripped)
{
    const QString forms[] = {
        QString::fromUtf8("\xC2\xB5m"),     // read as UTF-8
        QString::fromLatin1("\xB5m"),       // 8-bit file text
        QString::fromLatin1("\xC2\xB5m"),   // UTF-8 bytes taken as Latin-1
    };
    for (const QString& unit : forms) ExpectScaled({0.002, unit, 2000, "pm", 1e6});
    // Already in the right range: the micro prefix is put back.
    ExpectScaled({500, QString::fromLatin1("\xC2\xB5m"), 500, kMicroM, 1});
}

TEST(AutoScaleUnit, EarlyReturnsChangeNothing)
{
    const ScaleCase cases[] = {
        {5, "nm", 5, "nm", 1},
        {3, "m", 3, "m", 1},
        {20, "a.u.", 20, "a.u.", 1},
        {20, "", 20, "", 1},
    };
    for (const ScaleCase& c : cases) ExpectScaled(c);
}
