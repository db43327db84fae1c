#include "formats/rhk/rhk_load.h"
#include "core/unitscale.h"
#include "windows/windowfunctions.h"
#include "formats/rhk/codec/sm2_decode.h"
#include "formats/rhk/codec/sm3_decode.h"
#include "formats/rhk/codec/sm4_decode.h"
#include "windows/image/imagewin.h"
#include <algorithm>

namespace {

// Codes after which the decoders keep the complete pages read before the fault.
bool KeepsPages(int32_t rc) { return rc == rcOk || rc == rcWrongFormat || rc == rcBroken; }

// A file that decodes without a fault but holds no page that can be shown is not a
// file of the kind these readers show; saying so beats opening nothing in silence.
int32_t Result(int32_t rc, bool shownAny) { return rc == rcOk && !shownAny ? rcWrongFormat : rc; }

void ShowSm4Page(const QString& fileName, const QString& typeText, const Tonesm4& page)
{
    double xSize = page.XSize, ySize = page.YSize;
    QString xUnit = page.XUnit, yUnit = page.YUnit;
    const double fx = AutoScaleUnit(xSize, xUnit);
    const double fy = AutoScaleUnit(ySize, yUnit);

    TForm2* win = NewImageWindow(page.Width, page.Height);
    SetWindowSource(win, fileName, typeText, page.Suffix);
    SetXAxis(win, xUnit, QString(), xSize, page.XOffset * fx);
    SetYAxis(win, yUnit, QString(), ySize, page.YOffset * fy);
    double largest = page.MaxValue;
    QString zUnit = page.ZUnit;
    const double fz = AutoScaleUnit(largest, zUnit);
    SetZUnit(win, zUnit);
    const double zScale = page.ZScale;
    const int32_t* counts = page.Counts.data();
    for (int32_t y = 0; y < page.Height; ++y)
        for (int32_t x = 0; x < page.Width; ++x)
            SetImageValue(win, x, y, fz * (double(*counts++) * zScale));
    FinishWindow(win);
}

void ShowSm3Page(const QString& fileName, const QString& typeText, const Tonesm3& page)
{
    TForm2* win = NewImageWindow(page.Width, page.Height);
    SetWindowSource(win, fileName, typeText, page.Suffix);
    SetXAxis(win, page.XUnit, QString(), page.XSize, page.XOffset);
    SetYAxis(win, page.YUnit, QString(), page.YSize, page.YOffset);
    SetZUnit(win, page.ZUnit);
    for (int32_t y = 0; y < page.Height; ++y)
        for (int32_t x = 0; x < page.Width; ++x) SetImageValue(win, x, y, page.Value(x, y));
    FinishWindow(win);
}

void ShowSm2Page(const QString& fileName, const QString& typeText, const Tonesm2& page)
{
    const Tsm2header& h = page.Header;
    TForm2* win = NewImageWindow(h.Width, h.Height);
    SetWindowSource(win, fileName, typeText, page.Suffix);
    SetXAxis(win, h.XUnit, QString(), h.XSize, h.XOffset);
    SetYAxis(win, h.YUnit, QString(), h.YSize, h.YOffset);
    double largest = page.MaxValue;
    QString zUnit = h.ZUnit;
    const double factor = AutoScaleUnit(largest, zUnit);
    SetZUnit(win, zUnit);
    const uint16_t* v = page.Values.data();
    for (int32_t y = 0; y < h.Height; ++y)
        for (int32_t x = 0; x < h.Width; ++x) SetImageValue(win, x, y, factor * double(*v++));
    FinishWindow(win);
}

} // namespace

int32_t LoadSm4File(const QString& fileName)
{
    Tsm4 file;
    const int32_t rc = DecodeSm4File(fileName, file);
    if (!KeepsPages(rc)) return rc;
    for (const Tonesm4& page : file.Pages) ShowSm4Page(fileName, file.TypeText, page);
    // Pages too large for a page (a long noise spectrum) come from a sound file, not a
    // foreign one: when nothing else could be shown, the user is told why.
    const bool tooLarge = std::any_of(file.Skipped.begin(), file.Skipped.end(),
                                      [](const Sm4SkippedPage& s) { return s.Reason == Sm4Skip::TooLarge; });
    if (rc == rcOk && file.Pages.empty() && tooLarge) return rcBeyondLimits;
    return Result(rc, !file.Pages.empty());
}

int32_t LoadSm3File(const QString& fileName)
{
    Tsm3 file;
    const int32_t rc = DecodeSm3File(fileName, file);
    if (!KeepsPages(rc)) return rc;
    for (const Tonesm3& page : file.Pages) ShowSm3Page(fileName, file.TypeText, page);
    return Result(rc, !file.Pages.empty());
}

int32_t LoadSm2File(const QString& fileName)
{
    Tsm2 file;
    const int32_t rc = DecodeSm2File(fileName, file);
    if (!KeepsPages(rc)) return rc;
    for (const Tonesm2& page : file.Pages) ShowSm2Page(fileName, file.TypeText, page);
    return Result(rc, !file.Pages.empty());
}
