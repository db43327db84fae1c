#pragma once
// Cell rules shared by the spreadsheet and the matrix window: column letters, the
// no-number markers and how a cell text becomes a value. No widgets.
#include <QString>
#include <cstdint>

// A value of this or more is no number.
constexpr double NoNumber = 1e100;
// What a cell text that does not parse (or a failed formula) is stored as.
constexpr double BadNumber = 1e101;

// Column letters of a 0-based data column: A .. Z, AA .. ZZ (up to 701), then "[i]".
QString ColumnName(int32_t i);

struct TCellValue {
    double Value = BadNumber;
    // The text the cell shows afterwards: unchanged, or "1e100" for a value above it.
    QString Text;
};
// Parses with "." as the only decimal separator; text that does not parse gives
// BadNumber and keeps its text.
TCellValue ParseCellText(const QString& text);
// Pasted text with every "." and then every "," turned into the decimal separator.
QString NormalisePastedText(const QString& text);
