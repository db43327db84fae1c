// Decoding of the sweep container's entries: the photon stream split at its step
// markers, the sweep record with its table, and what the windows are made of.
#include "formats/timeresolved/codec/zsw_decode.h"
#include "zsw_fixture.h"
#include <QTemporaryDir>
#include <functional>
#include <limits>

namespace {

// These tests build the two entries of a sweep in memory, a T3 photon stream and a sweep record,
// damage or vary them, and check what the decoders return. Split runs the stream reader alone and
// collects one histogram per step marker, while Decode joins both entries into the decay curve and
// the spectrum. The results depend on both the number of markers in the stream and the step count
// N in the record. Code 0 means success, 3 a wrong format, and 2 a single file that could not be
// read.
const uint8_t* Data(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

int Split(const QByteArray& b, std::vector<Twerte>& steps, TZswStream& info)
{
    Pt3MemorySource src(Data(b), size_t(b.size()));
    // The callback only appends, so histograms of an earlier call have to be removed first.
    steps.clear();
    return ReadPt3Sweeps(src, [&](const Twerte& h) { steps.push_back(h); }, info);
}

int Decode(const QByteArray& pt3, const QByteArray& asw, ZswSweeps& out)
{
    Pt3MemorySource src(Data(pt3), size_t(pt3.size()));
    return DecodeZsw(src, Data(asw), size_t(asw.size()), out);
}

// `steps` step markers, step s (0-based) holding s + 1 photons in bin 10 + s.
Pt3Fixture Steps(int steps)
{
    Pt3Fixture f = SweepStream();
    // One running sync count for markers and photons keeps the records in time order. Steps(2)
    // gives a marker at 0, a photon in bin 10 at 1, a marker at 2 and two photons in bin 11 at 3
    // and 4.
    int64_t t = 0;
    for (int s = 0; s < steps; ++s) {
        StepMarker(f, t++);
        for (int p = 0; p <= s; ++p) f.Photon(t++, uint32_t(10 + s));
    }
    return f;
}

} // namespace

TEST(ZswStream, StepMarkersSplitThePhotonsIntoHistograms)
{
    Pt3Fixture f = SweepStream();
    // 0.25 is exact in both float and double, so the bin width can be compared with equality
    // below.
    f.resolution = 0.25f;
    f.Photon(1, 7);                  // before the first step: dropped
    StepMarker(f, 2);
    f.Photon(3, 0);
    f.Photon(4, 4095, 4);
    f.Photon(5, 4095, 0);            // illegal channel: still counted
    f.Marker(6, 4);                  // another special code: ignored
    f.Photon(70000, 5);              // after an overflow record
    StepMarker(f, 70001);
    StepMarker(f, 70002);            // an empty step
    f.Photon(70003, 9, 9);
    std::vector<Twerte> steps;
    TZswStream info;
    ASSERT_EQ(Split(f.Bytes(), steps, info), 0);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(info.Steps, 3);
    // All six photons count here, including the early one that reaches no histogram.
    EXPECT_EQ(info.Photons, 6);
    EXPECT_EQ(info.EarlyPhotons, 1);
    // Channel 0 in the first step and channel 9 in the last; both photons are still in their
    // histograms.
    EXPECT_EQ(info.IllegalChannels, 2);
    // The sync counter of a T3 record has 16 bits, so getting from 6 to 70000 takes one overflow
    // of 65536.
    EXPECT_EQ(info.Overflows, 1);
    EXPECT_EQ(info.OtherSpecials, 1);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(steps[size_t(s)].CurveNumber, s + 1);
        EXPECT_EQ(steps[size_t(s)].BinWidth, 0.25);
    }
    const auto& a = steps[0].Counts;
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[5], 1);
    EXPECT_EQ(a[4095], 2);
    EXPECT_EQ(a[7], 0);
    // The highest bin a 12-bit time can name is 4095; the entries after it must stay untouched.
    EXPECT_EQ(a[4096], 0);
    EXPECT_EQ(a[4097], 0);
    // A step without photons still yields a histogram, which keeps the later steps at their right
    // numbers.
    int64_t empty = 0;
    for (int32_t c : steps[1].Counts) empty += c;
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(steps[2].Counts[9], 1);
}

TEST(ZswStream, RecordsStartAfterTheImagingHeaderItNames)
{
    Pt3Fixture f = Steps(2);
    f.imgHdrSize = 15;
    std::vector<Twerte> steps;
    TZswStream info;
    ASSERT_EQ(Split(f.Bytes(), steps, info), 0);
    EXPECT_EQ(info.ImgHdrSize, 15);
    ASSERT_EQ(steps.size(), 2u);
    // Reading from the wrong offset would take header bytes for records; two photons in bin 11
    // show that the second step was found intact.
    EXPECT_EQ(steps[1].Counts[11], 2);
}

TEST(ZswStream, HeaderAndSizeProblemsAreWrongFormat)
{
    // fields changes the fixture before it is turned into bytes, bytes changes the finished
    // stream. This separates headers that state wrong values from data that was cut or extended.
    struct Case {
        const char* name;
        std::function<void(Pt3Fixture&)> fields;
        std::function<void(QByteArray&)> bytes;
        int code;
    };
    const auto same = [](QByteArray&) {};
    const auto keep = [](Pt3Fixture&) {};
    const Case cases[] = {
        {"good", keep, same, 0},
        {"ident padded with blanks", [](Pt3Fixture& f) { f.ident = "  PicoHarp 300  "; }, same, 0},
        {"other ident", [](Pt3Fixture& f) { f.ident = "PicoHarp 330"; }, same, 3},
        {"version 2.00", [](Pt3Fixture& f) { f.version = "2.00"; }, same, 3},
        {"T2 mode", [](Pt3Fixture& f) { f.mode = 2; }, same, 3},
        {"ends in the text header", keep, [](QByteArray& b) { b.truncate(100); }, 3},
        {"ends in the T3 header", keep, [](QByteArray& b) { b.truncate(700); }, 3},
        {"one record missing", keep, [](QByteArray& b) { b.chop(1); }, 3},
        {"more records named", [](Pt3Fixture& f) { f.recordsField = int32_t(f.records.size()) + 1; }, same, 3},
        {"negative records", [](Pt3Fixture& f) { f.recordsField = -2; }, same, 3},
        {"imaging header beyond the end", [](Pt3Fixture& f) { f.imgHdrSize = 100000; }, same, 3},
        {"negative imaging header", [](Pt3Fixture& f) { f.imgHdrSize = -4; }, same, 3},
        {"bytes after the records", keep, [](QByteArray& b) { b.append(7, '\xFF'); }, 0},
    };
    for (const Case& c : cases) {
        Pt3Fixture f = Steps(2);
        c.fields(f);
        QByteArray b = f.Bytes();
        c.bytes(b);
        std::vector<Twerte> steps;
        TZswStream info;
        EXPECT_EQ(Split(b, steps, info), c.code) << c.name;
        if (c.code) {
            // A refused stream must not have delivered any histogram, so the record count has to
            // be checked against the size before the first callback.
            EXPECT_TRUE(steps.empty()) << c.name;
        }
    }
}

TEST(ZswRecord, IdentifierTableAndCounts)
{
    struct Case {
        const char* name;
        std::function<void(SweepRecordFixture&)> change;
        int code;
    };
    // Only the first 16 bytes are searched for the identifier. With eight characters in front, the
    // nine of DRQ_Sweep end at byte 17 and lose their last letter, while three characters in front
    // still leave room.
    const Case cases[] = {
        {"plain", [](SweepRecordFixture&) {}, 0},
        {"identifier after other text", [](SweepRecordFixture& r) { r.ident = "Lo DRQ_Sweep"; }, 0},
        {"identifier cut at byte 16", [](SweepRecordFixture& r) { r.ident = "12345678DRQ_Sweep"; }, 3},
        {"other case", [](SweepRecordFixture& r) { r.ident = "DRQ_SWEEP"; }, 3},
        {"no identifier", [](SweepRecordFixture& r) { r.ident = "Sweep"; }, 3},
        {"negative N", [](SweepRecordFixture& r) { r.n = -1; }, 3},
        {"no steps", [](SweepRecordFixture& r) { r.n = 0; }, 0},
        {"table without its trailer", [](SweepRecordFixture& r) {
             r.table = true;
             r.rows = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
             r.trailer = 0;
         }, 0},
        {"table cut short", [](SweepRecordFixture& r) {
             r.table = true;
             r.rows = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11}}};
             // The usual 32 trailer bytes would hide the missing value: four steps need 96 bytes
             // of table and these rows give only 88.
             r.trailer = 0;
         }, 3},
        {"table of a huge N", [](SweepRecordFixture& r) {
             r.table = true;
             // The table size for this N does not fit in 32 bits, so it has to be worked out in a
             // wider type before it is compared with the data.
             r.n = std::numeric_limits<int32_t>::max();
         }, 3},
    };
    for (const Case& c : cases) {
        SweepRecordFixture r;
        c.change(r);
        const QByteArray b = r.Bytes();
        TSweepRecord rec;
        Tswdata table;
        EXPECT_EQ(DecodeSweepRecord(Data(b), size_t(b.size()), rec, table), c.code) << c.name;
    }

    SweepRecordFixture r;
    r.table = true;
    r.rows = {{{1, 2}, {510, 520}, {-1, -2}}};
    // N has to match the row length, since it alone tells the decoder where one row ends and the
    // next begins.
    r.n = 2;
    r.integration = 250;
    const QByteArray b = r.Bytes();
    TSweepRecord rec;
    Tswdata table;
    ASSERT_EQ(DecodeSweepRecord(Data(b), size_t(b.size()), rec, table), 0);
    EXPECT_EQ(rec.Start, 500);
    EXPECT_EQ(rec.End, 540);
    EXPECT_EQ(rec.N, 2);
    EXPECT_EQ(rec.IntegrationTime, 250);
    EXPECT_TRUE(rec.HasTable);
    EXPECT_EQ(table.Rows[0], (std::vector<double>{1, 2}));
    EXPECT_EQ(table.Rows[1], (std::vector<double>{510, 520}));
    EXPECT_EQ(table.Rows[2], (std::vector<double>{-1, -2}));

    // A record shorter than 80 bytes reads its missing bytes as 0: no table.
    QByteArray shortRecord = b.left(40);
    // 40 bytes are just enough: 16 for the identifier, two doubles and two 32-bit integers. One
    // byte less cuts into the integration time and is refused.
    EXPECT_EQ(DecodeSweepRecord(Data(shortRecord), 40, rec, table), 0);
    // rec still holds the table flag of the previous decode, so this also checks that it is reset.
    EXPECT_FALSE(rec.HasTable);
    EXPECT_EQ(DecodeSweepRecord(Data(shortRecord), 39, rec, table), 3);
}

TEST(ZswSweeps, DecayAndSpectrumFollowTheStepCountAndN)
{
    struct Case {
        int markers;
        int32_t n;
        int decaySteps;     // histograms summed into the decay curve
        size_t spectrum;    // points of the spectrum
    };
    // The decay curve sums the first N + 1 histograms and the spectrum takes the first N, each
    // limited by the markers present. Six markers with N = 4 give 5 and 4; two markers with N = 0
    // give 1 and 0.
    const Case cases[] = {
        {4, 4, 4, 4},
        {5, 4, 5, 4},       // K = N: the fifth step counts into the decay curve
        {6, 4, 5, 4},
        {3, 4, 3, 3},       // no histogram for the fourth step
        {2, 0, 1, 0},
        {0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SweepRecordFixture r;
        r.n = c.n;
        ZswSweeps s;
        ASSERT_EQ(Decode(Steps(c.markers).Bytes(), r.Bytes(), s), 0) << c.markers;
        EXPECT_EQ(s.Stream.Steps, c.markers);
        // Each step has a bin of its own, so the decay curve shows exactly which steps were added:
        // bin 10 + step holds step + 1 photons or none.
        for (int step = 0; step < 6; ++step)
            EXPECT_EQ(s.Decay[size_t(10 + step)], step < c.decaySteps ? step + 1 : 0) << c.markers << " " << step;
        ASSERT_EQ(s.Totals.size(), c.spectrum) << c.markers;
        for (size_t k = 0; k < c.spectrum; ++k) {
            EXPECT_EQ(s.Totals[k], int64_t(k) + 1);
            EXPECT_EQ(s.StepX(int64_t(k)), 500 + 10.0 * double(k));   // step (540 - 500) / 4
        }
        // The bin width comes with the histograms, so it is not checked when there are none.
        if (c.markers) {
            EXPECT_EQ(s.BinWidth, 1.0);
        }
    }

    SweepRecordFixture r;
    r.table = true;
    // The spacing is uneven on purpose. Without the table, step 3 would lie at 500 + 3 * 10 = 530,
    // so 608 can only come from the middle row.
    r.rows = {{{0, 0, 0, 0}, {601, 602, 604, 608}, {0, 0, 0, 0}}};
    ZswSweeps s;
    ASSERT_EQ(Decode(Steps(4).Bytes(), r.Bytes(), s), 0);
    EXPECT_EQ(s.StepX(3), 608);

    // Either entry failing makes the whole import fail, with nothing left over.
    r.ident = "none";
    // s still holds the successful result from above, so a failed decode has to clear it rather
    // than just return.
    EXPECT_EQ(Decode(Steps(4).Bytes(), r.Bytes(), s), 3);
    EXPECT_TRUE(s.Totals.empty());
    EXPECT_EQ(Decode(Steps(4).Bytes().left(760), SweepRecordFixture().Bytes(), s), 3);
    EXPECT_EQ(s.Stream.Steps, 0);
}

TEST(ZswFiles, MissingFilesAndAnnouncedTablesLargerThanTheFile)
{
    QTemporaryDir dir;
    ZswSweeps s;
    // The joint import reports 3 for missing files, whereas the single readers below report 2.
    EXPECT_EQ(DecodeZsw(dir.filePath("none.pt3"), dir.filePath("none.asw"), s), 3);
    TSweepRecord rec;
    Tswdata table;
    EXPECT_EQ(ReadSweepFile(dir.filePath("none.asw"), rec, table), 2);
    EXPECT_EQ(ReadSweepFile(dir.path(), rec, table), 2);
    TZswStream info;
    // No callback is supplied, which works because the file fails to open before any step could be
    // delivered.
    EXPECT_EQ(ReadPt3Sweeps(dir.filePath("none.pt3"), {}, info), 2);

    SweepRecordFixture r;
    r.table = true;
    // In 32-bit arithmetic the 3 * 8 * 2^30 bytes would wrap to 0 and seem to fit.
    r.n = 1 << 30;   // 24 GiB of table announced by a 112-byte file
    QByteArray b = r.Bytes();
    ASSERT_TRUE(WriteBytes(dir.filePath("big.asw"), b));
    EXPECT_EQ(ReadSweepFile(dir.filePath("big.asw"), rec, table), 3);

    r.n = 2;
    r.rows = {{{1, 2}, {3, 4}, {5, 6}}};
    ASSERT_TRUE(WriteBytes(dir.filePath("ok.asw"), r.Bytes()));
    ASSERT_TRUE(WriteBytes(dir.filePath("ok.pt3"), Steps(2).Bytes()));
    ASSERT_EQ(DecodeZsw(dir.filePath("ok.pt3"), dir.filePath("ok.asw"), s), 0);
    EXPECT_EQ(s.Table.Rows[1], (std::vector<double>{3, 4}));
    // Two markers and N = 2 give two spectrum points, holding the one and two photons of Steps(2).
    EXPECT_EQ(s.Totals, (std::vector<int64_t>{1, 2}));
}
