#include "windows/base/floatspinedit.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cfloat>
#include <cmath>

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    // As many decimals as a double can carry, so setValue rounds nothing away.
    setDecimals(DBL_MAX_10_EXP + DBL_DIG);
}

QString TFloatSpinEdit::textFromValue(double value) const { return FloatToStr(value); }

double TFloatSpinEdit::valueFromText(const QString& text) const
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : value();
}

QValidator::State TFloatSpinEdit::validate(QString& text, int&) const
{
    double v = 0;
    if (TryStrToFloat(text, v)) return v >= minimum() && v <= maximum() ? QValidator::Acceptable
                                                                        : QValidator::Intermediate;
    // Half-typed numbers ("-", "1.", "2E") may still become valid.
    for (const QChar c : text)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E' || c == u' '))
            return QValidator::Invalid;
    return QValidator::Intermediate;
}

void TFloatSpinEdit::fixup(QString& text) const
{
    // A typed number beyond the limits becomes the nearest limit, not the last value.
    double v = 0;
    text = textFromValue(TryStrToFloat(text, v) && !std::isnan(v) ? std::clamp(v, minimum(), maximum()) : value());
}
