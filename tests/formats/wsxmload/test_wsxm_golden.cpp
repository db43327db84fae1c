// WSxM images as milvo-dump shows them, against tests/golden/wsxm_images.txt:
// every field and value of the windows, and the error texts of files that fail.
#include "tests/app/opendispatch/open_fixture.h"
#include "../../tools/milvodump_golden.h"
#include "formats/wsxm/codec/wsxm_curve.h"
#include <QTemporaryDir>

namespace {

// Fills the fields a plain record leaves alone, with x and y set differently so that swapped axes
// show in the dump.
tstpdouble PaletteAndBarRecord()
{
    tstpdouble r = SmallRecord(4, 3);
    r.XUnit = r.YUnit = QString::fromUtf8("µm");
    r.XAmplitude = 2.5;
    r.YAmplitude = 1.5;
    r.XOffset = 0.5;
    r.YOffset = -0.25;
    r.ZUnit = "pA";
    // Data is [column][row]. This tiny negative lies below the stored minimum of 0.5, so a
    // computed range would differ from the stored one; the third below has no exact decimal form.
    r.Data[1][2] = -3.125e-7;
    r.Data[3][0] = 1.0 / 3.0;
    r.Minimum = 0.5;
    r.Maximum = 30;
    r.Palette.Red = {{0, 255}, {255, 0}};
    r.Palette.Green = {{0, 255}, {128, 128}, {255, 0}};
    r.Palette.Blue = {{0, 0}, {255, 255}};
    // The counts are kept apart from the point lists and must be set to match them.
    r.Palette.RedCount = 2;
    r.Palette.GreenCount = 3;
    r.Palette.BlueCount = 2;
    r.BarColor = 0x00FF00;
    r.BarPosX = 0.3;
    r.BarPosY = 0.9;
    r.BarSize = 0.4;
    return r;
}

tstpdouble FlimRecord()
{
    tstpdouble r = SmallRecord(2, 2);
    r.ZUnit = "ns";
    r.Flim = 1;
    r.Data2 = {{10, 20}, {30, 40}};
    // 5 to 45 is wider than the values 10 to 40, so a range computed from the data would show.
    r.FlimMin = 5;
    r.FlimMax = 45;
    return r;
}

} // namespace

TEST(WsxmGolden, ImagesAndFailuresAsTheDumpShowsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = WriteStp(dir.filePath("palette_bar.stp"), PaletteAndBarRecord());
    const QString flim = WriteStp(dir.filePath("flim.stp"), FlimRecord());
    const QString plain = WriteStp(dir.filePath("PLAIN.STP"), SmallRecord(3, 2));
    const QString wrong = dir.filePath("wrong.stp");
    ASSERT_TRUE(WriteBytes(wrong, "Not a WSxM file\r\nSxM Image file\r\n"));
    const QString raises = dir.filePath("raises.stp");
    // The 16 zero bytes are exactly the two doubles of a 2 x 1 image, so the data is complete and
    // the trouble is the "2 x" in the header.
    ASSERT_TRUE(WriteBytes(raises, WsxmBytes(kCopyright,
        "[General Info]\r\n  Image Data Type: double\r\n  Number of columns: 2 x\r\n  Number of rows: 1\r\n",
        QByteArray(16, '\0'))));
    tstpcurve curves;
    curves.Points = 3;
    curves.Lines = 2;
    curves.XUnit = "V";
    curves.YUnit = "nA";
    curves.XText = "Bias";
    // One row per point, an x and y pair per curve: the first row holds (-1, 0.5) and (0, 7). Both
    // curves end on a repeated y at a new x, unlike padding, which repeats the whole point.
    curves.Data = {{-1, 0.5, 0, 7}, {0, 0.75, 1, 8}, {1, 0.75, 2, 8}};
    const QString curve = dir.filePath("iv.cur");
    SaveWsxmCurve(curve, curves);
    ExpectGolden("wsxm_images", {small, flim, plain, curve, dir.filePath("missing.stp"), wrong, raises});
}

// Saved through the save dispatch and dumped again, an image keeps every field and
// value; only its number and name differ.
TEST(WsxmGolden, SavedWindowsReadBackTheSame)
{
    QTemporaryDir dir, out;
    ASSERT_TRUE(dir.isValid() && out.isValid());
    const QString file = WriteStp(dir.filePath("a.stp"), PaletteAndBarRecord());
    const QByteArray first = RunMilvoDump({"--save", ".stp", out.path(), file});
    ASSERT_TRUE(first.endsWith("saved: 1.a.stp\n")) << first.right(200).toStdString();
    const QByteArray second = RunMilvoDump({out.filePath("1.a.stp")});
    auto body = [](const QByteArray& dump) {
        // What stands before the TypeText line is cut off, as it differs between the runs; so is
        // the "saved:" line, which the second run, started without --save, has no reason to print.
        QByteArray b = dump.mid(dump.indexOf("  TypeText:"));
        const qsizetype saved = b.indexOf("saved:");
        return saved < 0 ? b : b.left(saved);
    };
    EXPECT_EQ(body(second), body(first));
}
