#pragma once
// What the Andor SIF reader keeps of one data block (signal, reference, background or
// live image) and the constants of the text layout. A SIF file is text lines of
// blank-separated numbers, length-prefixed texts and then the counts as 32-bit floats.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace sif {

constexpr char kMagic[] = "Andor Technology Multi-Channel File";
constexpr char kVersionWord[] = "65538";
// Block flags follow line 1: at most this many, each "1" for a block that follows.
constexpr int kBlockFlags = 4;
// Newest file version whose counts follow the frame time stamps directly; later ones
// put a line "0" (or "1" and one further number per frame) in between.
constexpr uint32_t kLastVersionWithoutDataFlag = 65559;
// Calibration records of this version and later have a fourth number line before the
// axis titles.
constexpr uint32_t kCalibVersionWithExtraLine = 65540;
// Newer files put further records (spectrograph, shutter, ...) between the user text
// and the calibration; this many lines are searched for the calibration record.
constexpr int kCalibSearchLines = 64;

} // namespace sif

// The image header: the texts the reader keeps.
struct TInstaImage {
    uint32_t Version = 0;     // field 0 of the header line
    QString Description;      // camera model, e.g. "DU888_BV"
    QString FileName;         // the acquisition's file name as the camera program saved it
    QString UserText;
};

struct TCalibImage {
    std::array<char, 6> Chars{};   // first character of fields 1 .. 6
    uint32_t Version = 0;          // field 0 of the calibration line
    std::array<float, 4> X{};      // c0 .. c3: pixel number -> x (usually nm)
    std::array<float, 4> Y{};      // d0 .. d3: raw value -> y
    std::array<float, 4> Z{};
    QString XTitle;
    QString YTitle;
    QString ZTitle;
    std::array<float, 3> Further{};
};

struct TsifImage {
    std::vector<std::array<int32_t, 6>> SubImages;   // fields 1 .. 6 of each sub-image line
    std::array<int32_t, 4> Area{};                    // fields 1 .. 4 of the image line
    int32_t SubImageCount = 0;                        // S
    int32_t FrameCount = 0;                           // F
    std::vector<uint32_t> SubImageOffsets;            // field 7 of each sub-image line
    std::vector<uint32_t> TimeStamps;                 // one per frame
    uint32_t ImageLength = 0;                         // N, values per frame
    uint32_t TotalLength = 0;                         // T, values in the block
    std::vector<float> Data;                          // T values
};
