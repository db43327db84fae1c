#pragma once
// Text rules shared by the WSxM image and curve codecs: raw 8-bit lines (CR LF, LF or
// CR), the first two lines, value extraction and the padded "Image header size" line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// What our writers put on line 1; any holder after "WSxM file copyright" is read.
inline constexpr char kWsxmCopyright[] = "WSxM file copyright Nanotec Electronica";
inline constexpr char kWsxmCopyrightPrefix[] = "WSxM file copyright ";

// A cursor over 8-bit lines that hands out views into the bytes (no copies).
class TWsxmLines {
public:
    explicit TWsxmLines(QByteArrayView bytes) : p_(bytes.data()), size_(bytes.size()) {}

    bool Next(QByteArrayView& line)
    {
        if (pos_ >= size_) { line = {}; return false; }
        int64_t end = LineEnd(pos_);
        line = QByteArrayView(p_ + pos_, qsizetype(end - pos_));
        pos_ = AfterEnd(end);
        return true;
    }
    // First byte at or after `from` that ends a line (CR or LF), or the size.
    int64_t LineEnd(int64_t from) const
    {
        while (from < size_ && p_[from] != '\n' && p_[from] != '\r') ++from;
        return from;
    }
    // Start of the line after one ending at `end`.
    int64_t AfterEnd(int64_t end) const
    {
        if (end >= size_) return size_;
        if (p_[end] == '\r' && end + 1 < size_ && p_[end + 1] == '\n') return end + 2;
        return end + 1;
    }
    // Start of the line that holds byte `at` (never before `floor`, a line start).
    int64_t LineStart(int64_t at, int64_t floor) const
    {
        while (at > floor && p_[at - 1] != '\n' && p_[at - 1] != '\r') --at;
        return at;
    }
    int64_t Pos() const { return pos_; }
    void SetPos(int64_t pos) { pos_ = pos; }
    int64_t Size() const { return size_; }
    const char* Data() const { return p_; }

private:
    const char* p_;
    int64_t size_;
    int64_t pos_ = 0;
};

// What the first two lines say: not a WSxM file of ours, an image, a curve, or neither.
enum class TWsxmKind { WrongFormat, Image, Curve, Other };

// Line 1 names WSxM's copyright and a holder (Nanotec Electronica, UAM, WSxM solutions).
inline bool IsWsxmCopyrightLine(QByteArrayView line1)
{
    if (line1.contains(QByteArrayView(kWsxmCopyright))) return true;
    const QByteArrayView prefix(kWsxmCopyrightPrefix);
    return line1.startsWith(prefix) && !line1.sliced(prefix.size()).trimmed().isEmpty();
}

inline TWsxmKind WsxmKindOf(QByteArrayView line1, QByteArrayView line2)
{
    if (!IsWsxmCopyrightLine(line1)) return TWsxmKind::WrongFormat;
    if (line2.contains(QByteArrayView("SxM Image file"))) return TWsxmKind::Image;
    if (line2.contains(QByteArrayView("curve file"))) return TWsxmKind::Curve;
    return TWsxmKind::Other;
}

// The text after the last ":" of a line (the whole line when it holds none).
inline QByteArrayView WsxmValue(QByteArrayView line)
{
    qsizetype c = line.lastIndexOf(':');
    return line.sliced(c + 1);
}

inline QString WsxmLatin1(QByteArrayView v) { return QString::fromLatin1(v.data(), v.size()); }

// Length of the well-formed multi-byte UTF-8 sequence at p (at most `left` bytes), or 0.
inline int WsxmUtf8Length(const unsigned char* p, qsizetype left)
{
    const unsigned char b = p[0];
    int n = 0;
    unsigned char lo = 0x80, hi = 0xBF;   // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;          // no overlong forms
        if (b == 0xED) hi = 0x9F;          // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;          // nothing above U+10FFFF
    }
    if (n == 0 || left < n || p[1] < lo || p[1] > hi) return 0;
    for (int k = 2; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return n;
}

// Header texts (units, titles): bytes that form well-formed multi-byte UTF-8 are read
// as UTF-8, every other byte as Latin-1, as real files carry Latin-1 "µ", "Å" and "°".
inline QString WsxmText(QByteArrayView v)
{
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size();) {
        const int n = p[i] >= 0x80 ? WsxmUtf8Length(p + i, v.size() - i) : 0;
        if (n == 0) {
            out += QChar(char16_t(p[i]));
            ++i;
        } else {
            out += QString::fromUtf8(v.data() + i, n);
            i += n;
        }
    }
    return out;
}

// The other way: Latin-1 characters stay single bytes (0xB5 for "µ"), the rest is UTF-8.
inline QByteArray WsxmTextBytes(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c <= 0xFF) {
            out += char(c);
            continue;
        }
        const qsizetype n = QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
        out += QStringView(s).mid(i, n).toUtf8();
        i += n - 1;
    }
    return out;
}

// Builds head + "Image header size: n" + padding + rest, each line already ended by
// CR LF, so that the total is a multiple of 8 and n is that total, right-aligned in
// five characters. Wider sizes get as many characters as they need, so the stated
// size stays the real offset of what follows.
inline QByteArray WsxmPaddedHeader(const QByteArray& head, const QByteArray& rest)
{
    static constexpr char kKey[] = "Image header size: ";
    const int64_t fixed = head.size() + int64_t(sizeof kKey - 1) + 2 + 2 + rest.size();
    int width = 5;
    int64_t total = 0;
    int pad = 0;
    for (;;) {
        int64_t base = fixed + width;
        pad = int((8 - base % 8) % 8);
        total = base + pad;
        int digits = int(QByteArray::number(qlonglong(total)).size());
        if (digits <= width) break;
        width = digits;
    }
    QByteArray out;
    out.reserve(qsizetype(total));
    out += head;
    out += kKey;
    QByteArray n = QByteArray::number(qlonglong(total));
    out += QByteArray(width - n.size(), ' ');
    out += n;
    out += "\r\n";
    out += QByteArray(pad, ' ');
    out += "\r\n";
    out += rest;
    return out;
}
