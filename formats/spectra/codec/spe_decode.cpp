#include "formats/spectra/codec/spe_decode.h"
#include "formats/spectra/codec/spe_records.h"
#include "platform/numbers.h"
#include <QIODevice>
#include <algorithm>
#include <cstdint>

namespace {

using namespace spe;

constexpr int rcOkCode = 0;
constexpr int rcWrongFormatCode = 3;
constexpr int rcBrokenCode = 4;

// Reads the header fields; 4 when the WinView identifier is wrong.
int ReadHeader(const uint8_t* h, spedaten& hd)
{
    hd.exp_sec = GetF32(h + kExposureOffset);
    hd.xdim = GetU16(h + kXdimOffset);
    hd.datatype = GetI16(h + kDataTypeOffset);
    hd.ydim = GetU16(h + kYdimOffset);
    hd.NumFrames = GetI32(h + kNumFramesOffset);
    hd.RoiStartX = GetU16(h + kRoiStartXOffset);
    hd.RoiGroupX = GetU16(h + kRoiGroupXOffset);
    hd.WinView_id = GetI32(h + kWinViewIdOffset);
    hd.CalibUnit = h[kCalibUnitOffset];
    for (int k = 0; k < 6; ++k) hd.Polynom[k] = GetF64(h + kPolynomOffset + 8 * k);
    hd.LaserLine = GetF64(h + kLaserLineOffset);
    return hd.WinView_id == kWinViewId ? rcOkCode : rcBrokenCode;
}

// How much of the data the header's layout takes from a file.
struct Plan {
    int valueSize = 0;      // 0: unknown data type, nothing is read
    int32_t curves = 0;
    int64_t points = 0;     // curves x xdim
    int64_t taken = 0;      // values read from the file
};

int MakePlan(const spedaten& hd, int64_t dataBytes, Plan& p)
{
    // Files with several regions of interest leave the layout to their XML footer.
    if (hd.xdim == 0) return rcWrongFormatCode;
    if (hd.NumFrames <= 0) return rcBrokenCode;
    p.valueSize = ValueSize(hd.datatype);
    const int64_t xdim = hd.xdim;
    const int64_t rows = std::max<int64_t>(1, hd.ydim);
    int64_t curves = int64_t(hd.NumFrames) * rows;   // below 2^47
    const int64_t present = p.valueSize ? std::max<int64_t>(0, dataBytes) / p.valueSize : 0;
    // A header that announces far more than the file holds keeps only what is there,
    // rather than a window of zeros no file size justifies.
    if (curves * xdim - present > kSpeZeroFillPoints) curves = (present + xdim - 1) / xdim;
    if (curves == 0) return rcBrokenCode;
    if (curves > INT32_MAX) return rcWrongFormatCode;
    p.curves = int32_t(curves);
    p.points = curves * xdim;
    p.taken = std::min(p.points, present);
    return rcOkCode;
}

// True when one of the n values of the data type exceeds 1100.
template <class Get>
bool AnyOver1100(Get get, int size, const uint8_t* src, int64_t n)
{
    // In blocks, so that the usual case (an early value above) stops soon.
    constexpr int64_t kBlock = 4096;
    for (int64_t start = 0; start < n; start += kBlock) {
        bool over = false;
        const int64_t end = std::min(n, start + kBlock);
        for (int64_t i = start; i < end; ++i) over |= get(src + i * size) > 1100;
        if (over) return true;
    }
    return false;
}

// Readers of one value, as lambdas so that the loops inline them; each returns the
// file's own type, which compares with 1100 as its double would.
constexpr auto F32 = [](const uint8_t* p) { return GetF32(p); };
constexpr auto I32 = [](const uint8_t* p) { return GetI32(p); };
constexpr auto I16 = [](const uint8_t* p) { return GetI16(p); };
constexpr auto U16 = [](const uint8_t* p) { return GetU16(p); };

bool AnyOver1100(int16_t type, const uint8_t* src, int64_t n)
{
    switch (type) {
    case kFloat32: return AnyOver1100(F32, 4, src, n);
    case kInt32: return AnyOver1100(I32, 4, src, n);
    case kInt16: return AnyOver1100(I16, 2, src, n);
    case kUInt16: return AnyOver1100(U16, 2, src, n);
    default: return false;
    }
}

// Header and data read: the intensity scale, the texts and the x axis.
void Finish(SpeData& d)
{
    spedaten& hd = d.Header;
    d.Over1100 = AnyOver1100(hd.datatype, d.Data.data(), d.Taken);
    QString title = QStringLiteral("Intensity [counts/");
    QString unit = QStringLiteral("counts/");
    d.Divisor = 1;
    if (d.Over1100 && hd.kcounts) {
        d.Divisor = 1000;
        title = QStringLiteral("Intensity [kcounts/");
        unit = QStringLiteral("kcounts/");
    }
    const QString e = SpeExposureText(double(hd.exp_sec));
    hd.YTitle = title + e + QStringLiteral("s]");
    hd.YUnit = unit + e + QStringLiteral("s");
    CalibrateSpeAxis(hd);
}

} // namespace

void CalibrateSpeAxis(spedaten& hd)
{
    // A region field of 0 means no region was recorded (LightField files): unbinned
    // pixels from 1, so the axis counts pixels instead of repeating one position.
    const double startX = hd.RoiStartX ? hd.RoiStartX : 1;
    const double groupX = hd.RoiGroupX ? hd.RoiGroupX : 1;
    const double* c = hd.Polynom;
    // Without a calibration (all coefficients 0) every wavelength would be 0 and every
    // wavenumber infinite: such files are shown over their pixels.
    const bool calibrated = std::any_of(c, c + 6, [](double v) { return v != 0; });
    uint8_t u = hd.LaserLine == 0 ? kUnitNm : hd.CalibUnit;
    if (!calibrated) u = 0;
    hd.XValues.assign(hd.xdim, 0.0);
    for (int i = 0; i < hd.xdim; ++i) {
        const double p = startX + (i - 1) * groupX + (groupX - 1) / 2;
        const double w = c[0] + c[1] * p + c[2] * p * p + c[3] * p * p * p + c[4] * p * p * p * p +
                         c[5] * p * p * p * p * p;
        double x = p;
        if (u == kUnitNm) x = w;
        else if (u == kUnitWavenumber) x = 1e7 / w;
        else if (u == kUnitRamanShift) x = 1e7 * (1 / hd.LaserLine - 1 / w);
        hd.XValues[size_t(i)] = x;
    }
    switch (u) {
    case kUnitNm:
        hd.XTitle = QStringLiteral("Wavelength  [nm]");
        hd.XUnit = QStringLiteral("nm");
        break;
    case kUnitWavenumber:
        hd.XTitle = QStringLiteral("Wavenumber [/cm]");
        hd.XUnit = QStringLiteral("1/cm");
        break;
    case kUnitRamanShift:
        hd.XTitle = QStringLiteral("Raman shift[/cm]");
        hd.XUnit = QStringLiteral("1/cm");
        break;
    default:
        hd.XTitle = QStringLiteral("Pixel           ");
        hd.XUnit = QStringLiteral("px");
        break;
    }
}

double SpeData::Value(int64_t k) const
{
    if (k < 0 || k >= Taken) return 0;
    const uint8_t* p = Data.data();
    switch (Header.datatype) {
    case kFloat32: return F32(p + 4 * k);
    case kInt32: return I32(p + 4 * k);
    case kInt16: return I16(p + 2 * k);
    case kUInt16: return U16(p + 2 * k);
    default: return 0;
    }
}

QString SpeExposureText(double seconds)
{
    if (seconds < 0.1) return FloatToStrFixed(seconds * 1000, 1) + QStringLiteral("m");
    QString t = FloatToStrFixed(seconds, 1);
    while (t.size() < 2) t.prepend(' ');
    return t;
}

int DecodeSpe(const uint8_t* data, size_t size, SpeData& out, bool kcounts)
{
    out = SpeData();
    if (int64_t(size) < kHeaderSize) return rcBrokenCode;
    SpeData d;
    d.Header.kcounts = kcounts;
    if (const int rc = ReadHeader(data, d.Header)) return rc;
    Plan p;
    if (const int rc = MakePlan(d.Header, int64_t(size) - kHeaderSize, p)) return rc;
    d.Curves = p.curves;
    d.Points = d.Header.xdim;
    d.Taken = p.taken;
    d.Data.assign(data + kHeaderSize, data + kHeaderSize + p.taken * p.valueSize);
    Finish(d);
    out = std::move(d);
    return rcOkCode;
}

int DecodeSpe(QIODevice& file, SpeData& out, bool kcounts)
{
    out = SpeData();
    uint8_t header[kHeaderSize];
    if (!file.seek(0) || file.read(reinterpret_cast<char*>(header), kHeaderSize) != kHeaderSize)
        return rcBrokenCode;
    SpeData d;
    d.Header.kcounts = kcounts;
    if (const int rc = ReadHeader(header, d.Header)) return rc;
    Plan p;
    if (const int rc = MakePlan(d.Header, file.size() - kHeaderSize, p)) return rc;
    d.Curves = p.curves;
    d.Points = d.Header.xdim;
    // One read of what the header's layout takes; a short read ends the data (the
    // values not read are 0).
    d.Data.resize(size_t(p.taken * p.valueSize));
    const int64_t got = p.taken ? file.read(reinterpret_cast<char*>(d.Data.data()), qint64(d.Data.size())) : 0;
    d.Taken = got > 0 ? got / p.valueSize : 0;
    d.Data.resize(size_t(d.Taken * p.valueSize));
    Finish(d);
    out = std::move(d);
    return rcOkCode;
}
