#include "formats/scala/codec/nanosurf_decode.h"
#include "formats/scala/codec/scala_text.h"
#include "platform/numbers.h"

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kWrongFormat = 3;
constexpr int32_t kBroken = 4;

// "Points: 256": the integer after the last ":".
bool ReadCount(const QString& line, int32_t& v)
{
    return TryStrToInt(line.mid(line.lastIndexOf(u':') + 1), v);
}

// "X-Range: 1.0e-5m": the number between the last ":" and the last "m".
bool ReadRange(const QString& line, double& v)
{
    qsizetype colon = line.lastIndexOf(u':');
    qsizetype m = line.lastIndexOf(u'm');
    return TryStrToFloat(CopyText(line, colon + 1, m - colon - 1), v);
}

} // namespace

int32_t DecodeNanoSurf(const QByteArray& bytes, tafm& out)
{
    out = tafm();
    TScalaLineCursor lines(bytes);
    QString line;
    tafm r;
    lines.ReadLine(line);
    lines.ReadLine(line);
    lines.ReadLine(line);
    if (!ReadCount(line, r.Columns)) return kWrongFormat;
    lines.ReadLine(line);
    if (!ReadCount(line, r.Rows)) return kWrongFormat;
    lines.ReadLine(line);
    if (!ReadRange(line, r.XRange)) return kWrongFormat;
    lines.ReadLine(line);
    if (!ReadRange(line, r.YRange)) return kWrongFormat;
    lines.ReadLine(line);
    if (r.Columns < 1 || r.Rows < 1) return kBroken;

    // Each value takes a digit and a line end at least: a count the rest of the file
    // cannot hold is refused before anything is allocated.
    const int64_t count = int64_t(r.Columns) * int64_t(r.Rows);
    if (count > lines.Remaining() / 2 + 1) return kBroken;
    r.XUnit = QStringLiteral("m");
    r.YUnit = QStringLiteral("m");
    r.ZUnit = QStringLiteral("m");
    r.Data.resize(size_t(count));

    double* d = r.Data.data();
    for (int32_t row = 0; row < r.Rows; ++row) {
        for (int32_t col = 0; col < r.Columns; ++col) {
            double v;
            if (!lines.ReadLine(line) || !TryStrToFloat(line, v)) return kBroken;
            if (v > r.Maximum) r.Maximum = v;
            if (!(v >= r.Minimum)) r.Minimum = v;
            *d++ = v;
        }
        lines.ReadLine(line);   // the line after each row; the last one may be missing
    }
    out = std::move(r);
    return kOk;
}
