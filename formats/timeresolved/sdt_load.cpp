/*
 * Decodes the whole file first, then copies each decoded curve into its own series of a single
 * line-graph window, with one time axis shared by all curves.
 */
#include "formats/timeresolved/sdt_load.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/codec/sdt_decode.h"
#include "windows/linegraph/specwin.h"

int32_t LoadSdtFile(const QString& FileName)
{
    SdtData d;
    // A nonzero decoder code goes back unchanged before a window exists, so a failed load leaves
    // nothing to close.
    if (const int rc = DecodeSdt(FileName, d)) return rc;

    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, FileName, QStringLiteral("SDT_File"), QStringLiteral("TCSPC-Curves"));
    SetXAxis(win, QStringLiteral("ns"), QStringLiteral("time[ns]"), 10.0, 0);
    SetYAxis(win, QStringLiteral("counts"), QStringLiteral("Intensity[counts]"), 1000.0, 0);
    const int32_t n = d.Channels;
    const double* t = d.Times.data();
    for (int64_t c = 0; c < d.Curves(); ++c) {
        AddSeries(win);
        // Every curve has the same length: one allocation per curve, not a growing one.
        win->Spectra.back()->Reserve(n);
        const uint16_t* counts = d.Curve(c);
        for (int32_t j = 0; j < n; ++j) AddPoint(win, t[j], double(counts[j]));
    }
    FinishWindow(win);
    return rcOk;
}
