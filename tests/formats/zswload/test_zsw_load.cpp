// The zipped sweep reader through the open dispatch: containers written in code with
// minizip, the windows they make, their failures, the temporary folder, entry names.
#include "tests/formats/load_fixture.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/zsw_load.h"
#include "tests/formats/zsw/zsw_fixture.h"
#include "windows/linegraph/specwin.h"
#include "windows/tables/spreadsheet.h"
#include <QDirIterator>
#include <utility>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

// `steps` step markers, step s (0-based) holding s + 1 photons in bin 10 + s; 0.25 ns bins.
QByteArray Stream(int steps)
{
    // One counter t stamps markers and photons alike, so each record is one tick later than the
    // one before. Stream(4) writes 4 markers and 1 + 2 + 3 + 4 = 10 photons, ending at t = 14.
    Pt3Fixture f = SweepStream();
    f.resolution = 0.25f;
    int64_t t = 0;
    for (int s = 0; s < steps; ++s) {
        StepMarker(f, t++);
        for (int p = 0; p <= s; ++p) f.Photon(t++, uint32_t(10 + s));
    }
    return f.Bytes();
}

// Row 1 holds wavelengths with growing gaps (1, 2, 4), so a spectrum that ignored the table and
// spaced its points evenly could not match them.
SweepRecordFixture WithTable()
{
    SweepRecordFixture r;
    r.table = true;
    r.rows = {{{1, 2, 3, 4}, {601, 602, 604, 608}, {-1, -2, -3, -4}}};
    return r;
}

// The entry names are the ones the loading tests rely on. The cases that leave out or rename an
// entry build their own list instead.
Entries Container(const QByteArray& pt3, const QByteArray& asw)
{
    return {{"data.pt3", pt3}, {"data.asw", asw}, {"data.bdf", "comment"}};
}

// Containers are written to dir while temporary files go to tmp, so whatever LeftInTmp finds was
// left by a load and not by the test itself.
class ZswLoad : public LoadFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The reader's temporary folders go here, so the test sees what is left.
        oldTmp = qgetenv("TMPDIR");
        // Qt reads TMPDIR whenever a temporary path is asked for, so setting it here also reaches
        // code that runs later in the test.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, and tmp is deleted with the fixture, so
        // later tests must not keep pointing there.
        qputenv("TMPDIR", oldTmp);
        AppFixture::TearDown();
    }

    // A zip archive of the entries, stored (method 0) or deflated.
    QString Zip(const QString& name, const Entries& entries, int method = Z_DEFLATED) const
    {
        const QString path = dir.filePath(name);
        zipFile zf = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        // EXPECT and not ASSERT throughout, because ASSERT returns without a value and this
        // function has to return the path.
        EXPECT_TRUE(zf);
        for (const auto& [entry, bytes] : entries) {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip(zf, entry.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                          method ? Z_DEFAULT_COMPRESSION : 0),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(zf), ZIP_OK);
        }
        // Closing writes the central directory at the end of the archive. Without it a reader
        // finds no entries, so the path is only usable after this call.
        EXPECT_EQ(zipClose(zf, nullptr), ZIP_OK);
        return path;
    }
    // The line graph of that suffix made from the container of that name.
    Tspecwin* Graph(const QString& suffix, const QString& name = {}) const
    {
        // The first match wins and an empty name accepts any container. Once a test has loaded
        // several containers, the name is needed to tell their graphs apart. Returns null when
        // nothing matches.
        for (Tspecwin* w : Windows<Tspecwin>())
            if (w->ScreenName->Suffix == suffix && (name.isEmpty() || w->ScreenName->Name == name)) return w;
        return nullptr;
    }
    QStringList LeftInTmp() const
    {
        // Hidden entries and subfolders are listed too, so an empty result means that even the
        // folder made for the extraction is gone.
        QStringList left;
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) left << it.next();
        return left;
    }

    QTemporaryDir tmp;
    QByteArray oldTmp;
};

// Needs a non-null graph with at least one series; neither is checked here.
const TLineSeries& Curve(const Tspecwin* w) { return *w->Spectra.at(0); }

} // namespace

TEST_F(ZswLoad, ContainerMakesDecayCurveSpectrumAndSetupSheet)
{
    const QString path = Zip("run.zsw", Container(Stream(4), WithTable().Bytes()));
    ASSERT_EQ(form->loaddata(path), "");
    // Two graphs and one sheet; the sheet appears only because the record carries a table.
    ASSERT_EQ(Registered(), 3);
    const auto graphs = Windows<Tspecwin>();
    const auto sheets = Windows<Tspreadsheet>();
    ASSERT_EQ(graphs.size(), 2u);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(form->ActiveWin, sheets[0]);   // the last one finished

    const Tspecwin* decay = Graph("TCSPC Curve");
    ASSERT_TRUE(decay);
    // The windows take the name of the container, not of the entry data.pt3 that the counts come
    // from.
    EXPECT_EQ(decay->ScreenName->Name, "run");
    EXPECT_EQ(decay->ScreenName->Ext, ".zsw");
    EXPECT_EQ(decay->ScreenName->FileName, path);
    EXPECT_EQ(decay->ScreenName->TypeText, "SymPhoTime Curve");
    EXPECT_EQ(decay->ScreenName->Suffix, "TCSPC Curve");
    EXPECT_EQ(decay->XUnit, "ns");
    EXPECT_EQ(decay->YUnit, "counts");
    EXPECT_EQ(decay->Chart.BottomAxis.Title.Caption, "time [ns]");
    EXPECT_EQ(decay->Chart.LeftAxis.Title.Caption, "Intensity [counts]");
    EXPECT_TRUE(decay->isVisible());
    ASSERT_EQ(decay->Spectra.size(), 1u);
    ASSERT_EQ(Curve(decay).Count(), 4097);
    for (int s = 0; s < 4; ++s) {
        // Step s is the only one with photons in bin 10 + s, so the sum over all steps is s + 1
        // there. Bin 13 holds 4 counts and lies at 0.25 * 13 = 3.25 ns.
        EXPECT_EQ(Curve(decay).GetY(10 + s), s + 1) << s;   // all four steps summed
        EXPECT_EQ(Curve(decay).GetX(10 + s), 0.25 * (10 + s));
    }
    // The bin below the first filled one must stay empty, which catches a curve shifted by one
    // bin. The last of the 4097 points has index 4096 and so lies at 4096 * 0.25 = 1024 ns.
    EXPECT_EQ(Curve(decay).GetY(9), 0);
    EXPECT_EQ(Curve(decay).GetX(4096), 1024);

    const Tspecwin* spectrum = Graph("Spectrum");
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->ScreenName->TypeText, "Tavrel/Lorvane");
    EXPECT_EQ(spectrum->ScreenName->Suffix, "Spectrum");
    EXPECT_EQ(spectrum->XUnit, "nm");
    EXPECT_EQ(spectrum->Chart.BottomAxis.Title.Caption, "Wavelength [nm]");
    // This test sets no integration, so the 500 is the record fixture's default; the next test
    // sets 20 and expects it in the same caption.
    EXPECT_EQ(spectrum->Chart.LeftAxis.Title.Caption, "Intensity [counts/500 ms]");
    ASSERT_EQ(Curve(spectrum).Count(), 4);
    const double xs[] = {601, 602, 604, 608};   // table row 1
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Curve(spectrum).GetX(k), xs[k]);
        // Each point is the photon total of one step: step k was written with k + 1 photons,
        // whatever bin they fell in.
        EXPECT_EQ(Curve(spectrum).GetY(k), k + 1);
    }

    Tspreadsheet* sheet = sheets[0];
    EXPECT_EQ(sheet->grid->ColCount(), 7);
    EXPECT_TRUE(sheet->isVisible());
    // Cells takes column, then row, and the table appears transposed behind a heading row and
    // column. Table row 1, value 3 (608) is therefore found at column 2, row 4.
    EXPECT_EQ(sheet->grid->Cells(1, 1), "1");
    EXPECT_EQ(sheet->grid->Cells(2, 4), "608");
    EXPECT_EQ(sheet->grid->Cells(3, 2), "-2");

    EXPECT_TRUE(LeftInTmp().isEmpty()) << LeftInTmp().join(", ").toStdString();
}

TEST_F(ZswLoad, WithoutTableTheStepsAreSpacedEvenlyAndNoSheetOpens)
{
    // Five step markers for N = 4: the decay curve sums all five, the spectrum has four points.
    SweepRecordFixture r;
    r.integration = 20;
    const QString path = Zip("five.zsw", Container(Stream(5), r.Bytes()));
    ASSERT_EQ(LoadZswFile(path), rcOk);
    const auto graphs = Windows<Tspecwin>();
    ASSERT_EQ(Registered(), 2);
    ASSERT_EQ(graphs.size(), 2u);
    // Bin 14 is filled by the fifth step alone, so 5 counts here show that the decay curve
    // includes the step beyond N.
    EXPECT_EQ(Curve(Graph("TCSPC Curve")).GetY(14), 5);
    const Tspecwin* spectrum = Graph("Spectrum");
    EXPECT_EQ(spectrum->Chart.LeftAxis.Title.Caption, "Intensity [counts/20 ms]");
    ASSERT_EQ(Curve(spectrum).Count(), 4);
    // Gives 500, 510, 520 and 530; the end value 540 is not itself a point.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Curve(spectrum).GetX(k), 500 + 10 * k);   // (540 - 500) / 4

    // Fewer steps than N: points only for the steps recorded.
    ASSERT_EQ(LoadZswFile(Zip("three.zsw", Container(Stream(3), r.Bytes()))), rcOk);
    // The graphs of five.zsw are still open, so the name is needed to pick the new spectrum.
    EXPECT_EQ(Curve(Graph("Spectrum", "three")).Count(), 3);
}

TEST_F(ZswLoad, NamesOfTheContainerDoNotMatter)
{
    // Upper-case extension, a dot-laden name, a name at the length limit: all load,
    // since the entries' files are named after the entries in a folder of their own.
    const QString longName = QString(251, 'a') + ".ZSW";
    for (const QString& name : {QStringLiteral("RUN.ZSW"), QStringLiteral("my.pt3.data.zsw"), longName}) {
        // Windows of earlier rounds stay open, so each round checks the increase: two graphs, and
        // no sheet since the record has no table.
        const int before = Registered();
        EXPECT_EQ(LoadZswFile(Zip(name, Container(Stream(2), SweepRecordFixture().Bytes()))), rcOk)
            << name.toStdString();
        EXPECT_EQ(Registered(), before + 2) << name.toStdString();
    }
    EXPECT_EQ(form->loaddata(dir.filePath("RUN.ZSW")), "");   // through the dispatch too
    EXPECT_TRUE(LeftInTmp().isEmpty());
}

TEST_F(ZswLoad, BadContainersFailWithoutWindowsOrLeftovers)
{
    const QByteArray pt3 = Stream(2);
    const QByteArray asw = SweepRecordFixture().Bytes();
    QDir(dir.path()).mkdir("folder.zsw");
    ASSERT_TRUE(WriteBytes(dir.filePath("text.zsw"), "data.pt3 data.asw"));
    ASSERT_TRUE(WriteBytes(dir.filePath("empty.zsw"), ""));

    // A stored entry with one byte changed fails its checksum.
    const QString corrupt = Zip("corrupt.zsw", Container(pt3, asw), 0);
    QByteArray bytes = ReadBytes(corrupt);
    const qsizetype at = bytes.indexOf("PicoHarp 300");
    ASSERT_GT(at, 0);
    // XOR with a single set bit is sure to change the byte, and CRC-32 detects every one-bit
    // error.
    bytes[at + 730] = char(bytes[at + 730] ^ 0x10);
    ASSERT_TRUE(WriteBytes(corrupt, bytes));
    // So does a deflated one whose compressed bytes were changed (or it cannot be inflated).
    const QString cut = Zip("cut.zsw", Container(pt3, asw));
    bytes = ReadBytes(cut);
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
    // The local header takes 30 bytes and the name data.pt3 another 8, so compressed data starts
    // at offset 38. Offset 40 thus damages the data and leaves the header readable.
    bytes[40] = char(bytes[40] ^ 0x5A);
    ASSERT_TRUE(WriteBytes(cut, bytes));

    SweepRecordFixture badIdent;
    badIdent.ident = "DRQ_Swap";
    // Missing, misplaced or malformed entries give "Wrong Fileformat", while entries whose data
    // fails to unpack or verify give "File broken". The archives are written while this table is
    // being built.
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {dir.filePath("missing.zsw"), "File not found"},
        {dir.filePath("folder.zsw"), "Cant open File"},
        {dir.filePath("text.zsw"), "Wrong Fileformat"},
        {dir.filePath("empty.zsw"), "Wrong Fileformat"},
        {Zip("nopt3.zsw", {{"data.asw", asw}}), "Wrong Fileformat"},
        {Zip("noasw.zsw", {{"data.pt3", pt3}}), "Wrong Fileformat"},
        {Zip("nested.zsw", {{"x/data.pt3", pt3}, {"data.asw", asw}}), "Wrong Fileformat"},
        {Zip("ident.zsw", Container(pt3, badIdent.Bytes())), "Wrong Fileformat"},
        {Zip("short.zsw", Container(pt3.left(pt3.size() - 2), asw)), "Wrong Fileformat"},
        {Zip("traversal.zsw", {{"../data.pt3", pt3}, {"/tmp/data.asw", asw}}), "Wrong Fileformat"},
        {corrupt, "File broken"},
        {cut, "File broken"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form->loaddata(c.file), c.error) << c.file.toStdString();
        // Zero holds for every case only because no load has succeeded yet in this test; the one
        // that does succeed comes after the loop.
        EXPECT_EQ(Registered(), 0) << c.file.toStdString();
    }
    EXPECT_TRUE(LeftInTmp().isEmpty()) << LeftInTmp().join(", ").toStdString();

    // A missing comment entry is no failure: it is only copied.
    EXPECT_EQ(LoadZswFile(Zip("nobdf.zsw", {{"data.pt3", pt3}, {"data.asw", asw}})), rcOk);
}

TEST_F(ZswLoad, StreamWithoutStepMarkersSucceedsWithoutWindows)
{
    Pt3Fixture f = SweepStream();
    // A photon without any marker belongs to no step, so there is nothing to plot. That counts as
    // success: the error text is empty and no window opens.
    f.Photon(1, 10);
    EXPECT_EQ(form->loaddata(Zip("nosteps.zsw", Container(f.Bytes(), SweepRecordFixture().Bytes()))), "");
    EXPECT_EQ(Registered(), 0);
}

TEST(ZswEntryPath, OnlyPlainFileNamesMakePaths)
{
    // An empty result means refused. Only the exact names "." and ".." are refused for their dots,
    // so "..data" passes, while separators of both kinds and drive prefixes are refused on every
    // platform.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"data.pt3", true}, {"..data", true}, {"a b.asw", true},
        {"", false}, {".", false}, {"..", false}, {"../data.pt3", false}, {"x/data.pt3", false},
        {"x\\data.pt3", false}, {"/etc/passwd", false}, {"C:data.pt3", false}, {"C:\\data.pt3", false},
    };
    for (const auto& c : cases) {
        const QString p = SafeEntryPath("/t/dir", QString::fromUtf8(c.name));
        EXPECT_EQ(!p.isEmpty(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(p, "/t/dir/" + QString::fromUtf8(c.name));
        }
    }
    // Built as a QString because a C string in the table would end at the null character and test
    // only "a".
    EXPECT_TRUE(SafeEntryPath("/t", QString("a") + QChar(0) + "b").isEmpty());
}

TEST_F(ZswLoad, RealContainers)
{
    SKIP_WITHOUT_SAMPLE("zsw");
    QDirIterator it(SamplePath("zsw"), {"*.zsw"}, QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const int before = Registered();
        EXPECT_EQ(LoadZswFile(file), rcOk) << file.toStdString();
        // At least two, since a sheet is added only for containers that carry a table.
        EXPECT_GE(Registered(), before + 2) << file.toStdString();
        ++files;
    }
    // A sample folder without containers is reported as skipped, not as passed.
    if (files == 0) GTEST_SKIP() << "no .zsw sample";
}
