/*
 * Turns one window into plain text that can be compared line by line. DumpWindow writes the name
 * fields first and then branches: a line graph lists its spectra point by point and ends there,
 * while another window goes on to grid, palettes, scale bar and value rows, or stops early when it
 * holds no table. Names, units, titles and labels pass through DumpEscape and measured numbers
 * through DumpNumber. The window is only read.
 */
#include "windowdump.h"
#include "core/bar.h"
#include "windows/base/basewin.h"
#include "core/flimwerte.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "windows/linegraph/specwin.h"
#include <QStringList>

namespace {

QString Bool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Pads to six hex digits, so 255 reads 0x0000ff; a longer value is not cut.
QString Colour(TColor c) { return QStringLiteral("0x") + QString::number(c, 16).rightJustified(6, '0'); }

// Prints the stated count, then only points that exist: a count of 3 over two points gives "3:"
// and two pairs, so the mismatch shows.
QString Points(const std::vector<Tcpoint>& points, int count)
{
    QStringList out;
    out << QString::number(count) + ":";
    for (int i = 0; i < count && i < int(points.size()); ++i)
        out << "(" + QString::number(points[size_t(i)].X) + "," + QString::number(points[size_t(i)].Y) + ")";
    return out.join(' ');
}

// Row r of a row-major block: "  r: v0 v1 ...".
void Rows(QString& out, const std::vector<double>& block, int32_t width, int32_t height)
{
    for (int32_t r = 0; r < height; ++r) {
        QStringList row;
        for (int32_t c = 0; c < width; ++c) {
            // Widened before multiplying, so a large grid cannot overflow 32 bits. With width 4,
            // row 1 and column 2 give 6.
            const size_t k = size_t(r) * size_t(width) + size_t(c);
            // A block shorter than the grid prints "-" for each absent value, keeping the columns
            // in place.
            row << (k < block.size() ? DumpNumber(block[k]) : QStringLiteral("-"));
        }
        out += "    " + QString::number(r) + ": " + row.join(' ') + "\n";
    }
}

} // namespace

QString DumpEscape(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        switch (ch.unicode()) {
        // The backslash is doubled, so a typed backslash and n stays distinct from a real line
        // break.
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += ch;
        }
    }
    return out;
}

QString DumpNumber(double v) { return FloatToStr(v, 17); }

QString DumpWindow(const Tbasewin& win, int index)
{
    QString out = "window " + QString::number(index) + "\n";
    auto line = [&out](const char* key, const QString& value) {
        out += QStringLiteral("  ") + QLatin1String(key) + ": " + value + "\n";
    };
    line("class", win.ClassName());
    // A window without a name object leaves out this whole group of lines.
    if (const Tscreenname* n = win.ScreenName.get()) {
        line("FullName", DumpEscape(n->FullName()));
        line("TypeText", DumpEscape(n->TypeText));
        line("Ext", DumpEscape(n->Ext));
        line("Suffix", DumpEscape(n->Suffix));
        line("History", DumpEscape(n->HistoryText()));
        line("Modified", Bool(n->Modified));
    }
    line("Visible", Bool(win.isVisible()));
    // Tested before the table, because this branch returns without printing grid or values.
    if (const auto* spec = dynamic_cast<const Tspecwin*>(&win)) {
        line("units", DumpEscape(spec->XUnit) + " | " + DumpEscape(spec->YUnit));
        line("titles", DumpEscape(spec->Chart.BottomAxis.Title.Caption) + " | " +
                           DumpEscape(spec->Chart.LeftAxis.Title.Caption));
        line("current", QString::number(spec->CurrentSpectrum) + (spec->ShowAll ? ", all shown" : ""));
        line("spectra", QString::number(spec->Spectra.size()));
        for (size_t i = 0; i < spec->Spectra.size(); ++i) {
            const TLineSeries& s = *spec->Spectra[i];
            out += "  spectrum " + QString::number(i) + ": " + QString::number(s.Count()) + " points\n";
            for (int32_t k = 0; k < s.Count(); ++k)
                out += "    " + DumpNumber(s.XData()[k]) + " " + DumpNumber(s.YData()[k]) + "\n";
        }
        return out;
    }
    const TWerte* w = win.Werte.get();
    if (!w) return out;
    line("grid", QString::number(w->Width) + " x " + QString::number(w->Height));
    line("units", DumpEscape(w->XUnit) + " | " + DumpEscape(w->YUnit) + " | " + DumpEscape(w->ZUnit));
    line("extent", DumpNumber(w->XSize) + " x " + DumpNumber(w->YSize));
    line("offset", DumpNumber(w->XOffset) + ", " + DumpNumber(w->YOffset));
    line("range", DumpNumber(w->Min) + " .. " + DumpNumber(w->Max) + (w->AutoRange ? " auto" : ""));
    line("angle", DumpNumber(w->Angle));
    // Null for a plain table; both the second range and the second value block depend on it.
    const auto* flim = dynamic_cast<const TFlimWerte*>(w);
    if (flim)
        line("range2", DumpNumber(flim->Min2) + " .. " + DumpNumber(flim->Max2) + (flim->AutoRange2 ? " auto" : ""));
    line("palette red", Points(w->Palette.Red, w->Palette.RedCount));
    line("palette green", Points(w->Palette.Green, w->Palette.GreenCount));
    line("palette blue", Points(w->Palette.Blue, w->Palette.BlueCount));
    if (const Tbar* b = w->ScaleBar.get())
        line("scale bar", "length " + DumpNumber(b->Length) + ", at " + DumpNumber(b->PosX) + ", " +
                              DumpNumber(b->PosY) + ", thickness " + QString::number(b->Thickness) + ", colour " +
                              Colour(b->Font.Color) + (b->Visible ? "" : ", hidden") + ", label \"" +
                              DumpEscape(b->Label) + "\"");
    out += QStringLiteral("  values:\n");
    Rows(out, w->Data, w->Width, w->Height);
    if (flim) {
        out += QStringLiteral("  values2:\n");
        // The second block has no size of its own here: it is laid out with the width and height
        // of the first.
        Rows(out, flim->Data2, w->Width, w->Height);
    }
    return out;
}
