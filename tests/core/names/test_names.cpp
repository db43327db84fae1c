// Window names: history list, full name, window-list caption, history text, Derive.
#include "core/screenname.h"
#include "core/unitscale.h"
#include "platform/errors.h"
#include <gtest/gtest.h>

namespace {

// Checks the texts built from a window's number, name, suffix, history and modified mark. Record
// fills a Tscreenname by value, and the tests compare what its methods return. The stored number
// counts from zero and is shown one higher, so 4 reads as 5. FullName joins suffix and history
// steps with underscores, while Caption leaves the history out and pads the number; PadLeft is
// then tested by itself.
Tscreenname Record(int32_t number, const QString& name, const QString& suffix = QString(),
                   const QStringList& history = {}, bool modified = false)
{
    Tscreenname r;
    r.Number = number;
    r.Name = name;
    r.Suffix = suffix;
    r.Modified = modified;
    for (const QString& h : history) r.History.Add(h);
    return r;
}

} // namespace

TEST(TString, AddReturnsIndexAndGetChecksRange)
{
    TString list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Get(0), ERangeError);
    EXPECT_EQ(list.Add("Flatten"), 0);
    EXPECT_EQ(list.Add("Cut"), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1), "Cut");
    EXPECT_THROW(list.Get(2), ERangeError);
    EXPECT_THROW(list.Get(-1), ERangeError);
}

TEST(Tscreenname, FullNameJoinsNumberNameSuffixAndHistory)
{
    EXPECT_EQ(Record(0, "data").FullName(), "1.data");
    EXPECT_EQ(Record(4, "scan01", "Topo", {"Flatten", "Cut"}).FullName(), "5.scan01_Topo_Flatten_Cut");
    // An empty suffix adds no underscore of its own; otherwise this would read 2.scan01__copy.
    EXPECT_EQ(Record(1, "scan01", "", {"copy"}).FullName(), "2.scan01_copy");
}

TEST(Tscreenname, CaptionPadsToDigitsOfWindowCounter)
{
    struct Case {
        int32_t counter, number;
        bool modified;
        QString name, suffix, expected;
    };
    const Case cases[] = {
        {9, 2, false, "x", "", "3.x"},
        {10, 2, false, "x", "", "03.x"},
        {100, 2, false, "x", "", "003.x"},
        {999, 2, false, "x", "", "003.x"},
        {1000, 2, false, "x", "", "0003.x"},
        {150, 3, true, "x", "", "0*4.x"},   // the star counts toward the width
        {12, 4, false, "scan01", "", "05.scan01"},
        {12, 4, true, "scan01", "", "*5.scan01"},
        {0, 0, false, "x", "", "1.x"},
        {12, 10, false, "x", "", "11.x"},
        {3, 0, false, "a", "Topo", "1.a_Topo"},
    };
    for (const Case& c : cases) {
        // Each record carries the step Cut, yet no expected caption shows it, so history must stay
        // out of captions. The width is the digit count of the counter: 150 has three, so *4
        // becomes 0*4, while 12 has two and *5 already fills them.
        Tscreenname r = Record(c.number, c.name, c.suffix, {"Cut"}, c.modified);
        EXPECT_EQ(r.Caption(c.counter), c.expected) << "counter " << c.counter;
    }
}

TEST(Tscreenname, HistoryTextEndsEveryStepWithABlank)
{
    EXPECT_EQ(Record(0, "x", "", {"Flatten", "Cut"}).HistoryText(), "Flatten Cut ");
    EXPECT_EQ(Record(0, "x").HistoryText(), "");
}

TEST(Tscreenname, DeriveCopiesEverythingAndLeavesSourceAlone)
{
    Tscreenname src = Record(4, "scan01", "Topo", {"Flatten"}, true);
    src.TypeText = "Winspec SPE";
    src.Ext = ".spe";
    src.FileName = "/data/scan01.spe";

    // An empty step name adds no history entry, so the copy keeps the single step Flatten.
    auto same = src.Derive("", 7);
    EXPECT_EQ(same->History.Items(), QStringList{"Flatten"});
    EXPECT_EQ(same->Number, 7);

    auto cut = src.Derive("Cut", 8);
    EXPECT_EQ(cut->Name, "scan01");
    EXPECT_EQ(cut->Suffix, "Topo");
    EXPECT_EQ(cut->TypeText, "Winspec SPE");
    EXPECT_EQ(cut->Ext, ".spe");
    EXPECT_EQ(cut->FileName, "/data/scan01.spe");
    EXPECT_TRUE(cut->Modified);
    EXPECT_EQ(cut->Number, 8);
    EXPECT_EQ(cut->FullName(), "9.scan01_Topo_Flatten_Cut");
    // The derived record has two steps by now; a count of one here shows that its history is a
    // separate list.
    EXPECT_EQ(src.History.Count(), 1);
    EXPECT_EQ(src.FullName(), "5.scan01_Topo_Flatten");
}

TEST(Tscreenname, NumberAtTheTopOfTheRangeIsAnOverflowNotAWrap)
{
    // FullName shows the number plus one, and 2147483647 + 1 does not fit in int32_t.
    Tscreenname r = Record(INT32_MAX, "x");
    EXPECT_THROW(r.FullName(), EIntOverflow);
}

TEST(PadLeft, PadsShortTextOnlyAndChecksWidth)
{
    EXPECT_EQ(PadLeft("5", '0', 3), "005");
    EXPECT_EQ(PadLeft("*5", '0', 3), "0*5");
    EXPECT_EQ(PadLeft("12345", '0', 3), "12345");
    EXPECT_EQ(PadLeft("", ' ', 0), "");
    // Widths 0 and 255 are the accepted limits; 256 and -1 throw instead of being clamped.
    EXPECT_EQ(PadLeft("", ' ', 255).size(), 255);
    EXPECT_THROW(PadLeft("1", '0', 256), ERangeError);
    EXPECT_THROW(PadLeft("1", '0', -1), ERangeError);
}
