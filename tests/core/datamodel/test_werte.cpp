// The value grid as a data store: colour table, ranges, size, values, copy, record.
#include "core/bar.h"
#include "core/flimwerte.h"
#include "core/werte.h"
#include "datamodel_support.h"
#include "testsupport.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include "platform/errors.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>

namespace {

// Builds a palette curve from (position, intensity) points for each channel. The counts are stored
// beside the vectors and have to agree with them, so both are set here together.
Tccurve Curve(std::vector<Tcpoint> red, std::vector<Tcpoint> green, std::vector<Tcpoint> blue)
{
    Tccurve c;
    c.Red = red;
    c.RedCount = uint16_t(red.size());
    c.Green = green;
    c.GreenCount = uint16_t(green.size());
    c.Blue = blue;
    c.BlueCount = uint16_t(blue.size());
    return c;
}

}  // namespace

TEST(ValueGrid, DefaultPaletteColours)
{
    TWerte g;
    struct { int index, r, g, b; } cases[] = {
        {0, 0, 0, 0}, {32, 119, 10, 0}, {128, 221, 128, 44}, {255, 249, 249, 251}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(g.Colours[size_t(c.index)], RGBToColor(c.r, c.g, c.b));
    }
    EXPECT_EQ(g.Palette.RedCount, 6);
    EXPECT_EQ(g.Palette.GreenCount, 7);
    EXPECT_EQ(g.Palette.BlueCount, 5);
}

// A stored intensity Y shows up in the table as 255 - Y, so the points with 155 and 55 give 100
// and 200.
TEST(ValueGrid, CurveHeadTailAndEqualPositions)
{
    TWerte g;
    // Red: head repeats the first point up to 10, tail the last from 200.
    // Green: two points at 100 (dx = 0) must not divide by zero; the ramp before them
    // ends at 100 and the tail from the last point overwrites 100..255.
    // Blue: one point gives one intensity everywhere.
    g.SetPalette(Curve({{10, 155}, {200, 55}}, {{0, 255}, {100, 155}, {100, 55}}, {{0, 205}}));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Red(g.Colours[size_t(i)]), 100) << i;
    for (int i = 200; i <= 255; ++i) EXPECT_EQ(Red(g.Colours[size_t(i)]), 200) << i;
    // Position 105 is halfway between the points at 10 and 200, so red is halfway between 100 and
    // 200.
    EXPECT_EQ(Red(g.Colours[105]), 150);
    // The ramp climbs from 0 at position 0 to 100 at position 100, one step per index. At 100
    // itself the second point takes over with 255 - 55 = 200.
    EXPECT_EQ(Green(g.Colours[99]), 99);
    EXPECT_EQ(Green(g.Colours[100]), 200);
    EXPECT_EQ(Green(g.Colours[255]), 200);
    EXPECT_EQ(Blue(g.Colours[0]), 50);
    EXPECT_EQ(Blue(g.Colours[255]), 50);
}

TEST(ValueGrid, CurveErrorsKeepTheOldTable)
{
    TWerte g;
    // The copy shows whether a failed call left part of a new table behind. An intensity of 300
    // would come out as 255 - 300 = -45, which no colour part can hold.
    const auto before = g.Colours;
    // An end intensity outside 0..255, and a channel without points.
    EXPECT_THROW(g.SetPalette(Curve({{0, 300}}, {{0, 0}}, {{0, 0}})), ERangeError);
    EXPECT_EQ(g.Colours, before);
    // Red is valid here and the empty green channel fails. A table filled in place could already
    // hold the new red of 255, so the unchanged table shows that nothing is stored before the
    // error.
    EXPECT_THROW(g.SetPalette(Curve({{0, 0}}, {}, {{0, 0}})), ERangeError);
    EXPECT_EQ(g.Colours, before);
    // No red points: the table stays as it is.
    g.SetPalette(Curve({}, {{0, 0}}, {{0, 0}}));
    // A missing red channel is accepted quietly, whereas a missing green one throws.
    EXPECT_EQ(g.Colours, before);
}

// The first cell starts the range even if it is zero, and later zeros are skipped. Unlike
// RecalcRange2, negative values count here: 3, -2, 0, 8 gives -2..8. A single distinct value gets
// a maximum 0.01 above it.
TEST(ValueGrid, RecalcRange)
{
    struct Case { std::vector<std::vector<double>> rows; double min, max; };
    const Case cases[] = {
        {{{0, 0}, {0, 0}}, 0, 0.01},          // all zero
        {{{0, 5}, {7, 0}}, 0, 7},             // start value 0 stays the minimum
        {{{3, -2}, {0, 8}}, -2, 8},           // zeros skipped, start value inside
        {{{4, 4}, {4, 0}}, 4, 4.01},          // one distinct value
    };
    for (const auto& c : cases) {
        TWerte g;
        FillRows(g, c.rows);
        g.RecalcRange();
        EXPECT_DOUBLE_EQ(g.Min, c.min);
        EXPECT_DOUBLE_EQ(g.Max, c.max);
    }
}

TEST(ValueGrid, RangeFromStatistics)
{
    TWerte g;
    FillRows(g, {{1, 2}, {3, 4}});
    g.RangeFromStatistics();
    const double s = std::sqrt(5.0 / 3.0);   // sample deviation, zeros included
    EXPECT_DOUBLE_EQ(g.Min, 2.5 - 2 * s);
    EXPECT_DOUBLE_EQ(g.Max, 2.5 + 2 * s);

    // Equal values have a deviation of 0, so both ends would fall on 3. The maximum is moved up to
    // 3.01 to keep the range from being empty.
    FillRows(g, {{3, 3}, {3, 3}});
    g.RangeFromStatistics();
    EXPECT_DOUBLE_EQ(g.Min, 3);
    EXPECT_DOUBLE_EQ(g.Max, 3.01);

    TWerte one;
    FillRows(one, {{3}});
    // With one value the sample deviation would divide by n - 1 = 0, and this is reported as an
    // error.
    EXPECT_THROW(one.RangeFromStatistics(), ERunError);
}

TEST(ValueGrid, SetSizeKeepsTopLeft)
{
    TWerte g;
    FillRows(g, {{1, 2, 3}, {4, 5, 6}});
    g.SetSize(2, 3);
    EXPECT_EQ(g.Width, 2);
    EXPECT_EQ(g.Height, 3);
    EXPECT_EQ(g.Data, (std::vector<double>{1, 2, 4, 5, 0, 0}));
    // The bitmap follows the grid's size within the same call, without an EndUpdate.
    EXPECT_EQ(g.Bitmap->Width(), 2);
    EXPECT_EQ(g.Bitmap->Height(), 3);
}

TEST(ValueGrid, SizeOverflowIsAnError)
{
    TWerte g;
    FillRows(g, {{1, 2}});
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so the product has to be checked before
    // the array is resized. Size and data must still be the old ones after either error.
    EXPECT_THROW(g.SetSize(65536, 65536), EIntOverflow);
    EXPECT_THROW(g.SetSize(-1, 4), ERangeError);
    EXPECT_EQ(g.Width, 2);
    EXPECT_EQ(g.Data.size(), 2u);
}

TEST(ValueGrid, ValuesOutsideTheGrid)
{
    TWerte g;
    FillRows(g, {{1, 2}, {3, 4}});
    const auto before = g.Data;
    EXPECT_EQ(g.GetValue(-1, 0), 0);
    EXPECT_EQ(g.GetValue(0, 2), 0);
    EXPECT_EQ(g.GetValue(1, 1), 4);
    // Column 2 of row 0 would be index 2 in the flat array, which is the 3 at the start of row 1.
    // A check on the index alone would therefore overwrite a neighbour, so column and row are
    // checked separately.
    g.SetValue(g.Width, 0, 9);
    g.SetValue(0, -1, 9);
    EXPECT_EQ(g.Data, before);
}

TEST(ValueGrid, AutoRangeWidensOnSetValue)
{
    TWerte g;
    FillRows(g, {{0, 0}});
    g.Min = 1;
    g.Max = 2;
    g.AutoRange = true;
    // The range grows as soon as the value is stored: -3 lowers the minimum from 1 and 5 raises
    // the maximum from 2, with no EndUpdate in between.
    g.SetValue(0, 0, -3);
    g.SetValue(1, 0, 5);
    EXPECT_EQ(g.Min, -3);
    EXPECT_EQ(g.Max, 5);
}

TEST(ValueGrid, ColToXAndRowToY)
{
    TWerte g;
    FillRows(g, {{0, 0, 0, 0}, {0, 0, 0, 0}});
    g.XSize = 100;
    g.YSize = 10;
    g.XOffset = 5;
    g.YOffset = -1;
    // One column is 100 / 4 = 25 wide, plus the offset 5. A row is 10 / 2 = 5 high, minus 1.
    EXPECT_DOUBLE_EQ(g.ColToX(1), 30);
    EXPECT_DOUBLE_EQ(g.RowToY(1), 4);
}

TEST(ValueGrid, CloneIsIndependent)
{
    TWerte g;
    FillRows(g, {{1, 2, 3}, {4, 5, 6}});
    g.XSize = 100;
    g.YSize = 50;
    g.XOffset = 1;
    g.YOffset = 2;
    g.XUnit = "nm";
    g.YUnit = "µm";
    g.ZUnit = "V";
    g.Min = 1;
    g.Max = 6;
    g.Angle = 30;
    g.AutoRange = true;
    g.EndUpdate();
    g.ScaleBar->SetLength(10);
    g.ScaleBar->Font.Color = clRed;

    auto c = g.Clone();
    EXPECT_EQ(c->Data, g.Data);
    EXPECT_EQ(c->XSize, 100);
    EXPECT_EQ(c->YOffset, 2);
    EXPECT_EQ(c->YUnit, "µm");
    EXPECT_EQ(c->ZUnit, "V");
    EXPECT_EQ(c->Min, g.Min);
    EXPECT_EQ(c->Max, g.Max);
    EXPECT_EQ(c->Angle, 30);
    // The source has AutoRange on, but the clone starts with it off and so keeps the copied Min
    // and Max when values are set.
    EXPECT_FALSE(c->AutoRange);
    EXPECT_FALSE(c->UpdateLock);
    // The copied bar must point to the clone. With the old owner it would refer to a grid that may
    // be destroyed first.
    EXPECT_EQ(c->ScaleBar->Owner, c.get());
    EXPECT_EQ(c->ScaleBar->Length, 10);
    EXPECT_EQ(c->ScaleBar->Font.Color, clRed);

    // The source is changed after the copy, in its values, its palette and its bar. If any of
    // these were shared, the checks below would see the new value.
    g.SetValue(0, 0, 99);
    g.Palette.Red[1].Y = 0;
    g.ScaleBar->SetLength(20);
    EXPECT_EQ(c->GetValue(0, 0), 1);
    EXPECT_EQ(c->Palette.Red[1].Y, 136);
    EXPECT_EQ(c->ScaleBar->Length, 10);
    EXPECT_NE(c->Bitmap.get(), g.Bitmap.get());

    // Clone gives a plain grid even for a FLIM source, so the second channel is not carried over.
    TFlimWerte f;
    FillRows(f, {{1, 2}});
    auto plain = f.Clone();
    EXPECT_EQ(plain->Kind, 0);
    EXPECT_EQ(dynamic_cast<TFlimWerte*>(plain.get()), nullptr);
}

TEST(ValueGrid, FillStp)
{
    TWerte g;
    FillRows(g, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    g.XSize = 200;
    g.YSize = 150;
    g.XOffset = 3;
    g.YOffset = 4;
    g.XUnit = "nm";
    g.YUnit = "nm";
    g.ZUnit = "pA";
    g.Min = 2;
    g.Max = 10;
    g.EndUpdate();
    g.ScaleBar->SetLength(50);
    g.ScaleBar->Font.Color = RGBToColor(1, 2, 3);

    tstpdouble rec;
    g.FillStp(rec);
    EXPECT_EQ(rec.Columns, 4);
    EXPECT_EQ(rec.Rows, 3);
    EXPECT_EQ(rec.Minimum, 2);
    EXPECT_EQ(rec.Maximum, 10);
    EXPECT_EQ(rec.ZAmplitude, 8);
    EXPECT_EQ(rec.XAmplitude, 200);
    EXPECT_EQ(rec.YAmplitude, 150);
    EXPECT_EQ(rec.XOffset, 3);
    EXPECT_EQ(rec.YOffset, 4);
    EXPECT_EQ(rec.ZUnit, "pA");
    EXPECT_EQ(rec.Flim, 0);
    EXPECT_EQ(rec.Palette.GreenCount, 7);
    EXPECT_EQ(rec.Palette.Green.size(), 7u);
    EXPECT_EQ(rec.BarColor, RGBToColor(1, 2, 3));
    EXPECT_DOUBLE_EQ(rec.BarPosX, 0.8);
    EXPECT_DOUBLE_EQ(rec.BarPosY, 0.95);
    EXPECT_DOUBLE_EQ(rec.BarSize, 0.25);
    // The record is the 4 x 3 grid with ten zero columns and ten zero rows added, and its first
    // index is the column.
    ASSERT_EQ(rec.Data.size(), 14u);
    for (size_t c = 0; c < 14; ++c) {
        ASSERT_EQ(rec.Data[c].size(), 13u);
        for (size_t r = 0; r < 13; ++r)
            EXPECT_EQ(rec.Data[c][r], c < 4 && r < 3 ? g.GetValue(int(c), int(r)) : 0.0) << c << "," << r;
    }
    EXPECT_TRUE(rec.Data2.empty());
}

TEST(ValueGrid, FillStpWithoutExtentHasNoBarSize)
{
    TWerte g;
    FillRows(g, {{1, 2}});
    tstpdouble rec;
    g.FillStp(rec);
    // The bar size is the bar's length divided by XSize, for example 50 / 200 = 0.25 in the test
    // above. Without an extent that division has no meaning, so 0 is stored.
    EXPECT_EQ(rec.BarSize, 0);
}

TEST(ValueGrid, SaveWSxMWritesTheRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWerte g;
    FillRows(g, {{1, 2, 3}, {4, 5, 6}});
    g.XSize = 40;
    g.YSize = 20;
    g.XUnit = g.YUnit = "nm";
    g.EndUpdate();
    const QString name = dir.filePath("grid.stp");
    g.SaveWSxM(name);
    const QByteArray bytes = ReadBytes(name);
    ASSERT_TRUE(bytes.startsWith("WSxM file copyright Nanotec Electronica\r\nSxM Image file\r\n"));
    ASSERT_TRUE(bytes.contains("  Number of columns: 3\r\n"));
    ASSERT_TRUE(bytes.contains("  Size X:0.25\r\n"));   // default bar: 10 nm of 40
    // Values follow the header, last column of the last row first.
    const qsizetype values = bytes.size() - 6 * 8;
    ASSERT_GT(values, 0);
    EXPECT_EQ(values % 8, 0);
    double first = 0, last = 0;
    // The bytes are copied out because a position in a byte array need not be aligned for a
    // double.
    std::memcpy(&first, bytes.constData() + values, 8);
    std::memcpy(&last, bytes.constData() + bytes.size() - 8, 8);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 1);
}
