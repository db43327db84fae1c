#include "core/unitscale.h"
#include "platform/errors.h"
#include <cmath>

namespace {

constexpr QChar kMicro(0x00B5);

// Factor of a known prefix letter at the start of a unit, 1 for any other letter.
double PrefixFactor(QChar first)
{
    switch (first.unicode()) {
    case 'f': return 1e15;
    case 'p': return 1e12;
    case 'n': return 1e9;
    case 'm': return 1000;
    case 'k': return 0.001;
    case 'M': return 1e-6;
    case 'G': return 1e-9;
    case 'T': return 1e-12;
    default: return 1;
    }
}

struct PrefixRow {
    double below;
    double multiplier;
    QChar prefix;   // null: no prefix
};

// First row whose bound the magnitude is below wins; the last row takes the rest.
constexpr PrefixRow kRows[] = {
    {4e-12, 1e15, QChar('f')}, {4e-9, 1e12, QChar('p')}, {4e-6, 1e9, QChar('n')},
    {0.004, 1e6, kMicro},      {4, 1000, QChar('m')},    {4000, 1, QChar()},
    {4e6, 0.001, QChar('k')},  {4e9, 1e-6, QChar('M')},  {4e12, 1e-9, QChar('G')},
};
constexpr PrefixRow kLastRow{0, 1e-12, QChar('T')};

} // namespace

QString PadLeft(const QString& text, QChar ch, int width)
{
    if (width < 0 || width > 255)
        throw ERangeError(QStringLiteral("Range check error"));
    if (text.size() >= width) return text;
    return QString(width - text.size(), ch) + text;
}

double AutoScaleUnit(double& value, QString& unitText)
{
    if (value > 1 && value < 10) return 1;
    if (unitText.isEmpty() || unitText == QLatin1String("a.u.")) return 1;

    // Strip a prefix the unit already has. A micro sign anywhere also covers UTF-8
    // text that was decoded as Latin-1 ("\u00C2\u00B5m").
    double prefixFactor = 1;
    QString base = unitText;
    if (base.size() > 1) {
        prefixFactor = PrefixFactor(base.at(0));
        const qsizetype micro = base.indexOf(kMicro);
        if (micro >= 0) {
            prefixFactor = 1e6;
            base = base.mid(micro);
        }
        value = value / prefixFactor;
        if (prefixFactor != 1) base.remove(0, 1);
    }

    const double magnitude = std::fabs(value);
    PrefixRow row = kLastRow;
    for (const PrefixRow& r : kRows) {
        if (magnitude < r.below) {
            row = r;
            break;
        }
    }
    value = value * row.multiplier;
    unitText = row.prefix.isNull() ? base : QString(row.prefix) + base;
    return row.multiplier / prefixFactor;
}
