/*
 * Decodes files whose pages are found through an index instead of lying one after the other.
 * ReadPageIndex first follows the file header to the page index and notes where each page's header
 * and data are; Decode then visits those places and builds the pages. Pages that cannot be shown
 * are recorded with a reason and passed over, while an offset or size outside the file ends the
 * read with 4. Sizes and offsets stay in plain metres, with no prefix applied.
 */
#include "formats/rhk/codec/sm4_decode.h"
#include "formats/rhk/codec/rhk_bytes.h"
#include "formats/rhk/codec/rhk_values.h"
#include "formats/rhk/codec/sm4_records.h"
#include <algorithm>
#include <cmath>

using namespace sm4;
using rhk::Fits;
using rhk::GetF32;
using rhk::GetI32;

namespace {

// The header and data objects a page index entry lists (the last of each type wins).
struct PageObjects {
    // The offsets and the size come from signed 32-bit fields and may be negative here; Fits
    // rejects such values when Decode uses them.
    int32_t dataType = 0;
    bool hasHeader = false;
    bool hasData = false;
    int64_t headerOffset = 0;
    int64_t dataOffset = 0;
    int64_t dataSize = 0;
};

void SuffixAndUnit(int32_t pageType, QString& suffix, QString& unit)
{
    switch (pageType) {
    case 1: suffix = QStringLiteral("_Topo"); unit = QStringLiteral("m"); break;
    case 5: suffix = QStringLiteral("_Err"); unit = QStringLiteral("V"); break;
    case 25: suffix = QStringLiteral("_APD"); unit = QStringLiteral("Hz"); break;
    default: suffix.clear(); unit.clear(); break;
    }
}

// Reads the page index; 0, 3 or 4.
int ReadPageIndex(const uint8_t* d, int64_t size, std::vector<PageObjects>& pages)
{
    if (!Fits(kFileHeaderOffset, kFileHeaderSize, size)) return 4;
    const int32_t objectCount = GetI32(d + kFileHeaderOffset + kObjectListCountOffset);
    // The count is widened before the multiplication, so a large one cannot wrap round and pass
    // the check.
    if (objectCount < 0 || !Fits(kFileObjectListOffset, int64_t(objectCount) * kObjectSize, size))
        return 4;

    bool found = false;
    int64_t index = 0;
    for (int32_t i = 0; i < objectCount; ++i) {
        const uint8_t* o = d + kFileObjectListOffset + int64_t(i) * kObjectSize;
        // The whole list is searched without stopping, so the last page index entry wins if there
        // are several.
        if (GetI32(o) == kPageIndexHeader) {
            found = true;
            index = GetI32(o + 4);
        }
    }
    // The only source of result 3: the object list is intact but names no page index.
    if (!found) return 3;
    if (!Fits(index, kPageIndexArrayOffset, size)) return 4;

    const int32_t pageCount = GetI32(d + index);
    int64_t pos = index + kPageIndexArrayOffset;
    // Each page needs at least one fixed-size entry, so the remaining bytes limit the count before
    // the vector is allocated. Dividing avoids a large product.
    if (pageCount < 0 || int64_t(pageCount) > (size - pos) / kPageIndexEntrySize) return 4;
    pages.assign(size_t(pageCount), PageObjects{});
    for (PageObjects& page : pages) {
        // Checked again for each page, because the object lists of earlier entries use up room
        // that the test above did not count.
        if (!Fits(pos, kPageIndexEntrySize, size)) return 4;
        page.dataType = GetI32(d + pos + kEntryDataTypeOffset);
        const int32_t count = GetI32(d + pos + kEntryObjectCountOffset);
        pos += kPageIndexEntrySize;
        if (count < 0 || !Fits(pos, int64_t(count) * kObjectSize, size)) return 4;
        // An object is three 32-bit fields: type, offset and size. pos moves past objects of other
        // types too, since the next page's entry follows directly after the list.
        for (int32_t k = 0; k < count; ++k, pos += kObjectSize) {
            const int32_t type = GetI32(d + pos);
            if (type == kPageHeader) {
                page.hasHeader = true;
                page.headerOffset = GetI32(d + pos + 4);
            } else if (type == kPageData) {
                page.hasData = true;
                page.dataOffset = GetI32(d + pos + 4);
                page.dataSize = GetI32(d + pos + 8);
            }
        }
    }
    return 0;
}

int Decode(const uint8_t* d, int64_t size, Tsm4& out)
{
    std::vector<PageObjects> index;
    if (const int r = ReadPageIndex(d, size, index); r != 0) return r;
    out.PageCount = int32_t(index.size());

    // Pages whose values together need more integers than the file holds cannot be
    // genuine; this also bounds what a forged index can make us allocate.
    int64_t budget = size;
    for (size_t i = 0; i < index.size(); ++i) {
        const PageObjects& obj = index[i];
        // Numbered by place in the index, so skipped pages leave gaps in the numbers of the
        // decoded ones.
        const int32_t pageNo = int32_t(i) + 1;
        if (!obj.hasHeader) {
            out.Skipped.push_back({pageNo, Sm4Skip::NoHeader});
            continue;
        }
        if (!Fits(obj.headerOffset, kPageHeaderSize, size)) return 4;
        const uint8_t* h = d + obj.headerOffset;
        const int32_t width = GetI32(h + kWidthOffset);
        const int32_t height = GetI32(h + kHeightOffset);
        // The order of the tests decides which reason is recorded: a page of width 0 and height
        // 70000 is BadSize, and an oversized page without data is TooLarge.
        if (width < 1 || height < 1) {
            out.Skipped.push_back({pageNo, Sm4Skip::BadSize});
            continue;
        }
        if (width > rhk::kMaxSide || height > rhk::kMaxSide) {
            out.Skipped.push_back({pageNo, Sm4Skip::TooLarge});
            continue;
        }
        if (!obj.hasData) {
            out.Skipped.push_back({pageNo, Sm4Skip::NoData});
            continue;
        }
        if (!Fits(obj.dataOffset, obj.dataSize, size)) return 4;
        const int64_t need = int64_t(width) * height * kValueSize;
        // Several index entries may point at the same data, so checking each block alone would not
        // limit the total. In a 4096-byte file one 32 x 32 page uses the whole budget, and a
        // second one gives 4.
        if (need > budget) return 4;
        budget -= need;

        Tonesm4 page;
        page.Page = pageNo;
        page.DataType = obj.dataType;
        page.PageType = GetI32(h + kPageTypeOffset);
        SuffixAndUnit(page.PageType, page.Suffix, page.ZUnit);
        // Cannot truncate: both sides were limited to 65535 above.
        page.Width = uint16_t(width);
        page.Height = uint16_t(height);
        // A negative scale still gives a positive size; the offsets below keep their sign.
        page.XSize = std::fabs(double(width) * double(GetF32(h + kXScaleOffset)));
        page.YSize = std::fabs(double(height) * double(GetF32(h + kYScaleOffset)));
        page.XOffset = GetF32(h + kXOffsetOffset);
        page.YOffset = GetF32(h + kYOffsetOffset);
        page.XUnit = QStringLiteral("m");
        page.YUnit = QStringLiteral("m");
        page.ZScale = GetF32(h + kZScaleOffset);
        page.Counts.resize(size_t(width) * size_t(height));
        // Surplus data is cut off at need, and a short block is filled with zeros. For a 4 x 2
        // page with 20 bytes, the second row has one integer, placed in column 3, and
        // MissingValues is 3. MaxValue stays -1e99 if the scale is NaN.
        page.MaxValue = rhk::MirrorInt32Rows(d + obj.dataOffset, std::min(obj.dataSize, need),
                                             width, height, page.ZScale, -1e99,
                                             page.Counts.data(), page.MissingValues);
        out.Pages.push_back(std::move(page));
    }
    return 0;
}

} // namespace

int DecodeSm4(const uint8_t* data, size_t size, Tsm4& out)
{
    out = Tsm4{};
    if (data == nullptr) size = 0;
    const int r = Decode(data, int64_t(size), out);
    // Result 4 keeps the pages decoded before the fault; any other failure hands back an empty
    // result.
    if (r != 0 && r != 4) out = Tsm4{};
    return r;
}

int DecodeSm4(const QByteArray& bytes, Tsm4& out)
{
    return DecodeSm4(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), out);
}

int DecodeSm4File(const QString& fileName, Tsm4& out)
{
    out = Tsm4{};
    const int r = rhk::DecodeWholeFile(fileName, [&out](const uint8_t* d, size_t n) {
        return DecodeSm4(d, n, out);
    });
    // Has to come after decoding, because DecodeSm4 replaces the whole of out when it starts.
    if (r == 0 || r == 4) out.Name = fileName;
    return r;
}
