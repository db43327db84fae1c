// WSxM palette files: the exact bytes written, reading them back into the palette
// editor's curves, and files the reader must refuse or leave alone.
#include "core/werte.h"
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include "platform/errors.h"
#include "testsupport.h"
#include "windows/palette/colorwin.h"
#include <QDirIterator>
#include <QTemporaryDir>

namespace {

// These tests check WSxM palette files in both directions: the bytes the encoder and the file
// writer produce, and how the decoder changes a curve. DecodeWSxMPalette edits the curve it is
// given in place, so the result depends on what that curve held before, and most tests start from
// known points. The editor's loadlut runs the same line rules on WorkCurve and copies the result
// to BaseCurve only once reading has succeeded. Curves are built from plain point lists and
// compared channel by channel up to their counts. Files go through a temporary folder owned by the
// fixture.
Tccurve MakeCurve(std::vector<Tcpoint> r, std::vector<Tcpoint> g, std::vector<Tcpoint> b)
{
    Tccurve c;
    // The counts must be read before the vectors are moved from below; afterwards their sizes
    // could no longer be relied on.
    c.RedCount = uint16_t(r.size());
    c.GreenCount = uint16_t(g.size());
    c.BlueCount = uint16_t(b.size());
    c.Red = std::move(r);
    c.Green = std::move(g);
    c.Blue = std::move(b);
    return c;
}

// Compares only the points within each channel's count, because a vector may hold more entries
// than its count says. A failed ASSERT inside the lambda leaves just that lambda call, so the
// remaining channels are still compared and reported.
void ExpectSameCurve(const Tccurve& a, const Tccurve& b)
{
    auto same = [](const std::vector<Tcpoint>& p, uint16_t np, const std::vector<Tcpoint>& q, uint16_t nq) {
        ASSERT_EQ(np, nq);
        // Both vectors must reach the count before the loop indexes them, otherwise a wrong count
        // would read past the end.
        ASSERT_GE(p.size(), np);
        ASSERT_GE(q.size(), nq);
        for (size_t i = 0; i < np; ++i) {
            EXPECT_EQ(p[i].X, q[i].X) << "point " << i;
            EXPECT_EQ(p[i].Y, q[i].Y) << "point " << i;
        }
    };
    same(a.Red, a.RedCount, b.Red, b.RedCount);
    same(a.Green, a.GreenCount, b.Green, b.GreenCount);
    same(a.Blue, a.BlueCount, b.Blue, b.BlueCount);
}

// Ends each line with CR LF, the last one too, so the result can be compared with encoder output
// byte for byte or joined to further lines.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

// Each test gets its own folder and its own editor, so neither files nor curves carry over. The
// folder is deleted together with the fixture.
class PaletteFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Tcolorwin editor;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString p = Path(name);
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void and this one
        // returns the path.
        EXPECT_TRUE(WriteBytes(p, bytes));
        return p;
    }
};

}  // namespace

TEST(WSxMPaletteEncode, ExactBytesOfASmallCurve)
{
    // Three, one and no points, and a negative Y: an empty channel still gets its block header and
    // a count line of 0, and values are written unclamped.
    const Tccurve c = MakeCurve({{0, 255}, {128, -3}, {255, 0}}, {{0, 10}}, {});
    // The size line counts the whole output, itself and the header end line included. Its number
    // is right-aligned in five characters, so 604 has two extra blanks in front and the total does
    // not depend on the number of digits.
    const QByteArray expected = Lines({
        "WSxM file copyright Nanotec Electronica",
        "New Format Palette. 2001",
        "Image header size:   604",
        "[Palette Generation Settings]",
        "Derivate Mode for the last blue Point: Zero",
        "Derivate Mode for the last green Point: Zero",
        "Derivate Mode for the last red Point: Zero",
        "Is there a particular palette index colored?: No",
        "Smooth Blue: No",
        "Smooth Green: No",
        "Smooth Red: No",
        "[Red Info]",
        "Control Point 0: (0,255)",
        "Control Point 1: (128,-3)",
        "Control Point 2: (255,0)",
        "Number of Control Points: 3",
        "[Green Info]",
        "Control Point 0: (0,10)",
        "Number of Control Points: 1",
        "[Blue Info]",
        "Number of Control Points: 0",
        "[Header end]",
    });
    const QByteArray bytes = EncodeWSxMPalette(c);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 604);
}

TEST(WSxMPaletteEncode, DefaultPaletteIs36LinesAnd979Bytes)
{
    TWerte grid;   // starts with the built-in default palette
    const QByteArray bytes = EncodeWSxMPalette(grid.Palette);
    EXPECT_EQ(bytes.size(), 979);
    // 18 of the lines are fixed (11 before the blocks, three block headers, three count lines and
    // the end line), which leaves 18 control points over the three channels.
    EXPECT_EQ(bytes.count("\r\n"), 36);
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    // Splitting at the line feed leaves the carriage return on each piece, hence the one at the
    // end of the expected text.
    EXPECT_EQ(bytes.split('\n').at(2), QByteArray("Image header size:   979\r"));
}

TEST(WSxMPaletteEncode, SizesOfSixDigitsAreWrittenInFull)
{
    // Each point line takes 28 to 31 bytes with its line end, so the 4000 points alone give 122890
    // bytes and push the size past five digits.
    std::vector<Tcpoint> many(4000, Tcpoint{100, 100});
    const QByteArray bytes = EncodeWSxMPalette(MakeCurve(many, {}, {}));
    const QByteArray line3 = bytes.split('\n').at(2);
    ASSERT_TRUE(line3.startsWith("Image header size: "));
    // Summed with the five-digit placeholder: one byte short of the real size.
    EXPECT_EQ(line3.mid(19).trimmed().toLongLong(), bytes.size() - 1);
}

TEST(WSxMPaletteEncode, CountBeyondThePointsIsARangeError)
{
    Tccurve c = MakeCurve({{0, 0}}, {{0, 0}}, {{0, 0}});
    // Green now claims two points but holds one. The encoder has to throw instead of reading a
    // second entry that is not there.
    c.GreenCount = 2;
    EXPECT_THROW(EncodeWSxMPalette(c), ERangeError);
}

TEST_F(PaletteFile, DefaultPaletteRoundTripsThroughTheEditor)
{
    TWerte grid;
    SaveWSxMPalette(Path("default.lut"), grid.Palette);
    EXPECT_EQ(ReadBytes(Path("default.lut")), EncodeWSxMPalette(grid.Palette));
    editor.loadlut(Path("default.lut"));
    ExpectSameCurve(editor.WorkCurve, grid.Palette);
    ExpectSameCurve(editor.BaseCurve, grid.Palette);
}

TEST_F(PaletteFile, SaveReplacesAnExistingFile)
{
    // The old content is much longer than the new palette, so a save that overwrote without
    // truncating would leave a tail of x bytes.
    Write("old.lut", QByteArray(5000, 'x'));
    const Tccurve c = MakeCurve({{0, 1}}, {{0, 2}}, {{0, 3}});
    SaveWSxMPalette(Path("old.lut"), c);
    EXPECT_EQ(ReadBytes(Path("old.lut")), EncodeWSxMPalette(c));
}

TEST_F(PaletteFile, SaveIntoAMissingFolderIsAnInOutError)
{
    EXPECT_THROW(SaveWSxMPalette(Path("no/such/folder.lut"), Tccurve{}), EInOutError);
}

// How the lines of a file change a curve that held three points per channel.
TEST(WSxMPaletteDecode, LineGrammar)
{
    struct Case {
        const char* what;
        QByteArray text;
        Tccurve expected;
    };
    // All nine points differ, so a value that lands in the wrong channel or survives by mistake
    // shows up in the comparison.
    const Tccurve before = MakeCurve({{1, 1}, {2, 2}, {3, 3}}, {{4, 4}, {5, 5}, {6, 6}}, {{7, 7}, {8, 8}, {9, 9}});
    // The first index stored in a block resizes the channel, and later ones can only enlarge it.
    // In the any-order case index 4 grows red from three to five entries, entry 3 is filled with
    // (0,0), and index 0 then overwrites the first entry without shrinking anything. The texts
    // also mix CR LF, LF and CR, which all end a line.
    const std::vector<Case> cases = {
        {"blanks everywhere are dropped",
         "[Green Info]\r\n  Control Point  3  : (  10 ,  200 )\r\n",
         MakeCurve(before.Red, {{4, 4}, {5, 5}, {6, 6}, {10, 200}}, before.Blue)},
        {"only a red block: green and blue stay",
         "[Red Info]\nControl Point 0: (0,255)\nControl Point 1: (255,0)\nNumber of Control Points: 2\n",
         MakeCurve({{0, 255}, {255, 0}}, before.Green, before.Blue)},
        {"the first index given sizes the channel, lower entries stay",
         "[Blue Info]\rControl Point 1: (50,60)\r",
         MakeCurve(before.Red, before.Green, {{7, 7}, {50, 60}})},
        {"indices in any order, the highest gives the count",
         "[Red Info]\r\nControl Point 4: (40,4)\r\nControl Point 0: (0,0)\r\n",
         MakeCurve({{0, 0}, {2, 2}, {3, 3}, {0, 0}, {40, 4}}, before.Green, before.Blue)},
        {"points after the count line are not stored",
         "[Red Info]\nControl Point 0: (5,5)\nNumber of Control Points: 1\nControl Point 1: (6,6)\n",
         MakeCurve({{5, 5}}, before.Green, before.Blue)},
        {"a line naming several channels takes the last test: green",
         "[Red Info][Blue Info][Green Info]\nControl Point 0: (9,9)\n",
         MakeCurve(before.Red, {{9, 9}}, before.Blue)},
        {"the last line needs no line end",
         "[Red Info]\nControl Point 0: (3,4)",
         MakeCurve({{3, 4}}, before.Green, before.Blue)},
        {"no channel header: nothing is stored", "Control Point 0: (1,2)\n", before},
        {"empty file", "", before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, because decoding changes the curve in place.
        Tccurve curve = before;
        DecodeWSxMPalette(c.text, curve);
        ExpectSameCurve(curve, c.expected);
    }
}

TEST(WSxMPaletteDecode, PaletteInsideAnImageHeaderWithBinaryData)
{
    const Tccurve palette = MakeCurve({{0, 200}, {255, 20}}, {{0, 100}}, {{0, 0}, {128, 128}, {255, 255}});
    // The size named here, 2000, is larger than the whole file of 940 bytes, so the right curve
    // can only come from reading the lines, not from cutting the header at that offset.
    QByteArray file = Lines({"WSxM file copyright Nanotec Electronica", "SxM Image file",
                             "Image header size: 2000", "[General Info]", "Number of columns: 4"});
    QByteArray blocks = EncodeWSxMPalette(palette);
    // Drops the encoder's own first lines and keeps the three blocks with the header end line, as
    // they would sit inside an image header.
    file += blocks.mid(blocks.indexOf("[Red Info]"));
    // Values whose bytes hold line ends, digits, commas and brackets.
    for (int i = 0; i < 512; ++i) file.append(char(i * 37));
    file += QByteArray("\r\n(1,2)\n\n\r", 9);
    Tccurve curve;
    DecodeWSxMPalette(file, curve);
    ExpectSameCurve(curve, palette);
}

// The image reader's one header scan jumps over lines, the palette reader reads them
// all: both must leave the editor with the same curve, including palette lines in the
// values part, a line naming two channels and a point after a block's count line.
TEST_F(PaletteFile, ImageReaderGivesTheEditorWhatLoadlutReadsFromTheFile)
{
    const QByteArray head = Lines({"WSxM file copyright Nanotec Electronica", "SxM Image file"});
    const QByteArray rest = Lines({"[General Info]", "  Image Data Type: double", "  Number of columns: 2",
                                   "  Number of rows: 1", "[Green Info]", "  Control Point 3 : ( 10 , 200 )",
                                   "  Control Point 0: (0,255)", "  Number of Control Points: 4",
                                   "  Control Point 1: (7,7)", "[Red Info][Blue Info]",
                                   "  Control Point 1: (255,4)", "[Blue Info]", "Control Point 0: (5,6)",
                                   "[Header end]"});
    // Two columns by one row of doubles need 16 bytes of values. The palette lines after them lie
    // outside the header but still count.
    const QByteArray file = WsxmPaddedHeader(head, rest) + QByteArray(16, '\x01') +
                            "\r\n[Red Info]\rControl Point 2: (9,9)\n";
    TWsxmImageData d;
    ASSERT_EQ(DecodeWsxmImage(file, d), 0);
    ASSERT_TRUE(d.HasPalette);

    // Different point counts per channel make the kept entries visible. Green grows from two to
    // four entries at index 3, then index 0 is replaced, and (7,7) comes after the count line and
    // is dropped. The line naming red and blue selects red, so (255,4) becomes red's second point.
    // Blue shrinks from three entries to one.
    const Tccurve before = MakeCurve({{1, 1}}, {{2, 2}, {3, 3}}, {{4, 4}, {5, 5}, {6, 6}});
    editor.WorkCurve = before;
    editor.loadlut(Write("image.stp", file));
    Tcolorwin fromImage;
    fromImage.WorkCurve = before;
    // The second editor takes the points found by the image reader instead of a file. It needs the
    // same starting curve, as untouched entries are kept from it.
    fromImage.loadlut(d.PalettePoints);
    ExpectSameCurve(fromImage.WorkCurve, editor.WorkCurve);
    ExpectSameCurve(fromImage.BaseCurve, editor.WorkCurve);
    ExpectSameCurve(editor.WorkCurve,
                    MakeCurve({{1, 1}, {255, 4}, {9, 9}}, {{0, 255}, {3, 3}, {0, 0}, {10, 200}}, {{5, 6}}));
}

TEST(WSxMPaletteDecode, BadNumbersAndIndices)
{
    struct Case {
        const char* what;
        const char* line;
        bool range;   // ERangeError, else EConvertError
    };
    // Text that is no 32-bit integer is a conversion error; an integer that cannot be used as an
    // index is a range error. So 99999999999 fails to convert, while 2000000000 converts and is
    // then refused. Index 65535 would need a count of 65536, one more than uint16_t holds.
    const std::vector<Case> cases = {
        {"empty x", "Control Point 1: (,5)", false},
        {"x not a number", "Control Point 1: (a,5)", false},
        {"y missing its bracket", "Control Point 1: (5,5", false},
        {"no colon: empty index", "Control Point 1 (5,5)", false},
        {"index not a number", "Control Point x: (5,5)", false},
        {"x beyond 32 bits", "Control Point 1: (99999999999,5)", false},
        {"negative index", "Control Point -1: (5,5)", true},
        {"index beyond the 16-bit count", "Control Point 65535: (5,5)", true},
        {"huge index", "Control Point 2000000000: (5,5)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tccurve curve = MakeCurve({{1, 1}}, {}, {});
        // The good line sizes red to one point and replaces (1,1) by (7,8). A count still at 1
        // afterwards shows that the bad line threw before enlarging the channel.
        const QByteArray text = QByteArray("[Red Info]\nControl Point 0: (7,8)\n") + c.line + "\n";
        if (c.range)
            EXPECT_THROW(DecodeWSxMPalette(text, curve), ERangeError);
        else
            EXPECT_THROW(DecodeWSxMPalette(text, curve), EConvertError);
        // The point before the bad line is kept.
        ASSERT_EQ(curve.RedCount, 1);
        EXPECT_EQ(curve.Red[0].X, 7);
        EXPECT_EQ(curve.Red[0].Y, 8);
    }
}

TEST(WSxMPaletteDecode, BadNumbersRaiseEvenOutsideABlock)
{
    Tccurve curve;
    // A valid point outside a block is ignored without error, but its numbers are converted before
    // the block matters, so a bad one still throws.
    EXPECT_THROW(DecodeWSxMPalette("Control Point 0: (x,1)\n", curve), EConvertError);
}

TEST_F(PaletteFile, ConversionErrorKeepsWorkCurvePointsAndBaseCurve)
{
    editor.WorkCurve = MakeCurve({{1, 1}}, {{2, 2}}, {{3, 3}});
    editor.BaseCurve = editor.WorkCurve;
    // The second point has no comma, so its numbers cannot be converted. By then the first point
    // is already in WorkCurve.
    const QString p = Write("bad.lut", "[Red Info]\nControl Point 0: (9,9)\nControl Point 1: (1;2)\n");
    EXPECT_THROW(editor.loadlut(p), EConvertError);
    EXPECT_EQ(editor.WorkCurve.Red[0].X, 9);
    // The exception leaves loadlut before the copy, so BaseCurve still has the old point.
    EXPECT_EQ(editor.BaseCurve.Red[0].X, 1);
}

TEST_F(PaletteFile, MissingOrUnreadableFileChangesNothing)
{
    const Tccurve c = MakeCurve({{1, 1}}, {{2, 2}}, {{3, 3}});
    editor.WorkCurve = c;
    // Deliberately different from WorkCurve, so that an unwanted copy between the two would be
    // noticed.
    editor.BaseCurve = MakeCurve({{5, 5}}, {}, {});
    editor.loadlut(Path("missing.lut"));
    editor.loadlut(dir.path());   // a folder
    ExpectSameCurve(editor.WorkCurve, c);
    EXPECT_EQ(editor.BaseCurve.RedCount, 1);
    EXPECT_EQ(editor.BaseCurve.Red[0].X, 5);
}

TEST_F(PaletteFile, EmptyFileCopiesWorkCurveIntoBaseCurve)
{
    editor.WorkCurve = MakeCurve({{1, 1}}, {{2, 2}}, {{3, 3}});
    // Unlike a missing file, an empty one is read successfully: no line changes WorkCurve, yet the
    // copy into BaseCurve still takes place.
    editor.loadlut(Write("empty.lut", QByteArray()));
    ExpectSameCurve(editor.BaseCurve, editor.WorkCurve);
}

// Palettes written by WSxM itself: blocks in any order, blanks around the numbers,
// empty lines. Each reads into three complete channels whose colour table builds.
TEST_F(PaletteFile, WsxmOwnPalettesReadIntoCompleteCurves)
{
    SKIP_WITHOUT_SAMPLE("wsxm/lut");
    int files = 0;
    QDirIterator it(SamplePath("wsxm/lut"), {QStringLiteral("*.lut")}, QDir::Files);
    while (it.hasNext()) {
        const QString name = it.next();
        SCOPED_TRACE(name.toStdString());
        ++files;
        Tcolorwin reader;
        Tccurve empty;
        // Channels a file does not name keep their old points, so WorkCurve is emptied first;
        // otherwise an incomplete file could pass on points it never contained.
        CopyCurve(empty, reader.WorkCurve);
        reader.loadlut(name);
        const Tccurve& c = reader.BaseCurve;
        for (int ch = 0; ch < 3; ++ch) {
            const uint16_t n = ch == 0 ? c.RedCount : ch == 1 ? c.GreenCount : c.BlueCount;
            const auto& p = ch == 0 ? c.Red : ch == 1 ? c.Green : c.Blue;
            // Must stay an ASSERT placed before the accesses below: with no points, p[n - 1] would
            // index before the start.
            ASSERT_GE(n, 2) << "channel " << ch;
            EXPECT_EQ(p[0].X, 0);
            EXPECT_EQ(p[n - 1].X, 255);
        }
        EXPECT_NO_THROW(CurveColours(c));
    }
    // Without this, a sample folder holding no palettes would pass with nothing checked.
    EXPECT_GE(files, 1);
}
