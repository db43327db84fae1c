#pragma once
// Reading the palette blocks of a WSxM palette file, or of a WSxM image file's text
// header, onto a curve. One set of line rules serves both: DecodeWSxMPalette runs them
// over every line of a file; the image decoder runs them over the lines of its own
// single header scan and keeps the points, which ApplyWsxmPalette later stores on the
// palette editor's curve.
#include "core/palettecurve.h"
#include <QByteArrayView>
#include <cstdint>
#include <vector>

// One "Control Point i: (x,y)" line read while a channel was current.
struct TWsxmPalettePoint {
    uint8_t Channel = 0;   // 0 red, 1 green, 2 blue
    int32_t Index = 0;     // 0..65534
    int32_t X = 0;
    int32_t Y = 0;
};

// The line rules: "[Red Info]", "[Green Info]", "[Blue Info]" choose the channel (a
// later test wins when a line names several), "Number of Control Points" ends its
// block, and each "Control Point i: (x,y)" line (blanks anywhere ignored) gives point
// i of the current channel.
class TWsxmPaletteLines {
public:
    // Examines one line without its line end; true when it gives a point of the
    // current channel, which is then in `point`. A control-point line whose index, x
    // or y is not an integer throws EConvertError (also outside a block), an index
    // outside 0..65534 ERangeError.
    bool Line(QByteArrayView line, TWsxmPalettePoint& point);

private:
    int current_ = -1;
};

// Stores the points of one file on a curve: the first point a channel gets sizes it
// to index + 1 entries, a higher index grows it again, and the count follows; entries
// and channels the file does not give keep theirs.
class TWsxmPaletteStore {
public:
    explicit TWsxmPaletteStore(Tccurve& curve);
    void Put(const TWsxmPalettePoint& point);

private:
    std::vector<Tcpoint>* points_[3];
    uint16_t* counts_[3];
    int32_t given_[3] = {0, 0, 0};
};

// Every line (CR LF, LF or CR) of the bytes through the line rules onto curve. On an
// error the points stored before that line remain.
void DecodeWSxMPalette(QByteArrayView bytes, Tccurve& curve);

// The points one file gave (in file order) onto curve, as DecodeWSxMPalette would
// have stored them.
void ApplyWsxmPalette(const std::vector<TWsxmPalettePoint>& points, Tccurve& curve);
