// The SDT decoder on files built in code and on the real files: curve order, times,
// files without a scan or channels, and every way a file can be broken.
#include "formats/timeresolved/codec/sdt_decode.h"
#include "sdt_fixture.h"
#include "testsupport.h"
#include <QDir>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

int Decode(const QByteArray& b, SdtData& d)
{
    return DecodeSdt(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), d);
}

template <class T>
void Set(QByteArray& b, int pos, T v)
{
    std::memcpy(b.data() + pos, &v, sizeof v);
}

} // namespace

TEST(SdtDecode, ScanOfTwoByTwoGivesFourCurvesInPixelOrder)
{
    SdtFixture f;
    f.adcRes = 256;
    SdtData d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Width, 2);
    EXPECT_EQ(d.Height, 2);
    EXPECT_EQ(d.Curves(), 4);
    EXPECT_EQ(d.Channels, 256);
    ASSERT_EQ(d.Counts.size(), 4u * 256);
    // Curve 1 is pixel (1, 0), curve 2 pixel (0, 1).
    for (int64_t c = 0; c < 4; ++c) {
        EXPECT_EQ(d.Curve(c)[0], c * 100) << c;
        EXPECT_EQ(d.Curve(c)[255], c * 100 + 255) << c;
    }
    EXPECT_EQ(d.Header.HeaderValid, 0x5555);
    EXPECT_EQ(d.Header.DataOffs, SdtFixture::kDataOffs);
    // 50 ns over 256 channels: channel 128 at 25 ns.
    ASSERT_EQ(d.Times.size(), 256u);
    EXPECT_FALSE(d.TimesAreChannels);
    EXPECT_EQ(d.Times[0], 0);
    EXPECT_NEAR(d.Times[128], 25.0, 1e-6);
    EXPECT_EQ(d.Times[128], 128 * 1e9 * double(5e-8f) / 1.0 / 256.0);
    EXPECT_NEAR(d.Times[255], 255 * 50.0 / 256, 1e-6);
}

TEST(SdtDecode, MarkerAndBlockTypeAreNotChecked)
{
    // A 32-bit block and a wrong marker: still read, as 16-bit counts.
    SdtFixture f;
    f.headerValid = 0x1234;
    f.blockType = 0x0113;
    f.count = [](int64_t c, int j) { return uint16_t(0xFFFF - c - j); };
    SdtData d;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Header.HeaderValid, 0x1234);
    EXPECT_EQ(d.Header.BlockType, 0x0113);
    EXPECT_EQ(d.Curve(0)[0], 0xFFFF);
    EXPECT_EQ(d.Curve(3)[3], 0xFFFF - 6);
}

TEST(SdtDecode, MeasurementWithoutScanIsOneCurve)
{
    const std::pair<int32_t, int32_t> scans[] = {{0, 0}, {0, 5}, {7, 0}, {-1, 3}, {INT32_MIN, INT32_MIN}};
    for (auto [x, y] : scans) {
        SdtFixture f;
        f.scanX = x;
        f.scanY = y;
        f.adcRes = 16;
        SdtData d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0) << x << " " << y;
        EXPECT_EQ(d.Width, 1);
        EXPECT_EQ(d.Height, 1);
        EXPECT_EQ(d.Counts.size(), 16u);
        EXPECT_EQ(d.Curve(0)[15], 15);
    }
}

TEST(SdtDecode, FileWithoutChannelsGivesEmptyCurves)
{
    for (int16_t adc : {int16_t(0), int16_t(-5)}) {
        SdtFixture f;
        f.scanX = 3;
        f.scanY = 2;
        f.adcRes = adc;
        SdtData d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0) << adc;
        EXPECT_EQ(d.Curves(), 6);
        EXPECT_EQ(d.Channels, 0);
        EXPECT_TRUE(d.Counts.empty());
        EXPECT_TRUE(d.Times.empty());
    }
}

TEST(SdtDecode, TimesWithoutAUsableTimeWindowAreChannelNumbers)
{
    const struct {
        float range;
        int16_t gain;
        bool channels;
    } cases[] = {
        {5e-8f, 0, true},
        {0.0f, 4, true},
        {-5e-8f, 1, true},
        {5e-8f, -2, true},
        {std::numeric_limits<float>::quiet_NaN(), 1, true},
        {std::numeric_limits<float>::infinity(), 1, true},
        {5e-8f, 4, false},
    };
    for (const auto& c : cases) {
        SdtFixture f;
        f.tacRange = c.range;
        f.tacGain = c.gain;
        SdtData d;
        ASSERT_EQ(Decode(f.Bytes(), d), 0);
        EXPECT_EQ(d.TimesAreChannels, c.channels) << c.range << " " << c.gain;
        for (double t : d.Times) EXPECT_TRUE(std::isfinite(t));
        if (c.channels) EXPECT_EQ(d.Times[3], 3.0);
        else EXPECT_NEAR(d.Times[2], 2 * 50.0 / 4 / 4, 1e-6);
    }
}

TEST(SdtDecode, BrokenFilesAreResultFour)
{
    const SdtFixture good;
    const QByteArray full = good.Bytes();
    const int md = SdtFixture::kMeasDescOffs, dh = SdtFixture::kDataBlockOffs;
    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;
    };
    const Case cases[] = {
        {"empty", [] { return QByteArray(); }},
        {"header cut", [&] { return full.left(41); }},
        {"description beyond the end", [&] { QByteArray b = full; Set<int32_t>(b, 24, int32_t(b.size() - 100)); return b; }},
        {"negative description offset", [&] { QByteArray b = full; Set<int32_t>(b, 24, -1); return b; }},
        {"data block header beyond the end", [&] { QByteArray b = full; Set<int32_t>(b, 14, int32_t(b.size() - 5)); return b; }},
        {"negative data block offset", [&] { QByteArray b = full; Set<int32_t>(b, 14, INT32_MIN); return b; }},
        {"negative data offset", [&] { QByteArray b = full; Set<int32_t>(b, dh + 2, -2); return b; }},
        {"data offset beyond the end", [&] { QByteArray b = full; Set<int32_t>(b, dh + 2, int32_t(b.size() + 1)); return b; }},
        {"counts one byte short", [&] { return full.left(full.size() - 1); }},
        {"more pixels than counts", [&] { QByteArray b = full; Set<int32_t>(b, md + 177, 3); return b; }},
        {"huge scan, many channels", [&] {
             QByteArray b = full;
             Set<int32_t>(b, md + 173, INT32_MAX);
             Set<int32_t>(b, md + 177, INT32_MAX);
             Set<int16_t>(b, md + 82, INT16_MAX);
             return b;
         }},
        {"too many curves without channels", [&] {
             QByteArray b = full;
             Set<int32_t>(b, md + 173, 1000);
             Set<int32_t>(b, md + 177, 1000);
             Set<int16_t>(b, md + 82, 0);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SdtData d;
        EXPECT_EQ(Decode(c.bytes(), d), 4) << c.what;
        EXPECT_TRUE(d.Counts.empty()) << c.what;
        EXPECT_EQ(d.Width, 0) << c.what;
    }
    // Limits themselves: 256 x 256 empty curves are fine.
    SdtFixture f;
    f.scanX = f.scanY = 256;
    f.adcRes = 0;
    SdtData d;
    EXPECT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Curves(), kSdtMaxEmptyCurves);
}

TEST(SdtDecode, CurvesBeyondTheLimitAreBrokenEvenWhenTheFileHoldsThem)
{
    SdtFixture f;
    f.scanX = 1025;
    f.scanY = 1024;
    f.adcRes = 1;
    f.count = [](int64_t, int) { return uint16_t(1); };
    SdtData d;
    EXPECT_EQ(Decode(f.Bytes(), d), 4);
    f.scanX = 1024;
    ASSERT_EQ(Decode(f.Bytes(), d), 0);
    EXPECT_EQ(d.Curves(), kSdtMaxCurves);
}

TEST(SdtDecode, FileAndMemoryGiveTheSameAndOpenFailuresHaveTheirCodes)
{
    QTemporaryDir dir;
    const QByteArray bytes = SdtFixture().Bytes();
    const QString path = dir.filePath("a.sdt");
    ASSERT_TRUE(WriteBytes(path, bytes));
    SdtData fromFile, fromMemory;
    ASSERT_EQ(DecodeSdt(path, fromFile), 0);
    ASSERT_EQ(Decode(bytes, fromMemory), 0);
    EXPECT_EQ(fromFile.Counts, fromMemory.Counts);
    EXPECT_EQ(fromFile.Times, fromMemory.Times);

    ASSERT_TRUE(WriteBytes(dir.filePath("short.sdt"), bytes.left(bytes.size() - 2)));
    EXPECT_EQ(DecodeSdt(dir.filePath("short.sdt"), fromFile), 4);
    EXPECT_EQ(DecodeSdt(dir.filePath("missing.sdt"), fromFile), 1);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sdt"));
    EXPECT_EQ(DecodeSdt(dir.filePath("folder.sdt"), fromFile), 2);
}

TEST(SdtSamples, FlimImage)
{
    SKIP_WITHOUT_SAMPLE("sdt/FLIM.sdt");
    SdtData d;
    ASSERT_EQ(DecodeSdt(SamplePath("sdt/FLIM.sdt"), d), 0);
    EXPECT_EQ(d.Header.HeaderValid, 0x5555);
    EXPECT_EQ(d.Header.Revision, 0x24D);
    EXPECT_EQ(d.Header.BlockType, 0x13);
    EXPECT_EQ(d.Header.DataOffs, 7679);
    EXPECT_EQ(d.Width, 64);
    EXPECT_EQ(d.Height, 64);
    EXPECT_EQ(d.Channels, 256);
    EXPECT_EQ(d.Header.TacGain, 4);
    EXPECT_FLOAT_EQ(d.Header.TacRange, 5.0044815e-8f);
    EXPECT_NEAR(d.Times[255], 255 * 50.044815 / 4 / 256, 1e-5);
    EXPECT_EQ(std::accumulate(d.Counts.begin(), d.Counts.end(), int64_t(0)), 1005602);
    // Pixel (32, 32): its rise at channel 31.
    const uint16_t* c = d.Curve(32 * 64 + 32);
    EXPECT_EQ(c[30], 0);
    EXPECT_EQ(c[31], 18);
    EXPECT_EQ(c[32], 18);
    EXPECT_EQ(c[33], 4);
    EXPECT_EQ(*std::max_element(d.Counts.begin(), d.Counts.end()), 87);
}

TEST(SdtSamples, SingleDecayCurve)
{
    SKIP_WITHOUT_SAMPLE("sdt/temporal.sdt");
    SdtData d;
    ASSERT_EQ(DecodeSdt(SamplePath("sdt/temporal.sdt"), d), 0);
    // No scan in the description: one curve (the instrument response).
    EXPECT_EQ(d.Header.ScanX, 0);
    EXPECT_EQ(d.Header.ScanY, 0);
    EXPECT_EQ(d.Curves(), 1);
    EXPECT_EQ(d.Channels, 4096);
    EXPECT_EQ(d.Header.TacGain, 15);
    EXPECT_EQ(std::accumulate(d.Counts.begin(), d.Counts.end(), int64_t(0)), 505496);
    EXPECT_EQ(d.Counts[487], 5645);
    EXPECT_EQ(*std::max_element(d.Counts.begin(), d.Counts.end()), 5645);
    EXPECT_NEAR(d.Times[4095], 4095 * 50.044815 / 15 / 4096, 1e-5);
}

// Writes the seed corpus of the fuzz target when MILVO_WRITE_SDT_CORPUS names a folder
// (fuzz/corpus/sdt); skipped otherwise.
TEST(SdtCorpus, WriteSeeds)
{
    const QString folder = qEnvironmentVariable("MILVO_WRITE_SDT_CORPUS");
    if (folder.isEmpty()) GTEST_SKIP() << "set MILVO_WRITE_SDT_CORPUS to write the seeds";
    ASSERT_TRUE(QDir().mkpath(folder));
    SdtFixture scan;
    SdtFixture point;
    point.scanX = point.scanY = 0;
    point.adcRes = 64;
    SdtFixture empty;
    empty.adcRes = 0;
    SdtFixture odd;
    odd.headerValid = 0;
    odd.tacGain = 0;
    odd.scanX = 3;
    odd.scanY = 1;
    const QByteArray full = scan.Bytes();
    const std::pair<const char*, QByteArray> seeds[] = {
        {"scan.sdt", full},
        {"point.sdt", point.Bytes()},
        {"no_channels.sdt", empty.Bytes()},
        {"gain0_nomarker.sdt", odd.Bytes()},
        {"truncated.sdt", full.left(full.size() - 3)},
    };
    for (const auto& [name, bytes] : seeds) ASSERT_TRUE(WriteBytes(folder + "/" + name, bytes)) << name;
}
