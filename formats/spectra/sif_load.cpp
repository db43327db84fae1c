#include "formats/spectra/sif_load.h"
#include "windows/windowfunctions.h"
#include "formats/spectra/codec/sif_decode.h"
#include "windows/linegraph/specwin.h"
#include <vector>

namespace {

void MakeSifSpectrum(const QString& fileName, const SifBlock& b)
{
    Tspecwin* win = NewSpectrumWindow();
    // The window is named after the acquisition as the camera program saved it; a file
    // that does not record it is named after itself.
    const QString source = b.Header.FileName.isEmpty() ? fileName : b.Header.FileName;
    SetWindowSource(win, source, QStringLiteral("Spectrum"), QStringLiteral("Andor SIF"));
    const int32_t frames = b.Image.FrameCount;
    const uint32_t n = b.Image.ImageLength;
    if (frames > 1) ProgressStart(frames);
    // Every frame has the same x values.
    std::vector<double> x(n);
    for (uint32_t j = 0; j < n; ++j) x[j] = SifX(b.Calib, j);
    for (int32_t i = 0; i < frames; ++i) {
        AddSeries(win);
        win->Spectra.back()->Reserve(int32_t(n));
        SetXAxis(win, QStringLiteral("nm"), b.Calib.XTitle, 0, 0);
        SetYAxis(win, QStringLiteral("counts"), b.Calib.YTitle, 0, 0);
        const float* v = b.Frame(i);
        for (uint32_t j = 0; j < n; ++j) AddPoint(win, x[j], SifY(b.Calib, v[j]));
        ProgressStep();
    }
    FinishWindow(win);
}

} // namespace

int32_t LoadSif(const QString& FileName)
{
    SifData d;
    const int rc = DecodeSif(FileName, d);
    for (const SifBlock& b : d.Blocks) MakeSifSpectrum(FileName, b);
    return rc;
}
