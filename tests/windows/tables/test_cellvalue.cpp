// Cell rules of the table windows: column letters, parsing with the no-number
// markers, and the paste normalisation.
#include "windows/tables/cellvalue.h"
#include <gtest/gtest.h>

TEST(CellValue, ColumnNames)
{
    const struct { int32_t i; const char* name; } cases[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {52, "BA"}, {701, "ZZ"}, {702, "[702]"}, {5000, "[5000]"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColumnName(c.i).toStdString(), c.name) << c.i;
}

TEST(CellValue, ParsingKeepsMarkersApart)
{
    const struct { const char* text; double value; const char* shown; } cases[] = {
        {"1.5", 1.5, "1.5"},
        {"-2e-3", -2e-3, "-2e-3"},
        {"abc", BadNumber, "abc"},
        {"", BadNumber, ""},
        {"1,5", BadNumber, "1,5"},        // only "." is a decimal separator
        {"2e100", 2e100, "1e100"},         // kept, but shown as the limit
        {"1e100", 1e100, "1e100"},         // exactly the limit: not above it
    };
    for (const auto& c : cases) {
        const TCellValue v = ParseCellText(QString::fromLatin1(c.text));
        EXPECT_EQ(v.Value, c.value) << c.text;
        EXPECT_EQ(v.Text.toStdString(), c.shown) << c.text;
    }
}

TEST(CellValue, PastedCommasBecomePoints)
{
    EXPECT_EQ(NormalisePastedText("1,5"), "1.5");
    EXPECT_EQ(ParseCellText(NormalisePastedText("1,5")).Value, 1.5);
    // Thousands separators are not understood: the text no longer parses.
    EXPECT_EQ(NormalisePastedText("1.234,5"), "1.234.5");
    EXPECT_EQ(ParseCellText(NormalisePastedText("1.234,5")).Value, BadNumber);
}
