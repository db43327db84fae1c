#pragma once
// Decoding of PicoHarp 300 T3-mode files (".pt3") written by SymPhoTime for a scanned
// sample: an intensity image (photons per pixel, one row per scan line) and the TCSPC
// histogram of the arrival times. The records are streamed in large blocks and the
// image holds only the rows the line markers reach, so memory follows what the file
// holds, not the size its header announces. LoadPt3File builds the windows from the
// result.
#include <QFile>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// Random-access bytes the decoder streams from: a file or a block of memory.
class Pt3Source {
public:
    virtual ~Pt3Source() = default;
    virtual int64_t Size() const = 0;
    // Reads up to n bytes at pos; fewer only at the end of the data or on a read error.
    virtual int64_t ReadAt(int64_t pos, void* dst, int64_t n) = 0;
};

class Pt3MemorySource final : public Pt3Source {
public:
    Pt3MemorySource(const uint8_t* data, size_t size) : data_(data), size_(int64_t(size)) {}
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t pos, void* dst, int64_t n) override;
private:
    const uint8_t* data_;
    int64_t size_;
};

class Pt3FileSource final : public Pt3Source {
public:
    // Reader result of opening: 0, 1 (not found) or 2 (cannot open).
    int Open(const QString& fileName);
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t pos, void* dst, int64_t n) override;
private:
    QFile file_;
    int64_t size_ = 0;
};

// Image description of the reader.
struct Tpt3 {
    uint16_t width = 0;    // PixX
    uint16_t height = 0;   // PixY
    double xrange = 0;     // µm
    double yrange = 0;     // µm
    QString xunit;
    QString yunit;
    QString zunit;
};

// Header values as found in the file.
struct Pt3Header {
    int32_t MeasurementMode = 0;
    float Resolution = 0;       // ns per arrival-time bin
    int32_t SyncRate = 0;       // CntRate0, Hz
    int32_t Records = 0;
    int32_t ImgHdrSize = 0;     // 32-bit words; 0 for a point (FCS) measurement
    int32_t Dimensions = 0;
    int32_t ScannerIdent = 0;
    int32_t Acceleration = 0;   // percent of the line
    int32_t Pattern = 0;        // 0 unidirectional, other bidirectional
    int32_t PixX = 0;
    int32_t PixY = 0;
    float PixResol = 0;         // µm
    float TStartTo = 0;
    float TStopTo = 0;
    float TStartFro = 0;
    float TStopFro = 0;
};

// Which photons go into the histogram: all binned ones, or those of the pixels
// X0 <= pixel < X0 + Width on lines Y0 <= line < Y0 + Height (1-based).
struct Pt3Region {
    bool AllPixels = true;
    int32_t X0 = 1;
    int32_t Y0 = 1;
    int32_t Width = 1;
    int32_t Height = 1;
};

// Largest image the reader accepts (pixels); larger headers are taken as broken.
constexpr int64_t kPt3MaxPixels = int64_t(4096) * 4096;

struct Pt3Data {
    Pt3Header Header;
    double SyncPeriod = 0;      // ns
    double Resolution = 0;      // ns per bin (the header's float)
    // False for a point measurement (no imaging header): no image, and every photon
    // goes into the histogram.
    bool IsImage = false;
    Tpt3 Image;
    // Rows of Image.width counts; row r holds scan line r + 1, column c pixel c + 1.
    // Several frames in one file are summed. Only the rows the line markers reached are
    // held (at most Image.height): the rows below count 0. A header alone can announce
    // 4096 x 4096 pixels, so the memory follows the markers present, not the header.
    std::vector<int32_t> Counts;
    // Photons per arrival-time bin; bin b is channel number b + 1, at time b × Resolution.
    std::array<int32_t, 4096> Histogram{};

    // What the stream held.
    int64_t Photons = 0;          // records of channels other than 15
    int64_t IllegalChannels = 0;  // photons on channels 0 and 5..14 (still photons)
    int64_t Overflows = 0;
    int64_t LineMarkers = 0;
    int64_t OtherSpecials = 0;    // channel-15 records that are neither overflow nor line marker
    int64_t Frames = 0;           // frames that received at least one line
    int64_t ImagePhotons = 0;     // sum of Counts
    int64_t HistogramPhotons = 0; // sum of Histogram

    // Texts of the two windows.
    QString ImageTypeText = QStringLiteral("Picoquant SymPhoTime");
    QString HistogramTypeText = QStringLiteral("SymPhoTime TCSPC");
    QString Suffix = QStringLiteral("APD");
    QString HistogramXUnit = QStringLiteral("ns");
    QString HistogramXTitle = QStringLiteral("Time [ns]");
    QString HistogramYTitle = QStringLiteral("log. Intensity [log(counts)]");

    int32_t Rows() const { return Image.width ? int32_t(Counts.size() / Image.width) : 0; }
    int32_t Count(int col, int row) const
    {
        return row < Rows() ? Counts[size_t(row) * Image.width + size_t(col)] : 0;
    }
    double HistogramTime(int bin) const { return bin * Resolution; }
    // log10 of the count; 0 for an empty bin.
    double HistogramLog(int bin) const { return Histogram[bin] > 0 ? std::log10(double(Histogram[bin])) : 0.0; }
};

// Called once with 0 after the header checks, then after every max(1, Records div 100)
// records and at the end with Records.
using Pt3Progress = std::function<void(int64_t done, int64_t records)>;

// Reader result: 0 ok, 1 not found, 2 cannot open, 3 wrong format, 4 broken. On
// failure `out` is left as a fresh Pt3Data.
int DecodePt3(Pt3Source& source, const Pt3Region& region, Pt3Data& out,
              const Pt3Progress& progress = {});
int DecodePt3(const QString& fileName, const Pt3Region& region, Pt3Data& out,
              const Pt3Progress& progress = {});
int DecodePt3(const uint8_t* data, size_t size, const Pt3Region& region, Pt3Data& out);
