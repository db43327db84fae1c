#pragma once
// Decoding of the entries of a zipped sweep container (".zsw"): the PicoHarp T3 photon
// stream ("data.pt3"), split at its step markers into one TCSPC histogram per sweep
// step, and the sweep record ("data.asw") with its optional table of setup values.
// LoadZswFile unpacks the container and builds the windows from the result.
#include "formats/timeresolved/codec/pt3_decode.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// One histogram of one sweep step (not the data grid TWerte).
class Twerte {
public:
    static constexpr int kCounts = 4098;   // entries 0..4095 receive photons
    int32_t CurveNumber = 0;               // 1-based number of the step
    double BinWidth = 0;                   // ns per arrival-time bin
    std::array<int32_t, kCounts> Counts{};
};

// What the photon stream held besides the histograms.
struct TZswStream {
    float Resolution = 0;         // ns per bin, from the board header
    int32_t Records = 0;
    int32_t ImgHdrSize = 0;       // 32-bit words skipped before the records
    int64_t Steps = 0;            // step markers
    int64_t Photons = 0;          // records of channels other than 15
    int64_t EarlyPhotons = 0;     // photons before the first step marker (dropped)
    int64_t IllegalChannels = 0;  // photons on channels 0 and 5..14 (still counted)
    int64_t Overflows = 0;
    int64_t OtherSpecials = 0;    // channel-15 records that are neither overflow nor step marker
};

// Receives every step's histogram once, complete, in step order.
using TwerteSink = std::function<void(const Twerte&)>;

// 0 ok, 2 the file cannot be opened, 3 any header problem or a stream that ends before
// its records. Only one histogram is held at a time.
int ReadPt3Sweeps(Pt3Source& source, const TwerteSink& sink, TZswStream& info);
int ReadPt3Sweeps(const QString& fileName, const TwerteSink& sink, TZswStream& info);

// The sweep record, 80 bytes at the start of "data.asw".
struct TSweepRecord {
    QByteArray Ident;             // the 16 identifier bytes
    double Start = 0;             // x of the first step
    double End = 0;
    int32_t N = 0;                // number of steps
    int32_t IntegrationTime = 0;  // ms per step
    bool HasTable = false;        // a setup-value table follows
};

// Three rows of N setup values; row r holds the r-th value of every step. Row 1 gives
// the spectrum's x values.
struct Tswdata {
    std::array<std::vector<double>, 3> Rows;
};

constexpr int64_t kSweepRecordSize = 80;
// The fields up to the integration time; a shorter record cannot be used. The bytes a
// shorter one lacks (the table flag among them) count as 0.
constexpr int64_t kSweepRecordMinSize = 40;
constexpr char kSweepIdent[] = "DRQ_Sweep";

// 0 ok, 3 when the identifier is missing, the record is too short, N is negative or
// the table it announces is not all there. Rows 0, 1 and 2 follow each other from
// offset 80, N doubles each.
int DecodeSweepRecord(const uint8_t* data, size_t size, TSweepRecord& rec, Tswdata& table);
// Reads only the bytes the record and its table take: 0, 2 (cannot open) or 3.
int ReadSweepFile(const QString& fileName, TSweepRecord& rec, Tswdata& table);

// Points of the decay curve: bins 0..4096.
constexpr int kZswDecayPoints = 4097;

// What the windows show, gathered while the stream is read.
struct ZswSweeps {
    TSweepRecord Record;
    Tswdata Table;
    TZswStream Stream;
    // Decay curve: counts[i] summed over histograms 0..K, K = min(Steps - 1, N).
    std::array<int64_t, kZswDecayPoints> Decay{};
    double BinWidth = 0;          // of histogram K
    // Photons of every step the spectrum shows: steps 0..min(Steps, N) - 1.
    std::vector<int64_t> Totals;

    // Spectrum x of step k: table row 1 with a table, else start + k (end - start) / N.
    double StepX(int64_t k) const;
};

// Reads the sweep record first (its N bounds the steps the curves use), then the
// stream. 0 ok, 3 when either cannot be read or checked. On failure `out` is fresh.
int DecodeZsw(Pt3Source& pt3, const uint8_t* asw, size_t aswSize, ZswSweeps& out);
int DecodeZsw(const QString& pt3File, const QString& aswFile, ZswSweeps& out);
