// "Save" and "Save all" of the main window: names and extensions, what each extension
// writes for an image window, the status bar and modified flag, failures, the
// directory-safe names of "Save all", and files read back by real programs.
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "core/linecut.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "windows/windowfunctions.h"
#include "formats/export/codec/mat_encode.h"
#include "app/savedispatch.h"
#include "formats/wsxm/codec/wsxm_curve_encode.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "testsupport.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QDir>
#include <QDomDocument>
#include <QMap>
#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>
#include <unzip.h>
#include <memory>
#include <ostream>

// Drives the save commands of a TForm1 with planned dialog answers and checks what lands in a
// temporary directory, as exact bytes, decoded values, pixels or XML. Image and Graph build
// finished windows; SaveAs plans a dialog answer and clicks Save, while other tests call
// SaveForm2, SaveSpec or MenusaveallClick directly. Status bar text, the Modified flag and the
// recorded message boxes are checked beside the files. The form, Filewin and probar are made anew
// for each test, and TestUi is cleared before and after it. Two tests pass files to external
// programs and are skipped where those are not installed.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A data window of another class (spreadsheet, matrix).
class OtherWin : public Tbasewin {
public:
    // The reported class name is an argument, so this one type can stand for both Tspreadsheet and
    // Tmatrixwin.
    OtherWin(const QString& cls, std::unique_ptr<Tscreenname> name)
        : Tbasewin(100, 80, std::move(name)), class_(cls) {}
    QString ClassName() const override { return class_; }
    void Redraw() override {}

private:
    QString class_;
};

// Hidden and system entries are listed too, so a stray dot file would make a comparison fail.
// Subdirectories are left out, and the result is sorted by name, so expected lists must be in that
// order.
QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A file that cannot be opened as a zip archive counts as not having the entry, so a missing
// drawing gives false and not a crash.
bool ZipHasEntry(const QString& fileName, const char* entry)
{
    unzFile uf = unzOpen(QFile::encodeName(fileName).constData());
    if (!uf) return false;
    // The 1 asks for a case-sensitive comparison of entry names.
    const bool found = unzLocateFile(uf, entry, 1) == UNZ_OK;
    unzClose(uf);
    return found;
}

// The bytes of one entry of a zip archive; empty when it is not there.
QByteArray ZipEntry(const QString& fileName, const char* entry)
{
    QByteArray bytes;
    unzFile uf = unzOpen(QFile::encodeName(fileName).constData());
    if (!uf) return bytes;
    if (unzLocateFile(uf, entry, 1) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK) {
        char block[1024];
        // Reads until 0 marks the end of the entry; a negative result, a read error, ends the loop
        // as well. An entry of 2500 bytes arrives as blocks of 1024, 1024 and 452.
        for (int n; (n = unzReadCurrentFile(uf, block, sizeof block)) > 0;) bytes.append(block, n);
        unzCloseCurrentFile(uf);
    }
    unzClose(uf);
    return bytes;
}

// A line of a drawing: its stroke colour and end points.
struct DrawnLine {
    // The attribute text as written in the file, such as #008000; empty when the line's style is
    // unknown or has no stroke colour.
    QString Color;
    // Coordinates in points, with the unit already cut off.
    double X1, Y1, X2, Y2;
};

// The lines inside the drawing's group, in drawing order.
std::vector<DrawnLine> GroupLines(const QByteArray& contentXml)
{
    QDomDocument doc;
    doc.setContent(contentXml);
    // A line element carries only the name of its style, so the colours are collected by style
    // name first and looked up when the lines are read.
    QMap<QString, QString> strokeOfStyle;
    // The document is parsed without namespace processing, so elements and attributes are found by
    // their prefixed names.
    const QDomNodeList styles = doc.elementsByTagName("style:style");
    for (int i = 0; i < styles.size(); ++i) {
        const QDomElement s = styles.at(i).toElement();
        strokeOfStyle[s.attribute("style:name")] =
            s.firstChildElement("style:graphic-properties").attribute("svg:stroke-color");
    }
    auto pt = [](const QDomElement& e, const char* name) {
        // An attribute such as "12.5pt" loses its last two characters and becomes 12.5, so each
        // coordinate must carry a two-letter unit.
        QString v = e.attribute(QString::fromLatin1(name));
        v.chop(2);   // "pt"
        return StrToFloat(v);
    };
    std::vector<DrawnLine> out;
    // Takes the first group of the document. Without one the element is null, the loop below does
    // not run and the result is empty.
    const QDomElement group = doc.elementsByTagName("draw:g").at(0).toElement();
    // Visits direct children only: a line outside the group or inside a nested group is not
    // returned.
    for (QDomElement e = group.firstChildElement("draw:line"); !e.isNull(); e = e.nextSiblingElement("draw:line"))
        out.push_back({strokeOfStyle.value(e.attribute("draw:style-name")), pt(e, "svg:x1"), pt(e, "svg:y1"),
                       pt(e, "svg:x2"), pt(e, "svg:y2")});
    return out;
}

} // namespace

class SaveDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        ASSERT_TRUE(out.isValid());
        // Set before the form is created, so configuration looked up through XDG comes from an
        // empty temporary folder and not from the user's own.
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        form = new TForm1;
        // The pointers of this object and the next are not kept here; TearDown deletes them
        // through the globals Filewin and probar.
        new TFilewin;
        new Tprobar;
    }
    void TearDown() override
    {
        // The number of rounds is fixed before the list shrinks, and each round deletes whichever
        // entry is first at that moment. This happens while probar, Filewin and the form still
        // exist; the form itself goes last.
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
        delete probar;
        delete Filewin;
        delete form;
        qunsetenv("XDG_CONFIG_HOME");
        TestUi().Clear();
    }

    // A finished image window; value (c, r) = values[r * w + c].
    TForm2* Image(int w, int h, const std::vector<double>& values, const QString& suffix = "Topo")
    {
        // The values are indexed without a check, so the list must hold at least w * h numbers. In
        // a 3 x 2 window the value at (2, 1) is values[1 * 3 + 2], the sixth.
        TForm2* win = NewImageWindow(w, h);
        // The source's base name and the suffix come back in the file names of "Save all", as
        // scan01_Topo after the window's number.
        SetWindowSource(win, "/data/scan01.stp", "WSxM", suffix);
        // MatRecordOfImage and OctaveLoadsSavedMat depend on these extents and offsets; changing
        // them changes the numbers expected there.
        SetXAxis(win, "nm", "", 20.0, 1.5);
        SetYAxis(win, "nm", "", 10.0, -2.0);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) SetImageValue(win, c, r, values[size_t(r * w + c)]);
        FinishWindow(win);
        return win;
    }
    // All four values differ, so a swap of rows and columns would show in the expected text.
    TForm2* Grid2x2() { return Image(2, 2, {1, 2, 3, 4.5}); }

    // A finished line graph; one curve per list of (x, y) pairs.
    Tspecwin* Graph(const std::vector<std::vector<std::pair<double, double>>>& curves)
    {
        Tspecwin* win = NewSpectrumWindow();
        SetWindowSource(win, "/data/spec.spe", "SPE", "Frame");
        for (const auto& curve : curves) {
            // AddPoint takes no series number, so the points of one curve must be added before the
            // next series is begun.
            AddSeries(win);
            for (auto [x, y] : curve) AddPoint(win, x, y);
        }
        win->XUnit = "nm";
        win->YUnit = "counts";
        FinishWindow(win);
        return win;
    }

    // "Save" with the dialog answering name and filter entry.
    void SaveAs(const QString& name, int filterIndex)
    {
        // The answer has to be planned before the click, because the dialog is asked for within
        // MenuSaveClick. The window is not named: tests call this straight after Image or Graph
        // and rely on the finished window being the active one.
        TestUi().FileAnswers.push_back(TFileChoice{true, {name}, filterIndex});
        form->MenuSaveClick();
    }
    // Only joins the path and creates nothing, so it can also name a file in a folder that does
    // not exist.
    QString Out(const QString& name) const { return out.filePath(name); }

    // Both directories are members, so each test starts with empty ones; they are removed with the
    // fixture, after TearDown has deleted the form.
    QTemporaryDir configHome;
    QTemporaryDir out;
    TForm1* form = nullptr;
};

// The filter entry counts from 1 and matters only when the typed name has no extension. Entries 0
// and 8 lie outside the seven formats and leave the name as typed with an empty extension. Of
// several dots the last one counts, so a.b.Mat gives .mat.
TEST(SaveNames, ExtensionFromNameOrFilterEntry)
{
    struct Case {
        const char* typed;
        int filter;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/d/a", 1, "/d/a.stp", ".stp"}, {"/d/a", 2, "/d/a.bmp", ".bmp"},
        {"/d/a", 3, "/d/a.txt", ".txt"}, {"/d/a", 4, "/d/a.mat", ".mat"},
        {"/d/a", 5, "/d/a.png", ".png"}, {"/d/a", 6, "/d/a.jpg", ".jpg"},
        {"/d/a", 7, "/d/a.odg", ".odg"},
        {"/d/a.TXT", 1, "/d/a.TXT", ".txt"},      // kept as typed, compared without case
        {"/d/a.dat", 3, "/d/a.dat", ".dat"},      // not a save format: nothing is written
        {"/d/a.b.Mat", 1, "/d/a.b.Mat", ".mat"},
        {"/d/run.1/a", 3, "/d/run.1/a.txt", ".txt"},   // a dot in a folder is no extension
        {"C:\\x.y\\a", 7, "C:\\x.y\\a.odg", ".odg"},
        {"/d/a", 0, "/d/a", ""}, {"/d/a", 8, "/d/a", ""},
    };
    for (const Case& c : cases) {
        QString ext;
        EXPECT_EQ(ResolveSaveName(c.typed, c.filter, ext), c.name) << c.typed << " " << c.filter;
        EXPECT_EQ(ext, c.ext) << c.typed << " " << c.filter;
    }
}

// Both kinds of slash and the control characters become "_", and so does a dot at the very start.
// Dots further in may stay, since without separators ".." is no step upwards: 1.a/../../etc/passwd
// turns its four slashes into underscores and remains one file name.
TEST(SaveNames, SafeFileNamePartStaysInsideTheDirectory)
{
    struct Case {
        // Held as QString because one name contains a zero character, at which a C string would
        // end.
        QString in, out;
    } cases[] = {
        {"3.scan01_Topo_Flatten", "3.scan01_Topo_Flatten"},
        {QString::fromUtf8("1.Probe µ 5 nm (x)"), QString::fromUtf8("1.Probe µ 5 nm (x)")},
        {"1.a/../../etc/passwd", "1.a_.._.._etc_passwd"},
        {"1.a\\..\\b", "1.a_.._b"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {QString("1.a") + QChar(0) + "b" + QChar(10) + "c" + QChar(0x7F), "1.a_b_c_"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileNamePart(c.in), c.out) << c.in.toStdString();
}

// The filter entry supplies a missing extension: 3 a text grid, 7 a drawing.
TEST_F(SaveDispatch, FilterEntryAppendsExtension)
{
    TForm2* win = Grid2x2();
    SaveAs(Out("grid"), 3);
    EXPECT_EQ(FilesIn(out.path()), QStringList{"grid.txt"});
    // Two decimals, tabs between columns and CR LF between rows, with none after the last row. The
    // text of a line graph differs: there each point ends with CR LF.
    EXPECT_EQ(ReadBytes(Out("grid.txt")), QByteArray("1.00\t2.00\r\n3.00\t4.50"));
    EXPECT_EQ(form->PanelText(0), Out("grid.txt"));
    // The form keeps the filter entry that was chosen in the dialog.
    EXPECT_EQ(form->SavefileFilterIndex, 3);

    SaveAs(Out("drawing"), 7);
    EXPECT_EQ(FilesIn(out.path()), (QStringList{"drawing.odg", "grid.txt"}));
    EXPECT_TRUE(ZipHasEntry(Out("drawing.odg"), "content.xml"));
    // An OpenDocument package needs the manifest as well as its content, so both entries are
    // looked for.
    EXPECT_TRUE(ZipHasEntry(Out("drawing.odg"), "META-INF/manifest.xml"));
    EXPECT_TRUE(win->isVisible());
}

TEST_F(SaveDispatch, UpperCaseExtensionWritesUnderTypedName)
{
    Grid2x2();
    SaveAs(Out("Grid.TXT"), 1);   // entry 1 would be WSxM: the typed extension rules
    // Listing the whole directory also rules out a second file, such as Grid.TXT.stp, next to the
    // typed name.
    EXPECT_EQ(FilesIn(out.path()), QStringList{"Grid.TXT"});
    EXPECT_EQ(ReadBytes(Out("Grid.TXT")), QByteArray("1.00\t2.00\r\n3.00\t4.50"));
}

TEST_F(SaveDispatch, UnknownExtensionWritesNothing)
{
    TForm2* win = Grid2x2();
    win->ScreenName->Modified = true;
    SaveAs(Out("grid.dat"), 1);
    EXPECT_TRUE(FilesIn(out.path()).isEmpty());
    // The name reaches the status bar although no file is written, and no message box appears, so
    // the panel showing a name does not mean that a file exists.
    EXPECT_EQ(form->PanelText(0), Out("grid.dat"));
    EXPECT_TRUE(win->ScreenName->Modified);
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(SaveDispatch, TextGridRowsAndFixedDecimals)
{
    // The odd values test the number format: -0.004 rounds to zero and loses its sign, 2.675 gives
    // 2.68 although its binary value lies slightly below, the half in 0.125 goes up to 0.13, and
    // 1e20 is written in full without an exponent.
    struct Case {
        int w, h;
        std::vector<double> v;
        QByteArray text;
    } cases[] = {
        {2, 2, {1, 2, 3, 4.5}, "1.00\t2.00\r\n3.00\t4.50"},
        {3, 1, {-0.004, 1e7, 2.675}, "0.00\t10000000.00\t2.68"},
        {1, 3, {-1.5, 0.125, 1e20}, "-1.50\r\n0.13\r\n100000000000000000000.00"},
    };
    for (const Case& c : cases) {
        // Stored after the window is finished: only the file is under test here.
        TForm2* win = Image(c.w, c.h, std::vector<double>(c.v.size(), 1.0));
        // Index i runs along the rows: in the 3 x 1 case i = 2 is column 2 of row 0, in the 1 x 3
        // case it is column 0 of row 2.
        for (int i = 0; i < c.w * c.h; ++i) win->Werte->SetValue(i % c.w, i / c.w, c.v[size_t(i)]);
        const QString name = Out(QString("g%1x%2.txt").arg(c.w).arg(c.h));
        form->SaveForm2(name, win);
        EXPECT_EQ(ReadBytes(name), c.text) << c.w << "x" << c.h;
    }
}

// A 3 x 2 grid as MAT: 3 columns, 2 rows, (c, r) = grid (c - 1, r - 1), the grid's
// extent and offsets; the file holds exactly the writer's bytes for that record.
TEST_F(SaveDispatch, MatRecordOfImage)
{
    TForm2* win = Image(3, 2, {1, 2, 3, 4, 5, 6.25});
    // The record's Data is addressed as [column][row] from 1, while the grid counts from 0.
    const Tmat0 mat = MatOfGrid(*win->Werte);
    EXPECT_EQ(mat.Width, 3);
    EXPECT_EQ(mat.Height, 2);
    EXPECT_DOUBLE_EQ(mat.XSize, 20.0);
    EXPECT_DOUBLE_EQ(mat.YSize, 10.0);
    EXPECT_DOUBLE_EQ(mat.XOffset, 1.5);
    EXPECT_DOUBLE_EQ(mat.YOffset, -2.0);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) EXPECT_EQ(mat.Data[size_t(c)][size_t(r)], win->Werte->GetValue(c - 1, r - 1));
    // The loop compares with GetValue and would miss an error made while the grid was filled, so
    // two corners are also checked against the literal input.
    EXPECT_EQ(mat.Data[1][1], 1.0);
    EXPECT_EQ(mat.Data[3][2], 6.25);

    form->SaveForm2(Out("m.mat"), win);
    // This shows that the right record reaches the encoder. Whether the encoded bytes are a
    // readable MAT file is left to OctaveLoadsSavedMat.
    EXPECT_EQ(ReadBytes(Out("m.mat")), MatFileBytes(mat));
}

TEST_F(SaveDispatch, PicturesOfTheImageControl)
{
    TForm2* win = Grid2x2();
    const QImage shown = win->Picture()->ToImage();
    ASSERT_FALSE(shown.isNull());
    struct Case {
        const char* name;
        const char* format;
    } cases[] = {{"p.bmp", "BMP"}, {"p.png", "PNG"}, {"p.jpg", "JPEG"}};
    for (const Case& c : cases) {
        form->SaveForm2(Out(c.name), win);
        QImage back;
        ASSERT_TRUE(back.load(Out(c.name), c.format)) << c.name;
        // The size is all that can be compared for every format here, since JPEG compression
        // alters pixels.
        EXPECT_EQ(back.size(), shown.size()) << c.name;
    }
    // Lossless formats keep every pixel.
    for (const char* name : {"p.bmp", "p.png"}) {
        QImage back(Out(name));
        // A decoder may return another pixel format than the control's picture has, and QImage
        // takes the format into account when comparing. Converting both to RGB32 leaves only the
        // colours to differ.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32)) << name;
    }
}

// Only a WSxM save counts as saving the data: "Saved", new file name, not modified.
TEST_F(SaveDispatch, WsxmSaveClearsModifiedOthersDoNot)
{
    TForm2* win = Grid2x2();
    for (const char* name : {"a.txt", "a.bmp", "a.png", "a.jpg", "a.mat", "a.odg"}) {
        // Set again in every round, so that each format is tested by itself.
        win->ScreenName->Modified = true;
        // Entry 1 stands for WSxM, yet each name is saved in its own format because the typed
        // extension goes first.
        SaveAs(Out(name), 1);
        EXPECT_TRUE(QFile::exists(Out(name))) << name;
        EXPECT_TRUE(win->ScreenName->Modified) << name;
        EXPECT_EQ(form->PanelText(0), Out(name)) << name;
        // The window goes on naming the file it was loaded from; only the WSxM save below replaces
        // that.
        EXPECT_EQ(win->ScreenName->FileName, "/data/scan01.stp") << name;
    }
    // With no extension typed, entry 1 adds .stp, so the file is a.stp.
    SaveAs(Out("a"), 1);
    EXPECT_FALSE(win->ScreenName->Modified);
    EXPECT_EQ(form->PanelText(0), "Saved");
    EXPECT_EQ(win->ScreenName->FileName, Out("a.stp"));

    // The file reads back with the grid's values.
    TWsxmImageData img;
    ASSERT_EQ(DecodeWsxmImage(ReadBytes(Out("a.stp")), img), 0);
    ASSERT_EQ(img.Columns, 2);
    ASSERT_EQ(img.Rows, 2);
    // An exact comparison: these values must come through the file without any rounding.
    EXPECT_EQ(img.Values, win->Werte->Data);
}

TEST_F(SaveDispatch, NothingChosenBox)
{
    ASSERT_EQ(form->ActiveWin, nullptr);
    form->MenuSaveClick();
    const auto msgs = TestUi().Messages();
    // Asserted and not merely expected, because msgs[0] is read next.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].Text, "Choose a Window/Filelist entry to save");
    EXPECT_EQ(msgs[0].Caption, "Nothing chosen for Saving");
    EXPECT_EQ(msgs[0].Buttons, int(mbOK));
    // The message box is itself recorded as a call, so a count of one leaves no room for a dialog.
    EXPECT_TRUE(TestUi().Calls.size() == 1);   // no save dialog
}

TEST_F(SaveDispatch, OtherWindowClassesShowNoDialog)
{
    for (const char* cls : {"Tspreadsheet", "Tmatrixwin"}) {
        TestUi().Clear();
        auto name = std::make_unique<Tscreenname>();
        name->Name = "sheet";
        auto* win = new OtherWin(cls, std::move(name));
        form->AddWerte(win);
        form->SetActiveWin(win);
        // An accepting answer is planned so that a dialog opened here would go through and leave
        // x.stp behind for the checks. It stays unused and is dropped by Clear in the next round
        // or in TearDown.
        TestUi().FileAnswers.push_back(TFileChoice{true, {Out("x.stp")}, 1});
        form->MenuSaveClick();
        EXPECT_TRUE(TestUi().Calls.empty()) << cls;
        EXPECT_TRUE(FilesIn(out.path()).isEmpty()) << cls;
        form->SaveForm2(Out("x.stp"), win);   // the image routine leaves it alone
        EXPECT_TRUE(FilesIn(out.path()).isEmpty()) << cls;
    }
}

TEST_F(SaveDispatch, CancelledDialogWritesNothing)
{
    TForm2* win = Grid2x2();
    win->ScreenName->Modified = true;
    form->MenuSaveClick();   // no planned answer: cancelled
    ASSERT_EQ(TestUi().Calls.size(), 1u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "save");
    EXPECT_EQ(TestUi().Calls[0].Text, "Data save as");
    // In the record of a save dialog Caption holds the filter list, while Text holds the title.
    EXPECT_EQ(TestUi().Calls[0].Caption, SavefileFilter);
    EXPECT_TRUE(FilesIn(out.path()).isEmpty());
    EXPECT_TRUE(win->ScreenName->Modified);
}

// Every writer raises EInOutError when it cannot write; nothing then says "Saved".
TEST_F(SaveDispatch, WriteFailureRaisesAndIsNotSaved)
{
    TForm2* win = Grid2x2();
    // The folders in this path are never created, so opening the file must fail for each writer.
    const QString missing = Out("no/such/folder/x");
    for (const char* ext : {".stp", ".txt", ".mat", ".odg", ".bmp", ".png", ".jpg"}) {
        win->ScreenName->Modified = true;
        EXPECT_THROW(form->SaveForm2(missing + ext, win), EInOutError) << ext;
        // The name is shown before writing starts, so it is what remains in the status bar after
        // the exception.
        EXPECT_EQ(form->PanelText(0), missing + ext) << ext;
        EXPECT_TRUE(win->ScreenName->Modified) << ext;
    }
}

// Through the tool button the error reaches the standard report ("Error" box).
TEST_F(SaveDispatch, WriteFailureReachesErrorReport)
{
    TForm2* win = Grid2x2();
    win->ScreenName->Modified = true;
    form->show();
    QWidget* button = form->Toolbar->widgetForAction(form->Toolsave);
    ASSERT_NE(button, nullptr);
    // The button must be on screen before a mouse click is sent to it, hence the wait after
    // show().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    TestUi().FileAnswers.push_back(TFileChoice{true, {Out("no/such/folder/x.stp")}, 1});
    QTest::mouseClick(button, Qt::LeftButton);
    const auto msgs = TestUi().Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].Caption, "Error");
    EXPECT_TRUE(msgs[0].Text.contains("x.stp")) << msgs[0].Text.toStdString();
    EXPECT_NE(form->PanelText(0), "Saved");
    EXPECT_TRUE(win->ScreenName->Modified);
}

TEST_F(SaveDispatch, SaveAllWritesImagesAndLineGraphs)
{
    TForm2* a = Grid2x2();
    auto sheetName = std::make_unique<Tscreenname>();
    sheetName->Name = "sheet";
    form->AddWerte(new OtherWin("Tspreadsheet", std::move(sheetName)));
    TForm2* b = Image(3, 2, {1, 2, 3, 4, 5, 6}, "Current");
    Tspecwin* g = Graph({{{1, 2}}});
    // All three start as modified, so the flags afterwards show which saves cleared them: the two
    // images but not the line graph, which is written as text.
    a->ScreenName->Modified = b->ScreenName->Modified = g->ScreenName->Modified = true;

    TestUi().DirAnswers = {out.path()};
    EXPECT_TRUE(form->MenusaveallClick());
    // FullName is asked after saving, when FileName has already changed, so these checks also need
    // it to be unaffected by the save.
    const QString na = a->ScreenName->FullName() + ".stp";
    const QString nb = b->ScreenName->FullName() + ".stp";
    const QString ng = g->ScreenName->FullName() + ".txt";
    QStringList expected{na, nb, ng};
    // FilesIn returns names in sorted order, and the window numbers at the front need not follow
    // the order of this list.
    expected.sort();
    EXPECT_EQ(FilesIn(out.path()), expected);
    EXPECT_EQ(ReadBytes(out.filePath(ng)), QByteArray("1.00\t2.00\r\n"));
    EXPECT_TRUE(g->ScreenName->Modified);
    EXPECT_FALSE(a->ScreenName->Modified);
    EXPECT_FALSE(b->ScreenName->Modified);
    EXPECT_EQ(b->ScreenName->FileName, out.path() + "/" + nb);
    // The spreadsheet writes no file but is counted: two images, one line graph and one sheet make
    // 4, and the bar must still reach its end.
    EXPECT_EQ(probar->bar1->maximum(), 4);
    EXPECT_EQ(probar->bar1->value(), 4);
    EXPECT_EQ(probar->windowTitle(), "Saving 4 Files");
    EXPECT_FALSE(probar->isVisible());
}

TEST_F(SaveDispatch, SaveAllCancelledWritesNothing)
{
    TForm2* a = Grid2x2();
    a->ScreenName->Modified = true;
    // No directory answer is planned, which acts as a cancelled choice, and the false result
    // reports it.
    EXPECT_FALSE(form->MenusaveallClick());
    EXPECT_TRUE(FilesIn(out.path()).isEmpty());
    EXPECT_TRUE(a->ScreenName->Modified);
    EXPECT_FALSE(probar->isVisible());
}

// Names and suffixes come from file headers: "/", "\" and control characters must
// not lead out of the chosen directory.
TEST_F(SaveDispatch, SaveAllKeepsHeaderNamesInsideDirectory)
{
    // The chosen directory lies inside the watched one, so a file written one level too high would
    // be found by the last check.
    QDir(out.path()).mkdir("chosen");
    const QString chosen = Out("chosen");
    TForm2* win = Image(2, 1, {1, 2}, QString("../../x") + QChar(9) + "y\\..\\z");
    TestUi().DirAnswers = {chosen};
    EXPECT_TRUE(form->MenusaveallClick());
    // In the suffix both slashes, the tab and both backslashes each become "_", giving
    // .._.._x_y_.._z. The window's Number is one less than the number shown in the name.
    const QString expected = QString::number(win->ScreenName->Number + 1) + ".scan01_.._.._x_y_.._z.stp";
    EXPECT_EQ(FilesIn(chosen), QStringList{expected});
    EXPECT_EQ(FilesIn(out.path()), QStringList{});
}

// Line graphs are all numbered 0: two from equally named sources must not share a file.
TEST_F(SaveDispatch, SaveAllKeepsEqualNamesApart)
{
    Tspecwin* g1 = Graph({{{1, 2}}});
    Tspecwin* g2 = Graph({{{3, 4}}});
    // A precondition: with different names the test would not reach the clash at all.
    ASSERT_EQ(g1->ScreenName->FullName(), g2->ScreenName->FullName());
    TestUi().DirAnswers = {out.path()};
    EXPECT_TRUE(form->MenusaveallClick());
    const QString base = g1->ScreenName->FullName();
    // The first graph keeps the plain name and the second gets _2 before the extension; the
    // contents below show that neither overwrote the other.
    EXPECT_EQ(FilesIn(out.path()), (QStringList{base + ".txt", base + "_2.txt"}));
    EXPECT_EQ(ReadBytes(out.filePath(base + ".txt")), QByteArray("1.00\t2.00\r\n"));
    EXPECT_EQ(ReadBytes(out.filePath(base + "_2.txt")), QByteArray("3.00\t4.00\r\n"));
}

// A failed write ends "Save all": later windows stay unsaved, the progress form goes.
TEST_F(SaveDispatch, SaveAllStopsAtWriteFailure)
{
    TForm2* a = Grid2x2();
    TForm2* b = Grid2x2();
    a->ScreenName->Modified = b->ScreenName->Modified = true;
    TestUi().DirAnswers = {Out("missing")};
    // RunGuarded catches the exception, reports it and returns false, so the state left behind can
    // be examined.
    EXPECT_FALSE(RunGuarded([&] { form->MenusaveallClick(); }));
    EXPECT_TRUE(a->ScreenName->Modified);
    EXPECT_TRUE(b->ScreenName->Modified);
    EXPECT_NE(form->PanelText(0), "Saved");
    EXPECT_FALSE(probar->isVisible());
    // One message for two windows: the error at the first ends the run.
    ASSERT_EQ(TestUi().Messages().size(), 1u);
    EXPECT_EQ(TestUi().Messages()[0].Caption, "Error");
}

// A line graph saves its first chart series as text and MAT, every curve as WSxM,
// its chart as picture and drawing; none of this marks the data saved.
TEST_F(SaveDispatch, LineGraphFormats)
{
    // The curves differ in length on purpose of the curve record below, which has to bring both to
    // one number of rows.
    Tspecwin* win = Graph({{{1, 10}, {2, 20.5}, {3.125, -1}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}});
    win->Chart.BottomAxis.Title.Caption = "Wavelength";
    win->Chart.LeftAxis.Title.Caption = "Intensity";
    win->ScreenName->Modified = true;
    ASSERT_GE(win->Chart.SeriesCount(), 1);

    SaveAs(Out("g"), 3);
    // Only the three points of the first curve appear; 3.125 is rounded to 3.13.
    EXPECT_EQ(ReadBytes(Out("g.txt")), QByteArray("1.00\t10.00\r\n2.00\t20.50\r\n3.13\t-1.00\r\n"));

    form->SaveSpec(Out("g.mat"), win);
    const Tmat0 mat = MatOfSeries(win->Chart.Series(0));
    // Here each point is a row, with x in column 1 and y in column 2, so Data[1][3] is the x of
    // the third point. A series has no extent, so size and offset are zero.
    EXPECT_EQ(mat.Width, 2);
    EXPECT_EQ(mat.Height, 3);
    EXPECT_EQ(mat.XSize, 0.0);
    EXPECT_EQ(mat.YOffset, 0.0);
    EXPECT_EQ(mat.Data[1][3], 3.125);
    EXPECT_EQ(mat.Data[2][2], 20.5);
    EXPECT_EQ(ReadBytes(Out("g.mat")), MatFileBytes(mat));

    // Curves of 3 and 5 points: 5 rows, the short curve repeats its third point.
    const tstpcurve rec = CurveRecordOf(*win);
    EXPECT_EQ(rec.Points, 5);
    EXPECT_EQ(rec.Lines, 2);
    EXPECT_EQ(rec.XUnit, "nm");
    EXPECT_EQ(rec.YUnit, "counts");
    EXPECT_EQ(rec.XText, "Wavelength");
    EXPECT_EQ(rec.YText, "Intensity");
    // The curve record is addressed the other way round, as [point][column] from 0, with an x and
    // a y column for each curve. Row 2 is the short curve's own last point; rows 3 and 4 repeat
    // it.
    for (int j : {2, 3, 4}) {
        EXPECT_EQ(rec.Data[size_t(j)][0], 3.125) << j;
        EXPECT_EQ(rec.Data[size_t(j)][1], -1.0) << j;
    }
    // Columns 2 and 3 belong to the second curve, whose fifth point is (4, 5).
    EXPECT_EQ(rec.Data[4][2], 4.0);
    EXPECT_EQ(rec.Data[4][3], 5.0);
    form->SaveSpec(Out("g.stp"), win);
    EXPECT_EQ(ReadBytes(Out("g.stp")), EncodeWsxmCurve(rec));
    EXPECT_EQ(form->PanelText(0), Out("g.stp"));

    for (const char* name : {"g.bmp", "g.png", "g.jpg"}) {
        form->SaveSpec(Out(name), win);
        QImage back(Out(name));
        EXPECT_EQ(back.size(), QSize(win->Picture()->Width(), win->Picture()->Height())) << name;
    }
    SaveAs(Out("chart"), 7);
    EXPECT_TRUE(ZipHasEntry(Out("chart.odg"), "content.xml"));
    EXPECT_TRUE(win->ScreenName->Modified);
    EXPECT_NE(form->PanelText(0), "Saved");
}

// A drawing of an image with a line cut: the picture and the cut's shapes in one group.
TEST_F(SaveDispatch, DrawingHoldsPictureAndCuts)
{
    TForm2* win = Image(4, 4, std::vector<double>(16, 1.0));
    auto* cut = new TLineCut(4, 4);
    form->LineCuts.push_back(cut);
    cut->AddWindow(win);
    cut->SetStart({0, 0});
    cut->SetEnd({3, 3});
    form->SaveForm2(Out("cut.odg"), win);
    const QByteArray xml = ZipEntry(Out("cut.odg"), "content.xml");
    ASSERT_FALSE(xml.isEmpty());
    // The searches that follow start at the group, so matches in the styles before it do not
    // count.
    const qsizetype group = xml.indexOf("<draw:g");
    ASSERT_GE(group, 0);
    EXPECT_GT(xml.indexOf("<draw:frame", group), group);
    EXPECT_GT(xml.indexOf("<draw:line", group), group);
    // The group's end tag comes after the first line, which places that line inside the group.
    EXPECT_GT(xml.indexOf("</draw:g>"), xml.indexOf("<draw:line", group));
}

// The drawing of a line graph: the chart's shapes in one group and, while measuring,
// the two markers last in it: vertical lines at the ends of the data, green then red.
TEST_F(SaveDispatch, LineGraphDrawingHoldsChartAndMarkers)
{
    Tspecwin* win = Graph({{{1, 10}, {2, 20}, {4, 15}}});
    form->SaveSpec(Out("plain.odg"), win);
    const std::vector<DrawnLine> plain = GroupLines(ZipEntry(Out("plain.odg"), "content.xml"));
    ASSERT_GE(plain.size(), 2u);   // at least the curve's two segments
    // The markers are told apart by colour below, so the chart itself must not use either of the
    // two.
    for (const DrawnLine& l : plain) {
        EXPECT_NE(l.Color, "#008000");
        EXPECT_NE(l.Color, "#FF0000");
    }

    win->specmeasure->setChecked(true);
    form->SaveSpec(Out("measure.odg"), win);
    const std::vector<DrawnLine> lines = GroupLines(ZipEntry(Out("measure.odg"), "content.xml"));
    // Measuring adds exactly two lines; since they come last, they are taken from the end of the
    // list.
    ASSERT_EQ(lines.size(), plain.size() + 2);
    const DrawnLine& m1 = lines[lines.size() - 2];
    const DrawnLine& m2 = lines.back();
    EXPECT_EQ(m1.Color, "#008000");
    EXPECT_EQ(m2.Color, "#FF0000");
    // The data run from x = 1 to x = 4. The coordinates match without scaling, so one point in the
    // drawing equals one pixel of the chart.
    EXPECT_EQ(m1.X1, win->Chart.XGraphToImage(1));
    EXPECT_EQ(m2.X1, win->Chart.XGraphToImage(4));
    for (const DrawnLine* m : {&m1, &m2}) {
        EXPECT_EQ(m->X1, m->X2);
        EXPECT_LT(m->Y1, m->Y2 - 10);   // from the top of the plot to its bottom
    }
}

// GNU Octave loads a MAT file written through "Save" and sees the three matrices.
TEST_F(SaveDispatch, OctaveLoadsSavedMat)
{
    QString octave = QStandardPaths::findExecutable("octave-cli");
    if (octave.isEmpty()) GTEST_SKIP() << "GNU Octave (octave-cli) is not installed";
    TForm2* win = Image(3, 2, {1, 2, 3, 4, 5, 6.25});
    const QString name = Out("octave.mat");
    // The path is placed between single quotes in the script, where a quote of its own would end
    // the string early.
    ASSERT_FALSE(name.contains('\''));
    form->SaveForm2(name, win);

    // Seventeen significant digits are enough to get each double back unchanged. The first output
    // line holds the three sizes, and the values follow one to a line.
    const QString script = QStringLiteral(
        "load('%1');"
        "printf('%d %d %d %d %d %d\\n', size(data), size(datX), size(datY));"
        "printf('%.17g\\n', data(:), datX, datY);").arg(name);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    // With HOME in the temporary directory, no personal Octave files take part.
    env.insert("HOME", out.path());
    p.setProcessEnvironment(env);
    p.start(octave, {"--norc", "--no-history", "--quiet", "--eval", script});
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    ASSERT_TRUE(p.waitForFinished(180000)) << "octave did not finish";
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString& l : lines) l = l.trimmed();
    ASSERT_FALSE(lines.isEmpty()) << err.toStdString();
    // data is 2 rows x 3 columns, datX one row of 3, datY one row of 2.
    EXPECT_EQ(lines.takeFirst(), "2 3 1 3 1 2");
    // Expected in the order printed: data by columns as 1, 4, 2, 5, 3, 6.25, then three x and two
    // y positions, 11 values in all.
    std::vector<double> expect;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) expect.push_back(win->Werte->GetValue(c, r));   // column-major
    const TWerte& g = *win->Werte;
    // Positions count from 1, so the last lies at the far end: x runs to 20 / 3 * 3 + 1.5 = 21.5,
    // and y is 3 and then 8.
    for (int i = 1; i <= 3; ++i) expect.push_back(g.XSize / 3 * i + g.XOffset);
    for (int j = 1; j <= 2; ++j) expect.push_back(g.YSize / 2 * j + g.YOffset);
    ASSERT_EQ(lines.size(), qsizetype(expect.size())) << lines.join('|').toStdString();
    for (size_t i = 0; i < expect.size(); ++i) {
        double v = 0;
        ASSERT_TRUE(TryStrToFloat(lines[qsizetype(i)], v)) << lines[qsizetype(i)].toStdString();
        EXPECT_DOUBLE_EQ(v, expect[i]) << "value " << i;
    }
}

// LibreOffice converts a drawing written through "Save" to PDF.
TEST_F(SaveDispatch, LibreOfficeConvertsSavedDrawing)
{
    QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TForm2* win = Image(8, 8, std::vector<double>(64, 2.0));
    win->Werte->SetValue(3, 3, 7.0);
    const QString file = Out("office.odg");
    form->SaveForm2(file, win);

    QProcess p;
    p.setWorkingDirectory(out.path());
    // A profile of its own keeps this run apart from the user's settings and from a LibreOffice
    // that is already open.
    p.start(office, {"-env:UserInstallation=" + QUrl::fromLocalFile(Out("profile")).toString(), "--headless",
                     "--norestore", "--convert-to", "pdf", "--outdir", out.path(), file});
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    ASSERT_TRUE(p.waitForFinished(240000)) << "LibreOffice did not finish";
    const QByteArray log = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << log.constData();
    // The converter names its result after the input, office.odg becoming office.pdf. The exit
    // code alone would not show that a PDF was written, so its signature is checked.
    EXPECT_TRUE(ReadBytes(Out("office.pdf")).startsWith("%PDF")) << log.constData();
}
