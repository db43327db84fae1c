// The SIF decoder: both text layouts from files built in code, the header check and
// block flags, every way a file can be broken, and the real files against the camera
// program's own exports.
#include "formats/spectra/codec/sif_decode.h"
#include "sif_fixture.h"
#include "testsupport.h"
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

int Decode(const QByteArray& b, SifData& out)
{
    return DecodeSif(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), out);
}

int Decode(const QByteArray& b)
{
    SifData out;
    return Decode(b, out);
}

float FromBits(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

std::vector<std::string> Pieces(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> out;
    for (std::string_view p : SplitString(text, delimiter)) out.emplace_back(p);
    return out;
}

} // namespace

TEST(SifText, SplitStringKeepsInnerEmptyPiecesAndDropsOneTrailing)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Pieces("a b c", " "), (V{"a", "b", "c"}));
    EXPECT_EQ(Pieces("a  b", " "), (V{"a", "", "b"}));
    EXPECT_EQ(Pieces("a b ", " "), (V{"a", "b"}));
    EXPECT_EQ(Pieces("a b  ", " "), (V{"a", "b", ""}));
    EXPECT_EQ(Pieces(" 1024 1", " "), (V{"", "1024", "1"}));
    EXPECT_EQ(Pieces("", " "), V{});
    EXPECT_EQ(Pieces("abc", " "), (V{"abc"}));
    EXPECT_EQ(CountChar("a b  c", " "), 3);
    EXPECT_EQ(CountChar("aaa", "aa"), 0);
    EXPECT_EQ(CountChar("aaa", ""), 0);
}

TEST(SifCalibration, PixelNumbersStartAtOneAndYIsACubic)
{
    TCalibImage c;
    c.X = {500.0f, 0.1f, 0, 0};
    EXPECT_NEAR(SifX(c, 0), 500.1, 1e-4);
    EXPECT_NEAR(SifX(c, 9), 501.0, 1e-4);   // the tenth pixel
    c.X = {0, 0, 1, 0};
    EXPECT_EQ(SifX(c, 2), 9.0);
    c.X = {0, 0, 0, 2};
    EXPECT_EQ(SifX(c, 1), 16.0);
    // The quadratic part is rounded to single precision, the cubic term is not.
    c.X = {405.184510498139f, 0.0486615559015733f, 0, 1e-9f};
    const float s = float(double(c.X[0]) + double(c.X[1]) * 3.0);
    EXPECT_EQ(SifX(c, 2), double(s) + double(1e-9f) * 27.0);
    c.Y = {1, 2, 3, 4};
    EXPECT_EQ(SifY(c, 2.0f), 1 + 4 + 12 + 32);
}

TEST(SifDecode, OldLayoutBlock)
{
    SifBlockFixture f;
    f.desc = "DH734_18mm";
    f.acq = "H:\\runs\\boron.sif";
    f.user = "line one\nline two";
    f.x = {199.501, 0.0134532, 2.35601e-07, 1.65175e-11};
    f.y = {1, 2, 0, 0};
    f.frames = 2;
    f.length = 3;
    SifData d;
    ASSERT_EQ(Decode(SifFile(f), d), 0);
    ASSERT_EQ(d.Blocks.size(), 1u);
    const SifBlock& b = d.Blocks[0];
    EXPECT_EQ(b.Header.Version, 65555u);
    EXPECT_EQ(b.Header.Description, "DH734_18mm");
    EXPECT_EQ(b.Header.FileName, "H:\\runs\\boron.sif");
    EXPECT_EQ(b.Header.UserText, "line one\nline two");
    EXPECT_EQ(b.Calib.Version, 65539u);
    EXPECT_EQ(b.Calib.Chars, (std::array<char, 6>{'\x02', '\0', '\x01', '\0', '\x01', '\0'}));
    EXPECT_EQ(b.Calib.X, (std::array<float, 4>{199.501f, 0.0134532f, 2.35601e-07f, 1.65175e-11f}));
    EXPECT_EQ(b.Calib.Y, (std::array<float, 4>{1, 2, 0, 0}));
    EXPECT_EQ(b.Calib.Further, (std::array<float, 3>{422, 13, 13}));
    EXPECT_EQ(b.Calib.XTitle, "Wavelength");
    EXPECT_EQ(b.Calib.YTitle, "Counts");
    EXPECT_EQ(b.Calib.ZTitle, "Pixel number");
    const TsifImage& img = b.Image;
    EXPECT_EQ(img.FrameCount, 2);
    EXPECT_EQ(img.SubImageCount, 1);
    EXPECT_EQ(img.ImageLength, 3u);
    EXPECT_EQ(img.TotalLength, 6u);
    EXPECT_EQ(img.Area, (std::array<int32_t, 4>{1, 1, 3, 1}));
    EXPECT_EQ(img.SubImages.at(0), (std::array<int32_t, 6>{1, 1, 3, 1, 1, 1}));
    EXPECT_EQ(img.TimeStamps, (std::vector<uint32_t>{0, 10}));
    EXPECT_EQ(img.Data, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b.Frame(1)[0], 4.0f);
}

TEST(SifDecode, NewLayoutFindsTheCalibrationAndSkipsTheLinesBeforeTheCounts)
{
    for (int flag : {0, 1}) {
        SifBlockFixture f;
        f.modern = true;
        f.dataFlag = flag;
        f.frames = 3;
        f.length = 2;
        f.x = {405.184510498139, 0.0486615559015733, -3.17780657750795e-07, -1.1864020166803e-10};
        // The counts start with the bytes "0\n": only one flag line is skipped.
        f.data = {FromBits(0x44000A30), FromBits(0x44000A31), -1.5f, 1e30f, 7, 8};
        SifData d;
        ASSERT_EQ(Decode(SifFile(f), d), 0) << flag;
        ASSERT_EQ(d.Blocks.size(), 1u);
        const SifBlock& b = d.Blocks[0];
        EXPECT_EQ(b.Header.Version, 65567u);
        EXPECT_EQ(b.Header.Description, "DU888_BV");
        EXPECT_EQ(b.Calib.Version, 65540u);
        EXPECT_EQ(b.Calib.X[0], 405.184510498139f);
        EXPECT_EQ(b.Calib.XTitle, "Wavelength");
        EXPECT_EQ(b.Calib.ZTitle, "Pixel number");
        EXPECT_EQ(b.Image.TimeStamps, (std::vector<uint32_t>{0, 10, 20}));   // leading blanks allowed
        EXPECT_EQ(b.Image.Data, f.data) << flag;
    }
}

TEST(SifDecode, HeaderCheck)
{
    const SifBlockFixture f;
    struct Case {
        std::string line1, word;
        int rc;
    };
    const Case cases[] = {
        {"Andor Technology Multi-Channel File", "65538", 0},
        {"Andor Technology Multi-Channel File", "65540", 0},   // the magic line alone suffices
        {"Some other program", "65538", 0},                    // so does the version word
        {"Some other program", "65540", 3},
        {"Andor Technology Multi-Channel File ", "65540", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(SifFile({{"1", f}}, c.line1, c.word)), c.rc) << c.line1 << c.word;
    EXPECT_EQ(Decode(QByteArray()), 3);
    EXPECT_EQ(Decode("Andor Technology Multi-Channel File"), 3);   // no line end at all
    EXPECT_EQ(Decode("Andor Technology Multi-Channel File\n65538"), 4);
    EXPECT_EQ(Decode("some text\nwithout the word\n"), 3);
}

TEST(SifDecode, BlockFlags)
{
    SifBlockFixture a, b;
    b.modern = true;
    b.acq = "second";
    SifData d;
    // A flag other than "1" is consumed without a block.
    ASSERT_EQ(Decode(SifFile({{"0", {}}, {"1", a}}), d), 0);
    EXPECT_EQ(d.Blocks.size(), 1u);
    // Several blocks, each in its own layout.
    ASSERT_EQ(Decode(SifFile({{"1", a}, {"0", {}}, {"1", b}}), d), 0);
    ASSERT_EQ(d.Blocks.size(), 2u);
    EXPECT_EQ(d.Blocks[1].Header.FileName, "second");
    // Only four flags are read: a fifth "1" is never looked at.
    ASSERT_EQ(Decode(SifFile({{"0", {}}, {"0", {}}, {"0", {}}, {"0", {}}, {"1", a}}), d), 4);
    EXPECT_TRUE(d.Blocks.empty());
}

TEST(SifDecode, BrokenBlocks)
{
    struct Case {
        const char* what;
        std::function<void(SifBlockFixture&)> change;
    };
    const Case cases[] = {
        {"fewer values than frames x length", [](SifBlockFixture& f) { f.total = 3; }},
        {"no frames", [](SifBlockFixture& f) { f.frames = 0; }},
        {"negative frame count", [](SifBlockFixture& f) { f.frames = -1; }},
        {"empty frames", [](SifBlockFixture& f) { f.length = 0; }},
        {"more values than the file holds", [](SifBlockFixture& f) { f.total = 1000; }},
        {"values beyond 32 bits", [](SifBlockFixture& f) { f.total = int64_t(1) << 32; }},
        {"a calibration that is no number", [](SifBlockFixture& f) { f.x[0] = NAN; }},
    };
    for (const Case& c : cases) {
        SifBlockFixture f;
        c.change(f);
        EXPECT_EQ(Decode(SifFile(f)), 4) << c.what;
    }
    // Texts in place of numbers, negative lengths, missing fields.
    const QByteArray good = SifFile(SifBlockFixture());
    struct Edit {
        const char* from;
        const char* to;
    };
    const Edit edits[] = {
        {" 8\nDU888_BV", " -1\nDU888_BV"},
        {" 8\nDU888_BV", " x\nDU888_BV"},
        {" 1024 1 16\n", " 1024 1\n"},
        {"65538 0\n", "65538 -5\n"},
        {"12\nPixel number", "99999\nPixel number"},
        {"65538 1 1 4 1 1 1 4 4\n", "65538 1 1 4 1 1 1 4\n"},
        {"65538 1 1 4 1 1 1 0\n", "65538 1 1 4 1 1 1 -3\n"},
    };
    for (const Edit& e : edits) {
        QByteArray bad = good;
        ASSERT_TRUE(bad.contains(e.from)) << e.from;
        bad.replace(e.from, e.to);
        EXPECT_EQ(Decode(bad), 4) << e.to;
    }
}

TEST(SifDecode, EveryCutOfAFileIsBrokenAndKeepsOnlyCompleteBlocks)
{
    SifBlockFixture a, b;
    a.frames = 2;
    b.modern = true;
    const QByteArray full = SifFile({{"1", a}, {"1", b}});
    SifData d;
    ASSERT_EQ(Decode(full, d), 0);
    ASSERT_EQ(d.Blocks.size(), 2u);
    // The file ends in a fifth flag line "0\n" that is never read.
    for (qsizetype n = 0; n < full.size() - 2; ++n) {
        const int rc = Decode(full.left(n), d);
        ASSERT_TRUE(rc == 3 || rc == 4) << n;
        ASSERT_LE(d.Blocks.size(), 2u) << n;
        if (!d.Blocks.empty()) {
            EXPECT_EQ(d.Blocks[0].Image.Data, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        }
        if (d.Blocks.size() == 2) {
            EXPECT_EQ(d.Blocks[1].Image.Data, (std::vector<float>{1, 2, 3, 4}));
        }
    }
    EXPECT_EQ(Decode(full.left(full.size() - 2), d), 0);
    // A broken second block leaves the first.
    QByteArray bad = full;
    bad.replace("65541 1 1 4 1 1 1 4 4", "65541 1 1 4 1 1 1 9 4");
    ASSERT_EQ(Decode(bad, d), 4);
    ASSERT_EQ(d.Blocks.size(), 1u);
    EXPECT_EQ(d.Blocks[0].Header.Version, 65555u);
}

TEST(SifDecode, FileOpenResults)
{
    QTemporaryDir dir;
    SifData d;
    EXPECT_EQ(DecodeSif(dir.filePath("missing.sif"), d), 1);
    EXPECT_EQ(DecodeSif(dir.path(), d), 2);
    const QString path = dir.filePath("a.sif");
    ASSERT_TRUE(WriteBytes(path, SifFile(SifBlockFixture())));
    EXPECT_EQ(DecodeSif(path, d), 0);
    EXPECT_EQ(d.Blocks.size(), 1u);
    ASSERT_TRUE(WriteBytes(path, QByteArray()));
    EXPECT_EQ(DecodeSif(path, d), 3);
}

TEST(SifSamples, EveryFileDecodes)
{
    SKIP_WITHOUT_SAMPLE("sif");
    struct Case {
        const char* file;
        size_t blocks;
        uint32_t version;
        int32_t frames;
        uint32_t length;
        const char* model;
        const char* xTitle;
        const char* yTitle;
    };
    const Case cases[] = {
        {"DD58_785_1_Fe2O3_5x10s.sif", 1, 65567, 1, 1024, "DU420_BX2DD", "Raman shift", "Counts"},
        {"boron_0.05_1us_750ns_5.sif", 1, 65555, 1, 23430, "DH734_18mm", "Wavelength", "Counts"},
        {"cli-0.sif", 2, 65567, 1, 1024, "DU420_OE", "Wavelength", "Counts (Bg corrected per second)"},
        {"image.sif", 2, 65559, 1, 262144, "DU897_BV", "Pixel number", "Counts"},
        {"measurement.sif", 1, 65567, 20, 1024, "DH334T-18F-63", "Wavelength", "Counts"},
        {"raman1.sif", 1, 65567, 1, 1024, "DU888_BV", "Wavelength", "Counts"},
        {"rubpy3 in ethanolpulsed.sif", 1, 65567, 1, 1024, "DV420_BU2", "Raman shift", "Counts"},
        {"step_and_glue.sif", 2, 65567, 1, 4711, "DU401_BVF", "Wavelength", "Counts"},
        {"test.sif", 1, 65564, 1, 65536, "DU897_BV", "Pixel number", "Counts"},
    };
    for (const Case& c : cases) {
        SifData d;
        ASSERT_EQ(DecodeSif(SamplePath(QStringLiteral("sif/") + c.file), d), 0) << c.file;
        ASSERT_EQ(d.Blocks.size(), c.blocks) << c.file;
        for (const SifBlock& b : d.Blocks) {
            EXPECT_EQ(b.Header.Version, c.version) << c.file;
            EXPECT_EQ(b.Image.FrameCount, c.frames) << c.file;
            EXPECT_EQ(b.Image.ImageLength, c.length) << c.file;
            EXPECT_EQ(b.Header.Description, c.model) << c.file;
            EXPECT_EQ(b.Calib.XTitle, c.xTitle) << c.file;
        }
        EXPECT_EQ(d.Blocks[0].Calib.YTitle, c.yTitle) << c.file;
    }
}

namespace {

// The rows "x<TAB>counts" of an ASCII export, after its header lines if any.
std::vector<std::pair<double, double>> ExportRows(const QString& file)
{
    std::vector<std::pair<double, double>> rows;
    for (const QByteArray& line : ReadBytes(file).split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('\t');
        bool okX = false, okY = false;
        if (f.size() < 2) continue;
        const double x = f[0].toDouble(&okX), y = f[1].toDouble(&okY);
        if (okX && okY) rows.emplace_back(x, y);
    }
    return rows;
}

void ExpectMatchesExport(const char* sif, const char* asc)
{
    SifData d;
    ASSERT_EQ(DecodeSif(SamplePath(QStringLiteral("sif/") + sif), d), 0);
    const SifBlock& b = d.Blocks.at(0);
    const auto rows = ExportRows(SamplePath(QStringLiteral("sif/reference/") + asc));
    ASSERT_EQ(rows.size(), size_t(b.Image.ImageLength)) << asc;
    for (uint32_t j = 0; j < b.Image.ImageLength; ++j) {
        // The export prints single-precision x with eight digits; ours is single
        // precision too, up to one unit in its last place.
        ASSERT_NEAR(SifX(b.Calib, j), rows[j].first, 1e-4) << asc << " row " << j;
        const double y = SifY(b.Calib, b.Frame(0)[j]);
        ASSERT_NEAR(y, rows[j].second, std::fabs(rows[j].second) * 5e-6 + 1e-9) << asc << " row " << j;
    }
}

} // namespace

TEST(SifSamples, CalibratedValuesMatchTheCameraProgramsExports)
{
    SKIP_WITHOUT_SAMPLE("sif/reference/raman1.asc");
    ExpectMatchesExport("raman1.sif", "raman1.asc");
    ExpectMatchesExport("step_and_glue.sif", "step_and_glue.asc");
    SifData d;
    ASSERT_EQ(DecodeSif(SamplePath("sif/raman1.sif"), d), 0);
    // Counts of raman1 are whole numbers; the export shows them exactly.
    EXPECT_EQ(d.Blocks[0].Frame(0)[0], 280099.0f);
    EXPECT_EQ(d.Blocks[0].Frame(0)[1023], 2923172.0f);
    EXPECT_NEAR(SifX(d.Blocks[0].Calib, 0), 405.23318, 1e-4);
    EXPECT_NEAR(SifX(d.Blocks[0].Calib, 1023), 454.55334, 1e-4);
}

// Writes the seed corpus of the fuzz target when MILVO_WRITE_SIF_CORPUS names a folder
// (fuzz/corpus/sif); skipped otherwise.
TEST(SifCorpus, WriteSeeds)
{
    const QString folder = qEnvironmentVariable("MILVO_WRITE_SIF_CORPUS");
    if (folder.isEmpty()) GTEST_SKIP() << "set MILVO_WRITE_SIF_CORPUS to write the seeds";
    ASSERT_TRUE(QDir().mkpath(folder));
    SifBlockFixture old, modern, stamps;
    old.frames = 2;
    modern.modern = true;
    modern.x = {405.18, 0.0487, -3.2e-07, -1.2e-10};
    stamps.modern = true;
    stamps.dataFlag = 1;
    stamps.frames = 3;
    stamps.length = 2;
    const std::pair<const char*, QByteArray> seeds[] = {
        {"old_layout.sif", SifFile(old)},
        {"new_layout.sif", SifFile(modern)},
        {"stamp_lines.sif", SifFile(stamps)},
        {"two_blocks.sif", SifFile({{"1", old}, {"0", {}}, {"1", modern}})},
        {"version_word.sif", SifFile({{"1", old}}, "other first line", "65538")},
        {"truncated.sif", SifFile(modern).chopped(7)},
    };
    for (const auto& [name, bytes] : seeds) ASSERT_TRUE(WriteBytes(folder + "/" + name, bytes)) << name;
}
