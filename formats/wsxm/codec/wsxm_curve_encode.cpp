/*
 * Builds the complete curve file in memory, then writes it in one go. The record's size is checked
 * before any text is made, so one that is too small throws before the target is opened and
 * truncated.
 */
#include "formats/wsxm/codec/wsxm_curve_encode.h"
#include "formats/wsxm/codec/wsxm_curve.h"
#include "formats/wsxm/codec/wsxm_text.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <QFile>

namespace {

void addLine(QByteArray& out, const QByteArray& text)
{
    out += text;
    out += "\r\n";
}

} // namespace

QString WsxmCurveNumber(double v) { return FloatToStr(v, 15); }

QByteArray EncodeWsxmCurve(const tstpcurve& rec)
{
    const int64_t columns = 2 * int64_t(rec.Lines);
    // Without points or curves Data is never read and may be empty.
    if (rec.Points > 0 && columns > 0) {
        if (rec.Data.size() < size_t(rec.Points)) throw ERangeError();
        for (int32_t p = 0; p < rec.Points; ++p)
            if (rec.Data[size_t(p)].size() < size_t(columns)) throw ERangeError();
    }

    QByteArray head;
    addLine(head, kWsxmCopyright);
    addLine(head, "Generic curve file");
    QByteArray rest;
    addLine(rest, "[General Info]");
    addLine(rest, "  Number of lines: " + QByteArray::number(rec.Lines));
    addLine(rest, "  Number of points: " + QByteArray::number(rec.Points));
    addLine(rest, "  X axis text: " + WsxmTextBytes(rec.XText));
    addLine(rest, "  X axis unit: " + WsxmTextBytes(rec.XUnit));
    addLine(rest, "  Y axis text: " + WsxmTextBytes(rec.YText));
    addLine(rest, "  Y axis unit: " + WsxmTextBytes(rec.YUnit));
    addLine(rest, "[Header end]");
    QByteArray out = WsxmPaddedHeader(head, rest);

    for (int32_t p = 0; p < rec.Points; ++p) {
        for (int64_t c = 0; c < columns; ++c) {
            out += WsxmCurveNumber(rec.Data[size_t(p)][size_t(c)]).toLatin1();
            // The last value of a row needs its TAB too: the decoder converts a number only at a
            // separator and carries unfinished text into the next row, so rows "1 2" and "3 4"
            // without it would yield 23.
            out += '\t';
        }
        out += "\r\n";
    }
    return out;
}

void SaveWsxmCurve(const QString& fileName, const tstpcurve& rec)
{
    const QByteArray bytes = EncodeWsxmCurve(rec);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, f.errorString()));
}
