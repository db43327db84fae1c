#pragma once
// The PicoHarp PT3 reader of the open dispatch: an intensity image (photons per pixel)
// and the TCSPC histogram of the arrival times (log10 of the counts) as a line graph.
// A point measurement (no imaging header) gives only the histogram.
#include <QString>
#include <cstdint>

// Reader result: 0 ok, 1 not found, 2 cannot open, 3 wrong format, 4 broken; no window
// is made on failure. The histogram takes the photons of every pixel when AllPixels is
// set, else those of pixels X0 <= pixel < X0 + Width on lines Y0 <= line < Y0 + Height
// (1-based). The file is decoded completely before any window is made; between blocks
// of records the loading bar moves and pending window messages run (user input waits
// until the load is done). A call made while a load runs, as a file handed over by a
// second start could, returns 2 at once: loads never nest.
int32_t LoadPt3File(const QString& FileName, bool AllPixels, int32_t X0, int32_t Y0,
                    int32_t Width, int32_t Height);

// The open dispatch's form: every pixel counts into the histogram.
int32_t LoadPt3FileAllPixels(const QString& FileName);

// True while LoadPt3File runs.
bool Pt3LoadRunning();

// At most this many "illegal channel" lines are written to standard output per file.
constexpr int64_t kPt3IllegalChannelLines = 1000;
