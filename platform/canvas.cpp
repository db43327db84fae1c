/*
 * Gives canvases their default behaviour: fonts become QFonts, texts are measured with
 * QFontMetrics, and a polyline is drawn through the virtual MoveTo and LineTo.
 */
#include "platform/canvas.h"
#include <QFont>
#include <QFontMetrics>

QFont TFont::ToQFont() const
{
    QFont f(Name);
    f.setPointSize(Size > 0 ? Size : 10);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    return f;
}

// Canvases without a device measure on the screen's resolution.
int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const
{
    // The height comes from the font alone, so an empty text has it too.
    return QFontMetrics(Font.ToQFont()).height();
}

void TCanvas::Polyline(const TPoint* points, int count)
{
    if (!points || count <= 0) return;
    MoveTo(points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i) LineTo(points[i].X, points[i].Y);
}
