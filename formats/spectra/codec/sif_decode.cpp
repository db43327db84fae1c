/*
 * Decodes a SIF file held in memory by walking a cursor once from front to back. DecodeSif maps or
 * reads the file and passes the bytes to Decode, which checks the signature and then, for each
 * flag line "1", reads header, calibration and image in that order. The readers share the cursor's
 * position, so each must consume exactly its own lines and characters or the next one starts in
 * the wrong place. Faults inside a block are thrown as SifBroken and become result 4 in Decode.
 * Texts and values are copied into the result, so it does not depend on the input bytes
 * afterwards.
 */
#include "formats/spectra/codec/sif_decode.h"
#include "platform/numbers.h"
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Any fault inside a block: the file ends early or contradicts itself.
struct SifBroken {};

[[noreturn]] void Broken() { throw SifBroken{}; }

// The bytes of the file and the read position.
class SifCursor {
public:
    SifCursor(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    // pos_ never passes size_, so the subtraction cannot wrap.
    size_t Left() const { return size_ - pos_; }

    // The bytes up to ch, which is consumed and not returned; false at the end of the data.
    bool TryUntil(char ch, std::string_view& out)
    {
        // With nothing left, memchr is not called, so an empty input with a null pointer is fine.
        const void* hit = Left() ? std::memchr(data_ + pos_, ch, Left()) : nullptr;
        if (!hit) return false;
        const size_t end = size_t(static_cast<const char*>(hit) - data_);
        out = std::string_view(data_ + pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    // For a delimiter that must be there: unlike TryUntil, running out of data is a fault. A last
    // line without its line feed therefore counts as broken.
    std::string_view ReadSifUntil(char ch)
    {
        std::string_view out;
        if (!TryUntil(ch, out)) Broken();
        return out;
    }
    std::string_view ReadSifChars(uint64_t n)
    {
        // Comparing n with what is left, instead of adding it to pos_, keeps a huge length from
        // overflowing; the test must precede the narrowing to size_t.
        if (n > Left()) Broken();
        const std::string_view out(data_ + pos_, size_t(n));
        pos_ += size_t(n);
        return out;
    }
    std::string_view Line() { return ReadSifUntil('\n'); }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

QString Text(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool TryFloat(std::string_view s, double& v) { return TryStrToFloat(Text(s), v); }

// Single precision, with the IEEE result for magnitudes beyond its range.
float ToSingle(double v)
{
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Converting a double outside float's range is undefined in C++, so such values are replaced
    // before the cast.
    if (v > double(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (v < -double(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return float(v);
}

float Single(std::string_view s)
{
    double v;
    if (!TryFloat(s, v)) Broken();
    return ToSingle(v);
}

int32_t Int(std::string_view s)
{
    int32_t v;
    if (!TryStrToInt(Text(s), v)) Broken();
    return v;
}

// A count, length or stamp: blanks around, digits, no sign but "+"; below 2^32.
uint32_t Unsigned(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    if (b < e && s[b] == '+') ++b;
    if (b == e) Broken();
    uint64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        if (s[i] < '0' || s[i] > '9') Broken();
        v = v * 10 + uint64_t(s[i] - '0');
        // Testing after each digit keeps v below 2^32 before the next multiplication, so the
        // 64-bit sum cannot overflow. "4294967295" passes; "4294967296" fails at its last digit.
        if (v > 0xFFFFFFFFull) Broken();
    }
    return uint32_t(v);
}

int32_t Count(std::string_view s)
{
    const int32_t v = Int(s);
    if (v < 0) Broken();
    return v;
}

std::string_view Field(const std::vector<std::string_view>& pieces, size_t k)
{
    if (k >= pieces.size()) Broken();
    return pieces[k];
}

// Adjacent blanks produce empty pieces that count as fields: "5 1  7" has four, with field 2
// empty. Field numbers in the readers rely on this.
std::vector<std::string_view> Fields(std::string_view line) { return SplitString(line, " "); }

// The calibration record starts with a line of a version and six single characters,
// followed by the x, y and z polynomials (four numbers each).
bool IsCalibrationAt(SifCursor c)
{
    std::string_view line;
    if (!c.TryUntil('\n', line)) return false;
    const auto head = Fields(line);
    if (head.size() != 7) return false;
    for (size_t k = 1; k < 7; ++k)
        if (head[k].size() != 1) return false;
    for (int n = 0; n < 3; ++n) {
        if (!c.TryUntil('\n', line)) return false;
        const auto f = Fields(line);
        if (f.size() < 4) return false;
        for (size_t k = 0; k < 4; ++k) {
            double v;
            if (!TryFloat(f[k], v)) return false;
        }
    }
    return true;
}

void ReadSifHeader(SifCursor& c, TInstaImage& h)
{
    const auto head = Fields(c.Line());
    // Field also guards the head.back() below: an empty line gives no pieces and ends here as
    // broken.
    h.Version = Unsigned(Field(head, 0));
    // The camera model's length ends the line (field 53 in files up to version 65557).
    h.Description = Text(c.ReadSifChars(Unsigned(head.back())));
    // The length covers only the text itself, so the remainder of its line, at least the line
    // feed, still has to be consumed. The same holds after the two texts below.
    c.Line();
    h.FileName = Text(c.ReadSifChars(Unsigned(Field(Fields(c.Line()), 3))));
    c.Line();
    h.UserText = Text(c.ReadSifChars(Unsigned(Field(Fields(c.Line()), 1))));
    c.Line();
    for (int i = 0; i < 3; ++i) c.Line();
}

void ReadFour(SifCursor& c, std::array<float, 4>& out)
{
    const auto f = Fields(c.Line());
    for (size_t k = 0; k < 4; ++k) out[k] = Single(Field(f, k));
}

void ReadSifCalibration(SifCursor& c, TCalibImage& cal)
{
    // Old files have it right here; newer ones put further records in between.
    int skipped = 0;
    while (!IsCalibrationAt(c)) {
        // Up to 64 lines may be skipped, so the record can start as late as the 65th line from
        // here; a 65th skip is a fault.
        if (++skipped > sif::kCalibSearchLines) Broken();
        c.Line();
    }
    // IsCalibrationAt has just accepted this line, so it has exactly seven fields and the last six
    // are one character long; the unchecked indexing depends on that.
    const auto head = Fields(c.Line());
    cal.Version = Unsigned(head[0]);
    for (size_t k = 0; k < 6; ++k) cal.Chars[k] = head[k + 1][0];
    ReadFour(c, cal.X);
    ReadFour(c, cal.Y);
    ReadFour(c, cal.Z);
    for (float& v : cal.Further) v = Single(c.Line());
    if (cal.Version >= sif::kCalibVersionWithExtraLine) c.Line();
    QString* titles[] = {&cal.XTitle, &cal.YTitle, &cal.ZTitle};
    // Each title follows its length line and has no line feed of its own to skip. The next length,
    // or the image line after the last title, starts directly behind it, so an extra c.Line()
    // would swallow it.
    for (QString* t : titles) *t = Text(c.ReadSifChars(Unsigned(c.Line())));
}

void ReadSifImage(SifCursor& c, uint32_t version, TsifImage& img)
{
    const auto f = Fields(c.Line());
    for (size_t k = 0; k < 4; ++k) img.Area[k] = Int(Field(f, k + 1));
    img.FrameCount = Count(Field(f, 5));
    img.SubImageCount = Count(Field(f, 6));
    img.TotalLength = Unsigned(Field(f, 7));
    img.ImageLength = Unsigned(Field(f, 8));
    // A block without frames or values has nothing to show; a curve holds at most
    // INT32_MAX points; the frames must lie inside the values, and every value and
    // every line inside the file.
    const uint64_t frames = uint64_t(img.FrameCount), length = img.ImageLength;
    if (frames == 0 || length == 0 || length > uint64_t(INT32_MAX)) Broken();
    // Both factors are below 2^31, so the 64-bit product cannot overflow. SifBlock::Frame relies
    // on this test to stay inside Data.
    if (frames * length > img.TotalLength) Broken();
    const uint64_t lines = uint64_t(img.SubImageCount) + frames;
    // Each value takes 4 bytes and each line at least 2, a character and its line feed. With T =
    // 2048, S = 1 and F = 2, at least 8192 + 6 = 8198 bytes must remain. This has to come before
    // the reserve and resize calls, so that a false count cannot request memory the file does not
    // justify.
    if (uint64_t(img.TotalLength) * 4 + lines * 2 > c.Left()) Broken();

    img.SubImages.reserve(size_t(img.SubImageCount));
    img.SubImageOffsets.reserve(size_t(img.SubImageCount));
    for (int32_t s = 0; s < img.SubImageCount; ++s) {
        const auto sub = Fields(c.Line());
        std::array<int32_t, 6> d{};
        for (size_t k = 0; k < 6; ++k) d[k] = Int(Field(sub, k + 1));
        img.SubImages.push_back(d);
        img.SubImageOffsets.push_back(Unsigned(Field(sub, 7)));
    }
    img.TimeStamps.reserve(size_t(frames));
    for (uint64_t i = 0; i < frames; ++i) img.TimeStamps.push_back(Unsigned(c.Line()));

    if (version > sif::kLastVersionWithoutDataFlag) {
        // The look-ahead uses a copy because the counts may start right here: if the line is
        // neither "0" nor "1", the cursor stays put and these bytes are read as values.
        SifCursor peek = c;
        std::string_view flag;
        if (peek.TryUntil('\n', flag) && (flag == "0" || flag == "1")) {
            c.Line();
            // The numbers per frame are checked and stepped over but not kept.
            if (flag == "1")
                for (uint64_t i = 0; i < frames; ++i) Unsigned(c.Line());
        }
    }

    // The size test above did not include the flag lines, so the data can still run out here.
    const std::string_view raw = c.ReadSifChars(uint64_t(img.TotalLength) * 4);
    img.Data.resize(img.TotalLength);
    float* out = img.Data.data();
    // The bytes follow text of any length and may be unaligned for float, so both branches copy
    // instead of casting the pointer.
    if constexpr (std::endian::native == std::endian::little) {
        // The file's byte order: one block copy.
        if (!raw.empty()) std::memcpy(out, raw.data(), raw.size());
    } else {
        const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
        for (uint32_t i = 0; i < img.TotalLength; ++i, p += 4) {
            // Assembles the value from its lowest byte up: 00 00 80 3F gives 0x3F800000, which is
            // 1.0f.
            const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            std::memcpy(out + i, &u, 4);
        }
    }
}

int Decode(SifCursor& c, SifData& out)
{
    std::string_view line1, word;
    if (!c.TryUntil('\n', line1)) return 3;
    const bool magic = line1 == sif::kMagic;
    if (!c.TryUntil(' ', word)) return magic ? 4 : 3;
    // Either mark is enough: the exact first line, or the version word at the start of the second.
    // Without the first line, anything else is no SIF file (3); with it, data ending before the
    // blank is a broken one (4).
    if (!magic && word != sif::kVersionWord) return 3;
    try {
        for (int k = 0; k < sif::kBlockFlags; ++k) {
            // Any other line uses up one of the flag positions without a block. After a block, the
            // next flag is read from directly behind its values.
            if (c.Line() != "1") continue;
            SifBlock b;
            ReadSifHeader(c, b.Header);
            ReadSifCalibration(c, b.Calib);
            ReadSifImage(c, b.Header.Version, b.Image);
            // Reached only when all three readers have succeeded, so a fault in a later block
            // leaves the earlier ones intact and adds no partial one.
            out.Blocks.push_back(std::move(b));
        }
    } catch (const SifBroken&) {
        return 4;
    }
    return out.Blocks.empty() ? 4 : 0;
}

} // namespace

int32_t CountChar(std::string_view text, std::string_view ch)
{
    if (ch.size() != 1) return 0;
    int32_t n = 0;
    for (char c : text) n += c == ch[0];
    return n;
}

std::vector<std::string_view> SplitString(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    if (delimiter.size() != 1) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter[0], start);
        if (at == std::string_view::npos) {
            // Only one empty piece is dropped at the end: "1 2 " gives "1", "2", while "1 2  "
            // gives "1", "2" and an empty piece.
            if (start < text.size()) pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

double SifX(const TCalibImage& calib, uint32_t j)
{
    const double p = double(j) + 1.0;
    // Only the terms up to p^2 are rounded to float; the cubic term is added in double. With X =
    // {500, 0.5, 0, 0}, j = 0 gives 500.5 and j = 1023 gives 1012.
    const double s = double(ToSingle(double(calib.X[0]) + double(calib.X[1]) * p + double(calib.X[2]) * p * p));
    return s + double(calib.X[3]) * p * p * p;
}

double SifY(const TCalibImage& calib, float v)
{
    const double x = v;
    return double(calib.Y[0]) + double(calib.Y[1]) * x + double(calib.Y[2]) * x * x + double(calib.Y[3]) * x * x * x;
}

int DecodeSif(const uint8_t* data, size_t size, SifData& out)
{
    out = SifData();
    SifCursor c(data, size);
    return Decode(c, out);
}

int DecodeSif(const QString& fileName, SifData& out)
{
    out = SifData();
    const QFileInfo info(fileName);
    if (!info.exists()) return 1;
    if (info.isDir()) return 2;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const qint64 size = f.size();
    if (size == 0) return 3;
    // The mapping lasts while f is open, which covers the whole decoding. If mapping fails, the
    // file is read into memory instead, and a short read gives 2.
    if (const uchar* mapped = f.map(0, size)) return DecodeSif(mapped, size_t(size), out);
    const QByteArray bytes = f.readAll();
    if (bytes.size() != size) return 2;
    return DecodeSif(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), out);
}
