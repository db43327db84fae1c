#include "formats/timeresolved/pt3_load.h"
#include "windows/base/progressform.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/codec/pt3_decode.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool g_loading = false;

// Cleared however the load ends.
struct LoadingScope {
    LoadingScope() { g_loading = true; }
    ~LoadingScope() { g_loading = false; }
};

// Largest image side the axes are given, in µm. A pixel size that is not a finite
// number, or one that makes the side absurd (no microscope scans a kilometre), is
// unknown: the axes get the extent 0 rather than a value that breaks the scale bar
// and the captions.
constexpr double kMaxSideUm = 1e9;

double AxisExtent(double range)
{
    return std::isfinite(range) && std::fabs(range) <= kMaxSideUm ? range : 0.0;
}

// Time of a histogram bin. Without a finite resolution the bins are plotted at their
// numbers, so the counts stay readable.
double BinTime(const Pt3Data& d, int bin)
{
    const double t = d.HistogramTime(bin);
    return std::isfinite(t) ? t : double(bin);
}

// The progress form while the records stream: caption, loading bar at the record
// number, and the pending window messages. User input waits (nothing it could act on
// exists yet, and no second open may start inside this one).
void ShowProgress(int64_t done, int64_t records)
{
    if (done == 0) {
        if (probar) {
            probar->setWindowTitle(QStringLiteral("Load and Process File .pt3 file"));
            probar->show();
        }
        // A file without records still shows an empty bar, not a busy one. Runs the
        // pending messages once.
        ProgressStart(int32_t(std::clamp<int64_t>(records, 1, INT32_MAX)));
        return;
    }
    if (probar) probar->bar->setValue(int(std::min<int64_t>(done, probar->bar->maximum())));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// One "illegal channel" line per photon on a channel that should not occur, up to a
// limit: a damaged file of millions of such records must not flood the output.
void ReportIllegalChannels(int64_t count)
{
    const int64_t lines = std::min(count, kPt3IllegalChannelLines);
    if (lines <= 0) return;
    std::string text;
    text.reserve(size_t(lines) * 16);
    for (int64_t i = 0; i < lines; ++i) text += "illegal channel\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void ShowImage(const QString& fileName, const Pt3Data& d)
{
    const Tpt3& img = d.Image;
    TForm2* win = NewImageWindow(img.width, img.height);
    SetWindowSource(win, fileName, d.ImageTypeText, d.Suffix);
    SetXAxis(win, img.xunit, QString(), AxisExtent(img.xrange), 0);
    SetYAxis(win, img.yunit, QString(), AxisExtent(img.yrange), 0);
    SetZUnit(win, img.zunit);
    for (int32_t row = 0; row < img.height; ++row)
        for (int32_t col = 0; col < img.width; ++col) SetImageValue(win, col, row, double(d.Count(col, row)));
    FinishWindow(win);
}

void ShowHistogram(const QString& fileName, const Pt3Data& d)
{
    Tspecwin* win = NewSpectrumWindow();
    AddSeries(win);
    SetWindowSource(win, fileName, d.HistogramTypeText, d.Suffix);
    SetXAxis(win, d.HistogramXUnit, d.HistogramXTitle, 0, 0);
    SetYAxis(win, QString(), d.HistogramYTitle, 0, 0);
    for (int bin = 0; bin < int(d.Histogram.size()); ++bin) AddPoint(win, BinTime(d, bin), d.HistogramLog(bin));
    FinishWindow(win);
}

} // namespace

int32_t LoadPt3File(const QString& FileName, bool AllPixels, int32_t X0, int32_t Y0,
                    int32_t Width, int32_t Height)
{
    if (g_loading) return rcCantOpen;
    LoadingScope scope;

    const Pt3Region region{AllPixels, X0, Y0, Width, Height};
    Pt3Data data;
    bool barShown = false;
    const auto progress = [&barShown](int64_t done, int64_t records) {
        barShown = true;
        ShowProgress(done, records);
    };
    if (const int rc = DecodePt3(FileName, region, data, progress)) {
        // The headers passed but the records did not: take the bar down again.
        if (barShown) FinishWindow(nullptr);
        return rc;
    }
    ReportIllegalChannels(data.IllegalChannels);
    if (data.IsImage) ShowImage(FileName, data);
    ShowHistogram(FileName, data);
    return rcOk;
}

int32_t LoadPt3FileAllPixels(const QString& FileName)
{
    return LoadPt3File(FileName, true, 1, 1, 1, 1);
}

bool Pt3LoadRunning() { return g_loading; }
