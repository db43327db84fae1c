// Batch conversion: WSxM files made in code converted to text and MAT, names beside
// the source or in a chosen folder, several windows of one file, failing files in the
// summary, a failed write and a raising reader that cost only their own file, and the
// menu question and dialogs scripted through Ui.
#include "tests/app/opendispatch/open_fixture.h"
#include "app/savetestwin.h"
#include "windows/windowfunctions.h"
#include "app/batchwin.h"
#include "formats/export/codec/mat_encode.h"
#include "app/savedispatch.h"
#include "platform/errors.h"
#include "windows/linegraph/specwin.h"
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The summary begins with this line. "No Errors" follows it, or "Errors:\r\n" and one entry per
// failed file.
const QString kFinished = QStringLiteral("Batch convert finished!\r\n");

// Hidden files are listed too, so an output such as ".hidden_0.txt" shows up. The tests compare
// the whole sorted list, and one unexpected file in the folder fails them.
QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Drives the real batch window on top of the open fixture. Run feeds it a file list and returns
// the one summary message; Expected computes the bytes that an output should hold by loading the
// source again. The sources lie in the fixture's own folder, and out is a second one for runs with
// a target folder.
class BatchTest : public OpenFixture {
protected:
    void SetUp() override
    {
        OpenFixture::SetUp();
        ASSERT_TRUE(out.isValid());
        // The results are not kept here: both windows are reached through the globals savetestwin
        // and Batchwin, which TearDown deletes before the base fixture goes.
        new Tsavetestwin;
        new TBatchwin;
    }
    void TearDown() override
    {
        delete Batchwin;
        delete savetestwin;
        OpenFixture::TearDown();
    }

    // Runs the list with the format item and target folder; returns the summary text.
    QString Run(const QStringList& files, int formatIndex, const QString& target = QString())
    {
        // Empties the list first, because dropped files are added to what is already there and a
        // test may call Run several times.
        Batchwin->clearClick();
        Batchwin->FormDropFiles(files);
        Batchwin->format->setCurrentIndex(formatIndex);
        // With an empty target each output goes beside its source.
        Batchwin->DirectoryEdit1->setText(target);
        // Drops earlier records, so that the count below covers this run alone.
        TestUi().Clear();
        Batchwin->DoitClick();
        const auto messages = TestUi().Messages();
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. The
        // check for an empty vector then keeps back() from being called on it.
        EXPECT_EQ(messages.size(), 1u);
        if (messages.empty()) return QString();
        EXPECT_EQ(messages.back().Caption, "Message");
        EXPECT_EQ(messages.back().Buttons, mbOK);
        return messages.back().Text;
    }

    // What "Save" writes for the file's image: the grid loaded once more.
    template <class F>
    QByteArray Expected(const QString& file, F bytesOf)
    {
        // Goes through the same loader as the batch run, so the tests need not spell out the
        // grid's values. The window is deleted again, which lets the next call find its own image
        // as the only one.
        EXPECT_EQ(form->loaddata(file), "");
        TForm2* image = OnlyImage();
        const QByteArray bytes = image ? bytesOf(*image->Werte) : QByteArray();
        if (image) form->DeleteWerte(image);
        return bytes;
    }

    // Removed with its contents when the fixture object is destroyed.
    QTemporaryDir out;
};

TEST(BatchNames, SplitAndExtensions)
{
    // Only the last dot after the last separator starts an extension: "a.b.stp" gives "a.b", while
    // "/d/run.1/scan" keeps its whole name. Both slash and backslash count as separators, and a
    // name without a folder gives an empty one.
    struct Case {
        const char* file;
        const char* dir;
        const char* base;
    } cases[] = {
        {"/d/scan.tf0", "/d/", "scan"},
        {"/d/a.b.stp", "/d/", "a.b"},
        {"/d/run.1/scan", "/d/run.1/", "scan"},   // a dot in a folder is no extension
        {"C:\\m\\x.sm4", "C:\\m\\", "x"},
        {"plain.stp", "", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BatchSourceDir(c.file), c.dir) << c.file;
        EXPECT_EQ(BatchBaseName(c.file), c.base) << c.file;
    }
    // Shifted by one, so exts[0] belongs to index -1 (no format chosen). That index and 4, one
    // past the last item, both fall back to ".stp".
    const char* exts[] = {".stp", ".stp", ".bmp", ".txt", ".mat", ".stp"};
    for (int i = -1; i <= 4; ++i) EXPECT_EQ(BatchOutputExt(i), exts[i + 1]) << i;
}

TEST_F(BatchTest, FormAsBuilt)
{
    EXPECT_EQ(Batchwin->windowTitle(), "Batchwin");
    EXPECT_EQ(Batchwin->size(), QSize(637, 376));
    EXPECT_EQ(Batchwin->minimumSize(), QSize(635, 200));
    EXPECT_TRUE(Batchwin->acceptDrops());
    EXPECT_EQ(Batchwin->format->count(), 4);
    EXPECT_EQ(Batchwin->format->currentIndex(), 0);
    EXPECT_EQ(Batchwin->format->itemText(3), "MatLab files (*.mat)");
    EXPECT_EQ(Batchwin->Doit->text(), "Do It!");
    EXPECT_EQ(Batchwin->findChild<QListWidget*>("filelist"), Batchwin->filelist);
}

TEST_F(BatchTest, TwoWsxmFilesToTextBesideAndMatIntoFolder)
{
    const QString a = WriteStp(Path("a.stp"), SmallRecord(3, 2));
    const QString b = WriteStp(Path("b.stp"), SmallRecord(2, 4));

    EXPECT_EQ(Run({a, b}, 2), kFinished + "No Errors");
    // GetWerteCount gives the highest window index rather than a number of windows: one open
    // window gives 0, and none gives -1.
    EXPECT_EQ(form->GetWerteCount(), -1);   // deleted after each file
    EXPECT_FALSE(probar->isVisible());
    EXPECT_EQ(probar->windowTitle(), "Load process and Save 2 Files...");
    // The bar moves one step per file, so two files end at 2.
    EXPECT_EQ(probar->bar1->value(), 2);
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"a.stp", "a_0.txt", "b.stp", "b_0.txt"}));
    const QByteArray aText = Expected(a, TextGridBytes);
    EXPECT_EQ(ReadBytes(Path("a_0.txt")), aText);
    // Guards against Expected returning something empty or unrelated, which would make the
    // comparison above meaningless. Either row of the record may come first.
    EXPECT_TRUE(aText.startsWith("0.25\t1.25\t2.25\r\n") || aText.startsWith("10.25\t11.25\t12.25\r\n"));
    EXPECT_EQ(ReadBytes(Path("b_0.txt")), Expected(b, TextGridBytes));

    EXPECT_EQ(Run({a, b}, 3, out.path()), kFinished + "No Errors");
    EXPECT_EQ(FilesIn(out.path()), QStringList({"a_0.mat", "b_0.mat"}));
    // The MAT bytes are built from the reloaded grid with the encoder called directly, so this
    // checks which grid is written and under which name, not the encoding itself.
    const auto mat = [](const TWerte& g) { return MatFileBytes(MatOfGrid(g)); };
    EXPECT_EQ(ReadBytes(out.filePath("a_0.mat")), Expected(a, mat));
    EXPECT_EQ(ReadBytes(out.filePath("b_0.mat")), Expected(b, mat));
}

TEST_F(BatchTest, WsxmAndPictureOutputs)
{
    const QString a = WriteStp(Path("a.stp"), SmallRecord(3, 2));
    EXPECT_EQ(Run({a}, 0, out.path()), kFinished + "No Errors");
    EXPECT_EQ(Run({a}, 1, out.path()), kFinished + "No Errors");
    EXPECT_EQ(FilesIn(out.path()), QStringList({"a_0.bmp", "a_0.stp"}));
    // The written WSxM file loads to the same grid.
    const QByteArray text = Expected(a, TextGridBytes);
    // Compared as text, which has two decimals, so the round trip is checked to that precision.
    EXPECT_EQ(Expected(out.filePath("a_0.stp"), TextGridBytes), text);
    const QImage picture(out.filePath("a_0.bmp"));
    EXPECT_FALSE(picture.isNull());
}

TEST_F(BatchTest, FailingFilesListedOthersConverted)
{
    const QString good = WriteStp(Path("good.stp"), SmallRecord(2, 2));
    const QString missing = Path("missing.stp");
    const QString broken = Write("broken.stp", "not a WSxM file\r\n");
    // Asks the reader for its own message, so the summary can be compared without fixing the
    // wording here.
    const QString brokenError = form->loaddata(broken);
    ASSERT_FALSE(brokenError.isEmpty());

    // The good file stands between the two failing ones, which shows that the run goes on after an
    // error. Entries keep the list's order, and each ends in "\n\r", line feed first.
    EXPECT_EQ(Run({missing, good, broken}, 2), kFinished + "Errors:\r\n" + missing + " : File not found\n\r" +
                                                     broken + " : " + brokenError + "\n\r");
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"broken.stp", "good.stp", "good_0.txt"}));
    EXPECT_FALSE(probar->isVisible());
}

TEST_F(BatchTest, EveryWindowOfAFileNumberedImageAndLineGraph)
{
    // Stands in for a reader that makes an image and a line graph.
    LoadDataHook = [](const QString& file) {
        TForm2* image = NewImageWindow(2, 1);
        SetWindowSource(image, file, "Test", "Image");
        SetImageValue(image, 0, 0, 1.5);
        SetImageValue(image, 1, 0, 2.0);
        FinishWindow(image);
        Tspecwin* graph = NewSpectrumWindow();
        SetWindowSource(graph, file, "Test", "Histogram");
        AddSeries(graph);
        AddPoint(graph, 1.0, 7.0);
        FinishWindow(graph);
        return QString();
    };
    // This file is never created on disk; the hook supplies its windows whatever the path.
    const QString scan = Path("scan.pt3");
    EXPECT_EQ(Run({scan}, 2), kFinished + "No Errors");
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"scan_0.txt", "scan_1.txt"}));
    const QByteArray first = ReadBytes(Path("scan_0.txt"));
    const QByteArray second = ReadBytes(Path("scan_1.txt"));
    // The list's order decides the numbers; each window kind has its own text.
    EXPECT_EQ(QSet<QByteArray>({first, second}), QSet<QByteArray>({"1.50\t2.00", "1.00\t7.00\r\n"}));
}

TEST_F(BatchTest, NamesStayInFolderAndNeverReplaceEachOtherOrASource)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("x") && QDir(dir.path()).mkpath("y"));
    const QString x = WriteStp(Path("x/scan.stp"), SmallRecord(2, 2));
    const QString y = WriteStp(Path("y/scan.stp"), SmallRecord(3, 3));
    const QString hidden = WriteStp(Path("x/.hidden.stp"), SmallRecord(2, 2));
    // Both x and y have the base name "scan" and want scan_0.txt; the later one gets the suffix
    // "_2". The target ends in a slash here, which must not change the names.
    EXPECT_EQ(Run({x, y, hidden}, 2, out.path() + "/"), kFinished + "No Errors");
    EXPECT_EQ(FilesIn(out.path()), QStringList({".hidden_0.txt", "scan_0.txt", "scan_0_2.txt"}));
    // The two scans differ in size, 2 x 2 and 3 x 3, so the content shows which source got the
    // suffix.
    EXPECT_EQ(ReadBytes(out.filePath("scan_0_2.txt")), Expected(y, TextGridBytes));

    // a.stp would be written to a_0.stp, which is the next source of the run.
    const QString a = WriteStp(Path("a.stp"), SmallRecord(2, 2));
    const QString a0 = WriteStp(Path("a_0.stp"), SmallRecord(4, 1));
    const QByteArray a0Bytes = ReadBytes(a0);
    // The first source moves on to a_0_2.stp because a_0.stp is taken by a source. The second has
    // the base name "a_0" and number 0, which gives a_0_0.stp.
    EXPECT_EQ(Run({a, a0}, 0), kFinished + "No Errors");
    EXPECT_EQ(ReadBytes(a0), a0Bytes);
    EXPECT_TRUE(QFile::exists(Path("a_0_2.stp")));
    EXPECT_TRUE(QFile::exists(Path("a_0_0.stp")));
}

TEST_F(BatchTest, WriteFailureListedAndTheRunGoesOn)
{
    const QString a = WriteStp(Path("a.stp"), SmallRecord(2, 2));
    const QString b = WriteStp(Path("b.stp"), SmallRecord(2, 2));
    // The folder does not exist, so both files load but neither can be written.
    const QString missing = out.filePath("no/such/folder");
    TestUi().Clear();
    Batchwin->FormDropFiles({a, b});
    Batchwin->format->setCurrentIndex(2);
    Batchwin->DirectoryEdit1->setText(missing);
    // Clicks the real button, so its connection to the handler is covered as well; Run calls the
    // handler directly.
    Batchwin->Doit->click();
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Caption, "Message");
    const QString text = messages[0].Text;
    // Only the beginning of each entry is compared, leaving room for further text after the file
    // name. The "\n\r" in front of b shows that the entry for a was closed first.
    EXPECT_TRUE(text.startsWith(kFinished + "Errors:\r\n" + a + " : Cannot create file \"" + missing + "/a_0.txt\""))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\n\r" + b + " : Cannot create file \"" + missing + "/b_0.txt\"")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\r"));
    EXPECT_FALSE(probar->isVisible());
    EXPECT_EQ(form->GetWerteCount(), -1);   // the failed files' windows went
}

TEST_F(BatchTest, RaisingReaderCostsOnlyItsFile)
{
    // The reader makes a window, then raises: that half-made window is neither saved
    // nor saved later under the next file's name.
    LoadDataHook = [](const QString& file) {
        TForm2* image = NewImageWindow(2, 1);
        SetWindowSource(image, file, "Test", "Image");
        // The value marks the window's origin: 9.0 for the bad file and 1.0 for the good one. An
        // output starting with 1.00 therefore cannot come from the half-made window.
        SetImageValue(image, 0, 0, file.endsWith("bad.xyz") ? 9.0 : 1.0);
        FinishWindow(image);
        if (file.endsWith("bad.xyz")) throw ERangeError(QStringLiteral("Range check error"));
        return QString();
    };
    const QString bad = Path("bad.xyz");
    const QString good = Path("good.xyz");
    EXPECT_EQ(Run({bad, good}, 2), kFinished + "Errors:\r\n" + bad + " : Range check error\n\r");
    // The number 0 also shows that the bad file's window was gone before the good file was loaded;
    // a window left over would have pushed it to 1.
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"good_0.txt"}));
    EXPECT_EQ(ReadBytes(Path("good_0.txt")), "1.00\t0.00");
    EXPECT_EQ(form->GetWerteCount(), -1);
}

TEST_F(BatchTest, KeptModifiedWindowNeitherSavedNorLost)
{
    // "Delete all" keeps a modified window (its dialog asks); the file's windows are
    // numbered after it, and it is never written under a file's name.
    TForm2* kept = NewImageWindow(2, 2);
    FinishWindow(kept);
    kept->ScreenName->Modified = true;
    const QString a = WriteStp(Path("a.stp"), SmallRecord(2, 2));
    const QString b = WriteStp(Path("b.stp"), SmallRecord(3, 2));
    EXPECT_EQ(Run({a, b}, 2), kFinished + "No Errors");
    // The number in the name is the window's index: kept holds 0, the window of a gets 1 and that
    // of b gets 2, since they stay open behind the kept one.
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"a.stp", "a_1.txt", "b.stp", "b_2.txt"}));
    // A grid of w columns and h rows has (w - 1) * h tabs: 1 * 2 = 2 for a, and 2 * 2 = 4 for b.
    EXPECT_EQ(ReadBytes(Path("a_1.txt")).count('\t'), 2);   // 2 x 2 values
    EXPECT_EQ(ReadBytes(Path("b_2.txt")).count('\t'), 4);   // 3 x 2 values
    EXPECT_EQ(form->GetWerteCount(), 2);   // kept, and the two files' windows
    EXPECT_EQ(form->GetWerte(0), kept);
}

TEST_F(BatchTest, EmptyListFinishesAtOnce)
{
    EXPECT_EQ(Run({}, 2), kFinished + "No Errors");
}

TEST_F(BatchTest, AddFilesAndFolderThroughDialogs)
{
    // b comes before a on purpose: the list must keep the dialog's order, not sort it.
    TestUi().FileAnswers.push_back(TFileChoice{true, {"/d/b.stp", "/d/a.tf0"}, 1});
    Batchwin->addfilesClick();
    ASSERT_EQ(TestUi().Calls.size(), 1u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "open");
    EXPECT_EQ(TestUi().Calls[0].Text, "Open Datafile");
    EXPECT_EQ(TestUi().Calls[0].Caption, BatchFilter());
    EXPECT_TRUE(BatchFilter().startsWith("All known Datatypes |*.plt;*.tlf0;"));
    EXPECT_TRUE(BatchFilter().endsWith("|Symphotime (*.pt3)|*.pt3|Alle Dateien (*.*)|*.*"));
    Batchwin->FormDropFiles({"/e/c.xyz"});   // drops are not filtered
    // Carries a file name although Ok is false, so the test fails if the handler looks at Files
    // alone.
    TestUi().FileAnswers.push_back(TFileChoice{false, {"/d/z.stp"}, 1});
    Batchwin->addfilesClick();   // cancelled: nothing added
    EXPECT_EQ(Batchwin->FileNames(), QStringList({"/d/b.stp", "/d/a.tf0", "/e/c.xyz"}));
    Batchwin->clearClick();
    EXPECT_TRUE(Batchwin->FileNames().isEmpty());

    TestUi().DirAnswers = {"/target", ""};
    Batchwin->DirectoryButtonClick();
    Batchwin->DirectoryButtonClick();   // cancelled: kept
    EXPECT_EQ(Batchwin->DirectoryEdit1->text(), "/target");
}

TEST_F(BatchTest, MenuAsksToEmptyTheListThenShowsTheWindow)
{
    Tbasewin* win = NewImageWindow(2, 2);
    FinishWindow(win);
    // Answering No leaves the window open (index 0) and the batch window hidden, so the second
    // call below meets the same state and asks again.
    TestUi().Answers = {mrNo};
    form->menubatchClick();
    EXPECT_FALSE(Batchwin->isVisible());
    EXPECT_EQ(form->GetWerteCount(), 0);

    // Without this the first question would still be recorded and the count below would be 2.
    TestUi().Clear();
    TestUi().Answers = {mrYes};
    form->menubatchClick();
    ASSERT_EQ(TestUi().Messages().size(), 1u);
    EXPECT_EQ(TestUi().Messages()[0].Caption, "Warning File list not empty");
    EXPECT_EQ(form->GetWerteCount(), -1);
    EXPECT_TRUE(Batchwin->isVisible());
}
