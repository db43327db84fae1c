#pragma once
// TColor is 0x00BBGGRR: red in the low byte. Convert to Qt only at the painting edge.
// Usable without Qt Gui (the decode layers): the QColor conversions then drop out.
#include <cstdint>
#if __has_include(<QColor>)
#include <QColor>
#include <QRgb>
#define MILVO_HAVE_QCOLOR 1
#else
typedef unsigned int QRgb;   // the same type Qt Gui declares
#endif

using TColor = uint32_t;

constexpr TColor RGBToColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int Red(TColor c) { return int(c & 0xFF); }
constexpr int Green(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int Blue(TColor c) { return int((c >> 16) & 0xFF); }
// To and from the QImage Format_RGB32 pixel (0xFFRRGGBB).
constexpr QRgb ColorToRgb(TColor c) { return 0xFF000000u | (QRgb(Red(c)) << 16) | (QRgb(Green(c)) << 8) | QRgb(Blue(c)); }
constexpr TColor RgbToColor(QRgb p) { return RGBToColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)); }
#ifdef MILVO_HAVE_QCOLOR
inline QColor ToQColor(TColor c) { return QColor(Red(c), Green(c), Blue(c)); }
inline TColor FromQColor(const QColor& q) { return RGBToColor(q.red(), q.green(), q.blue()); }
#endif

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
