// The SPE decoder on files built in code and on the real samples.
#include "formats/spectra/codec/spe_decode.h"
#include "spe_fixture.h"
#include "testsupport.h"
#include <QBuffer>
#include <cmath>
#include <limits>

namespace {

// Every value of every curve, curve after curve.
std::vector<double> AllValues(const SpeData& d)
{
    std::vector<double> v;
    // A failed decode leaves Curves at 0, so the result is empty and DecodeBoth can compare failed
    // runs as well.
    for (int32_t c = 0; c < d.Curves; ++c)
        for (int32_t i = 0; i < d.Points; ++i) v.push_back(d.Y(c, i));
    return v;
}

// Runs the in-memory overload and passes on the kilo-count switch. A return of 0 means success; d
// may hold an earlier result, which the decode has to replace.
int Decode(const QByteArray& b, SpeData& d, bool kcounts = false)
{
    return DecodeSpe(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), d, kcounts);
}

// Decodes through a device as well and checks that both roads agree.
int DecodeBoth(const QByteArray& b, SpeData& d)
{
    // The memory result stays in d for the caller's own checks, the device result serves the
    // comparison. EXPECT is used below because the ASSERT macros return without a value, which a
    // function returning int does not allow.
    const int rc = Decode(b, d);
    QBuffer buf;
    buf.setData(b);
    EXPECT_TRUE(buf.open(QIODevice::ReadOnly));
    SpeData e;
    EXPECT_EQ(DecodeSpe(buf, e), rc);
    EXPECT_EQ(e.Curves, d.Curves);
    EXPECT_EQ(AllValues(e), AllValues(d));
    EXPECT_EQ(e.Header.XValues, d.Header.XValues);
    EXPECT_EQ(e.Header.YTitle, d.Header.YTitle);
    return rc;
}

} // namespace

TEST(SpeDecode, FramesBecomeCurvesOfXdimPoints)
{
    SpeFixture f;
    f.xdim = 1340;
    f.frames = 3;
    f.Ramp();
    SpeData d;
    ASSERT_EQ(DecodeBoth(f.Bytes(), d), 0);
    EXPECT_EQ(d.Curves, 3);
    EXPECT_EQ(d.Points, 1340);
    ASSERT_EQ(d.Taken, 3 * 1340);
    EXPECT_EQ(d.Y(0, 0), 1);
    // Ramp stores (k + 1) % 1000 at running index k, so frame 1 starts at k = 1340 with 341, and
    // the last point, k = 4019, holds 20. A frame offset wrong by one point shows up here.
    EXPECT_EQ(d.Y(1, 0), 1341 % 1000);
    EXPECT_EQ(d.Y(2, 1339), (3 * 1340) % 1000);
    EXPECT_EQ(d.TypeText, "Winspec SPE");
}

TEST(SpeDecode, FailuresAndTheirCodes)
{
    struct Case {
        const char* what;
        SpeFixture f;
        int cut;   // bytes removed from the end
        int rc;
    };
    // Ramp runs before the change, so the four values of the default size stay in the file
    // whatever the changed header announces. A row that needs a file without data clears the
    // values itself.
    auto with = [](auto change) { SpeFixture f; f.Ramp(); change(f); return f; };
    // INT32_MAX frames of 65535 points are about 1.4e14 values, beyond 32-bit arithmetic, and must
    // end in a code instead of an attempt to allocate that much. An unknown type alone is no
    // failure, as the next test shows; what differs here is 1048576 announced frames against 8
    // bytes of data.
    const Case cases[] = {
        {"wrong WinView identifier", with([](SpeFixture& f) { f.winViewId = 0x01234568; }), 0, 4},
        {"shorter than the header", with([](SpeFixture& f) { f.values.clear(); }), 1, 4},
        {"no points per row (several regions)", with([](SpeFixture& f) { f.xdim = 0; }), 0, 3},
        {"no frames", with([](SpeFixture& f) { f.frames = 0; }), 0, 4},
        {"negative frames", with([](SpeFixture& f) { f.frames = -2; }), 0, 4},
        {"absurd frames, no data", with([](SpeFixture& f) { f.frames = INT32_MAX; f.xdim = 65535; f.values.clear(); }), 0, 4},
        {"unknown type, absurd frames", with([](SpeFixture& f) { f.dataType = 7; f.frames = 1 << 20; }), 0, 4},
    };
    for (const Case& c : cases) {
        QByteArray b = c.f.Bytes();
        b.chop(c.cut);
        SpeData d;
        EXPECT_EQ(DecodeBoth(b, d), c.rc) << c.what;
        // A failure must leave no half-read curves behind in the result.
        EXPECT_EQ(d.Curves, 0) << c.what;
        EXPECT_TRUE(d.Data.empty()) << c.what;
    }
    SpeData d;
    EXPECT_EQ(Decode(QByteArray(), d), 4);
}

TEST(SpeDecode, ValuesOfEachDataType)
{
    struct Case {
        int16_t type;
        std::vector<double> in;
        std::vector<double> out;
    };
    const Case cases[] = {
        {0, {1.5, -2.25, 0, 1e6}, {1.5, -2.25, 0, 1e6}},
        {1, {-1, 2147483647, 5, 0}, {-1, 2147483647, 5, 0}},
        {2, {-1, 32767, -32768, 0}, {-1, 32767, -32768, 0}},
        {3, {65535, 1, 32768, 0}, {65535, 1, 32768, 0}},
        // A type the reader does not know reads nothing.
        {7, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpeFixture f;
        // Sets the header field and also the encoding Bytes uses: types 0 and 1 take 4 bytes per
        // value, the others 2. Type 7 is thus stored as uint16, and the decoder must return zeros
        // although the data is there.
        f.dataType = c.type;
        f.values = c.in;
        SpeData d;
        ASSERT_EQ(DecodeBoth(f.Bytes(), d), 0) << c.type;
        ASSERT_EQ(d.Curves, 1);
        // Exact comparison works because the inputs survive their type unchanged; 1.5 and -2.25,
        // for instance, are exact in a float.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.Y(0, i), c.out[size_t(i)]) << c.type << " value " << i;
    }
}

TEST(SpeDecode, MissingDataStaysZeroWithinBounds)
{
    // Two frames announced, one and a half present, half a value at the end.
    SpeFixture f;
    // Three frames of 4 points ask for 12 values, but 6 are stored, plus one stray byte. The third
    // frame has no data at all and still counts as a curve of zeros.
    f.frames = 3;
    f.values = {1, 2, 3, 4, 5, 6};
    QByteArray b = f.Bytes();
    b.append('\x07');
    SpeData d;
    ASSERT_EQ(DecodeBoth(b, d), 0);
    EXPECT_EQ(d.Curves, 3);
    // The stray byte is half a uint16 and must not become a value: the seventh value is 0, not 7.
    EXPECT_EQ(AllValues(d), (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}));

    // Millions of frames announced, three rows present: only the curves the file holds.
    f.frames = 2000000;
    // Nine values at 4 points per row fill two rows and start a third, so the count is rounded up
    // to 3 curves and the rest of the last row is zero. Sizing by the announced frames would
    // reserve 8 million points.
    f.values = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(DecodeBoth(f.Bytes(), d), 0);
    EXPECT_EQ(d.Curves, 3);
    EXPECT_EQ(d.Y(2, 0), 9);
    EXPECT_EQ(d.Y(2, 3), 0);
}

TEST(SpeDecode, RowsOfAFrameAreCurvesOfTheirOwn)
{
    SpeFixture f;
    f.xdim = 3;
    f.ydim = 2;
    f.frames = 2;
    f.Ramp();
    SpeData d;
    ASSERT_EQ(DecodeBoth(f.Bytes(), d), 0);
    // The curve number is frame * ydim + row: the last row of frame 1 is 1 * 2 + 1 = 3 and holds
    // 10, 11 and 12.
    EXPECT_EQ(d.Curves, 4);
    EXPECT_EQ(d.Y(1, 0), 4);   // second row of the first frame
    EXPECT_EQ(d.Y(3, 2), 12);  // last row of the second frame
}

TEST(SpeDecode, LargeStacksThatHoldTheirDataAreShown)
{
    // Every row of every frame is a curve.
    QByteArray bytes = LargeSpeStack();
    // The buffer works on bytes itself, which must therefore outlive it and stay unchanged while
    // it is open.
    QBuffer buf(&bytes);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    SpeData fromMemory, fromDevice;
    ASSERT_EQ(Decode(bytes, fromMemory), 0);
    ASSERT_EQ(DecodeSpe(buf, fromDevice), 0);
    for (const SpeData* d : {&fromMemory, &fromDevice}) {
        EXPECT_EQ(d->Curves, 17 * 1024);
        EXPECT_EQ(d->Points, 1024);
        EXPECT_EQ(d->Taken, 17 * 1024 * 1024);
        EXPECT_EQ(d->Y(0, 0), 257);
        // The last value is stored as the bytes 02 01, little-endian 2 + 256 = 258, the others as
        // 01 01 = 257. Finding 258 at the very end shows that the data was read through to its
        // last value.
        EXPECT_EQ(d->Y(17 * 1024 - 1, 1023), 258);
    }
}

TEST(SpeDecode, CalibrationGivesTheXAxis)
{
    struct Case {
        const char* what;
        uint8_t unit;
        double laser;
        double c0, c1;
        uint16_t startX, groupX;
        double x0, x1;              // x of points 0 and 1
        const char* title;
        const char* unitText;
    };
    // In the formula below i counts from 0: with start 10 and group 4, point 0 lies at 10 - 4 +
    // 1.5 = 7.5 and point 1 at 11.5. A start and group of 0 act like 1 and 1. For wavenumbers 500
    // nm becomes 1e7 / 500 = 20000; a Raman shift subtracts such a value from that of the laser
    // line, so without a laser the axis stays in nm. A polynomial of zeros gives pixels even when
    // the unit asks for more.
    const Case cases[] = {
        {"wavelength", 4, 0, 500, 2, 1, 1, 500, 502, "Wavelength  [nm]", "nm"},
        {"wavenumber of 500 nm", 5, 300, 500, 0.5, 1, 1, 20000, 1e7 / 500.5, "Wavenumber [/cm]", "1/cm"},
        {"Raman shift", 6, 500, 600, 0, 1, 1, 1e7 * (1 / 500.0 - 1 / 600.0), 1e7 * (1 / 500.0 - 1 / 600.0),
         "Raman shift[/cm]", "1/cm"},
        {"Raman without laser line is wavelength", 6, 0, 600, 1, 1, 1, 600, 601, "Wavelength  [nm]", "nm"},
        {"pixel", 1, 532, 500, 1, 1, 1, 0, 1, "Pixel           ", "px"},
        // p = start x + (i - 1) x group x + (group x - 1) / 2
        {"binned region", 0, 532, 500, 1, 10, 4, 7.5, 11.5, "Pixel           ", "px"},
        {"region not recorded", 0, 532, 500, 1, 0, 0, 0, 1, "Pixel           ", "px"},
        {"no calibration polynomial", 4, 0, 0, 0, 5, 1, 4, 5, "Pixel           ", "px"},
        {"no calibration, wavenumber", 5, 300, 0, 0, 1, 1, 0, 1, "Pixel           ", "px"},
    };
    for (const Case& c : cases) {
        SpeFixture f;
        f.unit = c.unit;
        f.laser = c.laser;
        f.polynom[0] = c.c0;
        f.polynom[1] = c.c1;
        f.startX = c.startX;
        f.groupX = c.groupX;
        f.Ramp();
        SpeData d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0) << c.what;
        ASSERT_EQ(d.Header.XValues.size(), 4u);
        EXPECT_DOUBLE_EQ(d.X(0), c.x0) << c.what;
        EXPECT_DOUBLE_EQ(d.X(1), c.x1) << c.what;
        // The blanks at the end of the pixel title are part of the expected text.
        EXPECT_EQ(d.Header.XTitle, c.title) << c.what;
        EXPECT_EQ(d.Header.XUnit, c.unitText) << c.what;
    }
    // The whole polynomial.
    spedaten h;
    h.xdim = 3;
    h.RoiStartX = 1;
    h.RoiGroupX = 1;
    h.CalibUnit = 4;
    const double c[6] = {1, 2, 3, 4, 5, 6};
    std::copy(c, c + 6, h.Polynom);
    CalibrateSpeAxis(h);
    // Start 1 and group 1 put the third point at p = 2, and unit 4 applies no conversion, so the
    // sum is 1 + 4 + 12 + 32 + 80 + 192 = 321. Each of the six coefficients contributes, so a
    // dropped term changes the result.
    EXPECT_DOUBLE_EQ(h.XValues[2], 1 + 2 * 2 + 3 * 4 + 4 * 8 + 5 * 16 + 6 * 32);
}

TEST(SpeDecode, IntensityTextsFollowTheExposure)
{
    struct Case {
        float exposure;
        const char* title;
        const char* unit;
    };
    // The text changes from milliseconds to seconds somewhere between 0.05 and 0.1 s: 0.05 * 1000
    // prints as 50.0ms, while 0.1 stays 0.1s. One decimal is printed, also for zero.
    const Case cases[] = {
        {1.0f, "Intensity [counts/1.0s]", "counts/1.0s"},
        {0.1f, "Intensity [counts/0.1s]", "counts/0.1s"},
        {0.05f, "Intensity [counts/50.0ms]", "counts/50.0ms"},
        {30.0f, "Intensity [counts/30.0s]", "counts/30.0s"},
        {0.0f, "Intensity [counts/0.0ms]", "counts/0.0ms"},
    };
    for (const Case& c : cases) {
        SpeFixture f;
        f.exposure = c.exposure;
        f.Ramp();
        SpeData d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0);
        EXPECT_EQ(d.Header.YTitle, c.title) << c.exposure;
        EXPECT_EQ(d.Header.YUnit, c.unit) << c.exposure;
    }
}

TEST(SpeDecode, KiloCountsOnlyWhenSwitchedOnAndAbove1100)
{
    SpeFixture f;
    f.values = {1100, 2000, 0, 0};
    SpeData d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    // Over1100 describes the data, not the switch: 2000 sets it although the values stay unscaled.
    EXPECT_TRUE(d.Over1100);
    EXPECT_EQ(d.Y(0, 1), 2000);
    EXPECT_EQ(d.Header.YUnit, "counts/1.0s");
    // With the switch on, the same file is divided by 1000. Since d is reused, the texts of the
    // previous decode must be overwritten.
    ASSERT_EQ(Decode(f.Bytes(), d, true), 0);
    EXPECT_EQ(d.Y(0, 1), 2);
    EXPECT_EQ(d.Header.YTitle, "Intensity [kcounts/1.0s]");
    EXPECT_EQ(d.Header.YUnit, "kcounts/1.0s");
    // The limit is exclusive: a maximum of exactly 1100 is not over it, so the switch has no
    // effect.
    f.values = {1100, 1100, 0, 0};
    ASSERT_EQ(Decode(f.Bytes(), d, true), 0);
    EXPECT_FALSE(d.Over1100);
    EXPECT_EQ(d.Divisor, 1);
}

TEST(SpeDecode, ShortReadsOfTheDeviceKeepZeros)
{
    // A device that ends before its announced size (a file cut while it is read).
    class CutBuffer : public QBuffer {
    public:
        // The buffer holds 4100 + 6 bytes but claims 4000 more, so the 16 bytes that 2 frames of 4
        // points need seem to be present. A check against size() passes, and the shortage appears
        // only in the read itself.
        qint64 size() const override { return QBuffer::size() + 4000; }
    };
    SpeFixture f;
    f.frames = 2;
    f.values = {1, 2, 3};
    CutBuffer buf;
    buf.setData(f.Bytes());
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    SpeData d;
    ASSERT_EQ(DecodeSpe(buf, d), 0);
    EXPECT_EQ(AllValues(d), (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0}));
}

TEST(SpeSamples, EverySampleDecodesOrFailsWithACode)
{
    SKIP_WITHOUT_SAMPLE("spe");
    struct Case {
        const char* file;
        int rc;
        int curves, points;
        double y0, yLast;            // first value of the first curve, last of the last
        double x0, xLast;
        const char* xunit;
        const char* yunit;
    };
    const Case cases[] = {
        {"file_v2.spe", 0, 1, 1340, 5972, 6625, 493.51912505730206, 844.9302744813052, "nm", "counts/0.2s"},
        {"Testfile_Single_SPE2.SPE", 0, 35, 1340, 193, 218, -231.01756349778796, 2539.628061218552, "1/cm",
         "counts/30.0s"},
        {"Test1.spe", 0, 1, 512, 916, 690, 0, 511, "px", "counts/0.0ms"},
        {"Test10.spe", 0, 10, 512, 871, 679, 0, 511, "px", "counts/0.0ms"},
        {"Testfile_Single_SPE3.spe", 0, 1, 512, 899, 7230, 0, 511, "px", "counts/0.0ms"},
        {"pMHC_AF647_200k_000_.SPE", 0, 1280, 128, 217, 210, 276, 403, "px", "counts/0.0ms"},
        {"test_000_.SPE", 0, 64, 32, 0, 1, 237, 268, "px", "counts/0.0ms"},
        // Three regions of interest: the binary header has no points per row.
        {"test_multiple_rois.spe", 3, 0, 0, 0, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const QString path = SamplePath(QString("spe/") + c.file);
        // The samples may be present in part; a missing one is passed over without failing the
        // test.
        if (!QFile::exists(path)) continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        SpeData d;
        ASSERT_EQ(DecodeSpe(file, d), c.rc) << c.file;
        // After an expected failure there are no curves, and the index d.Curves - 1 below would be
        // -1.
        if (c.rc) continue;
        EXPECT_EQ(d.Curves, c.curves) << c.file;
        ASSERT_EQ(d.Points, c.points) << c.file;
        EXPECT_EQ(d.Y(0, 0), c.y0) << c.file;
        // The last value of the last curve is right only if header length, value size and row
        // length all are.
        EXPECT_EQ(d.Y(d.Curves - 1, d.Points - 1), c.yLast) << c.file;
        EXPECT_NEAR(d.X(0), c.x0, 1e-9) << c.file;
        EXPECT_NEAR(d.X(d.Points - 1), c.xLast, 1e-9) << c.file;
        EXPECT_EQ(d.Header.XUnit, c.xunit) << c.file;
        EXPECT_EQ(d.Header.YUnit, c.yunit) << c.file;
        SpeData m;
        const QByteArray bytes = ReadBytes(path);
        ASSERT_EQ(Decode(bytes, m), 0) << c.file;
        EXPECT_EQ(AllValues(m), AllValues(d)) << c.file;
    }
}
