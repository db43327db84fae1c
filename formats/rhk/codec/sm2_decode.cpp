/*
 * Walks a file held in memory page by page and turns each text header and its 16-bit data into a
 * page of mirrored rows. DecodeSm2File and both DecodeSm2 overloads end in the one Decode loop,
 * which splits the header into numbered tokens, checks them and moves on by the data size they
 * state. A fault ends the walk, and the pages finished before it stay in the result.
 */
#include "formats/rhk/codec/sm2_decode.h"
#include "formats/rhk/codec/rhk_bytes.h"
#include "formats/rhk/codec/sm2_records.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cstring>

using namespace sm2;
using rhk::Fits;
using rhk::GetU16;

void SplitHeaderTokens(QString text, Thead& tokens)
{
    for (int k = 1; k <= kMaxTokens; ++k) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0) return;
        tokens[size_t(k)] = text.left(blank);
        text.remove(0, blank + 1);
    }
}

namespace {

// The first 256 header bytes as Latin-1 text with every run of blanks made one blank.
QString HeaderText(const uint8_t* h)
{
    QString text;
    text.reserve(kHeaderTextSize);
    for (int64_t i = 0; i < kHeaderTextSize; ++i) {
        // A second blank in a row would become an empty token and shift the numbers of all later
        // ones: in "a  b " the b must be token 2, not 3. A leading run still leaves one blank,
        // which makes token 1 empty.
        if (h[i] == ' ' && !text.isEmpty() && text.back() == QLatin1Char(' ')) continue;
        text.append(QChar(h[i]));
    }
    return text;
}

int Decode(const uint8_t* d, int64_t size, Tsm2& out)
{
    Thead tokens;   // shared by all pages: a short header keeps the earlier tokens
    int64_t pos = 0;
    int64_t budget = size / kValueSize;   // values the file can back
    while (pos < size) {
        if (!Fits(pos, kPageHeaderSize, size)) break;
        SplitHeaderTokens(HeaderText(d + pos), tokens);
        if (tokens[kTokSignature] != QLatin1String(kSignature) ||
            tokens[kTokVersion] != QLatin1String(kVersion))
            return 3;
        ++out.PageCount;

        Tonesm2 page;
        page.Page = out.PageCount;
        Tsm2header& hd = page.Header;
        int32_t dataSize = 0;
        double xStep = 0, yStep = 0;
        if (!TryStrToInt(tokens[kTokWidth], hd.Width) || !TryStrToInt(tokens[kTokHeight], hd.Height) ||
            !TryStrToInt(tokens[kTokDataSize], dataSize) || !TryStrToFloat(tokens[kTokXStep], xStep) ||
            !TryStrToFloat(tokens[kTokXOffset], hd.XOffset) || !TryStrToFloat(tokens[kTokYStep], yStep) ||
            !TryStrToFloat(tokens[kTokYOffset], hd.YOffset))
            return 4;
        const int64_t dataPos = pos + kPageHeaderSize;
        if (dataSize < 0 || !Fits(dataPos, dataSize, size)) return 4;
        // Set before the size check, so that a skipped page still leads on to the next header.
        pos = dataPos + dataSize;

        const int32_t width = hd.Width, height = hd.Height;
        if (width < 1 || height < 1 || width > rhk::kMaxSide || height > rhk::kMaxSide) {
            out.SkippedPages.push_back(page.Page);
            continue;
        }
        // 64-bit because 65535 x 65535 does not fit in 32 bits.
        const int64_t count = int64_t(width) * height;
        // The data may be shorter than width * height, so the header alone could demand a huge
        // buffer. A 1024-byte file backs 512 values; a 100 x 100 page in it gives 4.
        if (count > budget) return 4;
        budget -= count;

        page.Suffix = tokens[kTokDirection] == QLatin1String("1") ? QStringLiteral("Backward")
                                                                   : QStringLiteral("Forward");
        hd.XSize = xStep * width;
        hd.XUnit = tokens[kTokXUnit];
        hd.YSize = yStep * height;
        hd.YUnit = tokens[kTokYUnit];
        hd.ZUnit = tokens[kTokZUnit];

        page.Values.resize(size_t(count));
        // An odd last byte and any data beyond the last pixel are ignored. With 10 bytes for a 4 x
        // 3 page, have is 5: the rows get 4, 1 and 0 values, and 7 count as missing.
        const int64_t have = std::min<int64_t>(dataSize / kValueSize, count);
        const uint8_t* src = d + dataPos;
        uint16_t largest = 0;
        for (int64_t r = 0; r < height; ++r) {
            uint16_t* dst = page.Values.data() + r * width + (width - 1);
            const int64_t n = std::clamp<int64_t>(have - r * width, 0, width);
            for (int64_t c = 0; c < n; ++c) {
                const uint16_t v = GetU16(src + 2 * (r * width + c));
                largest = std::max(largest, v);
                dst[-c] = v;
            }
        }
        page.MaxValue = largest;
        page.MissingValues = count - have;   // already 0 from resize
        out.Pages.push_back(std::move(page));
    }
    // No page was counted, so the file is shorter than one header. The length test keeps memcmp
    // inside the buffer; an empty file gives 3.
    if (out.PageCount == 0) {
        const int64_t n = int64_t(std::strlen(kSignature));
        return size >= n && std::memcmp(d, kSignature, size_t(n)) == 0 ? 4 : 3;
    }
    return 0;
}

} // namespace

int DecodeSm2(const uint8_t* data, size_t size, Tsm2& out)
{
    out = Tsm2{};
    if (data == nullptr) size = 0;
    return Decode(data, int64_t(size), out);
}

int DecodeSm2(const QByteArray& bytes, Tsm2& out)
{
    return DecodeSm2(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), out);
}

int DecodeSm2File(const QString& fileName, Tsm2& out)
{
    // Results 1 and 2 come back without the lambda being run, so the old content is cleared here
    // as well.
    out = Tsm2{};
    return rhk::DecodeWholeFile(fileName, [&out](const uint8_t* d, size_t n) {
        return DecodeSm2(d, n, out);
    });
}
