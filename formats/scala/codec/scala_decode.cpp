/*
 * Combines a SCALA parameter text and headerless big-endian pixel bytes, both already in memory,
 * into an image record. Both decoders take the same path: ParseScalaPar scans the text into a
 * TScalaPar, CheckImage holds that against the data length, and the pixels are unpacked into a
 * local record that is moved to the caller last. Only the topography path passes a data file name,
 * which makes the parser look for the channel block with the z unit and factor.
 */
#include "formats/scala/codec/scala_decode.h"
#include "formats/scala/codec/scala_text.h"
#include "platform/numbers.h"

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kWrongFormat = 3;
constexpr int32_t kBroken = 4;

// "Field X Size in nm : 250.000000 ;[nm]": the number between the last ":" and the
// last ";", and the unit inside ";[" and "]".
bool ReadField(const QString& line, double& size, QString& unit)
{
    qsizetype colon = line.lastIndexOf(u':');
    qsizetype semi = line.lastIndexOf(u';');
    if (!TryStrToFloat(CollapseBlanks(CopyText(line, colon + 1, semi - colon - 1)), size))
        return false;
    // From the semicolon on, ";[nm]" is 5 characters; leaving out ";[" and "]" gives a count of 2,
    // so "nm".
    unit = CollapseBlanks(CopyText(line, semi + 2, line.size() - semi - 3));
    return true;
}

// "Image Size in X :   400": the integer after the last ":".
bool ReadSize(const QString& line, int32_t& v)
{
    return TryStrToInt(line.mid(line.lastIndexOf(u':') + 1), v);
}

// A channel-block line "  value   ;description": the value part, blanks collapsed.
QString ValuePart(const QString& line)
{
    return CollapseBlanks(CopyText(line, 0, line.lastIndexOf(u';')));
}

// Both readers need the image size; the data must hold every pixel.
int32_t CheckImage(const TScalaPar& p, qsizetype dataSize, int bytesPerPixel)
{
    // Width and Height start at 0, so the flags are tested first; otherwise a text that names no
    // size would count as broken, not as a wrong format.
    if (!p.HasWidth || !p.HasHeight) return kWrongFormat;
    if (p.Width < 1 || p.Height < 1) return kBroken;
    int64_t pixels = int64_t(p.Width) * int64_t(p.Height);   // below 2^62
    // The division rounds down, so a partial last pixel does not count: 400 x 400 at 2 bytes with
    // 319999 bytes gives 159999, below 160000, and fails. Surplus bytes are accepted.
    return pixels > int64_t(dataSize) / bytesPerPixel ? kBroken : kOk;
}

inline const uint8_t* Bytes(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

} // namespace

QString ScalaParFileName(const QString& dataFileName)
{
    qsizetype start = FilePartStart(dataFileName);
    qsizetype dot = dataFileName.lastIndexOf(u'.');
    // A dot before start belongs to a directory: "/a.b/img" has its dot at 2 and start at 5, so
    // the result is "/a.b/img.par".
    qsizetype end = dot >= start ? dot : dataFileName.size();
    return dataFileName.left(end) + QStringLiteral(".par");
}

QString ScalaDataName(const QString& dataFileName)
{
    qsizetype start = FilePartStart(dataFileName);
    qsizetype dot = dataFileName.lastIndexOf(u'.');
    if (dot < start) return dataFileName.mid(start);
    return dataFileName.mid(start, dot - start) + AsciiLower(dataFileName.mid(dot));
}

QString ScalaTopoSuffix(const QString& dataFileName)
{
    qsizetype start = FilePartStart(dataFileName);
    qsizetype dot = dataFileName.lastIndexOf(u'.');
    // The dot is part of ext, so ".tf0" has 'f' at index 2 and '0' at index 3 and gives
    // "Topo(forward)".
    QString ext = dot >= start ? AsciiLower(dataFileName.mid(dot)) : QString();
    QString suffix;
    if (ext.size() >= 4) {
        if (ext[3] == u'0') suffix = QStringLiteral("Topo");
        else if (ext[3] == u'1') suffix = QStringLiteral("Err");
    }
    if (ext.size() >= 3) {
        if (ext[2] == u'f') suffix += QStringLiteral("(forward)");
        else if (ext[2] == u'b') suffix += QStringLiteral("(backward)");
    }
    return suffix;
}

int32_t ParseScalaPar(const QByteArray& par, const QString& dataName, TScalaPar& out)
{
    out = TScalaPar();
    TScalaLineCursor lines(par);
    QString line;
    // The two lines before the current one within the current channel block: the
    // name line of a block follows its unit line, which follows its resolution line.
    QString prev1, prev2;
    for (;;) {
        lines.ReadLine(line);
        if (lines.Eof()) break;   // the last line is never examined
        if (line.contains(u"Field X Size in nm") && !ReadField(line, out.XSize, out.XUnit))
            return kBroken;
        if (line.contains(u"Field Y Size in nm") && !ReadField(line, out.YSize, out.YUnit))
            return kBroken;
        if (line.contains(u"Image Size in X")) {
            if (!ReadSize(line, out.Width)) return kBroken;
            out.HasWidth = true;
        }
        if (line.contains(u"Image Size in Y")) {
            if (!ReadSize(line, out.Height)) return kBroken;
            out.HasHeight = true;
        }
        if (dataName.isEmpty()) continue;
        bool channel = line.contains(u";Channel");
        // Clearing keeps the last lines of one block from being taken as the unit and factor of
        // the next.
        if (channel) { prev1.clear(); prev2.clear(); }
        // This must run before the shift below, while prev1 is still the unit line and prev2 the
        // resolution line. If several lines name the file, the last one wins.
        if (line.contains(dataName)) {
            out.ZUnit = ValuePart(prev1);
            if (!TryStrToFloat(ValuePart(prev2), out.Factor)) return kBroken;
        }
        if (channel) continue;   // a block's lines start after its ";Channel" line
        prev2 = prev1;
        prev1 = line;
    }
    // Absent keys are no error here; CheckImage reports a missing size.
    return kOk;
}

int32_t DecodeScalaApd(const QByteArray& data, const QByteArray& par, tscalalong& out)
{
    out = tscalalong();
    TScalaPar p;
    int32_t rc = ParseScalaPar(par, QString(), p);
    if (rc == kOk) rc = CheckImage(p, data.size(), 4);
    if (rc != kOk) return rc;

    tscalalong r;
    r.Width = p.Width;
    r.Height = p.Height;
    r.XSize = p.XSize;
    r.YSize = p.YSize;
    r.XUnit = p.XUnit;
    r.YUnit = p.YUnit;
    r.ZUnit = QStringLiteral("a.u.");
    r.Suffix = QStringLiteral("APD(forward)");
    size_t n = size_t(p.Width) * size_t(p.Height);
    r.Data.resize(n);
    const uint8_t* b = Bytes(data);
    // The bytes are joined unsigned and made signed last, so FF FF FF FE becomes -2.
    for (size_t i = 0; i < n; ++i, b += 4)
        r.Data[i] = int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
    out = std::move(r);
    return kOk;
}

int32_t DecodeScalaTopo(const QString& dataFileName, const QByteArray& data,
                        const QByteArray& par, tscalaint& out)
{
    out = tscalaint();
    TScalaPar p;
    int32_t rc = ParseScalaPar(par, ScalaDataName(dataFileName), p);
    if (rc == kOk) rc = CheckImage(p, data.size(), 2);
    if (rc != kOk) return rc;

    tscalaint r;
    r.Width = p.Width;
    r.Height = p.Height;
    r.XSize = p.XSize;
    r.YSize = p.YSize;
    r.XUnit = p.XUnit;
    r.YUnit = p.YUnit;
    r.ZUnit = p.ZUnit;
    r.Factor = p.Factor;
    r.Suffix = ScalaTopoSuffix(dataFileName);
    size_t n = size_t(p.Width) * size_t(p.Height);
    r.Data.resize(n);
    const uint8_t* b = Bytes(data);
    const double f = p.Factor;
    // The int16_t conversion restores the sign before widening: FF FE is -2, stored as -1 with a
    // factor of 0.5.
    for (size_t i = 0; i < n; ++i, b += 2)
        r.Data[i] = double(int16_t(uint16_t(b[0]) << 8 | b[1])) * f;
    out = std::move(r);
    return kOk;
}
