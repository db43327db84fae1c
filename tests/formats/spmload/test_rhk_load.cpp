// The RHK readers through their Load functions: one finished window per page, names,
// rescaled axes and z units, mirrored values, and what a broken or empty file shows.
#include "formats/rhk/rhk_fixture.h"
#include "formats/rhk/rhk_load.h"
#include "spmload_support.h"

namespace {

class RhkLoad : public SpmLoad {};

} // namespace

TEST_F(RhkLoad, Sm4PagesBecomeWindowsWithRescaledAxesAndValues)
{
    std::vector<Sm4FixturePage> pages(3);
    pages[0].pageType = 1;       // topography: 256 x 2, metres
    pages[0].width = 256;
    pages[0].yScale = 5e-9f;
    pages[0].xOffset = 1e-7f;
    pages[0].yOffset = -3e-8f;
    pages[0].zScale = 1e-10f;
    pages[1].pageType = 5;       // error signal in volts
    pages[1].zScale = 1e-3f;
    pages[2].pageType = 2;       // another type: raw z scale, no unit
    pages[2].zScale = 2;
    const QString file = Write("scan.sm4", BuildSm4(pages));

    ASSERT_EQ(LoadSm4File(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 3u);
    for (TForm2* win : w) ExpectFinished(win, file, "RHK SM4");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.scan__Topo");
    EXPECT_EQ(w[1]->ScreenName->FullName(), "2.scan__Err");
    EXPECT_EQ(w[2]->ScreenName->FullName(), "3.scan");
    EXPECT_EQ(w[0]->ScreenName->Ext, ".sm4");
    EXPECT_EQ(form->ActiveWin, w[2]);   // the last page finished is the active one

    const TWerte& topo = *w[0]->Werte;
    EXPECT_EQ(topo.Width, 256);
    EXPECT_EQ(topo.Height, 2);
    EXPECT_EQ(topo.XUnit, "nm");
    EXPECT_NEAR(topo.XSize, 256, 1e-4);
    EXPECT_NEAR(topo.XOffset, 100, 1e-4);
    EXPECT_EQ(topo.YUnit, "nm");
    EXPECT_NEAR(topo.YSize, 10, 1e-5);
    EXPECT_NEAR(topo.YOffset, -30, 1e-5);
    // Largest value 512e-10 m: nanometres. Rows are mirrored: column 0 holds the
    // row's last integer.
    EXPECT_EQ(topo.ZUnit, "nm");
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), 1e9 * (256 * double(1e-10f)));
    EXPECT_DOUBLE_EQ(Px(w[0], 255, 0), 1e9 * (1 * double(1e-10f)));
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 1), 1e9 * (512 * double(1e-10f)));

    EXPECT_EQ(w[1]->Werte->ZUnit, "mV");
    EXPECT_DOUBLE_EQ(Px(w[1], 0, 0), 1000 * (3 * double(1e-3f)));
    EXPECT_DOUBLE_EQ(Px(w[1], 2, 1), 1000 * (4 * double(1e-3f)));
    EXPECT_TRUE(w[2]->Werte->ZUnit.isEmpty());
    EXPECT_DOUBLE_EQ(Px(w[2], 0, 0), 6);
    EXPECT_DOUBLE_EQ(Px(w[2], 2, 0), 2);
    // The range comes from the values once the window is finished.
    EXPECT_DOUBLE_EQ(w[2]->Werte->Min, 2);
    EXPECT_DOUBLE_EQ(w[2]->Werte->Max, 12);
}

TEST_F(RhkLoad, Sm4FaultsShowTheCompletePagesOrNothing)
{
    // A page header beyond the end of the file: the page before it is still shown.
    std::vector<Sm4FixturePage> pages(2);
    pages[1].headerOffset = 1 << 20;
    ASSERT_EQ(LoadSm4File(Write("broken.sm4", BuildSm4(pages))), 4);
    auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.broken__Topo");
    EXPECT_FALSE(w[0]->Werte->UpdateLock);

    // A page too wide for the reader (like a long noise spectrum) is skipped without
    // failing its file: beside a page that can be shown the file opens as before; alone
    // it says so. A file with only empty pages, without pages or without page index
    // holds nothing to show.
    Sm4FixturePage wide;
    wide.width = 70000;
    wide.height = 1;
    EXPECT_EQ(LoadSm4File(Write("wide.sm4", BuildSm4({wide}))), 5);
    EXPECT_EQ(Images().size(), 1u);
    EXPECT_EQ(LoadSm4File(Write("wideandtopo.sm4", BuildSm4({wide, Sm4FixturePage{}}))), 0);
    w = Images();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1]->ScreenName->Name, "wideandtopo");
    form->DeleteWerte(w[1]);
    Sm4FixturePage zeroWide;
    zeroWide.width = 0;
    EXPECT_EQ(LoadSm4File(Write("zero.sm4", BuildSm4({zeroWide}))), 3);
    EXPECT_EQ(LoadSm4File(Write("empty.sm4", BuildSm4({}))), 3);
    Sm4FixtureOptions noIndex;
    noIndex.indexEntry = false;
    EXPECT_EQ(LoadSm4File(Write("noindex.sm4", BuildSm4({Sm4FixturePage{}}, noIndex))), 3);
    EXPECT_EQ(LoadSm4File(Write("short.sm4", QByteArray(20, '\0'))), 4);
    EXPECT_EQ(Images().size(), 1u);
}

// Opened from the dialog, a file whose only page is beyond the reader's limits is
// named with the reason in the summary box, and opens no window.
TEST_F(RhkLoad, Sm4PageBeyondTheLimitsIsReportedByName)
{
    Sm4FixturePage wide;
    wide.width = 70000;
    wide.height = 1;
    const QString file = Write("noise.sm4", BuildSm4({wide}));
    TFileChoice choice;
    choice.Ok = true;
    choice.Files = {file};
    TestUi().FileAnswers.push_back(choice);
    form->MenuOpenClick();
    EXPECT_TRUE(Images().empty());
    const auto messages = TestUi().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, file + " : Page beyond the reader's limits\n\r");
    EXPECT_EQ(messages[0].Caption, "Some Files can not be loaded:");
}

TEST_F(RhkLoad, Sm3PagesKeepTheirOwnPrefixes)
{
    std::vector<Sm3FixturePage> pages(2);
    pages[0].pageType = 1;
    pages[0].width = 512;
    pages[0].height = 1;
    pages[0].xScale = 2e-10f;
    pages[0].yScale = 1e-9f;
    pages[0].xOffset = 5e-8f;
    pages[0].texts = {"a", "text"};
    pages[1].pageType = 25;
    pages[1].zScale = 1000;
    QByteArray bytes = BuildSm3(pages);
    bytes.append("stray", 5);   // fewer bytes than a page header: ignored
    const QString file = Write("s3.sm3", bytes);

    ASSERT_EQ(LoadSm3File(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 2u);
    for (TForm2* win : w) ExpectFinished(win, file, "RHK SM3");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.s3_Topo");
    EXPECT_EQ(w[1]->ScreenName->FullName(), "2.s3_APD");

    const TWerte& topo = *w[0]->Werte;
    EXPECT_EQ(topo.XUnit, "nm");
    EXPECT_NEAR(topo.XSize, 102.4, 1e-4);
    EXPECT_NEAR(topo.XOffset, 50, 1e-4);
    EXPECT_EQ(topo.YUnit, "pm");             // 1e-9 m is below the "n" bound of 4e-9
    EXPECT_NEAR(topo.YSize, 1000, 1e-3);
    EXPECT_EQ(topo.ZUnit, "m");              // largest 512: no prefix
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), 512);
    EXPECT_DOUBLE_EQ(Px(w[0], 511, 0), 1);

    EXPECT_EQ(w[1]->Werte->ZUnit, "kHz");
    EXPECT_DOUBLE_EQ(Px(w[1], 0, 0), 3);
    EXPECT_DOUBLE_EQ(Px(w[1], 0, 1), 6);

    // Cut inside the second page's data: the first page is shown, the file is broken.
    const QByteArray full = BuildSm3(pages);
    ASSERT_EQ(LoadSm3File(Write("cut.sm3", full.left(full.size() - 10))), 4);
    EXPECT_EQ(Images().size(), 3u);
    EXPECT_EQ(LoadSm3File(Write("none.sm3", QByteArray())), 4);
    EXPECT_EQ(Images().size(), 3u);
}

TEST_F(RhkLoad, Sm2PagesScaleTheirZUnitAndStopAtAForeignHeader)
{
    std::vector<Sm2FixturePage> pages(3);
    pages[1].direction = "1";
    pages[1].data = {40000, 1, 2, 3, 4, 5};
    pages[2].version = "3.2";
    const QString file = Write("s2.sm2", BuildSm2(pages));

    ASSERT_EQ(LoadSm2File(file), 3);   // the third page is of another version
    const auto w = Images();
    ASSERT_EQ(w.size(), 2u);
    for (TForm2* win : w) ExpectFinished(win, file, "PLEN/RHK SM2");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.s2_Forward");
    EXPECT_EQ(w[1]->ScreenName->FullName(), "2.s2_Backward");

    const TWerte& fwd = *w[0]->Werte;
    EXPECT_EQ(fwd.Width, 3);
    EXPECT_EQ(fwd.Height, 2);
    EXPECT_EQ(fwd.XUnit, "nm");
    EXPECT_DOUBLE_EQ(fwd.XSize, 1.5);
    EXPECT_DOUBLE_EQ(fwd.XOffset, 10);
    EXPECT_EQ(fwd.YUnit, "pm");                // 0.5 nm
    EXPECT_DOUBLE_EQ(fwd.YSize, 500);
    EXPECT_DOUBLE_EQ(fwd.YOffset, -4000);
    EXPECT_EQ(fwd.ZUnit, "nA");                // largest 6: unchanged
    const double row0[] = {3, 2, 1};
    for (int x = 0; x < 3; ++x) EXPECT_DOUBLE_EQ(Px(w[0], x, 0), row0[x]);
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 1), 6);

    // Largest 40000 nA is 40 µA.
    EXPECT_EQ(w[1]->Werte->ZUnit, QString::fromUtf8("µA"));
    EXPECT_DOUBLE_EQ(Px(w[1], 2, 0), 40);
    EXPECT_DOUBLE_EQ(Px(w[1], 0, 0), 2e-3);
}

TEST_F(RhkLoad, MissingAndUnreadableFilesMakeNoWindow)
{
    struct Case { int32_t (*load)(const QString&); const char* name; };
    const Case cases[] = {{LoadSm4File, "x.sm4"}, {LoadSm3File, "x.sm3"}, {LoadSm2File, "x.sm2"}};
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sm4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.load(File(c.name)), 1);
        EXPECT_EQ(c.load(File("folder.sm4")), 2);
    }
    EXPECT_TRUE(Images().empty());
}
