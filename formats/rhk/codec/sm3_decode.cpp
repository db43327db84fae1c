/*
 * Decodes a chain of pages in which no page states its own length. Decode therefore has to step
 * over the texts, the data and the colour block of each page in turn, even of one it skips, to
 * find where the next begins. Along the way it scales sizes, offsets and the z factor with
 * ChoosePrefix, so that the pages come out in display units. A block that does not fit in the file
 * ends the walk with 4.
 */
#include "formats/rhk/codec/sm3_decode.h"
#include "formats/rhk/codec/rhk_bytes.h"
#include "formats/rhk/codec/rhk_values.h"
#include "formats/rhk/codec/sm3_records.h"
#include <algorithm>
#include <cmath>

using namespace sm3;
using rhk::Fits;
using rhk::GetF32;
using rhk::GetI32;
using rhk::GetU16;

namespace {

// Page types not listed get an empty unit, to which ChoosePrefix later adds a bare prefix.
void SuffixAndUnit(int32_t pageType, QString& suffix, QString& unit)
{
    switch (pageType) {
    case 1: suffix = QStringLiteral("Topo"); unit = QStringLiteral("m"); break;
    case 5: suffix = QStringLiteral("Err"); unit = QStringLiteral("V"); break;
    case 25: suffix = QStringLiteral("APD"); unit = QStringLiteral("Hz"); break;
    default: suffix.clear(); unit.clear(); break;
    }
}

int Decode(const uint8_t* d, int64_t size, Tsm3& out)
{
    int64_t pos = 0;
    int64_t budget = size;   // 4-byte values the file can back, see the SM4 reader
    while (pos < size) {
        if (!Fits(pos, kPageHeaderSize, size)) break;   // stray bytes at the end
        const uint8_t* h = d + pos;
        ++out.PageCount;
        const int32_t pageNo = out.PageCount;
        const int32_t width = GetI32(h + kWidthOffset);
        const int32_t height = GetI32(h + kHeightOffset);
        const int32_t dataSize = GetI32(h + kDataSizeOffset);

        int64_t p = pos + kPageHeaderSize;
        const int texts = GetU16(h + kStringCountOffset);
        // The lengths count 16-bit characters, not bytes: a text of length 5 takes 2 + 10 bytes.
        // Each length is bounds-checked before it is read, and again before it is stepped over.
        for (int s = 0; s < texts; ++s) {
            if (!Fits(p, kLengthSize, size)) return 4;
            const int64_t chars = GetU16(d + p);
            p += kLengthSize;
            if (!Fits(p, chars * kCharSize, size)) return 4;
            p += chars * kCharSize;
        }
        if (dataSize < 0 || !Fits(p, dataSize, size)) return 4;
        const int64_t dataPos = p;
        p += dataSize;

        if (width < 1 || height < 1 || width > rhk::kMaxSide || height > rhk::kMaxSide) {
            // No early continue here: the colour block below must still be passed to reach the
            // next page.
            out.Skipped.push_back({pageNo});
        } else {
            const int64_t need = int64_t(width) * height * kValueSize;
            if (need > budget) return 4;
            budget -= need;

            Tonesm3 page;
            page.Page = pageNo;
            page.PageType = GetI32(h + kPageTypeOffset);
            SuffixAndUnit(page.PageType, page.Suffix, page.ZUnit);
            page.Width = uint16_t(width);
            page.Height = uint16_t(height);
            page.XSize = std::fabs(double(width) * double(GetF32(h + kXScaleOffset)));
            page.XUnit = QStringLiteral("m");
            // Changes XSize and XUnit in place. 256 pixels of 1e-9 m make 2.56e-7, which is below
            // 4e-6, so the page gets 256 "nm" and fx is 1e9.
            const double fx = ChoosePrefix(page.XSize, page.XUnit);
            page.YSize = std::fabs(double(height) * double(GetF32(h + kYScaleOffset)));
            page.YUnit = QStringLiteral("m");
            const double fy = ChoosePrefix(page.YSize, page.YUnit);
            // Uses the factor of the size, not one chosen for the offset itself, because both
            // share XUnit: with fx 1e9 an offset of 5e-8 becomes 50 nm.
            page.XOffset = double(GetF32(h + kXOffsetOffset)) * fx;
            page.YOffset = double(GetF32(h + kYOffsetOffset)) * fy;
            page.ZScale = GetF32(h + kZScaleOffset);
            page.Counts.resize(size_t(width) * size_t(height));
            page.MaxValue = rhk::MirrorInt32Rows(d + dataPos, std::min<int64_t>(dataSize, need),
                                                 width, height, page.ZScale, -1e99,
                                                 page.Counts.data(), page.MissingValues);
            // A copy, because ChoosePrefix multiplies its argument and MaxValue has to stay
            // without the prefix.
            double largest = page.MaxValue;
            page.ZFactor = ChoosePrefix(largest, page.ZUnit);
            // Stored before the colour block is checked, so a file cut off there still yields this
            // page.
            out.Pages.push_back(std::move(page));
        }

        if (!Fits(p, kLengthSize, size)) return 4;
        const int64_t colours = GetU16(d + p);
        p += kLengthSize;
        if (!Fits(p, colours, size)) return 4;
        pos = p + colours;
    }
    // Only a file shorter than one page header, an empty one included, gets here with no page
    // counted.
    return out.PageCount == 0 ? 4 : 0;
}

struct PrefixRow {
    double below;
    double factor;
    const char16_t* prefix;
};

// Must stay in ascending order, since the first bound above the magnitude wins. The comparison is
// strict: exactly 4e-9 takes "n", not "p", and 0 takes "p".
constexpr PrefixRow kRows[] = {
    {4e-9, 1e12, u"p"}, {4e-6, 1e9, u"n"}, {0.004, 1e6, u"\u00B5"}, {4, 1000, u"m"},
    {4000, 1, u""},     {4e6, 0.001, u"k"},
};
// Used when no bound matches: for 4e6 and more, and for NaN, which compares as not below any
// bound. Its own bound is not looked at.
constexpr PrefixRow kLastRow{0, 1e-6, u"M"};

} // namespace

double ChoosePrefix(double& value, QString& unitText)
{
    const double magnitude = std::fabs(value);
    PrefixRow row = kLastRow;
    for (const PrefixRow& r : kRows) {
        if (magnitude < r.below) {
            row = r;
            break;
        }
    }
    value = value * row.factor;
    unitText.prepend(QString::fromUtf16(row.prefix));
    return row.factor;
}

int DecodeSm3(const uint8_t* data, size_t size, Tsm3& out)
{
    out = Tsm3{};
    if (data == nullptr) size = 0;
    return Decode(data, int64_t(size), out);
}

int DecodeSm3(const QByteArray& bytes, Tsm3& out)
{
    return DecodeSm3(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), out);
}

int DecodeSm3File(const QString& fileName, Tsm3& out)
{
    // Needed although DecodeSm3 clears too: with a missing or unreadable file the lambda never
    // runs.
    out = Tsm3{};
    return rhk::DecodeWholeFile(fileName, [&out](const uint8_t* d, size_t n) {
        return DecodeSm3(d, n, out);
    });
}
