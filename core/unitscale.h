#pragma once
// Text helpers of the captions and axis setters: left padding and SI prefixes.
#include <QChar>
#include <QString>

// Puts ch in front of text until it is width characters long; width must be 0..255
// (ERangeError otherwise). Text that is long enough is returned unchanged.
QString PadLeft(const QString& text, QChar ch, int width);

// Rescales value and its unit to the SI prefix that suits the value's magnitude and
// returns the factor that turns a quantity in the old unit into the new one
// (1 when nothing changes). Never fails; 0 takes the "f" prefix.
double AutoScaleUnit(double& value, QString& unitText);
