#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/prefault.h"
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <string.h>
#include <exception>
#include <limits>
#include <vector>

namespace {

enum class TSection { None, Scale, ThreeD, Control, General, Misc };

// Lines holding none of these can change nothing while no section is open, so the scan
// jumps over them (most of all the binary values, which it reads as text as well).
constexpr const char* kBracketNames[] = {
    "[Scale Bar Settings]", "[3D Representation Params]", "[Control]", "[General Info]",
    "[Miscellaneous]", "[Blue Info]", "[Red Info]", "[Green Info]",
};
constexpr QByteArrayView kHeaderSizeKey("Image header size");
constexpr QByteArrayView kControlPoint("Control Point");

bool has(QByteArrayView line, const char* key) { return line.contains(QByteArrayView(key)); }

QString invalidIntMessage(const QString& s)
{
    return QStringLiteral("\"%1\" is an invalid integer").arg(s);
}

// Integers may have blanks in front only.
int32_t headerInt(QByteArrayView v)
{
    QString s = WsxmLatin1(v);
    if (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t'))
        throw EConvertError(invalidIntMessage(s));
    return StrToInt(s);
}

double headerFloat(QByteArrayView v) { return StrToFloat(WsxmLatin1(v)); }

// Value of an amplitude or offset key: runs of blanks become one, the unit is the text
// after the last blank and the number the text before it.
void numberAndUnit(QByteArrayView line, QByteArrayView& number, QByteArrayView& unit,
                   QByteArray& buffer)
{
    QByteArrayView v = WsxmValue(line);
    buffer.clear();
    for (char c : v)
        if (c != ' ' || buffer.isEmpty() || buffer.back() != ' ') buffer.append(c);
    qsizetype b = buffer.lastIndexOf(' ');
    number = QByteArrayView(buffer).first(b < 0 ? 0 : b);
    unit = QByteArrayView(buffer).sliced(b + 1);
}

// Read as text first, so that a UTF-8 character whose second byte is 0xB5 ("ε") is no "µ".
QString lengthUnit(QByteArrayView unit)
{
    QString u = WsxmText(unit);
    if (u.contains(QChar(0xB5))) return QString::fromUtf8("µm");
    return u;
}

// The text between the last "(" and the last ")"; empty when they are missing.
QByteArrayView inParentheses(QByteArrayView line)
{
    qsizetype l = line.lastIndexOf('(');
    qsizetype r = line.lastIndexOf(')');
    if (l < 0 || r <= l) return {};
    return line.sliced(l + 1, r - l - 1);
}

int colourComponent(QByteArrayView v)
{
    int32_t c = headerInt(v);
    if (c < 0 || c > 255) throw ERangeError();
    return c;
}

class TImageScan {
public:
    explicit TImageScan(TWsxmImageData& d) : d_(d) {}

    void Run(const TWsxmLines& lines, int64_t pos);
    void PaletteLine(QByteArrayView line) { palette(line); }

    bool haveHeaderSize = false;
    bool unknownType = false;
    std::exception_ptr paletteError;

private:
    void line(QByteArrayView line);
    void palette(QByteArrayView line);
    int64_t nextCandidate(const char* p, int64_t size, int64_t pos);

    TWsxmImageData& d_;
    TSection section_ = TSection::None;
    TWsxmPaletteLines paletteLines_;
    QByteArray buffer_;
    // Every place where a known name starts, in order; found once, on first use.
    std::vector<int64_t> candidates_;
    bool found_ = false;
};

int64_t findFrom(const char* p, int64_t size, int64_t pos, QByteArrayView what)
{
    if (pos >= size) return size;
    const void* hit = memmem(p + pos, size_t(size - pos), what.data(), size_t(what.size()));
    return hit ? static_cast<const char*>(hit) - p : size;
}

// Whether a known section or palette name starts at p (a "[").
bool knownBracket(const char* p, int64_t left)
{
    if (left < 2) return false;
    auto is = [&](const char* name) {
        const size_t n = std::strlen(name);
        return size_t(left) >= n && std::memcmp(p, name, n) == 0;
    };
    switch (p[1]) {
    case 'S': return is(kBracketNames[0]);
    case '3': return is(kBracketNames[1]);
    case 'C': return is(kBracketNames[2]);
    case 'G': return is(kBracketNames[3]) || is(kBracketNames[7]);
    case 'M': return is(kBracketNames[4]);
    case 'B': return is(kBracketNames[5]);
    case 'R': return is(kBracketNames[6]);
    default: return false;
    }
}

// Where known section or palette names, "Image header size" or "Control Point" start
// in [from, to) (a name may run on past to). The values are read as text as well, so
// on a big file the search is split over the cores.
std::vector<int64_t> candidatesIn(const char* p, int64_t size, int64_t from, int64_t to)
{
    std::vector<int64_t> out;
    for (int64_t i = from; i < to; ++i) {
        const void* hit = std::memchr(p + i, '[', size_t(to - i));
        if (!hit) break;
        i = static_cast<const char*>(hit) - p;
        if (knownBracket(p + i, size - i)) out.push_back(i);
    }
    for (const QByteArrayView key : {kHeaderSizeKey, kControlPoint}) {
        const int64_t end = std::min<int64_t>(size, to + key.size() - 1);
        for (int64_t i = findFrom(p, end, from, key); i < to; i = findFrom(p, end, i + 1, key))
            out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int64_t TImageScan::nextCandidate(const char* p, int64_t size, int64_t pos)
{
    if (!found_) {
        constexpr int64_t kPiece = int64_t(1) << 20;
        const int64_t pieces = (size + kPiece - 1) / kPiece;
        std::vector<std::vector<int64_t>> found(static_cast<size_t>(pieces));
        ParallelFor(pieces, 1, [&](int64_t b, int64_t e) {
            for (int64_t i = b; i < e; ++i)
                found[size_t(i)] = candidatesIn(p, size, i * kPiece, std::min(size, (i + 1) * kPiece));
        });
        for (const std::vector<int64_t>& f : found) candidates_.insert(candidates_.end(), f.begin(), f.end());
        found_ = true;
    }
    const auto at = std::lower_bound(candidates_.begin(), candidates_.end(), pos);
    return at == candidates_.end() ? size : *at;
}

void TImageScan::Run(const TWsxmLines& lines, int64_t pos)
{
    const char* p = lines.Data();
    const int64_t size = lines.Size();
    while (pos < size) {
        int64_t start = pos;
        if (section_ == TSection::None) {
            int64_t at = nextCandidate(p, size, pos);
            if (at >= size) break;
            start = lines.LineStart(at, pos);
        }
        int64_t end = lines.LineEnd(start);
        line(QByteArrayView(p + start, qsizetype(end - start)));
        pos = lines.AfterEnd(end);
    }
}

void TImageScan::line(QByteArrayView s)
{
    palette(s);

    if (s.contains('[')) {
        section_ = TSection::None;
        if (has(s, "[Scale Bar Settings]")) section_ = TSection::Scale;
        if (has(s, "[3D Representation Params]")) section_ = TSection::ThreeD;
        if (has(s, "[Control]")) section_ = TSection::Control;
        if (has(s, "[General Info]")) section_ = TSection::General;
        if (has(s, "[Miscellaneous]")) section_ = TSection::Misc;
        if (has(s, "[Blue Info]")) d_.HasPalette = true;
    }
    if (s.contains(kHeaderSizeKey)) {
        d_.HeaderSize = headerInt(WsxmValue(s));
        haveHeaderSize = true;
    }

    QByteArrayView number, unit;
    switch (section_) {
    case TSection::Control:
        if (has(s, "X Amplitude")) {
            numberAndUnit(s, number, unit, buffer_);
            d_.XAmplitude = headerFloat(number);
            d_.XUnit = lengthUnit(unit);
        }
        if (has(s, "Y Amplitude")) {
            numberAndUnit(s, number, unit, buffer_);
            d_.YAmplitude = headerFloat(number);
            d_.YUnit = lengthUnit(unit);
        }
        break;
    case TSection::General:
        if (has(s, "Head Type") && has(s, "FLIM")) d_.Flim = true;
        if (has(s, "Z Amplitude")) {
            numberAndUnit(s, number, unit, buffer_);
            d_.ZUnit = WsxmText(unit);
        }
        if (has(s, "Number of columns")) d_.Columns = headerInt(WsxmValue(s));
        if (has(s, "Number of rows")) d_.Rows = headerInt(WsxmValue(s));
        if (has(s, "X starting offset")) {
            numberAndUnit(s, number, unit, buffer_);
            d_.XOffset = headerFloat(number);
        }
        if (has(s, "Y starting offset")) {
            numberAndUnit(s, number, unit, buffer_);
            d_.YOffset = headerFloat(number);
        }
        if (has(s, "Image Data Type")) {
            QByteArray type = WsxmValue(s).toByteArray().toLower();
            bool known = false;
            if (type.contains("short")) { d_.DataType = TWsxmDataType::Short; known = true; }
            if (type.contains("integer")) { d_.DataType = TWsxmDataType::Integer; known = true; }
            if (type.contains("float")) { d_.DataType = TWsxmDataType::Float; known = true; }
            if (type.contains("double")) { d_.DataType = TWsxmDataType::Double; known = true; }
            unknownType = !known;
        }
        break;
    case TSection::Misc: {
        auto orZero = [&](double& field) {
            double v;
            field = TryStrToFloat(WsxmLatin1(WsxmValue(s)), v) ? v : 0.0;
        };
        if (has(s, "Maximum:")) orZero(d_.Maximum);
        if (has(s, "FlimMax:")) orZero(d_.FlimMax);
        if (has(s, "Minimum:")) orZero(d_.Minimum);
        if (has(s, "FlimMin:")) orZero(d_.FlimMin);
        break;
    }
    case TSection::Scale:
        if (has(s, "Color:") && !has(s, "Default Color:")) {
            QByteArrayView rgb = inParentheses(s);
            qsizetype c1 = rgb.indexOf(',');
            QByteArrayView red = c1 < 0 ? rgb : rgb.first(c1);
            QByteArrayView rest = c1 < 0 ? QByteArrayView() : rgb.sliced(c1 + 1);
            qsizetype c2 = rest.indexOf(',');
            QByteArrayView green = c2 < 0 ? rest : rest.first(c2);
            QByteArrayView blue = c2 < 0 ? QByteArrayView() : rest.sliced(c2 + 1);
            int r = colourComponent(red);
            int g = colourComponent(green);
            int b = colourComponent(blue);
            d_.BarColor = RGBToColor(r, g, b);
        }
        if (has(s, "Position:")) {
            QByteArrayView xy = inParentheses(s);
            qsizetype c = xy.lastIndexOf(',');
            d_.BarPosX = headerFloat(c < 0 ? QByteArrayView() : xy.first(c));
            d_.BarPosY = headerFloat(xy.sliced(c + 1));
        }
        if (has(s, "Size X:")) d_.BarSize = headerFloat(WsxmValue(s));
        break;
    case TSection::ThreeD:
    case TSection::None:
        break;
    }
}

// The palette lines, by the palette file's rules (the editor reads the same lines of
// this file): errors are kept and raised only when the file turns out to hold a
// palette; after one, the points no longer matter.
void TImageScan::palette(QByteArrayView s)
{
    if (paletteError) return;
    try {
        TWsxmPalettePoint point;
        if (paletteLines_.Line(s, point)) d_.PalettePoints.push_back(point);
    } catch (const ERunError&) {
        paletteError = std::current_exception();
    }
}

double loadDouble(const uchar* p) { return std::bit_cast<double>(qFromLittleEndian<quint64>(p)); }
double loadFloat(const uchar* p) { return double(std::bit_cast<float>(qFromLittleEndian<quint32>(p))); }

// First value in the file is the last column of the last row: the block read backwards.
// File values [k0, k1).
template <double (*Load)(const uchar*), int Size>
double readReversed(const uchar* src, int64_t k0, int64_t k1, double* dst, int64_t count, double max)
{
    double* last = dst + count - 1;
    for (int64_t k = k0; k < k1; ++k) {
        double v = Load(src + Size * k);
        last[-k] = v;
        max = v > max ? v : max;
    }
    return max;
}

// 16-bit values: rows in file order, columns mirrored. File values [k0, k1), k0 at a
// row start.
template <typename T>
double readMirroredRows(const uchar* src, int64_t k0, int64_t k1, double* dst, int32_t columns,
                        double max)
{
    for (int64_t rowStart = k0; rowStart < k1; rowStart += columns) {
        int64_t n = std::min<int64_t>(columns, k1 - rowStart);
        double* row = dst + rowStart + columns - 1;
        const uchar* s = src + 2 * rowStart;
        for (int64_t j = 0; j < n; ++j) {
            double v = double(T(qFromLittleEndian<quint16>(s + 2 * j)));
            row[-j] = v;
            max = v > max ? v : max;
        }
    }
    return max;
}

// Runs read(k0, k1, max) over the first `present` file values in pieces on the cores,
// each piece starting at a multiple of align. The pieces' largest values join in file
// order, so the result is the running largest of one pass, down to the sign of a zero.
template <class Read>
double readInPieces(int64_t present, int64_t align, double max, Read&& read)
{
    const int64_t step = std::max<int64_t>(1, (int64_t(1) << 18) / align) * align;
    const int64_t pieces = (present + step - 1) / step;
    std::vector<double> largest(static_cast<size_t>(pieces), max);
    ParallelFor(pieces, 1, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i)
            largest[size_t(i)] = read(i * step, std::min(present, (i + 1) * step), max);
    });
    for (const double m : largest) max = m > max ? m : max;
    return max;
}

int valueSize(TWsxmDataType t)
{
    switch (t) {
    case TWsxmDataType::Double: return 8;
    case TWsxmDataType::Float: return 4;
    default: return 2;
    }
}

} // namespace

TWsxmKind DetectWsxmFile(QByteArrayView bytes)
{
    TWsxmLines lines(bytes);
    QByteArrayView l1, l2;
    if (!lines.Next(l1)) return TWsxmKind::WrongFormat;
    lines.Next(l2);
    return WsxmKindOf(l1, l2);
}

int32_t DecodeWsxmImage(QByteArrayView bytes, TWsxmImageData& out)
{
    TWsxmLines lines(bytes);
    QByteArrayView l1, l2;
    if (!lines.Next(l1)) return 3;
    lines.Next(l2);
    if (WsxmKindOf(l1, l2) != TWsxmKind::Image) return 3;

    TWsxmImageData d;
    TImageScan scan(d);
    // The palette rules look at every line, the first two included.
    scan.PaletteLine(l1);
    scan.PaletteLine(l2);
    scan.Run(lines, lines.Pos());

    if (d.Columns <= 0 || d.Rows <= 0 || !scan.haveHeaderSize || scan.unknownType) return 3;
    if (d.HeaderSize < 0) return 4;
    const int64_t count = int64_t(d.Columns) * d.Rows;
    if (count > std::numeric_limits<int32_t>::max()) return 4;
    const bool second = d.Flim && d.DataType == TWsxmDataType::Double;
    const int vs = valueSize(d.DataType);
    const int64_t fileSize = bytes.size();
    if (count * vs * (second ? 2 : 1) > 2 * fileSize + (int64_t(1) << 20)) return 4;
    if (d.HasPalette && scan.paletteError) std::rethrow_exception(scan.paletteError);

    // Fresh blocks of a big image: their pages are backed at once, not one fault a page.
    d.Values.reserve(size_t(count));
    PrefaultBlock(d.Values.data(), size_t(count) * sizeof(double));
    d.Values.assign(size_t(count), 0.0);
    if (d.Flim) {
        d.Values2.reserve(size_t(count));
        PrefaultBlock(d.Values2.data(), size_t(count) * sizeof(double));
        d.Values2.assign(size_t(count), 0.0);
    }
    const int64_t avail = std::max<int64_t>(0, fileSize - d.HeaderSize);
    const uchar* src = reinterpret_cast<const uchar*>(bytes.data()) + std::min(d.HeaderSize, fileSize);
    const int64_t present = std::min(count, avail / vs);
    double* dst = d.Values.data();
    const int32_t columns = d.Columns;
    switch (d.DataType) {
    case TWsxmDataType::Double:
        d.MaxValue = readInPieces(present, 1, -2147483646.0, [&](int64_t k0, int64_t k1, double max) {
            return readReversed<loadDouble, 8>(src, k0, k1, dst, count, max);
        });
        break;
    case TWsxmDataType::Float:
        d.MaxValue = readInPieces(present, 1, -2147483646.0, [&](int64_t k0, int64_t k1, double max) {
            return readReversed<loadFloat, 4>(src, k0, k1, dst, count, max);
        });
        break;
    case TWsxmDataType::Integer:
        d.MaxValue = readInPieces(present, columns, -2147483646.0, [&](int64_t k0, int64_t k1, double max) {
            return readMirroredRows<uint16_t>(src, k0, k1, dst, columns, max);
        });
        break;
    case TWsxmDataType::Short:
        d.MaxValue = readInPieces(present, columns, -2147483646.0, [&](int64_t k0, int64_t k1, double max) {
            return readMirroredRows<int16_t>(src, k0, k1, dst, columns, max);
        });
        break;
    }
    if (second && avail > count * 8) {
        const int64_t present2 = std::min(count, (avail - count * 8) / 8);
        double* dst2 = d.Values2.data();
        readInPieces(present2, 1, 0.0, [&](int64_t k0, int64_t k1, double max) {
            return readReversed<loadDouble, 8>(src + count * 8, k0, k1, dst2, count, max);
        });
    }
    out = std::move(d);
    return 0;
}
