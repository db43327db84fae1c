#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/codec/wsxm_text.h"
#include "platform/numbers.h"
#include <algorithm>

namespace {

// The text after the last ":", without the one blank the writer puts after the colon.
QByteArrayView curveValue(QByteArrayView line)
{
    QByteArrayView v = WsxmValue(line);
    if (v.startsWith(' ')) v = v.sliced(1);
    return v;
}

QString curveUnit(QByteArrayView v)
{
    QString u = WsxmText(v);
    if (u.contains(QChar(0xB5))) return QString::fromUtf8("µm");
    return u;
}

// The last "." or "," is the decimal point; any earlier one is a thousands separator,
// which the conversion rejects.
double curveNumber(QByteArray& text)
{
    qsizetype last = std::max(text.lastIndexOf('.'), text.lastIndexOf(','));
    for (qsizetype i = 0; i < last; ++i)
        if (text[i] == '.' || text[i] == ',') text[i] = ',';
    if (last >= 0) text[last] = '.';
    return StrToFloat(QString::fromLatin1(text));
}

// Values of the rows that the curves use, row after row; a row may hold fewer.
struct TTable {
    std::vector<double> values;
    std::vector<int64_t> rowStart{0};

    double Get(int64_t row, int64_t col) const
    {
        if (row + 1 >= int64_t(rowStart.size())) return 0;
        int64_t n = rowStart[size_t(row) + 1] - rowStart[size_t(row)];
        return col < n ? values[size_t(rowStart[size_t(row)] + col)] : 0;
    }
};

} // namespace

int32_t DecodeWsxmCurve(QByteArrayView bytes, TWsxmCurveData& out)
{
    TWsxmLines lines(bytes);
    QByteArrayView l1, l2, s;
    if (!lines.Next(l1)) return 3;
    lines.Next(l2);
    if (WsxmKindOf(l1, l2) != TWsxmKind::Curve) return 3;

    TWsxmCurveData d;
    bool havePoints = false;
    while (lines.Next(s)) {
        if (s.contains("X axis unit:")) d.XUnit = curveUnit(curveValue(s));
        if (s.contains("Y axis unit:")) d.YUnit = curveUnit(curveValue(s));
        if (s.contains("X axis text:")) d.XText = WsxmText(curveValue(s));
        if (s.contains("Y axis text:")) d.YText = WsxmText(curveValue(s));
        if (s.contains("Number of lines:")) d.Lines = StrToInt(WsxmLatin1(WsxmValue(s)));
        if (s.contains("Number of points:")) {
            d.Points = StrToInt(WsxmLatin1(WsxmValue(s)));
            havePoints = true;
        }
        if (s.contains("[Header end]")) break;
    }
    if (d.Lines < 0 || d.Points < 0) return 4;
    // Every curve of a real file needs at least 4 bytes ("0\t0\t") per point; small
    // counts pass even without points.
    if (d.Lines > 65536 && int64_t(d.Lines) * 4 > int64_t(bytes.size())) return 4;
    const int64_t dataStart = lines.Pos();
    if (!havePoints) {
        int64_t rows = 0;
        while (lines.Next(s)) ++rows;
        d.Points = int32_t(std::min<int64_t>(rows, INT32_MAX));
        lines.SetPos(dataStart);
    }

    // Room of the table; what lies beyond it is ignored. Only the first Points rows
    // and 2 x Lines columns are used, so only those are kept.
    const int64_t roomRows = int64_t(d.Points) + 10;
    const int64_t roomCols = 2 * int64_t(d.Lines) + 10;
    const int64_t usedCols = 2 * int64_t(d.Lines);
    TTable table;
    QByteArray text;   // not cleared at a line end: a number needs a separator after it
    for (int64_t row = 0; row < roomRows && lines.Next(s); ++row) {
        int64_t col = 0;
        for (char c : s) {
            if (c != '\t' && c != ' ') {
                text.append(c);
                continue;
            }
            if (col < roomCols) {
                double v = curveNumber(text);
                if (row < d.Points && col < usedCols) table.values.push_back(v);
            }
            ++col;
            text.clear();
        }
        if (row < d.Points) table.rowStart.push_back(int64_t(table.values.size()));
    }

    d.Curves.resize(size_t(d.Lines));
    for (int64_t i = 0; i < d.Lines; ++i) {
        std::vector<TWsxmCurvePoint>& curve = d.Curves[size_t(i)];
        for (int64_t p = 0; p < d.Points; ++p) {
            TWsxmCurvePoint pt{table.Get(p, 2 * i), table.Get(p, 2 * i + 1)};
            if (p > 0 && pt.X == curve.back().X && pt.Y == curve.back().Y) break;
            curve.push_back(pt);
        }
    }
    if (d.XText.isEmpty()) d.XText = d.XUnit;
    if (d.YText.isEmpty()) d.YText = d.YUnit;
    out = std::move(d);
    return 0;
}
