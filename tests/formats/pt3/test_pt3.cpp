/*
 * Feeds hand-built T3 record streams to the decoder and checks its return code, pixel counts,
 * arrival-time histogram and tallies. Most tests add markers and photons to a Pt3Fixture in time
 * order, turn it into bytes and pass these to Decode; a few go through a file path or a memory
 * source to cover opening and progress reports. A line's photons can be placed only once the next
 * line marker gives its length, so n markers close n - 1 image lines and streams end with a
 * marker. Expected results come from hand calculation, from the construction of the stream, or
 * from PlainPt3, a direct version of the line algorithm. The codes seen are 0 for success, 1 and 2
 * for paths that can't be used, 3 for a foreign format and 4 for a broken or unsupported file.
 */
#include "formats/timeresolved/codec/pt3_decode.h"
#include "pt3_fixture.h"
#include "testsupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

// With the default region the histogram covers the whole image, which the totals in most tests
// rely on.
int Decode(const QByteArray& b, Pt3Data& d, const Pt3Region& r = {})
{
    return DecodePt3(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), r, d);
}

// Unidirectional 4 x 2 image, 1000 ns sync, 1 ns bins, lines of 4 sync periods.
Pt3Fixture SmallImage()
{
    Pt3Fixture f;
    f.Marker(0);
    f.Photon(2, 500);    // 2500 ns into line 1 -> pixel 3
    f.Marker(4);
    f.Photon(4 + 0, 100);  // 100 ns into line 2 -> pixel 1
    f.Marker(8);
    return f;
}

} // namespace

TEST(Pt3Header, FormatAndConsistencyChecks)
{
    struct Case {
        const char* name;
        std::function<void(Pt3Fixture&)> change;
        int code;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ident with its blanks fills the 16-byte field exactly. Record count -2 is used because
    // -1 makes the fixture write the real count. Width 70000 goes with height 1 so that the width
    // itself is refused, not the pixel total; 5000 x 5000 exceeds the total that 4096 x 4096 still
    // meets. Acceleration -60 on 4 pixels gives 4 + int(-4.8) = 0 slots. NaN in the window or
    // resolution is no format error.
    const Case cases[] = {
        {"valid", [](Pt3Fixture&) {}, 0},
        {"blanks after the version", [](Pt3Fixture& f) { f.version = "2.0   "; }, 0},
        {"blanks around the ident", [](Pt3Fixture& f) { f.ident = "  PicoHarp 300\t "; }, 0},
        {"version 2.00", [](Pt3Fixture& f) { f.version = "2.00"; }, 3},
        {"blank before the version", [](Pt3Fixture& f) { f.version = " 2.0"; }, 3},
        {"other ident", [](Pt3Fixture& f) { f.ident = "PicoHarp 3000"; }, 3},
        {"T2 mode", [](Pt3Fixture& f) { f.mode = 2; }, 4},
        {"scanner 3", [](Pt3Fixture& f) { f.scannerIdent = 3; }, 4},
        {"sync rate 0", [](Pt3Fixture& f) { f.syncRate = 0; }, 4},
        {"negative sync rate", [](Pt3Fixture& f) { f.syncRate = -5; }, 4},
        {"negative record count", [](Pt3Fixture& f) { f.recordsField = -2; }, 4},
        {"more records announced than present", [](Pt3Fixture& f) { f.recordsField = int32_t(f.records.size() + 1); }, 4},
        {"fewer records announced", [](Pt3Fixture& f) { f.recordsField = 1; }, 0},
        {"imaging header of 14 words", [](Pt3Fixture& f) { f.imgHdrSize = 14; }, 4},
        {"imaging header beyond the file", [](Pt3Fixture& f) { f.imgHdrSize = 100000000; }, 4},
        {"negative imaging header size", [](Pt3Fixture& f) { f.imgHdrSize = -1; }, 4},
        {"PixX 0", [](Pt3Fixture& f) { f.pixX = 0; }, 4},
        {"PixY 0", [](Pt3Fixture& f) { f.pixY = 0; }, 4},
        {"negative PixX", [](Pt3Fixture& f) { f.pixX = -4; }, 4},
        {"PixX beyond 16 bits", [](Pt3Fixture& f) { f.pixX = 70000; f.pixY = 1; }, 4},
        {"image too large", [](Pt3Fixture& f) { f.pixX = 5000; f.pixY = 5000; }, 4},
        {"largest image", [](Pt3Fixture& f) { f.pixX = 4096; f.pixY = 4096; }, 0},
        {"acceleration leaving no slot", [](Pt3Fixture& f) { f.acceleration = -60; }, 4},
        {"NaN pixel window", [nan](Pt3Fixture& f) { f.tStartTo = nan; }, 0},
        {"NaN resolution", [nan](Pt3Fixture& f) { f.resolution = nan; }, 0},
    };
    for (const Case& c : cases) {
        // A fresh valid file for each case, so that the one change alone explains the code.
        Pt3Fixture f = SmallImage();
        c.change(f);
        Pt3Data d;
        EXPECT_EQ(Decode(f.Bytes(), d), c.code) << c.name;
        // A refused file must not leave a partly filled image behind.
        if (c.code != 0) {
            EXPECT_TRUE(d.Counts.empty()) << c.name;
        }
    }
}

TEST(Pt3Header, ShortFilesAreBroken)
{
    // The lengths probe the header ends at 328, 536, 692 and 728, mostly from both sides. 787 is
    // one byte short of the end of the 15-word imaging header (728 + 60 = 788), and the last
    // length cuts one byte off the fifth record.
    const QByteArray full = SmallImage().Bytes();
    QByteArray foreign = full;
    foreign[0] = 'X';
    // Short before the text header is complete is broken even when the text is foreign.
    for (int len : {0, 1, 100, 327, 328, 535, 536, 691, 692, 727, 728, 787, int(full.size()) - 1}) {
        Pt3Data d;
        EXPECT_EQ(Decode(full.left(len), d), 4) << len;
    }
    Pt3Data d;
    EXPECT_EQ(Decode(foreign.left(327), d), 4);
    // With 328 bytes present the ident can be judged, and a foreign one is reported as 3 although
    // the later headers are missing.
    EXPECT_EQ(Decode(foreign.left(328), d), 3);
    // Bytes after the announced records are not read.
    EXPECT_EQ(Decode(full + QByteArray(7, '\xff'), d), 0);
    EXPECT_EQ(d.ImagePhotons, 2);
}

TEST(Pt3Image, PhotonsLandInTheirPixels)
{
    Pt3Data d;
    ASSERT_EQ(Decode(SmallImage().Bytes(), d), 0);
    ASSERT_TRUE(d.IsImage);
    EXPECT_EQ(d.Image.width, 4);
    EXPECT_EQ(d.Image.height, 2);
    // Count takes a zero-based column and row, while the comments number pixels and lines from 1.
    EXPECT_EQ(d.Count(2, 0), 1);   // 2500 ns of a 4000 ns line: pixel 3
    EXPECT_EQ(d.Count(0, 1), 1);
    EXPECT_EQ(d.ImagePhotons, 2);
    EXPECT_EQ(d.Histogram[500], 1);
    EXPECT_EQ(d.Histogram[100], 1);
    EXPECT_EQ(d.HistogramPhotons, 2);
    EXPECT_EQ(d.LineMarkers, 3);
    EXPECT_EQ(d.Frames, 1);
    EXPECT_DOUBLE_EQ(d.HistogramLog(500), 0.0);   // log10(1)
    // A bin with one photon and an empty bin both plot at 0, so the logarithm alone doesn't tell
    // them apart.
    EXPECT_DOUBLE_EQ(d.HistogramLog(501), 0.0);   // empty bin plotted at 0
    EXPECT_DOUBLE_EQ(d.HistogramTime(500), 500.0);
    EXPECT_DOUBLE_EQ(d.SyncPeriod, 1000.0);
}

TEST(Pt3Image, DescriptionAndUnits)
{
    Pt3Fixture f;
    f.pixX = f.pixY = 256;
    f.pixResol = 0.1f;
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Image.width, 256);
    // The tolerance is needed because 0.1f isn't exactly 0.1, and 256 times it is slightly more
    // than 25.6.
    EXPECT_NEAR(d.Image.xrange, 25.6, 1e-5);
    EXPECT_NEAR(d.Image.yrange, 25.6, 1e-5);
    EXPECT_EQ(d.Image.xunit, QString::fromUtf8("µm"));
    EXPECT_EQ(d.Image.yunit, QString::fromUtf8("µm"));
    EXPECT_EQ(d.Image.zunit, "counts");
    EXPECT_EQ(d.Rows(), 0);   // no line marker: no row held
    EXPECT_EQ(d.ImageTypeText, "Picoquant SymPhoTime");
    EXPECT_EQ(d.HistogramTypeText, "SymPhoTime TCSPC");
    EXPECT_EQ(d.Suffix, "APD");
    EXPECT_EQ(d.HistogramYTitle, "log. Intensity [log(counts)]");
}

// The header alone announces the image size; only the rows the line markers reach
// are held, so a small file cannot make the decoder allocate a large image, while a
// sparse image with all its markers is held whole.
TEST(Pt3Image, MemoryFollowsTheLineMarkers)
{
    struct Case {
        const char* name;
        int32_t pixX, pixY;
        int markers;
        int photons;   // after the first markers, one each (all after the only marker)
        int rows;      // rows held
        int first;     // count of pixel 1 of line 1
    };
    // The headers take 788 bytes, which leaves 236 bytes or 59 records in 1 KB, hence 0 + 59, 1 +
    // 58 and 59 + 0. Rows held are the lines closed, limited by the height: 59 markers give 58
    // rows, while 17 markers close 16 lines that fold into 8 rows, with 2 photons in the first
    // pixel.
    const Case cases[] = {
        {"1 KB of photons, no marker", 4096, 4096, 0, 59, 0, 0},
        {"1 KB, one marker", 4096, 4096, 1, 58, 0, 0},
        {"1 KB of markers", 4096, 4096, 59, 0, 58, 0},
        {"three markers", 4096, 4096, 3, 2, 2, 1},
        {"sparse image with all its markers", 4096, 4096, 4097, 3, 4096, 1},
        {"two frames", 16, 8, 17, 16, 8, 2},
    };
    for (const Case& c : cases) {
        Pt3Fixture f;
        f.pixX = c.pixX;
        f.pixY = c.pixY;
        const int64_t line = 64;   // sync periods: no overflow record within 1 KB
        int photons = 0;
        // Runs once even without markers, so that the photons of the first case are still written.
        for (int m = 0; m < std::max(c.markers, 1); ++m) {
            if (m < c.markers) f.Marker(m * line);
            const int here = c.markers > 1 ? 1 : c.photons;
            // Arrival bin 7 puts the photon 7 ns into the line. A pixel of the 4096-wide image
            // lasts 64000 / 4096 = 15.6 ns, so it falls into pixel 1. With bin 0 it would lie
            // exactly on the window start, which is excluded.
            for (int k = 0; k < here && photons < c.photons; ++k, ++photons) f.Photon(m * line, 7);
        }
        const QByteArray bytes = f.Bytes();
        Pt3Data d;
        ASSERT_EQ(Decode(bytes, d), 0) << c.name;
        EXPECT_EQ(d.Image.width, c.pixX) << c.name;
        EXPECT_EQ(d.Image.height, c.pixY) << c.name;
        EXPECT_EQ(d.Rows(), c.rows) << c.name;
        // Rows grow by doubling, never beyond the image.
        const size_t rowBytes = size_t(c.pixX) * sizeof(int32_t);
        // For the cases with no row held this demands a capacity of zero.
        EXPECT_LE(d.Counts.capacity() * sizeof(int32_t), 2 * size_t(c.rows) * rowBytes) << c.name;
        EXPECT_LE(d.Counts.capacity(), size_t(c.pixX) * size_t(c.pixY)) << c.name;
        if (std::string(c.name).starts_with("1 KB")) {
            EXPECT_EQ(bytes.size(), 1024) << c.name;
            // A row takes 4096 * 4 = 16384 bytes. The 58 rows need 950272 bytes, and the next
            // power of two, 64 rows, is exactly 1 MiB.
            EXPECT_LE(d.Counts.capacity() * sizeof(int32_t), size_t(1) << 20) << c.name;
        }
        EXPECT_EQ(d.Count(0, 0), c.first) << c.name;
        EXPECT_EQ(d.Count(c.pixX - 1, c.pixY - 1), 0) << c.name;   // also where no row is held
    }
}

TEST(Pt3Image, AccelerationZonesAreDropped)
{
    // 100 pixels, 10 % zones: 120 slots of one sync period each.
    Pt3Fixture f;
    f.pixX = 100;
    f.pixY = 1;
    f.acceleration = 10;
    f.Marker(0);
    // One photon in the middle of each slot. The zones are slots 0 to 9 and 110 to 119; slot 10
    // becomes pixel 1 and slot 109 pixel 100.
    for (int slot = 0; slot < 120; ++slot) f.Photon(slot, 500);
    f.Marker(120);
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.ImagePhotons, 100);
    for (int c = 0; c < 100; ++c) EXPECT_EQ(d.Count(c, 0), 1) << c;
    // Photons in the zones are missing from the histogram too, not just from the image.
    EXPECT_EQ(d.Histogram[500], 100);
}

TEST(Pt3Image, BidirectionalReturnLinesAreMirrored)
{
    Pt3Fixture f;
    // Bidirectional treatment needs both three dimensions and a nonzero pattern; either one alone
    // leaves the lines unidirectional.
    f.dimensions = 3;
    f.pattern = 1;
    f.pixX = 4;
    f.pixY = 3;
    // The windows are fractions of the forward line time, both counted from the start of the
    // forward line. With 4000 ns per line the return window is therefore 4000 to 8000 ns.
    f.tStartTo = 0, f.tStopTo = 1, f.tStartFro = 1, f.tStopFro = 2;
    f.Marker(0);
    f.Photon(0, 100);            // forward line 1, pixel 1
    f.Marker(4);
    // Return line 2 is timed from the start of line 1 and its window is [4000, 8000].
    f.Photon(4, 100);            // slot 0: pixel 4
    f.Photon(7, 100);            // slot 3: pixel 1
    f.Marker(8);
    f.Photon(8 + 1, 100);        // forward line 3 starts at the return marker: pixel 2
    f.Marker(12);
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Count(0, 0), 1);
    EXPECT_EQ(d.Count(3, 1), 1);
    EXPECT_EQ(d.Count(0, 1), 1);
    EXPECT_EQ(d.Count(1, 2), 1);
    EXPECT_EQ(d.ImagePhotons, 4);
}

TEST(Pt3Image, LinesFramesAndUnmarkedPhotons)
{
    Pt3Fixture f;   // 4 x 2
    f.Photon(1, 100);        // before the first marker: line 0, histogram only
    f.Marker(4);
    f.Photon(4, 200);        // row 0
    f.Marker(8);
    f.Photon(8, 300);        // row 1
    f.Marker(12);
    f.Photon(12, 400);       // second frame, row 0
    f.Marker(16);
    f.Photon(16, 600);       // after the last marker: never binned
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Count(0, 0), 2);
    EXPECT_EQ(d.Count(0, 1), 1);
    EXPECT_EQ(d.ImagePhotons, 3);
    EXPECT_EQ(d.Histogram[100], 1);
    EXPECT_EQ(d.Histogram[600], 0);
    // Three image photons plus the one before the first marker. The photon after the last marker
    // appears only in Photons.
    EXPECT_EQ(d.HistogramPhotons, 4);
    EXPECT_EQ(d.Photons, 5);
    EXPECT_EQ(d.LineMarkers, 4);
    // A frame counts as soon as it has one line: three closed lines at height 2 make two frames.
    EXPECT_EQ(d.Frames, 2);
}

TEST(Pt3Image, HistogramRegion)
{
    Pt3Fixture f;   // 4 x 2, a photon in every pixel with bin 10 × line + pixel
    for (int m = 0; m < 3; ++m) {
        f.Marker(4 * m);
        if (m < 2)
            for (int p = 0; p < 4; ++p) f.Photon(4 * m + p, uint32_t(10 * (m + 1) + p + 1));
    }
    struct Case { Pt3Region r; std::vector<int> bins; };
    const Case cases[] = {
        {{true, 0, 0, 0, 0}, {11, 12, 13, 14, 21, 22, 23, 24}},
        {{false, 2, 1, 2, 1}, {12, 13}},
        {{false, 4, 2, 5, 5}, {24}},
        {{false, 1, 3, 4, 1}, {}},
        {{false, -2147483647, -2147483647, 2147483647, 2147483647}, {}},
    };
    for (const Case& c : cases) {
        Pt3Data d;
        ASSERT_EQ(Decode(f.Bytes(), d, c.r), 0);
        // The region limits the histogram only; the image still receives its 8 photons.
        EXPECT_EQ(d.ImagePhotons, 8);
        EXPECT_EQ(d.HistogramPhotons, int64_t(c.bins.size())) << c.r.X0 << "," << c.r.Y0;
        for (int b : c.bins) EXPECT_EQ(d.Histogram[b], 1) << b;
    }
}

TEST(Pt3Image, DegenerateLinesPlaceNothing)
{
    struct Case { const char* name; std::function<void(Pt3Fixture&)> build; };
    // With the normal window these photons at sync 2 would fall into pixel 3, so only the changed
    // window keeps them out. In the tiny window the photon sits at time 0, which isn't later than
    // the window start.
    const Case cases[] = {
        {"zero pixel time", [](Pt3Fixture& f) { f.tStartTo = f.tStopTo = 0.5f; f.Marker(0); f.Photon(2, 0); f.Marker(4); }},
        {"markers at one time", [](Pt3Fixture& f) { f.Marker(3); f.Photon(3, 0); f.Marker(3); }},
        {"inverted window", [](Pt3Fixture& f) { f.tStartTo = 1; f.tStopTo = 0; f.Marker(0); f.Photon(2, 0); f.Marker(4); }},
        {"NaN window", [](Pt3Fixture& f) { f.tStopTo = std::nanf(""); f.Marker(0); f.Photon(2, 0); f.Marker(4); }},
        {"infinite window", [](Pt3Fixture& f) { f.tStopTo = INFINITY; f.Marker(0); f.Photon(2, 0); f.Marker(4); }},
        {"tiny window", [](Pt3Fixture& f) { f.tStopTo = 1e-38f; f.Marker(0); f.Photon(0, 0); f.Marker(4); }},
    };
    for (const Case& c : cases) {
        Pt3Fixture f;
        c.build(f);
        Pt3Data d;
        // Such lines are no error: the file decodes and the image stays empty.
        EXPECT_EQ(Decode(f.Bytes(), d), 0) << c.name;
        EXPECT_EQ(d.ImagePhotons, 0) << c.name;
    }
}

TEST(Pt3Image, OverflowsAndOddRecords)
{
    Pt3Fixture f;
    f.pixX = 4;
    f.pixY = 1;
    // A line of 4 × 70000 sync periods crossing several overflows.
    f.Marker(100000);
    // 140005 periods into the line, at 70000 periods per pixel, is slot 2.
    f.Photon(100000 + 2 * 70000 + 5, 7);          // pixel 3
    f.At(100000 + 3 * 70000, 15, 1);              // other marker codes are ignored
    // Code 12 contains the bit of 4, so this also checks that a line marker is recognised by the
    // whole value, not by one bit.
    f.At(100000 + 3 * 70000, 15, 12);
    f.Photon(100000 + 3 * 70000 + 1, 8, 0);       // illegal channel, still a photon: pixel 4
    f.Photon(100000 + 3 * 70000 + 2, 9, 14);      // pixel 4
    f.Marker(100000 + 4 * 70000);
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Count(2, 0), 1);
    EXPECT_EQ(d.Count(3, 0), 2);
    EXPECT_EQ(d.IllegalChannels, 2);
    EXPECT_EQ(d.OtherSpecials, 2);
    // The fixture counts the overflow records it inserts, which gives the expected number.
    EXPECT_EQ(d.Overflows, f.epoch);
    EXPECT_EQ(d.Photons, 3);
}

TEST(Pt3Point, WithoutImagingHeaderEveryPhotonIsInTheHistogram)
{
    Pt3Fixture f;
    f.imgHdrSize = 0;
    f.Photon(1, 5);
    f.Photon(70000, 5, 2);
    // A marker has no effect on a point measurement: the photon after it is counted although no
    // further marker follows.
    f.Marker(70001);
    f.Photon(70002, 4095, 0);
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_FALSE(d.IsImage);
    EXPECT_TRUE(d.Counts.empty());
    EXPECT_EQ(d.Histogram[5], 2);
    EXPECT_EQ(d.Histogram[4095], 1);
    EXPECT_EQ(d.HistogramPhotons, 3);
    EXPECT_EQ(d.IllegalChannels, 1);
}

TEST(Pt3Image, LongerImagingHeaderIsSkipped)
{
    Pt3Fixture f = SmallImage();
    // The records now start at 728 + 80 bytes. A decoder assuming 15 words would take the five
    // zero words for the five announced records and find no marker at all.
    f.imgHdrSize = 20;
    Pt3Data d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Count(2, 0), 1);
    EXPECT_EQ(d.ImagePhotons, 2);
}

// The line algorithm written plainly, photon buffer and all, for comparison with the
// decoder, which places most photons by proven sync ranges instead of one by one.
struct PlainPt3 {
    std::vector<int64_t> counts;
    std::array<int64_t, 4096> hist{};

    explicit PlainPt3(const Pt3Fixture& f)
    {
        counts.assign(size_t(f.pixX) * size_t(f.pixY), 0);
        const double period = 1e9 / f.syncRate, res = f.resolution;
        const long double zone = (long double)f.acceleration / 100 * f.pixX;
        // Doubling comes before the cut to an integer, so the slot count isn't always the width
        // plus twice the whole zone. With 13 pixels and 15 % the zone is 1.95: 13 + 3 = 16 slots
        // and a shift of 0, so slots 1 to 13 become pixels 1 to 13.
        const int64_t slotCount = f.pixX + int64_t(zone * 2), shift = int64_t(zone) - 1;
        const bool bidi = f.pattern != 0 && f.dimensions == 3;
        std::vector<std::pair<int64_t, uint32_t>> buffer;
        int64_t ovf = 0, m = 0, prev = 0, lineStart = 0;
        double P = 0;
        for (uint32_t rec : f.records) {
            const uint32_t ch = rec >> 28, d = (rec >> 16) & 0xFFF;
            const int64_t sync = int64_t(rec & 0xFFFF) + ovf;
            if (ch != 15) {
                // Photons wait here because the length of their line is unknown until its closing
                // marker.
                buffer.push_back({sync, d});
                continue;
            }
            if (d == 0) ovf += 65536;
            if (d != 4) continue;
            const bool even = m % 2 == 0;
            int64_t newStart = lineStart;
            double a = f.tStartTo, b = f.tStopTo;
            if (bidi && even && m > 0) {
                // An even marker ends a return line. The window changes to the return one, while P
                // keeps the time of the forward line before it.
                newStart = sync;
                a = f.tStartFro;
                b = f.tStopFro;
            } else {
                P = double(sync - prev) * period;
            }
            const double ws = P * a, we = P * b, pt = P * (b - a) / double(slotCount);
            prev = sync;
            // In bidirectional scans the marker ending a forward line leaves the start where it
            // was, because the return window is measured from there.
            if (m == 0 || !bidi) newStart = sync;
            const int64_t line = m == 0 ? 0 : (m - 1) % f.pixY + 1;
            for (auto [s, dt] : buffer) {
                const double t = double(s - lineStart) * period + double(dt) * res;
                // The conditions are written as negated comparisons so that NaN, which fails every
                // ordering, is rejected as well.
                if (!(pt > 0) || !(t > ws && t < we)) continue;
                int64_t px = int64_t((t - ws) / pt) - shift;
                if (bidi && even) px = f.pixX + 1 - px;
                if (px < 1 || px > f.pixX) continue;
                if (line) ++counts[size_t((line - 1) * f.pixX + px - 1)];
                ++hist[dt];
            }
            buffer.clear();
            // Moved only after the buffered photons have been placed, since they're timed from the
            // old start.
            lineStart = newStart;
            ++m;
        }
    }
};

TEST(Pt3Stream, MatchesThePlainAlgorithmNearPixelBorders)
{
    struct Case {
        const char* name;
        int32_t dimensions, pattern, acceleration;
        float startTo, stopTo, startFro, stopFro, resolution;
    };
    // Arrival-time spans from a small to a large part of a pixel, so that many photons
    // sit where a sync count alone does not decide the pixel.
    const Case cases[] = {
        {"unidirectional", 2, 0, 0, 0.0f, 1.0f, 1.0f, 2.0f, 0.25f},
        {"wide arrival times", 2, 0, 20, 0.05f, 0.97f, 1.0f, 2.0f, 9.0f},
        {"falling arrival times", 2, 0, 10, 0.1f, 0.9f, 1.0f, 2.0f, -3.5f},
        {"bidirectional", 3, 1, 15, 0.02f, 0.98f, 1.03f, 1.96f, 4.0f},
    };
    for (const Case& c : cases) {
        Pt3Fixture f;
        f.pixX = 13;
        f.pixY = 5;
        f.dimensions = c.dimensions;
        f.pattern = c.pattern;
        f.acceleration = c.acceleration;
        f.tStartTo = c.startTo, f.tStopTo = c.stopTo, f.tStartFro = c.startFro, f.tStopFro = c.stopFro;
        // Bin 4095 moves a photon by about 1 sync period at 0.25 ns and by about 37 at 9 ns. The
        // negative resolution moves it back by up to 14, so time order and sync order can differ.
        f.resolution = c.resolution;
        // The fixed seed makes every run repeat the same photons.
        std::mt19937 rng(7);
        int64_t sync = 0;
        for (int line = 0; line < 12; ++line) {
            f.Marker(sync);
            const int64_t length = 2000 + int64_t(rng() % 300);
            std::vector<int64_t> at(3000);
            for (int64_t& s : at) s = sync + int64_t(rng() % uint32_t(length));
            // Sorting is required: the fixture can't place a record before the overflows already
            // written.
            std::sort(at.begin(), at.end());
            for (int64_t s : at) f.Photon(s, rng() % 4096);
            sync += length;
        }
        // Closes the twelfth line, which would otherwise stay out of both results.
        f.Marker(sync);
        const PlainPt3 plain(f);
        Pt3Data d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0) << c.name;
        int64_t placed = 0;
        for (size_t i = 0; i < plain.counts.size(); ++i) {
            EXPECT_EQ(d.Count(int(i % 13), int(i / 13)), plain.counts[i]) << c.name << " pixel " << i;
            placed += plain.counts[i];
        }
        // Guards against two empty images agreeing with each other; 36000 photons were written.
        EXPECT_GT(placed, 10000) << c.name;
        for (int b = 0; b < 4096; ++b) ASSERT_EQ(d.Histogram[size_t(b)], plain.hist[size_t(b)]) << c.name << " bin " << b;
    }
}

// Several blocks of records, lines crossing block boundaries and one line longer than a
// block (read again at its marker): the result must equal what the construction says.
TEST(Pt3Stream, LargeFileMatchesItsConstruction)
{
    Pt3Fixture f;
    f.pixX = 8;
    f.pixY = 4;
    const int frames = 3, lines = frames * f.pixY, slot = 1000;
    std::vector<int64_t> expectCounts(8 * 4, 0);
    std::array<int64_t, 4096> expectHist{};
    int64_t sync = 0, total = 0;
    for (int line = 0; line < lines; ++line) {
        f.Marker(sync);
        for (int p = 0; p < 8; ++p) {
            const int n = line == 5 ? 300000 : 20000 + (line * 7919 + p * 104729) % 9000;
            for (int j = 0; j < n; ++j) {
                const uint32_t bin = uint32_t((j * 31 + p) % 400);
                // The offset stays between 100 and 599 periods and the bin adds less than one
                // period, so the photon can't leave its 1000-period pixel whatever the rounding.
                // The offsets also rise with j, as the fixture requires.
                f.Photon(sync + p * slot + 100 + int64_t(j) * 500 / n, bin, 1 + (j % 4));
                ++expectHist[bin];
            }
            // Three frames of four lines are summed into the same 32 pixels.
            expectCounts[size_t((line % 4) * 8 + p)] += n;
            total += n;
        }
        sync += 8 * slot;
    }
    f.Marker(sync);
    for (int j = 0; j < 1000; ++j) f.Photon(sync + j, 1);   // after the last marker
    const QByteArray bytes = f.Bytes();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.pt3");
    ASSERT_TRUE(WriteBytes(path, bytes));
    std::vector<int64_t> reports;
    Pt3Data fromFile;
    ASSERT_EQ(DecodePt3(path, Pt3Region{}, fromFile,
                        [&](int64_t done, int64_t records) {
                            EXPECT_EQ(records, int64_t(f.records.size()));
                            reports.push_back(done);
                        }),
              0);
    Pt3Data fromMemory;
    ASSERT_EQ(Decode(bytes, fromMemory), 0);

    // Reading by path and reading from memory must give the same result.
    for (const Pt3Data* d : {&fromFile, &fromMemory}) {
        EXPECT_EQ(d->ImagePhotons, total);
        EXPECT_EQ(d->Frames, frames);
        for (int i = 0; i < 32; ++i) EXPECT_EQ(d->Counts[size_t(i)], expectCounts[size_t(i)]) << i;
        for (int b = 0; b < 4096; ++b) ASSERT_EQ(d->Histogram[size_t(b)], expectHist[size_t(b)]) << b;
        EXPECT_EQ(d->Photons, total + 1000);
    }
    const int64_t records = int64_t(f.records.size()), interval = records / 100;
    // One report at the start, one per full interval and one more for a remainder. With 251
    // records the interval is 2, which makes 1 + 125 + 1 = 127 reports.
    ASSERT_EQ(int64_t(reports.size()), 1 + records / interval + (records % interval ? 1 : 0));
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports.back(), int64_t(f.records.size()));
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

TEST(Pt3Stream, TinyFilesReportProgress)
{
    Pt3Fixture f = SmallImage();
    std::vector<int64_t> reports;
    Pt3Data d;
    const QByteArray b = f.Bytes();
    Pt3MemorySource src(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    ASSERT_EQ(DecodePt3(src, Pt3Region{}, d, [&](int64_t done, int64_t) { reports.push_back(done); }), 0);
    // Five records divided by 100 would give an interval of 0; progress then goes record by record
    // instead.
    EXPECT_EQ(reports, (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST(Pt3File, OpenFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Pt3Data d;
    EXPECT_EQ(DecodePt3(dir.filePath("missing.pt3"), Pt3Region{}, d), 1);
    EXPECT_EQ(DecodePt3(dir.filePath("no/such/dir/x.pt3"), Pt3Region{}, d), 1);
    // An existing folder given as the file is told apart from a path that doesn't exist.
    EXPECT_EQ(DecodePt3(dir.path(), Pt3Region{}, d), 2);
}

// A SymPhoTime point (FCS) measurement: no imaging header, 229458 records.
TEST(Pt3Samples, PointMeasurement)
{
    SKIP_WITHOUT_SAMPLE("pt3/Point_1.pt3");
    Pt3Data d;
    ASSERT_EQ(DecodePt3(SamplePath("pt3/Point_1.pt3"), Pt3Region{}, d), 0);
    EXPECT_FALSE(d.IsImage);
    EXPECT_EQ(d.Header.Records, 229458);
    EXPECT_EQ(d.Header.SyncRate, 19999131);
    EXPECT_NEAR(d.Resolution, 0.016, 1e-6);
    // Each record falls into exactly one of these four tallies. Photons on illegal channels are
    // already part of Photons, so they aren't added again.
    EXPECT_EQ(d.Photons + d.Overflows + d.LineMarkers + d.OtherSpecials, 229458);
    EXPECT_EQ(d.HistogramPhotons, d.Photons);
    EXPECT_EQ(d.IllegalChannels, 0);
    EXPECT_EQ(d.Photons, 191790);
    EXPECT_EQ(d.Overflows, 9154);
    // Every arrival time lies within one sync period.
    int last = 0;
    for (int b = 0; b < 4096; ++b)
        if (d.Histogram[size_t(b)] > 0) last = b;
    // The sync period is about 50 ns and 4096 bins of 0.016 ns cover 65.5 ns, so the last filled
    // bin can be at most about 3125. The lower limit below catches a time scale that is far too
    // small.
    EXPECT_LE(d.HistogramTime(last), d.SyncPeriod);
    EXPECT_GT(d.HistogramTime(last), d.SyncPeriod * 0.5);
}

// Writes the seed corpus of the fuzz target when MILVO_WRITE_PT3_CORPUS names a folder
// (fuzz/corpus/pt3); skipped otherwise.
TEST(Pt3Corpus, WriteSeeds)
{
    const QString folder = qEnvironmentVariable("MILVO_WRITE_PT3_CORPUS");
    if (folder.isEmpty()) GTEST_SKIP() << "set MILVO_WRITE_PT3_CORPUS to write the seeds";
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<std::pair<QString, QByteArray>> seeds;
    seeds.push_back({"unidirectional", SmallImage().Bytes()});
    {
        Pt3Fixture f;
        f.dimensions = 3;
        f.pattern = 1;
        f.pixY = 3;
        for (int m = 0; m < 5; ++m) {
            f.Marker(4 * m);
            f.Photon(4 * m + m % 4, uint32_t(m * 10));
            f.Photon(4 * m + 3, 4000);
        }
        seeds.push_back({"bidirectional", f.Bytes()});
    }
    {
        Pt3Fixture f;
        f.pixX = 16;
        f.pixY = 2;
        f.acceleration = 10;
        f.Marker(0);
        for (int s = 0; s < 40; ++s) f.Photon(s, uint32_t(s));
        f.Marker(40);
        f.Marker(80);
        seeds.push_back({"acceleration", f.Bytes()});
    }
    {
        Pt3Fixture f;   // 4 x 2, three frames, overflows, odd records
        // Seven markers close six lines, three frames of height 2. Sync counts pass 65536, so the
        // fixture inserts overflows, and the photon at m = 3 has an illegal channel.
        for (int m = 0; m < 7; ++m) {
            f.Marker(30000 * m);
            f.Photon(30000 * m + 7000 * (m % 4), 100, m == 3 ? 0 : 1);
            f.At(30000 * m + 29000, 15, 2);
        }
        seeds.push_back({"frames", f.Bytes()});
    }
    {
        Pt3Fixture f;
        f.imgHdrSize = 0;
        for (int s = 0; s < 30; ++s) f.Photon(s * 9000, uint32_t(s * 37), 1 + s % 2);
        f.Marker(300000, 1);
        seeds.push_back({"point", f.Bytes()});
    }
    {
        Pt3Fixture f = SmallImage();
        f.imgHdrSize = 20;
        seeds.push_back({"longer_imaging_header", f.Bytes()});
    }
    // Cuts into the last record, so that the header announces one record more than is complete.
    seeds.push_back({"truncated", SmallImage().Bytes().chopped(3)});
    {
        Pt3Fixture f = SmallImage();
        f.mode = 2;
        seeds.push_back({"t2_mode", f.Bytes()});
    }
    for (const auto& [name, bytes] : seeds) {
        ASSERT_LT(bytes.size(), 4096) << name.toStdString();
        ASSERT_TRUE(WriteBytes(folder + "/" + name + ".pt3", bytes));
    }
}
