// The open dispatch: reader choice by extension, error texts, the open dialog and
// drops with their progress form and summary box, and a reader that raises.
#include "open_fixture.h"
#include "formats/heuristic/heuwin.h"
#include "core/bar.h"
#include "app/opendispatch.h"
#include "platform/errors.h"
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

namespace {

// Shared by the dialog and drop tests: both ways of opening files title their summary box with
// this same text.
const QString kSummaryCaption = QStringLiteral("Some Files can not be loaded:");

// The column count is passed as text so that a caller can put something there that is no number.
// With "1" column and the fixed 1 row of doubles, the matching data block is 1 * 1 * 8 = 8 bytes.
QByteArray GoodHeaderBody(const QByteArray& columns)
{
    return "[General Info]\r\n  Image Data Type: double\r\n  Number of columns: " + columns +
           "\r\n  Number of rows: 1\r\n[Header end]\r\n";
}

// The file helpers cover the three outcomes a load can have: it succeeds, it returns an error
// text, or it raises. Each writes its file and returns the full path, so calls can be nested in a
// file list.
class OpenDispatch : public OpenFixture {
protected:
    QString Good(const QString& name) { return WriteStp(Path(name), SmallRecord(3, 2)); }
    QString WrongFirstLine(const QString& name)
    {
        // Everything after the first line is valid, including the header size that WsxmBytes
        // computes, so the first line alone decides the refusal.
        return Write(name, WsxmBytes("Some other program", GoodHeaderBody("1"), QByteArray(8, '\0')));
    }
    // A column count that does not convert: the reader raises.
    QString Raising(const QString& name)
    {
        return Write(name, WsxmBytes(kCopyright, GoodHeaderBody("1x"), QByteArray(8, '\0')));
    }

    // Drops files on a widget the way the window system does, through the
    // application's event dispatch (so a raised error reaches its report).
    static bool Drop(QWidget* target, const QStringList& files)
    {
        // Qt's drag and drop events keep a pointer to the mime data and do not copy it, so it has
        // to outlive both sendEvent calls.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : files) urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A widget that refuses the enter event gets no drop at all. The result tells whether the
        // drop was delivered, not whether any file loaded.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent runs the handler before it returns, so callers can check windows and messages
        // right after Drop.
        QCoreApplication::sendEvent(target, &drop);
        return true;
    }
    // MenuOpenClick as a menu click runs it: from the event loop.
    void ClickOpen()
    {
        // The queued call does not run here; processEvents on the next line delivers it. Tests
        // whose files raise nothing call MenuOpenClick directly.
        QMetaObject::invokeMethod(form, [this] { form->MenuOpenClick(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    // Has to be called before the dialog opens. With no answer queued the dialog counts as
    // cancelled, which CancelledDialogDoesNothing relies on.
    void AnswerOpen(const QStringList& files)
    {
        TFileChoice c;
        c.Ok = true;
        c.Files = files;
        TestUi().FileAnswers.push_back(c);
    }
};

} // namespace

TEST(OpenTable, ReaderByLowerCaseExtension)
{
    struct Case {
        const char* file;
        const char* reader;
        bool loadingBar;
    };
    // The paths are plain names for the lookup. What counts is the text after the last dot of the
    // file name: "scan.stp.bak" is looked up as .bak, and the dot in the folder "run.2" gives
    // "scan" no extension.
    const Case cases[] = {
        {"/d/scan.STP", "LoadWsxmFile", false},
        {"/d/line.cur", "LoadWsxmFile", false},
        {"/d/pic.Png", "LoadPictureFile", true},
        {"/d/pic.bmp", "LoadPictureFile", true},
        {"/d/img.pt3", "LoadPt3File", true},
        {"/d/img.tb1", "LoadScalaTopoFile", false},
        {"/d/img.tlf3", "LoadScalaApdFile", false},
        {"/d/img.sdt", "LoadSdtFile", false},
        {"/d/img.sif", "LoadSif", false},
        {"/d/run.ZSW", "LoadZswFile", false},
        // The SCALA filter offers these, the table has no row for them.
        {"/d/img.tb2", "LoadHeuristicFile", false},
        {"/d/img.tf3", "LoadHeuristicFile", false},
        {"/d/scan", "LoadHeuristicFile", false},
        {"/d/run.2/scan", "LoadHeuristicFile", false},
        {"/d/scan.", "LoadHeuristicFile", false},
        {"/d/scan.stp.bak", "LoadHeuristicFile", false},
    };
    for (const Case& c : cases) {
        const TOpenRow& row = OpenRowFor(QString::fromUtf8(c.file));
        EXPECT_STREQ(row.ReaderName, c.reader) << c.file;
        EXPECT_EQ(row.LoadingBar, c.loadingBar) << c.file;
    }
    // The extension comes back in lower case with its dot, and the ".B" of the folder is not
    // mistaken for it.
    EXPECT_EQ(OpenExtension("/d/a.B/scan.SM4"), ".sm4");
    EXPECT_EQ(OpenExtension("scan"), "");
}

TEST(OpenTable, RowsWithoutTheirReaderGoToTheHeuristicImport)
{
    for (const char* f : {"a.sm4", "a.sm3", "a.sm2", "a.tb0", "a.dat", "a.plt", "a.spe", "a.zsw", "a.pt3"}) {
        // OpenRowFor returns the table row even if its Reader is null, while OpenReaderFor puts
        // the heuristic import in place of such a row.
        const TOpenRow& row = OpenRowFor(f);
        if (row.Reader) continue;   // built meanwhile
        EXPECT_STREQ(OpenReaderFor(f).ReaderName, "LoadHeuristicFile") << f;
        EXPECT_TRUE(OpenReaderFor(f).Heuristic) << f;
    }
    // A row that has its reader passes through OpenReaderFor unchanged.
    EXPECT_STREQ(OpenReaderFor("a.stp").ReaderName, "LoadWsxmFile");
}

TEST_F(OpenDispatch, ErrorTextsOfTheReaderAndOfTheHeuristicImport)
{
    // A folder with a reader's extension exists but cannot be read as a file, so it has to give a
    // different text from a missing path.
    QDir(dir.path()).mkdir("folder.stp");
    struct Case {
        QString file;
        QString error;
    };
    std::vector<Case> cases = {
        {Path("missing.stp"), "File not found"},
        {Path("no/such/dir/x.stp"), "File not found"},
        {Path("folder.stp"), "Cant open File"},
        {WrongFirstLine("wrong.stp"), "Wrong Fileformat"},
        {Write("nocolumns.stp", WsxmBytes(kCopyright, "[General Info]\r\n  Number of rows: 2\r\n", "")),
         "Wrong Fileformat"},
        {Write("empty.cur", ""), "Wrong Fileformat"},
        {Good("upper.STP"), ""},
    };
    // The heuristic import: nothing on success, "Unknown Format" for any failure.
    THeuwin heuwin;
    cases.push_back({Write("nodot", "1 2 3"), ""});
    cases.push_back({Write("scan.tb2", "1 2 3"), ""});
    // A missing file gives a text that depends on its route: "File not found" from the reader for
    // .stp, but "Unknown Format" from the heuristic import.
    cases.push_back({Path("missing.tlf9"), "Unknown Format"});
    cases.push_back({Path("no/such/dir/x"), "Unknown Format"});
    for (const Case& c : cases) EXPECT_EQ(form->loaddata(c.file), c.error) << c.file.toStdString();
    // Windows come from the three cases with an empty error text and from no others, in load
    // order. The names carry neither folder nor extension.
    EXPECT_EQ(SourceNames(), (QStringList{"upper", "nodot", "scan"}));
    EXPECT_TRUE(TestUi().Messages().empty()) << "loaddata shows nothing itself";
}

TEST_F(OpenDispatch, ImagesOfAnyExtentOpenWithTheirScaleBar)
{
    struct Case {
        double extent;
        const char* unit;
        // The expected bar length is a quarter of the extent: 5e9 / 4 = 1.25e9. In tenths that is
        // 1.25e10, above the 32-bit limit of 4294967295; 3e20 gives 7.5e20 tenths, above the
        // 64-bit limit of about 1.8e19.
        double length;
        // Null leaves the label unchecked. With an empty unit the label still ends in the blank
        // that separates number and unit.
        const char* label;
    };
    // Beyond 32 bits in tenths of a quarter, and beyond 64 bits.
    const Case cases[] = {
        {5e9, "a.u.", 1.25e9, "1250000000 a.u."},
        {3e20, "a.u.", 7.5e19, "75000000000000000000 a.u."},
        {1e300, "a.u.", 2.5e299, nullptr},
        {5e9, "", 1.25e9, "1250000000 "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent);
        tstpdouble r = SmallRecord(8, 4);
        r.XUnit = r.YUnit = QString::fromLatin1(c.unit);
        r.XAmplitude = r.YAmplitude = c.extent;
        // The increment serves two ends: files are named wide0 to wide3, and afterwards n is the
        // number of windows expected, since windows of earlier passes stay open.
        const QString file = WriteStp(Path(QString("wide%1.stp").arg(n++)), r);
        ASSERT_TRUE(Drop(form, {file}));
        EXPECT_TRUE(TestUi().Messages().empty());
        ASSERT_EQ(Windows().size(), size_t(n));
        // Windows() sorts by number, so the last entry is the window just loaded.
        auto* win = dynamic_cast<TForm2*>(Windows().back());
        ASSERT_TRUE(win);
        EXPECT_TRUE(win->isVisible());
        const Tbar& bar = *win->Werte->ScaleBar;
        EXPECT_DOUBLE_EQ(win->Werte->XSize, c.extent);
        EXPECT_DOUBLE_EQ(bar.Length, c.length);
        if (c.label) EXPECT_EQ(bar.Label, QString::fromLatin1(c.label));
    }
}

TEST_F(OpenDispatch, DialogOffersEveryFilterAndLoadsTheChosenFiles)
{
    const QString a = Good("a.stp"), b = Good("b.stp");
    AnswerOpen({a, b});
    form->MenuOpenClick();
    ASSERT_FALSE(TestUi().Calls.empty());
    const auto& open = TestUi().Calls.front();
    EXPECT_EQ(open.Kind, "open");
    EXPECT_EQ(open.Text, "Open Datafile");
    // Names and patterns alternate, so 24 pieces are 12 filters: even indexes hold names, odd ones
    // the patterns. Pieces 10 and 11 together are the sixth filter.
    const QStringList filter = open.Caption.split('|');
    ASSERT_EQ(filter.size(), 24);
    EXPECT_EQ(filter[0], "All known Datatypes ");
    EXPECT_TRUE(filter[1].startsWith("*.sif;*.zsw;*sm2;*.cur;")) << filter[1].toStdString();
    EXPECT_TRUE(filter[1].endsWith(";*.dat;*.stp;*.pt3;*.sm4;*.sm3"));
    EXPECT_EQ(filter[10], "WSxM Data (*.stp, *.cur)");
    EXPECT_EQ(filter[11], "*.stp;*.cur");
    EXPECT_EQ(filter[15], "*png;*.bmp");
    EXPECT_EQ(filter[22], "Alle Dateien (*.*)");
    EXPECT_EQ(filter[23], "*.*");

    EXPECT_EQ(SourceNames(), (QStringList{"a", "b"}));
    EXPECT_TRUE(TestUi().Messages().empty());
    EXPECT_FALSE(probar->isVisible());
    // The file bar stays visible for later uses of the progress form.
    EXPECT_FALSE(probar->bar1->isHidden());
    EXPECT_EQ(probar->bar1->maximum(), 2);
    EXPECT_EQ(probar->bar1->value(), 2);
}

TEST_F(OpenDispatch, CancelledDialogDoesNothing)
{
    form->MenuOpenClick();
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(TestUi().Messages().empty());
    // The file bar is still hidden, so a cancelled dialog has not touched the progress form; after
    // a load it would stay shown.
    EXPECT_TRUE(probar->bar1->isHidden());
}

TEST_F(OpenDispatch, DialogListsEveryFailedFileEndingWithLfCr)
{
    const QString missing = Path("missing.stp"), wrong = WrongFirstLine("wrong.stp"), good = Good("good.stp");
    // The good file stands between the two bad ones to show that a returned error text does not
    // stop the files after it.
    AnswerOpen({missing, good, wrong});
    form->MenuOpenClick();
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Each entry is the full path, " : ", the error text and then LF CR. The drop ends its entries
    // with CR LF, so the two texts are compared separately.
    EXPECT_EQ(messages[0].Text, missing + " : File not found\n\r" + wrong + " : Wrong Fileformat\n\r");
    EXPECT_EQ(messages[0].Caption, kSummaryCaption);
    EXPECT_EQ(messages[0].Buttons, int(mbOK));
    EXPECT_EQ(SourceNames(), QStringList{"good"});
}

TEST_F(OpenDispatch, ProgressCaptionCountsFilesFromZero)
{
    struct Seen {
        QString caption;
        int fileBar;
        bool shown;
    };
    std::vector<Seen> seen;
    // The hook takes the place of the real load, so the paths need not exist, and it records the
    // progress form as each file begins. It refers to the local vector; TearDown clears it before
    // another test can load through it.
    LoadDataHook = [&](const QString&) {
        seen.push_back({probar->windowTitle(), probar->bar1->value(), probar->isVisible()});
        return QString();
    };
    form->FormDropFiles({"/d/a.stp", "/d/b.stp", "/d/c.stp"});
    ASSERT_EQ(seen.size(), 3u);
    // Caption and file bar count the files already finished: 0 while the first of three loads, 2
    // while the last one does.
    EXPECT_EQ(seen[0].caption, "Load 0/3 Files...");
    EXPECT_EQ(seen[2].caption, "Load 2/3 Files...");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[size_t(i)].fileBar, i);
        EXPECT_TRUE(seen[size_t(i)].shown);
    }
    EXPECT_EQ(probar->bar1->maximum(), 3);
    // This second bar does not count files: it ends at 1 after three of them.
    EXPECT_EQ(probar->bar->value(), 1);
    EXPECT_FALSE(probar->isVisible());
}

TEST_F(OpenDispatch, DropOnTheMainWindowListsTheFailedFileEndingWithCrLf)
{
    const QString a = Good("a.stp"), b = WrongFirstLine("b.stp"), c = Good("c.stp");
    ASSERT_TRUE(Drop(form, {a, b, c}));
    EXPECT_EQ(SourceNames(), (QStringList{"a", "c"}));
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, b + " : Wrong Fileformat\r\n");
    EXPECT_EQ(messages[0].Caption, kSummaryCaption);
}

TEST_F(OpenDispatch, DropOnTheWindowListLoadsLikeTheMainWindow)
{
    // The fixture makes no such call, so the test itself connects the window list to the file
    // drops.
    ForwardFileDrops(Filewin);
    ASSERT_TRUE(Drop(Filewin, {Good("listed.stp")}));
    EXPECT_EQ(SourceNames(), QStringList{"listed"});

    // Text without file names is not taken.
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &enter);
    // Qt creates drop events as ignored, so this stays false unless a handler accepts the event.
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OpenDispatch, RaisedErrorEndsTheDropAndIsReportedWhileEarlierWindowsStay)
{
    const QString a = Good("a.stp"), bad = Raising("bad.stp"), c = Good("c.stp");
    // Drop still returns true: the raised error is reported inside the event dispatch and does not
    // come out of sendEvent. The file after the bad one is not loaded.
    ASSERT_TRUE(Drop(form, {a, bad, c}));
    EXPECT_EQ(SourceNames(), QStringList{"a"});
    EXPECT_TRUE(Windows().front()->isVisible());
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u) << "no summary box";
    EXPECT_EQ(messages[0].Caption, "Error");
    EXPECT_EQ(messages[0].Icon, TMsgIcon::Error);
    EXPECT_TRUE(messages[0].Text.contains("is an invalid integer")) << messages[0].Text.toStdString();
    EXPECT_FALSE(probar->isVisible());
}

TEST_F(OpenDispatch, RaisedErrorEndsTheDialogActionAndIsReported)
{
    const QString a = Good("a.stp"), bad = Raising("bad.stp"), missing = Path("missing.stp");
    // The missing file fails before the raise. Its entry is dropped with the summary box, so the
    // single message is the raised error, and the file after the bad one stays unopened.
    AnswerOpen({a, missing, bad, Good("d.stp")});
    ClickOpen();
    EXPECT_EQ(SourceNames(), QStringList{"a"});
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Caption, "Error");
    EXPECT_TRUE(messages[0].Text.contains("is an invalid integer"));
    // The progress form has to be hidden on this path too, although the raise cuts the loading
    // loop short.
    EXPECT_FALSE(probar->isVisible());
}
