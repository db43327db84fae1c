// The heuristic import through the open dispatch: the window it makes, the dialog's
// guess and "Apply" driven through its controls, and its failures.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/windowfunctions.h"
#include "formats/heuristic/codec/heuristic_decode.h"
#include "formats/heuristic/heuristic_load.h"
#include "formats/heuristic/heuwin.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <sys/stat.h>
#include <vector>

namespace {

// 128 x 128 little-endian 32-bit integers: value k at element k.
QByteArray Counting32(int n = 128 * 128)
{
    // The default 16384 values take 65536 bytes, which as 4-byte integers guess to exactly 128 x
    // 128 with no header.
    QByteArray b;
    for (int k = 0; k < n; ++k) PutI32(b, k);
    return b;
}

// Gives each test a main window from AppFixture, a temporary folder and one import dialog. Tests
// write a file, open it with form->loaddata and then work the dialog's controls. The dialog is
// never passed to the import, which finds it by itself, so it has to exist before the first load.
class HeuristicLoad : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        dlg = new THeuwin;
    }
    void TearDown() override
    {
        // The dialog goes before the application fixture, the reverse of the set-up order. A test
        // that deletes it early must set dlg to null, which makes this delete a no-op.
        delete dlg;
        AppFixture::TearDown();
    }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
        return path;
    }
    std::vector<TForm2*> Images() const
    {
        std::vector<TForm2*> out;
        // The index runs up to and including GetWerteCount(). Entries that are null or not a
        // TForm2 fail the cast and are left out.
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (auto* w = dynamic_cast<TForm2*>(form->GetWerte(i))) out.push_back(w);
        return out;
    }
    // Leaving out the last two arguments clears both check boxes, so nothing carries over from an
    // earlier call. Setting values from code also works while a field is disabled, which the tests
    // with fixed fields rely on.
    void Settings(int32_t fmt, int offset, int w, int h, bool isSigned = false, bool bigEndian = false)
    {
        dlg->format->setCurrentIndex(fmt);
        dlg->offset->setValue(offset);
        dlg->xsize->setValue(w);
        dlg->ysize->setValue(h);
        dlg->signed_->setChecked(isSigned);
        dlg->endian->setChecked(bigEndian);
    }

    QTemporaryDir dir;
    THeuwin* dlg = nullptr;
};

} // namespace

TEST_F(HeuristicLoad, UnknownFileBecomesOneGuessedRawImage)
{
    const QString file = Write("raw.xyz", Counting32());
    // An empty text means the file was opened; a failed import returns "Unknown Format" instead.
    EXPECT_EQ(form->loaddata(file), "");
    const auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    TForm2* win = images[0];
    EXPECT_EQ(win->ScreenName->Name, "raw");
    EXPECT_EQ(win->ScreenName->Ext, ".xyz");
    EXPECT_EQ(win->ScreenName->TypeText, "Heuristic");
    EXPECT_EQ(win->ScreenName->Suffix, "Unknown");
    const TWerte& g = *win->Werte;
    ASSERT_EQ(g.Width, 128);
    ASSERT_EQ(g.Height, 128);
    EXPECT_EQ(g.GetValue(5, 0), 5);
    EXPECT_EQ(g.GetValue(5, 2), 2 * 128 + 5);   // x fastest, first element in row 0
    EXPECT_EQ(g.GetValue(127, 127), 128 * 128 - 1);
    EXPECT_EQ(g.Max, 128 * 128 - 1);
    EXPECT_EQ(g.XUnit, "nm");
    EXPECT_EQ(g.XSize, 1000);
    EXPECT_EQ(g.YSize, 1000);
    EXPECT_EQ(g.XOffset, 0);
    EXPECT_EQ(g.ZUnit, "a.u.");
    EXPECT_FALSE(g.UpdateLock);
    EXPECT_EQ(form->ActiveWin, win);
    // The picture at its size, as a reader's window shows it.
    EXPECT_EQ(win->size(), QSize(128, 128));
    EXPECT_EQ(win->Picture()->Width(), 128);

    EXPECT_EQ(dlg->windowTitle(), "Heuristic Import");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->filen->text(), file);
    EXPECT_EQ(dlg->FileName, file);
    EXPECT_EQ(dlg->FileBytes, 65536);
    EXPECT_EQ(dlg->TargetImage, win);
    EXPECT_EQ(dlg->offset->value(), 0);
    EXPECT_EQ(dlg->xsize->value(), 128);
    EXPECT_EQ(dlg->format->currentText(), "integer (4 bytes)");
    // The dialog sits below the image, with left edges aligned and a gap of 25 pixels.
    EXPECT_EQ(dlg->frameGeometry().left(), win->LeftEdge());
    EXPECT_EQ(dlg->frameGeometry().top(), win->BottomEdge() + 25);
}

TEST_F(HeuristicLoad, ApplyRereadsTheSameWindowWithTheUsersSettings)
{
    // Header of 6 bytes, then 3 x 2 big-endian signed small ints.
    QByteArray b("HEADER");
    // Writes the high byte first: 256 becomes 01 00 and -1 becomes FF FF.
    for (int16_t v : {-1, 2, -3, 4, 5, 256}) {
        b.append(char((uint16_t(v) >> 8) & 0xFF));
        b.append(char(uint16_t(v) & 0xFF));
    }
    ASSERT_EQ(form->loaddata(Write("s.raw", b)), "");
    TForm2* win = Images().at(0);

    Settings(hfSmallInt, 6, 3, 2, true, true);
    dlg->applybtn->click();
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_EQ(win->Werte->Width, 3);
    // A new layout gets the window of its own size and aspect (enlarged, being tiny).
    EXPECT_EQ(win->size(), QSize(96, 64));
    EXPECT_EQ(win->Werte->Data, (std::vector<double>{-1, 2, -3, 4, 5, 256}));
    EXPECT_EQ(win->Werte->Min, -3);

    // Unsigned, little-endian; a block past the end of the file leaves zeros.
    Settings(hfSmallInt, 14, 2, 2);
    dlg->applybtn->click();
    // Offset 14 skips the header and four values, leaving 00 05 01 00. Read low byte first these
    // are 0x0500 and 0x0001, and the two missing pixels are zero.
    EXPECT_EQ(win->Werte->Data, (std::vector<double>{0x0500, 0x0001, 0, 0}));

    // "ASCII" reads nothing: zeros of the chosen size.
    Settings(hfAscii, 0, 4, 5);
    dlg->applybtn->click();
    EXPECT_EQ(win->Werte->Data, std::vector<double>(20, 0.0));
    // Both sides grow by the same factor, 16 here and 32 for the 3 x 2 image above, so the aspect
    // is kept.
    EXPECT_EQ(win->size(), QSize(64, 80));
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(HeuristicLoad, FloatInEitherByteOrder)
{
    for (const bool big : {false, true}) {
        // The length is given explicitly because the data holds zero bytes, which would otherwise
        // end the string early or leave it empty.
        const QByteArray one = big ? QByteArray("\x3F\x80\x00\x00", 4) : QByteArray("\x00\x00\x80\x3F", 4);
        ASSERT_EQ(form->loaddata(Write(big ? "be.f" : "le.f", one)), "");
        EXPECT_EQ(dlg->xsize->value(), 1);   // one integer guessed
        Settings(hfFloat, 0, 1, 1, false, big);
        dlg->applybtn->click();
        EXPECT_EQ(dlg->TargetImage->Werte->GetValue(0, 0), 1.0) << big;
    }
    const auto images = Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(dlg->TargetImage, images[1]) << "each import re-binds the dialog";
    // "Apply" now fills only the second window.
    Settings(hfInteger, 0, 1, 1, false, true);
    dlg->applybtn->click();
    // The second file holds 3F 80 00 00. Read as a big-endian integer, the bit pattern of 1.0f is
    // 0x3F800000, so the result proves that the type changed and not the data.
    EXPECT_EQ(images[1]->Werte->GetValue(0, 0), 0x3F800000);
    EXPECT_EQ(images[0]->Werte->GetValue(0, 0), 1.0);
}

TEST_F(HeuristicLoad, GuessButtonUsesTheFixedFields)
{
    ASSERT_EQ(form->loaddata(Write("g.bin", QByteArray(40100, '\1'))), "");
    EXPECT_EQ(dlg->xsize->value(), 100);   // sqrt(40100 / 4)
    // 100 x 100 integers use 40000 of the 40100 bytes, and the rest is taken as header.
    EXPECT_EQ(dlg->offset->value(), 100);

    dlg->offsetfix->setChecked(true);
    EXPECT_FALSE(dlg->offset->isEnabled());
    EXPECT_TRUE(dlg->xsize->isEnabled());
    // The 7 x 7 is there to be replaced: behind the fixed offset lie 20000 small ints, whose
    // square root cut to a whole number is 141.
    Settings(hfSmallInt, 100, 7, 7);
    dlg->Guessbtn->click();
    EXPECT_EQ(dlg->xsize->value(), 141);
    EXPECT_EQ(dlg->ysize->value(), 141);

    dlg->sizefix->setChecked(true);
    EXPECT_FALSE(dlg->xsize->isEnabled());
    EXPECT_FALSE(dlg->ysize->isEnabled());
    // Offset and size are now both fixed, so the guess can change nothing but the type, and it
    // overrides the double chosen here.
    Settings(hfDouble, 100, 100, 100);
    dlg->Guessbtn->click();
    EXPECT_EQ(dlg->format->currentIndex(), hfInteger);   // 40000 / 10000 = 4 bytes per pixel

    dlg->offsetfix->setChecked(false);
    dlg->sizefix->setChecked(false);
    EXPECT_TRUE(dlg->offset->isEnabled());
    EXPECT_TRUE(dlg->ysize->isEnabled());
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(HeuristicLoad, FixedOffsetBeyondTheFileFailsTheGuess)
{
    ASSERT_EQ(form->loaddata(Write("small.bin", QByteArray(64, '\0'))), "");
    dlg->offsetfix->setChecked(true);
    Settings(hfByte, 65, 3, 4);
    dlg->Guessbtn->click();
    // From the button the failure reaches the user as one message and the fields keep their
    // values; during a load the same failure leaves loaddata as an exception.
    ASSERT_EQ(TestUi().Messages().size(), 1u);
    EXPECT_EQ(TestUi().Messages()[0].Text, "Invalid floating point operation");
    EXPECT_EQ(dlg->offset->value(), 65);
    EXPECT_EQ(dlg->xsize->value(), 3);
    EXPECT_EQ(dlg->ysize->value(), 4);

    // The same settings at the next import: the load raises before making a window.
    const QString tiny = Write("tiny.bin", QByteArray(10, '\0'));
    // The dialog keeps its fixed offset of 65 between imports, and that lies beyond this 10-byte
    // file too.
    EXPECT_THROW(form->loaddata(tiny), EInvalidOp);
    EXPECT_EQ(Images().size(), 1u);
}

TEST_F(HeuristicLoad, FailuresMakeNoWindow)
{
    QDir(dir.path()).mkdir("folder");
    // A pipe without a writer would block the open: it is not read at all.
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString& f : {dir.filePath("missing"), dir.filePath("no/such/x.q"), dir.filePath("folder"), pipe})
        EXPECT_EQ(form->loaddata(f), "Unknown Format") << f.toStdString();
    // The import itself tells a missing file (2) from a missing folder (3); loaddata reports both
    // with the same text.
    EXPECT_EQ(LoadHeuristicFile(dir.filePath("missing")), 2);
    EXPECT_EQ(LoadHeuristicFile(dir.filePath("no/such/x.q")), 3);
    EXPECT_TRUE(Images().empty());
    EXPECT_FALSE(dlg->isVisible());

    // Without its dialog the import declines.
    const QString file = Write("data.q", QByteArray(16, '\0'));
    delete dlg;
    // Without this, TearDown would delete the dialog a second time.
    dlg = nullptr;
    EXPECT_EQ(form->loaddata(file), "Unknown Format");
    EXPECT_TRUE(Images().empty());
}

TEST_F(HeuristicLoad, ApplyAfterItsWindowWasDeletedDoesNothing)
{
    ASSERT_EQ(form->loaddata(Write("d.bin", Counting32(16))), "");
    form->DeleteWerte(Images().at(0));
    // Deleting the window has to clear the dialog's pointer to it, or the click on "Apply" below
    // would use a destroyed window.
    EXPECT_EQ(dlg->TargetImage, nullptr);
    dlg->applybtn->click();
    EXPECT_TRUE(Images().empty());
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(HeuristicLoad, EmptyFileGivesOneZeroPixel)
{
    ASSERT_EQ(form->loaddata(Write("empty", QByteArray())), "");
    // With no bytes the guess falls back to the smallest layout, 1 x 1, and the decoder supplies
    // zero for the missing element.
    const TWerte& g = *Images().at(0)->Werte;
    EXPECT_EQ(g.Width, 1);
    EXPECT_EQ(g.Height, 1);
    EXPECT_EQ(g.GetValue(0, 0), 0);
}

TEST_F(HeuristicLoad, FileBeyondTheSizeFieldRaisesBeforeAnyWindow)
{
    QFile big(dir.filePath("big.raw"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 2^31 bytes is one more than the largest int32_t, 2147483647. Resizing an empty file makes it
    // sparse where the file system allows, so the test needs little real disk space and is skipped
    // if the resize fails.
    if (!big.resize(int64_t(1) << 31)) GTEST_SKIP() << "no room for a sparse 2 GiB file";
    big.close();
    EXPECT_THROW(form->loaddata(big.fileName()), ERangeError);
    EXPECT_TRUE(Images().empty());
}
