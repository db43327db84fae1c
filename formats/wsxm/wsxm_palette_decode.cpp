#include "formats/wsxm/wsxm_palette_decode.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <QString>
#include <algorithm>

namespace {

constexpr QByteArrayView kControlPoint("Control Point");
constexpr int32_t kMaxIndex = 65534;   // the counts are 16 bits wide

struct TChannel {
    std::vector<Tcpoint>* Points;
    uint16_t* Count;
    int32_t Given = 0;   // entries this file has sized the channel to
};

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

class TPaletteReader {
public:
    explicit TPaletteReader(Tccurve& c)
        : channels_{{&c.Red, &c.RedCount}, {&c.Green, &c.GreenCount}, {&c.Blue, &c.BlueCount}}
    {
    }

    void Line(QByteArrayView s)
    {
        // A later test wins when a line names several channels.
        if (s.contains("[Blue Info]")) current_ = 2;
        if (s.contains("[Red Info]")) current_ = 0;
        if (s.contains("[Green Info]")) current_ = 1;
        const qsizetype at = s.indexOf(kControlPoint);
        if (at >= 0) ControlPoint(s, at + kControlPoint.size());
    }

private:
    void ControlPoint(QByteArrayView s, qsizetype indexStart)
    {
        const QString indexText = blankFree(s, indexStart, s.indexOf(':'));
        if (indexText == u"s") {   // "Number of Control Points: n" closes the block
            current_ = -1;
            return;
        }
        const int32_t i = StrToInt(indexText);
        const int32_t x = StrToInt(between(s, '(', ','));
        const int32_t y = StrToInt(between(s, ',', ')'));
        if (current_ < 0) return;
        if (i < 0 || i > kMaxIndex) throw ERangeError();
        TChannel& ch = channels_[current_];
        if (i + 1 > ch.Given) {
            ch.Points->resize(size_t(i) + 1);
            ch.Given = i + 1;
        }
        (*ch.Points)[size_t(i)] = Tcpoint{x, y};
        *ch.Count = uint16_t(ch.Given);
    }

    TChannel channels_[3];
    int current_ = -1;
};

}  // namespace

void DecodeWSxMPalette(QByteArrayView bytes, Tccurve& curve)
{
    TPaletteReader reader(curve);
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
        reader.Line(bytes.sliced(pos, end - pos));
        if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ++end;
        pos = end + 1;
    }
}
