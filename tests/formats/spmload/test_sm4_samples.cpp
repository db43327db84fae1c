// Every real SM4 file opens without a fault, one finished window per page the decoder
// keeps; a few files pinned window by window (extents and topography values agree with
// Gwyddion's reading of the same files).
#include "formats/rhk/rhk_load.h"
#include "formats/rhk/codec/sm4_decode.h"
#include "spmload_support.h"

namespace {

class Sm4Samples : public SpmLoad {
protected:
    void DeleteAll()
    {
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
    }
    std::vector<TForm2*> Load(const char* name, int32_t expected)
    {
        EXPECT_EQ(LoadSm4File(SamplePath(QStringLiteral("sm4/") + name)), expected) << name;
        return Images();
    }
};

void ExpectAxes(const TWerte& g, const QString& unit, double size, double xOffset, double yOffset)
{
    EXPECT_EQ(g.XUnit, unit);
    EXPECT_EQ(g.YUnit, unit);
    EXPECT_NEAR(g.XSize, size, 1e-6);
    EXPECT_NEAR(g.YSize, size, 1e-6);
    EXPECT_NEAR(g.XOffset, xOffset, 1e-6);
    EXPECT_NEAR(g.YOffset, yOffset, 1e-6);
}

} // namespace

TEST_F(Sm4Samples, EveryFileOpensOneFinishedWindowPerPage)
{
    SKIP_WITHOUT_SAMPLE("sm4");
    const QDir d(SamplePath("sm4"));
    const QStringList names = d.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = d.filePath(name);
        Tsm4 decoded;
        ASSERT_EQ(DecodeSm4File(file, decoded), 0);
        EXPECT_EQ(LoadSm4File(file), decoded.Pages.empty() ? 5 : 0);
        const auto w = Images();
        ASSERT_EQ(w.size(), decoded.Pages.size());
        for (size_t i = 0; i < w.size(); ++i) {
            ExpectFinished(w[i], file, "RHK SM4");
            EXPECT_EQ(w[i]->Werte->Width, decoded.Pages[i].Width);
            EXPECT_EQ(w[i]->Werte->Height, decoded.Pages[i].Height);
            EXPECT_EQ(w[i]->ScreenName->Suffix, decoded.Pages[i].Suffix);
            EXPECT_EQ(w[i]->ScreenName->Ext, ".sm4");
        }
        DeleteAll();
    }
    // A noise spectrum of 262145 points is wider than a page can be: no window, and
    // the reason.
    EXPECT_EQ(Load("NoiseSpectrum_0001.sm4", 5).size(), 0u);
}

TEST_F(Sm4Samples, TopographyBesideCurrentPages)
{
    SKIP_WITHOUT_SAMPLE("sm4/topo_ABC_Graphite-Sample5_9K_2021_08_13_19_11_10_065.sm4");
    const auto w = Load("topo_ABC_Graphite-Sample5_9K_2021_08_13_19_11_10_065.sm4", 0);
    ASSERT_EQ(w.size(), 6u);
    const QString base = "topo_ABC_Graphite-Sample5_9K_2021_08_13_19_11_10_065";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool topo = i >= 4;   // four current pages (type 2), then forward and backward topography
        EXPECT_EQ(w[i]->ScreenName->FullName(), QString::number(i + 1) + "." + base + (topo ? "__Topo" : ""));
        EXPECT_EQ(w[i]->Werte->Width, 128);
        EXPECT_EQ(w[i]->Werte->Height, 128);
        ExpectAxes(*w[i]->Werte, "nm", 75.000002652814146, -48.363492766156924, 46.824741417594851);
        EXPECT_EQ(w[i]->Werte->ZUnit, topo ? "nm" : "");
    }
    const TWerte& fwd = *w[4]->Werte;
    EXPECT_NEAR(Px(w[4], 0, 0), -93.443020921096149, 1e-9);
    EXPECT_NEAR(Px(w[4], 127, 127), -92.18149401804078, 1e-9);
    EXPECT_NEAR(fwd.Min, -97.277185478719232, 1e-9);
    EXPECT_NEAR(fwd.Max, -87.327089967774214, 1e-9);
    // Current pages keep their raw amperes (no unit, no prefix).
    EXPECT_NEAR(Px(w[2], 0, 0), 1.2028171607766808e-10, 1e-20);
}

TEST_F(Sm4Samples, LithographyPagesOfOtherTypes)
{
    SKIP_WITHOUT_SAMPLE("sm4/C_M_lito_fluo_rojo_0004.sm4");
    const auto w = Load("C_M_lito_fluo_rojo_0004.sm4", 0);
    ASSERT_EQ(w.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool topo = i >= 8;   // types 27 and 3 have no suffix and no unit
        EXPECT_EQ(w[i]->ScreenName->Suffix, topo ? "_Topo" : "");
        EXPECT_EQ(w[i]->Werte->ZUnit, topo ? "nm" : "");
        ExpectAxes(*w[i]->Werte, QString::fromUtf8("µm"), 79.999997979030013, 0.0047683714754498396,
                   0.00095367425068104694);
    }
    EXPECT_NEAR(Px(w[8], 0, 0), 391.23534167906371, 1e-9);
    EXPECT_NEAR(w[9]->Werte->Max, 716.55271627335537, 1e-9);
    EXPECT_NEAR(Px(w[4], 0, 0), 2.42462158203125, 1e-12);
}

TEST_F(Sm4Samples, SpectraPagesBecomeImagesAndUpperCaseExtensionsAreLowered)
{
    SKIP_WITHOUT_SAMPLE("sm4/test_iv.SM4");
    const auto w = Load("test_iv.SM4", 0);
    ASSERT_EQ(w.size(), 5u);
    for (TForm2* win : w) {
        EXPECT_EQ(win->ScreenName->Name, "test_iv");
        EXPECT_EQ(win->ScreenName->Ext, ".sm4");
        EXPECT_EQ(win->Werte->Width, 299);
        EXPECT_EQ(win->Werte->Height, 5);
        // Points across, curves down; the x extent is the header's scale in "m".
        EXPECT_EQ(win->Werte->XUnit, "m");
        EXPECT_NEAR(win->Werte->XSize, 3.01116943359375, 1e-12);
        EXPECT_NEAR(win->Werte->XOffset, -1.50054931640625, 1e-12);
        EXPECT_DOUBLE_EQ(win->Werte->YSize, 5);
    }
    EXPECT_NEAR(Px(w[2], 0, 0), 0.3662109375, 1e-15);
    EXPECT_NEAR(w[2]->Werte->Max, 0.732421875, 1e-15);
}
