/*
 * Names columns and turns typed or pasted cell text into values and display text, keeping no state
 * between calls.
 */
#include "windows/tables/cellvalue.h"
#include "platform/numbers.h"

QString ColumnName(int32_t i)
{
    if (i < 0) return "[" + IntToStr(i) + "]";
    const QChar last(char16_t(65 + i % 26));
    // The - 1 makes the first pair AA: 26 gives k = 0, 701 gives 25 (ZZ), and 702 gives 26, so
    // [702].
    const int32_t k = i / 26 - 1;
    if (k < 0) return QString(last);
    if (k > 25) return "[" + IntToStr(i) + "]";
    return QString(QChar(char16_t(65 + k))) + last;
}

TCellValue ParseCellText(const QString& text)
{
    TCellValue cell;
    cell.Text = text;
    double v = 0;
    if (!TryStrToFloat(text, v)) return cell;
    cell.Value = v;
    if (v > NoNumber) cell.Text = QStringLiteral("1e100");
    return cell;
}

QString NormalisePastedText(const QString& text)
{
    // The decimal separator is "." in the whole process, so only commas change.
    QString s = text;
    return s.replace(QChar(','), QChar('.'));
}
