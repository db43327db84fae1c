// The WSxM curve window: one line-graph series per curve of the file. The decoder
// has already cut each curve at its first repeated point.
#include "windows/windowfunctions.h"
#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/wsxm_load.h"
#include "windows/linegraph/specwin.h"

int32_t ReadWsxmCurve(QByteArrayView bytes, const QString& fileName)
{
    TWsxmCurveData d;
    const int32_t result = DecodeWsxmCurve(bytes, d);
    if (result != 0) return result;

    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, fileName, QStringLiteral("WSxM Profile"), QString());
    for (const std::vector<TWsxmCurvePoint>& curve : d.Curves) {
        AddSeries(win);
        for (const TWsxmCurvePoint& p : curve) AddPoint(win, p.X, p.Y);
    }
    SetXAxis(win, d.XUnit, d.XText, 0, 0);
    SetYAxis(win, d.YUnit, d.YText, 0, 0);
    FinishWindow(win);
    return 0;
}
