// The example files are our writers' output for the records in wsxm_examples.h.
// MILVO_WRITE_EXAMPLES=1 writes them into examples/; otherwise the committed files
// must match and open. Gwyddion, where installed, must read the image as well.
#include "wsxm_examples.h"
#include "gwy_reader.h"
#include "tests/app/opendispatch/open_fixture.h"
#include "formats/wsxm/codec/wsxm_image_encode.h"
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kExamples = QStringLiteral(MILVO_SOURCE_DIR "/examples/");

void ExpectExample(const QString& name, const QByteArray& bytes)
{
    const QString path = kExamples + name;
    if (qEnvironmentVariable("MILVO_WRITE_EXAMPLES") == QLatin1String("1")) {
        ASSERT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
        return;
    }
    EXPECT_EQ(ReadBytes(path), bytes) << path.toStdString()
                                      << " differs from its generator (MILVO_WRITE_EXAMPLES=1 rewrites it)";
}

using ExampleFiles = OpenFixture;

} // namespace

TEST(Examples, MatchTheirGenerator)
{
    ExpectExample("topography.stp", EncodeWsxmImage(ExampleTopography()));
    ExpectExample("gold.lut", EncodeWSxMPalette(ExampleGoldPalette()));
}

TEST_F(ExampleFiles, OpenThroughTheDispatch)
{
    EXPECT_EQ(form->loaddata(kExamples + "topography.stp"), "");
    TForm2* win = OnlyImage();
    ASSERT_TRUE(win);
    const TWerte& g = *win->Werte;
    EXPECT_EQ(g.Width, 64);
    EXPECT_EQ(g.Height, 64);
    EXPECT_EQ(g.ZUnit, "nm");
    EXPECT_EQ(g.XUnit, "nm");
    EXPECT_DOUBLE_EQ(g.XSize, 500);
    const tstpdouble r = ExampleTopography();
    EXPECT_EQ(g.GetValue(44, 18), r.Data[44][18]);
    EXPECT_EQ(g.Palette.BlueCount, 3);

    colorwin->loadlut(kExamples + "gold.lut");
    EXPECT_EQ(colorwin->WorkCurve.RedCount, 4);
    EXPECT_EQ(colorwin->WorkCurve.Green[2].Y, 105);
}

// Gwyddion's own checks: --check reports nothing, --identify names WSxM, and its
// conversion to GWY holds a 64 x 64 field of 500 nm square whose values are ours, at
// our columns and rows (Gwyddion rescales double data to the stated "Z Amplitude",
// so they agree up to one common factor near 1e-9 m/nm).
TEST(Interop, GwyddionReadsOurImage)
{
    const QString gwyddion = QStandardPaths::findExecutable("gwyddion");
    if (gwyddion.isEmpty()) GTEST_SKIP() << "gwyddion not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const tstpdouble rec = ExampleTopography();
    const QString file = dir.filePath("topo.stp");
    ASSERT_TRUE(WriteBytes(file, EncodeWsxmImage(rec)));

    auto run = [&](const QStringList& args, QByteArray& out) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());   // its settings go there
        p.setProcessEnvironment(env);
        p.start(gwyddion, QStringList{"--no-splash"} + args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        out = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray out;
    EXPECT_EQ(run({"--check", file}, out), 0) << out.toStdString();
    EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    EXPECT_EQ(run({"--identify", file}, out), 0);
    EXPECT_TRUE(out.contains("WSxM")) << out.toStdString();

    const QString gwy = dir.filePath("topo.gwy");
    ASSERT_EQ(run({"--convert-to-gwy=" + gwy, file}, out), 0) << out.toStdString();
    const QByteArray bytes = ReadBytes(gwy);
    TGwyField f;
    ASSERT_TRUE(TGwyReader(bytes).FirstField(f)) << "no data field in " << gwy.toStdString();
    EXPECT_EQ(f.XRes, 64);
    EXPECT_EQ(f.YRes, 64);
    EXPECT_NEAR(f.XReal, 500e-9, 1e-15);
    EXPECT_NEAR(f.YReal, 500e-9, 1e-15);
    EXPECT_EQ(f.XYUnit, "m");
    EXPECT_EQ(f.ZUnit, "m");
    ASSERT_EQ(f.Data.size(), 64u * 64u);
    const double k = f.Data[0] / rec.Data[0][0];
    EXPECT_NEAR(k, 1e-9, 0.01e-9);
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c) {
            const double mine = rec.Data[size_t(c)][size_t(r)];
            ASSERT_NEAR(f.Data[size_t(r) * 64 + size_t(c)], k * mine, 1e-12 * std::fabs(k * mine))
                << "column " << c << ", row " << r;
        }
}
