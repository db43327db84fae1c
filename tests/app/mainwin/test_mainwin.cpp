// The main window: start-up state, configuration file, command-line loading, window
// state, line-cut ownership and quitting.
#include "core/linecut.h"
#include "app/mainwin.h"
#include "core/screenname.h"
#include "platform/ui.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a real TForm1 in each test and checks it from outside, through its public fields, the
// recorded user-interface calls and the configuration file on disk. The fixture redirects
// XDG_CONFIG_HOME before a form exists, because the form reads its configuration from there and
// writes it back when freed. Tests that load files replace LoadDataHook and watch the names passed
// in. This view stands in for a data window, so that the clear calls a dying TLineCut makes can be
// counted.
struct CountingView : TLineCutView {
    int cleared = 0;
    void UpdateLineGraph(TLineCut&) override {}
    void UpdateCutWindow(TLineCut&) override {}
    void ClearLineGraph() override { ++cleared; }
    void ClearCutWindow() override { ++cleared; }
    void RepaintImage() override {}
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        LoadDataHook = nullptr;
    }
    void TearDown() override
    {
        LoadDataHook = nullptr;
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The path the form uses below the redirected configuration directory; the tests read it after
    // the form is gone, or write it before the form is made.
    QString ConfigFile() const { return configHome.path() + "/milvo/milvo.xml"; }

    QTemporaryDir configHome;
};

} // namespace

TEST_F(MainWindowTest, StartsAsTheEmptyStripWithItsState)
{
    TForm1 form;
    // The constructor publishes the form in the global Form1, and freeing the form sets it back to
    // null.
    EXPECT_EQ(Form1, &form);
    EXPECT_EQ(form.windowTitle(), "Milvo 0.62");
    EXPECT_EQ(form.ActiveWin, nullptr);
    EXPECT_TRUE(form.LineCuts.empty());
    EXPECT_EQ(form.WindowCount, 0);
    EXPECT_EQ(form.NextListId, 1);
    EXPECT_FALSE(form.GlutReady);
    EXPECT_EQ(form.ProgramDir, QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(form.HelpBaseURL, "file://" + form.ProgramDir + "doc");
    EXPECT_EQ(form.PanelText(1), "Values");
    EXPECT_GE(form.height(), 75);
    // Equal limits mean the strip's height is fixed.
    EXPECT_EQ(form.minimumHeight(), form.maximumHeight());
}

// Each panel shows its whole text, at least its design width; the last one takes the
// rest of the strip.
TEST_F(MainWindowTest, StatusPanelsShowTheirWholeText)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto fits = [&](int i) {
        // Compares the room inside the label with the pixel width of its text, so a clipped text
        // fails whatever font the display uses.
        const QLabel* l = form.sbarPanels[size_t(i)];
        return l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text());
    };
    const int widths[3] = {350, 350, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(form.sbarPanels[size_t(i)]->width(), widths[i]) << i;
        EXPECT_TRUE(fits(i)) << i;
    }
    // The read-outs of a dragged line and of the pointer over a picture.
    form.SetPanelText(0, "12.scan_Topo_fwd (1000.00 nm x 1000.00 nm) - (512px x 512px)");
    form.SetPanelText(1, "X: 123.45 nm (256 px)   Y: 987.65 nm (511 px)   Z: -91.73 nm   ");
    form.SetPanelText(2, "dX: 55.60 nm (28 px)   dY: 38.00 nm (19 px)   L: 67.35 nm (34.0 px)   "
                         "dZ: 19000.00 nm   Angle:34.35\u00B0   ");
    // The new texts change the layout, which is applied through events; without this the old
    // widths would be measured.
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fits(i)) << form.PanelText(i).toStdString();
    const QLabel* last = form.sbarPanels[2];
    // The last panel may end up to 30 pixels before the right edge of the status bar and still
    // count as filling it.
    EXPECT_GE(last->geometry().right(), form.sbar->contentsRect().right() - 30);
}

TEST_F(MainWindowTest, HelpOpensThePageOrSaysWhereItIs)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath("doc/HTML"));
    ASSERT_TRUE(WriteBytes(program.filePath("doc/HTML/index.html"), "<html></html>"));
    TForm1 form;
    // Paths are made by appending to ProgramDir, so it has to end with a slash.
    form.ProgramDir = program.path() + "/";
    const QString page = program.filePath("doc/HTML/index.html");

    form.OpenHelpKeyword("HTML/index.html");
    ASSERT_EQ(TestUi().Calls.size(), 1u);
    EXPECT_EQ(TestUi().Calls[0].Kind, "help");
    EXPECT_EQ(TestUi().Calls[0].Text, QUrl::fromLocalFile(page).toString());

    struct Case {
        const char* what;
        QString keyword;
        bool browser;
        // Help calls expected besides the message box. Without a browser the call is tried and
        // then reported, 1 + 1 = 2 recorded calls; a missing page is reported without trying, 0 +
        // 1 = 1.
        size_t helpCalls;
    };
    const Case cases[] = {
        {"no browser", "HTML/index.html", false, 1},
        {"page missing", "HTML/nosuch.html", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUi().Clear();
        TestUi().HelpAnswers.push_back(c.browser);
        form.OpenHelpKeyword(c.keyword);
        const auto messages = TestUi().Messages();
        EXPECT_EQ(TestUi().Calls.size(), c.helpCalls + 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Caption, "Help");
        EXPECT_EQ(messages[0].Icon, TMsgIcon::Error);
        // The box has to end with the full path of the page in the platform's own notation, so
        // that the user can open it by hand.
        EXPECT_TRUE(messages[0].Text.endsWith(QDir::toNativeSeparators(form.ProgramDir + "doc/" + c.keyword)))
            << messages[0].Text.toStdString();
    }
}

TEST_F(MainWindowTest, ConfigFileIsWrittenWhenTheWindowIsFreed)
{
    {
        // The inner scope frees the form before the file is read, since that is when it is
        // written.
        TForm1 form;
    }
    EXPECT_EQ(Form1, nullptr);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(ReadBytes(ConfigFile()))) << ConfigFile().toStdString();
    EXPECT_EQ(doc.documentElement().tagName(), "MILVO");
    EXPECT_EQ(doc.documentElement().attribute("Version"), "Milvo 0.62");
}

TEST_F(MainWindowTest, ExistingConfigIsLoadedAndUpdated)
{
    QDir().mkpath(configHome.path() + "/milvo");
    // The extra attribute shows whether the old document is updated or replaced: Version must
    // change while Other survives.
    ASSERT_TRUE(WriteBytes(ConfigFile(), "<MILVO Version=\"Milvo 0.51\" Other=\"kept\"/>"));
    {
        TForm1 form;
    }
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(ReadBytes(ConfigFile())));
    EXPECT_EQ(doc.documentElement().attribute("Version"), "Milvo 0.62");
    EXPECT_EQ(doc.documentElement().attribute("Other"), "kept");
}

TEST_F(MainWindowTest, CommandLineSkipsOptionsAndReportsFailuresInOneBox)
{
    TForm1 form;
    QStringList loaded;
    LoadDataHook = [&](const QString& name) {
        loaded << name;
        if (name == "a.stp") return QStringLiteral("File broken");
        if (name == "b.dat") return QStringLiteral("Wrong Fileformat");
        return QString();
    };
    // The first entry is the program's own name. "-x", the empty string and "-a.stp" are left out
    // before the loader is asked, unlike in Handleparameter, which passes such arguments on.
    form.LoadCommandLine({"milvo", "a.stp", "-x", "", "b.dat", "-a.stp", "ok.sm4"});
    EXPECT_EQ(loaded, (QStringList{"a.stp", "b.dat", "ok.sm4"}));
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Error load files:\r\na.stp:File broken\r\nb.dat:Wrong Fileformat\r\n");
    EXPECT_EQ(messages[0].Caption, "Error");
    EXPECT_EQ(messages[0].Icon, TMsgIcon::Error);
}

TEST_F(MainWindowTest, CommandLineWithoutFilesShowsNothing)
{
    TForm1 form;
    int calls = 0;
    LoadDataHook = [&](const QString&) { ++calls; return QStringLiteral("File broken"); };
    form.LoadCommandLine({"milvo"});
    form.LoadCommandLine({"milvo", "-x", ""});
    // Counting the calls separates "nothing was tried" from "it was tried and the failure was not
    // shown".
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TestUi().Messages().empty());
}

TEST_F(MainWindowTest, WithoutAReaderTableEveryFileIsUnknown)
{
    TForm1 form;
    // SetUp left the hook empty, so this goes through the form's own loading, which answers
    // "Unknown Format".
    form.LoadCommandLine({"milvo", "x.xyz"});
    ASSERT_EQ(TestUi().Messages().size(), 1u);
    EXPECT_EQ(TestUi().Messages()[0].Text, "Error load files:\r\nx.xyz:Unknown Format\r\n");
}

TEST_F(MainWindowTest, NormalStateGoesBackToMaximized)
{
    TForm1 form;
    form.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    // Every later restore as well, once the strip has stayed maximized a moment.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(600);
        form.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized) << i;
    }
}

TEST_F(MainWindowTest, DeleteLineCutFreesOnlyListedCuts)
{
    TForm1 form;
    CountingView view;
    // Made with new because the form owns the cuts in LineCuts and deletes them. The cut keeps a
    // plain pointer to view, so it must be gone before view is.
    auto* listed = new TLineCut(10, 10);
    listed->ProfileMode = true;
    listed->Windows.push_back(&view);
    form.LineCuts.push_back(listed);

    // Lives on the stack, so deleting it would be an error that reaches beyond this test;
    // DeleteLineCut has to look the pointer up in its list first.
    TLineCut stranger(10, 10);
    form.DeleteLineCut(&stranger);   // not ours: nothing happens
    EXPECT_EQ(form.LineCuts.size(), 1u);

    form.DeleteLineCut(listed);
    EXPECT_TRUE(form.LineCuts.empty());
    // The view counts both clear calls in one number, so 1 means that the destructor made exactly
    // one of them, once.
    EXPECT_EQ(view.cleared, 1);   // its destructor ran
}

TEST_F(MainWindowTest, QuittingFreesEveryLineCut)
{
    TForm1 form;
    // The views are declared after the form and die before it. The cuts point at them, so closing
    // has to free the cuts while the views still exist.
    CountingView a, b;
    for (CountingView* v : {&a, &b}) {
        auto* cut = new TLineCut(10, 10);
        cut->RectMode = true;
        cut->Windows.push_back(v);
        form.LineCuts.push_back(cut);
    }
    // close() returns true when the window accepts to be closed; here there is no unsaved data to
    // hold it back.
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.LineCuts.empty());
    EXPECT_EQ(a.cleared, 1);
    EXPECT_EQ(b.cleared, 1);
}

TEST_F(MainWindowTest, NamesFollowTheWindowCounter)
{
    TForm1 form;
    form.WindowCount = 10;
    Tscreenname r;
    r.Number = 2;
    r.Name = "x";
    // The caption counts from one and fills up to two digits: Number 2 becomes "03".
    EXPECT_EQ(r.Caption(), "03.x");
    // A derived name gets the window counter's value, 10, and not the 2 of the name it comes from.
    EXPECT_EQ(r.Derive("copy")->Number, 10);
}
