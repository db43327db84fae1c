/*
 * Decodes the whole file into an SpeData before creating a window, so each early return leaves no
 * half-built window behind.
 */
#include "formats/spectra/spe_load.h"
#include "windows/windowfunctions.h"
#include "formats/spectra/codec/spe_decode.h"
#include "windows/linegraph/specwin.h"
#include <QFile>
#include <QFileInfo>

namespace {

int32_t OpenResult(const QFile& file)
{
    // A folder exists, so it gives rcCantOpen.
    return QFileInfo::exists(file.fileName()) ? rcCantOpen : rcNotFound;
}

} // namespace

int32_t LoadSpeFile(const QString& fileName)
{
    QFile file(fileName);
    // A folder opens as a file on some systems; it is not a readable file either.
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) return OpenResult(file);
    // Checked after opening: a wrongly named file that cannot be opened gives rcCantOpen instead.
    if (fileName.right(4).toLower() != QLatin1String(".spe")) return rcNotFound;

    SpeData d;
    if (const int rc = DecodeSpe(file, d)) return rc;
    file.close();

    const spedaten& h = d.Header;
    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, fileName, d.TypeText, QString());
    SetXAxis(win, h.XUnit, h.XTitle, 0, 0);
    SetYAxis(win, h.YUnit, h.YTitle, 0, 0);
    for (int32_t c = 0; c < d.Curves; ++c) {
        AddSeries(win);
        // Curves share the x values; with 1024 points, curve 2 starts at stored value 2048.
        for (int32_t i = 0; i < d.Points; ++i) AddPoint(win, d.X(i), d.Y(c, i));
    }
    FinishWindow(win);
    return rcOk;
}
