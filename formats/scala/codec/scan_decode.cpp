#include "formats/scala/codec/scan_decode.h"
#include "formats/scala/codec/scala_text.h"
#include "platform/numbers.h"

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kBroken = 4;
constexpr int kDatHeaderBytes = 6;
constexpr int32_t kMaxSize = 65535;   // the size passes through a 16-bit field

int32_t LenientInt(const QString& s)
{
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

double LenientFloat(const QString& s)
{
    double v = 0;
    return TryStrToFloat(s, v) ? v : 0.0;
}

} // namespace

// Splits at the first blank. A line with no blank, or one that starts with a blank, leaves both at
// 0, so "256" alone gives 0 and 0.
void ParseTwoInts(const QString& line, int32_t& a, int32_t& b)
{
    a = 0;
    b = 0;
    qsizetype p = line.indexOf(u' ');
    if (p > 0) {
        a = LenientInt(line.left(p));
        b = LenientInt(line.mid(p + 1));
    }
}

// The second number also needs a blank after it: "400 300" gives 400, 0, 0.
void ParseThreeInts(const QString& line, int32_t& a, int32_t& b, int32_t& c)
{
    a = 0;
    b = 0;
    c = 0;
    QString rest = line;
    qsizetype p = rest.indexOf(u' ');
    if (p > 0) {
        a = LenientInt(rest.left(p));
        rest = rest.mid(p + 1);
    }
    p = rest.indexOf(u' ');
    if (p > 0) {
        b = LenientInt(rest.left(p));
        c = LenientInt(rest.mid(p + 1));
    }
}

void ParseTabFloat(const QString& line, double& x)
{
    qsizetype p = line.indexOf(u'\t');
    if (p > 0) x = LenientFloat(line.mid(p + 1));
}

QString ScanScaFileName(const QString& datFileName)
{
    // Only the file part is cut, so a short name cannot reach into the directory.
    qsizetype start = FilePartStart(datFileName);
    // Five characters are the letter before the dot plus a four-character extension: "scan1t.dat"
    // becomes "scan1.sca".
    qsizetype cut = datFileName.size() - start < 5 ? datFileName.size() - start : 5;
    return datFileName.left(datFileName.size() - cut) + QStringLiteral(".sca");
}

QString ScanSuffix(const QString& datFileName)
{
    // In "scan1t.dat" this is index 5, the 't'; the match is case-sensitive.
    qsizetype i = datFileName.size() - 5;
    if (i < 0) return QString();
    switch (datFileName[i].unicode()) {
    case u'i':
    case u'j': return QStringLiteral("_APD");
    case u't': return QStringLiteral("Topo");
    case u'n': return QStringLiteral("Err");
    default: return QString();
    }
}

int32_t DecodeScanDat(const QString& datFileName, const QByteArray& dat, const QByteArray& sca,
                      tsca& out)
{
    out = tsca();
    TScalaLineCursor lines(sca);
    QString line;
    tsca r;
    lines.ReadLine(line);                 // line 1: text, TAB, version
    ParseTabFloat(line, r.Version);
    for (int i = 2; i <= 4; ++i) lines.ReadLine(line);
    const bool three = r.Version >= 2;
    int32_t v[3][3] = {};                 // lines 5, 6, 7; missing lines read as empty
    for (auto& row : v) {
        lines.ReadLine(line);
        if (three) ParseThreeInts(line, row[0], row[1], row[2]);
        else ParseTwoInts(line, row[0], row[1]);
    }
    const int32_t n = v[0][0];
    if (n < 1 || n > kMaxSize) return kBroken;
    const size_t count = size_t(n) * size_t(n);
    // The sum is 64-bit because 65535 squared times 2 exceeds 32 bits. A size of 256 needs 6 +
    // 131072 bytes.
    if (uint64_t(dat.size()) < kDatHeaderBytes + 2 * uint64_t(count)) return kBroken;

    r.Width = n;
    r.Height = n;
    // The header integers are divided by 1e9 to match the unit "m": 500 becomes 5e-7.
    r.XSize = v[1][0] / 1e9;
    r.YSize = v[1][1] / 1e9;
    r.XOffset = v[2][0] / 1e9;
    r.YOffset = v[2][1] / 1e9;
    r.XUnit = QStringLiteral("m");
    r.YUnit = QStringLiteral("m");
    r.ZUnit = QStringLiteral("a.u.");
    r.Suffix = ScanSuffix(datFileName);
    r.Data.resize(count);
    const auto* b = reinterpret_cast<const uint8_t*>(dat.constData()) + kDatHeaderBytes;
    // Low byte first and unsigned, unlike the SCALA files: 01 02 gives 513.
    for (size_t i = 0; i < count; ++i, b += 2) r.Data[i] = uint16_t(b[0] | b[1] << 8);
    out = std::move(r);
    return kOk;
}
