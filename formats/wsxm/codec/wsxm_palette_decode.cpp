/*
 * Reads palette text line by line and stores its control points on a curve. TWsxmPaletteLines
 * remembers the current channel from one line to the next, so lines must arrive in file order.
 * TWsxmPaletteStore writes through pointers into the curve, which must outlive it.
 */
#include "formats/wsxm/codec/wsxm_palette_decode.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <QString>
#include <algorithm>

namespace {

constexpr QByteArrayView kControlPoint("Control Point");
// Index 65534 gives count 65535, the largest that fits; one more would wrap to 0.
constexpr int32_t kMaxIndex = 65534;   // the counts are 16 bits wide

// The characters of s in [from, to) without blanks; empty when the range is.
QString blankFree(QByteArrayView s, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to && i < s.size(); ++i)
        if (s[i] != ' ') out.append(QChar::fromLatin1(s[i]));
    return out;
}

// The blank-free text between the first `open` and the first `close` of s; empty
// when one is missing or they come in the wrong order.
QString between(QByteArrayView s, char open, char close)
{
    const qsizetype a = s.indexOf(open), b = s.indexOf(close);
    return a < 0 || b < 0 ? QString() : blankFree(s, a + 1, b);
}

}  // namespace

bool TWsxmPaletteLines::Line(QByteArrayView s, TWsxmPalettePoint& point)
{
    if (s.contains("[Blue Info]")) current_ = 2;
    if (s.contains("[Red Info]")) current_ = 0;
    if (s.contains("[Green Info]")) current_ = 1;
    const qsizetype at = s.indexOf(kControlPoint);
    if (at < 0) return false;
    // "Control Point 12: (3,40)" yields "12", while "Number of Control Points: 5" leaves the "s"
    // tested next.
    const QString indexText = blankFree(s, at + kControlPoint.size(), s.indexOf(':'));
    if (indexText == u"s") {   // "Number of Control Points: n" closes the block
        current_ = -1;
        return false;
    }
    const int32_t i = StrToInt(indexText);
    const int32_t x = StrToInt(between(s, '(', ','));
    const int32_t y = StrToInt(between(s, ',', ')'));
    // Tested after the conversions, so a malformed number throws even outside a block, whereas the
    // index range matters only inside one.
    if (current_ < 0) return false;
    if (i < 0 || i > kMaxIndex) throw ERangeError();
    point = TWsxmPalettePoint{uint8_t(current_), i, x, y};
    return true;
}

TWsxmPaletteStore::TWsxmPaletteStore(Tccurve& c)
    : points_{&c.Red, &c.Green, &c.Blue}, counts_{&c.RedCount, &c.GreenCount, &c.BlueCount}
{
}

void TWsxmPaletteStore::Put(const TWsxmPalettePoint& p)
{
    if (p.Channel > 2 || p.Index < 0 || p.Index > kMaxIndex) return;
    const int ch = p.Channel;
    // given_ counts this file's points, not the curve's old ones. If index 3 comes first on a
    // ten-point channel, it shrinks to 4 entries and 0 to 2 keep their old values. A repeated
    // index overwrites its entry.
    if (p.Index + 1 > given_[ch]) {
        points_[ch]->resize(size_t(p.Index) + 1);
        given_[ch] = p.Index + 1;
    }
    (*points_[ch])[size_t(p.Index)] = Tcpoint{p.X, p.Y};
    *counts_[ch] = uint16_t(given_[ch]);
}

void DecodeWSxMPalette(QByteArrayView bytes, Tccurve& curve)
{
    TWsxmPaletteLines lines;
    TWsxmPaletteStore store(curve);
    TWsxmPalettePoint point;
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
        if (lines.Line(bytes.sliced(pos, end - pos), point)) store.Put(point);
        // Steps onto the LF so that a CR LF pair ends one line.
        if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ++end;
        pos = end + 1;
    }
}

void ApplyWsxmPalette(const std::vector<TWsxmPalettePoint>& points, Tccurve& curve)
{
    // A fresh store restarts given_ at 0, so each call sizes channels anew.
    TWsxmPaletteStore store(curve);
    for (const TWsxmPalettePoint& p : points) store.Put(p);
}
