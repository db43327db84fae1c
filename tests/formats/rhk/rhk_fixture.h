/*
 * Lays out RHK files byte by byte from structs whose defaults describe one small 3 x 2 page, so a
 * test sets only the field it is about. SM4 refers to its parts by offset, so its builder works
 * out the positions first and then writes in exactly that order. SM3 and SM2 pages carry no
 * offsets and are simply appended one after another. Sizes, counts and offsets are derived from
 * the data unless a test forges them; a forged number is written as it stands and may contradict
 * the bytes around it.
 */
#pragma once
// Builders of small RHK SM4, SM3 and SM2 files for the tests and the fuzz seeds.
#include "testsupport.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>
#include <vector>

// Integers 1, 2, 3, ... for a page without explicit data.
inline std::vector<int32_t> Ramp(int64_t n, int32_t first = 1)
{
    // A negative n gives an empty vector, so a page with one negative side can still be built
    // instead of asking for a huge allocation.
    std::vector<int32_t> v(size_t(n > 0 ? n : 0));
    for (size_t i = 0; i < v.size(); ++i) v[i] = first + int32_t(i);
    return v;
}

// ---- SM4 ---------------------------------------------------------------------------

struct Sm4FixturePage {
    int32_t dataType = 0;
    int32_t pageType = 1;
    int32_t width = 3;
    int32_t height = 2;
    float xScale = 1e-9f;
    float yScale = 1e-9f;
    float zScale = 1.0f;
    float xOffset = 0;
    float yOffset = 0;
    // Need not match width x height: the listed size follows the data, so {1, 2, 3} on a 3 x 2
    // page gives 12 bytes. Set it when width and height are forged large, because the default ramp
    // allocates their whole product.
    std::vector<int32_t> data;          // empty: Ramp(width * height)
    // Switching off this or dataObject drops only the list entry; the header and data bytes are
    // still written.
    bool header = true;                 // list a page-header object
    bool dataObject = true;             // list a page-data object
    int32_t headerOffset = INT32_MIN;   // other than INT32_MIN: forged offsets and sizes
    int32_t dataOffset = INT32_MIN;
    int32_t dataSize = INT32_MIN;
    // Zero-based, -1 for the page's own data. Offset and size are both taken from the other page,
    // while this page's own data is still written with nothing pointing to it.
    int sameDataAs = -1;                // list the data object of that earlier page
};

// The forged numbers change only what is written, not the layout. indexEntry is different: without
// it the object list is 12 bytes shorter and everything behind it moves up, but the page index
// itself is still there.
struct Sm4FixtureOptions {
    bool indexEntry = true;             // list the page index in the file object list
    int32_t objectCount = INT32_MIN;    // forged object list count
    int32_t pageCount = INT32_MIN;      // forged page count of the page index
    int32_t indexOffset = INT32_MIN;    // forged page index offset
    int32_t objectCountOfPage1 = INT32_MIN;
};

// The position sums and the writes below must agree byte for byte. A field added to the output
// needs its size added to the sums too, or the offsets listed for later blocks point to the wrong
// place.
inline QByteArray BuildSm4(const std::vector<Sm4FixturePage>& pages, const Sm4FixtureOptions& opt = {})
{
    const int32_t objects = opt.indexEntry ? 2 : 1;   // a thumbnail entry besides it
    // The fixed part takes 2 + 36 + 3 * 4 + 8 = 58 bytes. With both objects listed the index
    // starts at 82, and the page array follows its 4 + 4 + 8 + 12 = 28 bytes at 110.
    const int64_t indexPos = 58 + 12 * objects;
    const int64_t arrayPos = indexPos + 28;
    int64_t pos = arrayPos;
    // A page record is 32 bytes plus 12 per listed object, the last 1 being the thumbnail. All
    // records come before the first header, so a single default page has its header at 110 + 68 =
    // 178 and its data at 358.
    for (const auto& p : pages) pos += 32 + 12 * ((p.header ? 1 : 0) + (p.dataObject ? 1 : 0) + 1);
    std::vector<int64_t> headerPos, dataPos;
    std::vector<std::vector<int32_t>> data;
    for (const auto& p : pages) {
        data.push_back(p.data.empty() ? Ramp(int64_t(p.width) * p.height) : p.data);
        headerPos.push_back(pos);
        pos += 180;
        dataPos.push_back(pos);
        pos += 4 * int64_t(data.back().size());
    }

    QByteArray b;
    PutU16(b, 56);
    const QString sig = QStringLiteral("STiMage 005.004 1");
    for (int i = 0; i < 18; ++i) PutU16(b, i < sig.size() ? sig[i].unicode() : 0);
    PutI32(b, int32_t(pages.size()));
    PutI32(b, opt.objectCount != INT32_MIN ? opt.objectCount : objects);
    PutI32(b, 12);
    PutI64(b, 0);
    PutI32(b, 13); PutI32(b, 0); PutI32(b, 0);
    if (opt.indexEntry) {
        PutI32(b, 1);
        PutI32(b, opt.indexOffset != INT32_MIN ? opt.indexOffset : int32_t(indexPos));
        PutI32(b, 16);
    }
    PutI32(b, opt.pageCount != INT32_MIN ? opt.pageCount : int32_t(pages.size()));
    PutI32(b, 1);
    PutI64(b, 0);
    PutI32(b, 2); PutI32(b, int32_t(arrayPos)); PutI32(b, int32_t(pages.size() * 32));
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& p = pages[i];
        for (int k = 0; k < 4; ++k) PutI32(b, int32_t(0x1000 + i));   // page ID
        PutI32(b, p.dataType);
        PutI32(b, 0);
        const int32_t n = (p.header ? 1 : 0) + (p.dataObject ? 1 : 0) + 1;
        PutI32(b, i == 0 && opt.objectCountOfPage1 != INT32_MIN ? opt.objectCountOfPage1 : n);
        PutI32(b, 6);
        PutI32(b, 14); PutI32(b, 0); PutI32(b, 0);   // a thumbnail, ignored
        if (p.header) {
            PutI32(b, 3);
            PutI32(b, p.headerOffset != INT32_MIN ? p.headerOffset : int32_t(headerPos[i]));
            PutI32(b, 180);
        }
        if (p.dataObject) {
            const size_t d = p.sameDataAs >= 0 ? size_t(p.sameDataAs) : i;
            PutI32(b, 4);
            PutI32(b, p.dataOffset != INT32_MIN ? p.dataOffset : int32_t(dataPos[d]));
            PutI32(b, p.dataSize != INT32_MIN ? p.dataSize : int32_t(4 * data[d].size()));
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& p = pages[i];
        // The fields fill 80 bytes; zeros bring the header to the 180 that the position sums
        // reckon with.
        const qsizetype start = b.size();
        PutU16(b, 170); PutU16(b, 0);
        PutI32(b, p.pageType);
        PutI32(b, 0); PutI32(b, 0); PutI32(b, 0); PutI32(b, 0);
        PutI32(b, p.width);
        PutI32(b, p.height);
        for (int k = 0; k < 6; ++k) PutI32(b, 0);
        PutF32(b, p.xScale); PutF32(b, p.yScale); PutF32(b, p.zScale); PutF32(b, 0);
        PutF32(b, p.xOffset); PutF32(b, p.yOffset);
        while (b.size() < start + 180) b.append('\0');
        for (int32_t v : data[i]) PutI32(b, v);
    }
    return b;
}

// ---- SM3 ---------------------------------------------------------------------------

struct Sm3FixturePage {
    int32_t pageType = 1;
    int32_t width = 3;
    int32_t height = 2;
    float xScale = 1e-9f;
    float yScale = 1e-9f;
    float zScale = 1.0f;
    float xOffset = 0;
    float yOffset = 0;
    std::vector<int32_t> data;      // empty: Ramp(width * height)
    QStringList texts;
    int32_t dataSize = INT32_MIN;   // forged data size (the data written stay as given)
    QByteArray colours = QByteArray("\x01\x02\x03\x04", 4);
};

// The parts are header, texts, data and colours, each found only through the lengths before it. A
// forged dataSize therefore also misplaces the colours and the next page for whoever relies on it.
inline void AppendSm3Page(QByteArray& b, const Sm3FixturePage& p)
{
    const std::vector<int32_t> data = p.data.empty() ? Ramp(int64_t(p.width) * p.height) : p.data;
    // The 172 bytes count from here, with the leading 16-bit number included; the fields fill 124
    // of them.
    const qsizetype start = b.size();
    PutU16(b, 172);
    const QString sig = QStringLiteral("STiMage 004.002 1");
    for (int i = 0; i < 18; ++i) PutU16(b, i < sig.size() ? sig[i].unicode() : 0);
    PutU16(b, uint16_t(p.texts.size()));
    PutI32(b, 0);
    PutI32(b, p.pageType);
    for (int k = 0; k < 4; ++k) PutI32(b, 0);
    PutI32(b, p.width);
    PutI32(b, p.height);
    for (int k = 0; k < 4; ++k) PutI32(b, 0);
    PutI32(b, p.dataSize != INT32_MIN ? p.dataSize : int32_t(4 * data.size()));
    PutI32(b, 0); PutI32(b, 0);
    PutF32(b, p.xScale); PutF32(b, p.yScale); PutF32(b, p.zScale); PutF32(b, 0);
    PutF32(b, p.xOffset); PutF32(b, p.yOffset);
    while (b.size() < start + 172) b.append('\0');
    // The length counts UTF-16 units, not bytes: "bias" takes 2 + 8 = 10 bytes.
    for (const QString& t : p.texts) {
        PutU16(b, uint16_t(t.size()));
        for (QChar c : t) PutU16(b, c.unicode());
    }
    for (int32_t v : data) PutI32(b, v);
    PutU16(b, uint16_t(p.colours.size()));
    b.append(p.colours);
}

inline QByteArray BuildSm3(const std::vector<Sm3FixturePage>& pages)
{
    QByteArray b;
    for (const auto& p : pages) AppendSm3Page(b, p);
    return b;
}

// ---- SM2 ---------------------------------------------------------------------------

struct Sm2FixturePage {
    // Numbers are kept as text because the header is text, which lets a test write tokens such as
    // "3x" or "0,5".
    QString signature = QStringLiteral("STiMage");
    QString version = QStringLiteral("3.1");
    QString width = QStringLiteral("3");
    QString height = QStringLiteral("2");
    QString dataSize;               // empty: 2 * the data written
    QString xStep = QStringLiteral("0.5");
    QString xOffset = QStringLiteral("10");
    QString xUnit = QStringLiteral("nm");
    QString yStep = QStringLiteral("0.25");
    QString yOffset = QStringLiteral("-4");
    QString yUnit = QStringLiteral("nm");
    QString zUnit = QStringLiteral("nA");
    QString direction = QStringLiteral("0");
    std::vector<uint16_t> data;     // empty: 1, 2, 3, ... for width x height
    QString separator = QStringLiteral(" ");
};

// The 256 bytes of header text: 32 tokens, each followed by the separator, then blanks.
inline QByteArray Sm2HeaderText(const Sm2FixturePage& p, int64_t dataBytes)
{
    // Slots not set below keep a filler naming their one-based number, so a value read from the
    // wrong slot shows up. The indices here are zero-based: t[7] is token 8.
    QStringList t;
    for (int k = 1; k <= 32; ++k) t << QStringLiteral("t%1").arg(k);
    t[0] = p.signature; t[1] = p.version;
    t[7] = p.width; t[8] = p.height;
    t[9] = p.dataSize.isEmpty() ? QString::number(dataBytes) : p.dataSize;
    t[12] = p.xStep; t[13] = p.xOffset; t[14] = p.xUnit;
    t[16] = p.yStep; t[17] = p.yOffset; t[18] = p.yUnit;
    t[22] = p.zUnit; t[31] = p.direction;
    QByteArray text = (t.join(p.separator) + p.separator).toLatin1();
    // Pads to 256 bytes and also cuts longer text. The default page needs 116 characters with one
    // blank as separator and 212 with four, so both keep all tokens.
    text = text.leftJustified(256, ' ', true);
    return text;
}

inline void AppendSm2Page(QByteArray& b, const Sm2FixturePage& p)
{
    std::vector<uint16_t> data = p.data;
    if (data.empty()) {
        // toInt gives 0 for text that is no number, so a width of "3x" yields a page without data
        // and a data size token of 0.
        const int64_t n = int64_t(p.width.toInt()) * p.height.toInt();
        for (int64_t i = 0; i < n; ++i) data.push_back(uint16_t(i + 1));
    }
    b.append(Sm2HeaderText(p, int64_t(2 * data.size())));
    // The second half of the 512-byte header; a default page is 512 + 12 = 524 bytes long.
    b.append(QByteArray(256, '\0'));
    for (uint16_t v : data) PutU16(b, v);
}

inline QByteArray BuildSm2(const std::vector<Sm2FixturePage>& pages)
{
    QByteArray b;
    for (const auto& p : pages) AppendSm2Page(b, p);
    return b;
}
