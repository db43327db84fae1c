// Saving a 3D view: the heights as WSxM, text and MAT, the rendered scene as BMP, PNG,
// JPEG and drawing, and "Save all".
#include "view3d_fixture.h"
#include "app/savedispatch.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include "platform/bitmap.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// Builds a 3D view from a ramp image, then checks the record made in memory, the files read back
// from a temporary directory and the text in the form's first panel. Saveglwin picks the file kind
// from the name's extension, or from SavefileFilterIndex when the name has none. "Save all" covers
// the registered windows and takes its directory from a queued answer, which must be in place
// before the click.
TEST_F(View3dFixture, TheWsxmRecordHoldsEveryHeightWithZeroOffsets)
{
    Tglwin* v = AddView(4, 3);
    v->Topo->SetValue(1, 1, 0);       // a zero is a value too
    v->Topo->SetValue(2, 2, 99);
    v->Topo->XOffset = 7;
    v->Tex->Palette.Red[0].Y = 33;
    const tstpdouble rec = StpOfSurface(*v->Topo, v->Tex->Palette);
    EXPECT_EQ(rec.Columns, 4);
    EXPECT_EQ(rec.Rows, 3);
    EXPECT_EQ(rec.XOffset, 0);
    EXPECT_EQ(rec.Minimum, -5);
    EXPECT_EQ(rec.Maximum, 99);
    EXPECT_EQ(rec.ZAmplitude, 104);
    EXPECT_EQ(rec.XAmplitude, 12.5);
    EXPECT_EQ(rec.ZUnit, "\u00b5V");
    EXPECT_EQ(rec.Palette.Red[0].Y, 33);
    EXPECT_EQ(rec.Data[2][2], 99);
    // Data is indexed column first: column 3 exists in this 4 x 3 grid, row 3 does not.
    EXPECT_EQ(rec.Data[3][0], v->Topo->GetValue(3, 0));
}

TEST_F(View3dFixture, SaveglwinWritesByExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tglwin* v = AddView();
    // Set beforehand, so that the false below shows that saving cleared it.
    v->ScreenName->Modified = true;
    const QString base = dir.path() + "/view";

    form->Saveglwin(base + ".stp", v);
    EXPECT_EQ(form->PanelText(0), "Saved");
    EXPECT_FALSE(v->ScreenName->Modified);
    EXPECT_EQ(v->ScreenName->FileName, base + ".stp");
    TWsxmImageData d;
    ASSERT_EQ(DecodeWsxmImage(ReadBytes(base + ".stp"), d), 0);
    EXPECT_EQ(d.Columns, 40);
    EXPECT_EQ(d.Rows, 30);
    ASSERT_EQ(d.Values.size(), v->Topo->Data.size());
    EXPECT_NEAR(d.Values[31], v->Topo->Data[31], 1e-9);

    form->Saveglwin(base + ".TXT", v);
    const QByteArray text = ReadBytes(base + ".TXT");
    // Column 1 of the first row is -5 + 15 / 39 = -4.615, written with two decimals.
    EXPECT_TRUE(text.startsWith("-5.00\t-4.62\t"));
    // 30 rows give 29 line breaks: they stand between rows, with none after the last.
    EXPECT_EQ(text.count("\r\n"), 29);
    EXPECT_EQ(form->PanelText(0), base + ".TXT");

    // Without an extension the filter entry decides: 5 is PNG.
    form->SavefileFilterIndex = 5;
    form->Saveglwin(base, v);
    QImage png(base + ".png");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(v->Bitmap->Width(), v->Bitmap->Height()));
    // QImage compares unequal when the formats differ, so the loaded file is converted first.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), v->Bitmap->Image());

    for (const char* ext : {".bmp", ".jpg", ".mat", ".odg"}) {
        form->Saveglwin(base + ext, v);
        EXPECT_GT(QFileInfo(base + ext).size(), 0) << ext;
    }
    // An unknown extension writes nothing, yet the panel still shows the path.
    form->Saveglwin(base + ".dat", v);
    EXPECT_FALSE(QFile::exists(base + ".dat"));
    EXPECT_EQ(form->PanelText(0), base + ".dat");
}

TEST_F(View3dFixture, SaveAllWritesTheViewAsWsxm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tglwin* v = AddView(5, 5);
    TestUi().DirAnswers.push_back(dir.path());
    ASSERT_TRUE(form->MenusaveallClick());
    EXPECT_TRUE(QFile::exists(dir.path() + "/" + SafeFileNamePart(v->ScreenName->FullName()) + ".stp"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);   // the image and the view
}
