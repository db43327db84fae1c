#pragma once
// The palette editor's edits of a curve, free of widgets: brightness and contrast,
// hit tests, dragging, adding and deleting control points, spanning the colour axis.
// Channels are numbered 0 red, 1 green, 2 blue. A count beyond a channel's points is
// a range error (ERangeError), as is every 32-bit overflow of a position.
#include "core/palettecurve.h"
#include <cstdint>
#include <vector>

std::vector<Tcpoint>& CurvePoints(Tccurve& curve, int channel);
const std::vector<Tcpoint>& CurvePoints(const Tccurve& curve, int channel);
uint16_t& CurveCount(Tccurve& curve, int channel);
uint16_t CurveCount(const Tccurve& curve, int channel);

// work := base with every channel shifted by brightness along the colour axis and the
// distances between successive points scaled by (100 - contrast) / 100 (rounded to
// the nearest integer, halves to even, never below 0). Y values are base's.
void ApplyBrightnessContrast(const Tccurve& base, Tccurve& work, int32_t brightness, int32_t contrast);

// Index of the last point of the channel within 4 pixels of (x, y) in both
// directions; -1 for none.
int32_t HitPoint(const Tccurve& curve, int channel, int32_t x, int32_t y);

// Drags point s of the channel to (x, y): inner points move sideways but stay between
// their neighbours, the first and last only up and down; Y is clamped to 0..255.
// False (nothing moved) when s is no point of the channel.
bool DragPoint(Tccurve& curve, int channel, int32_t s, int32_t x, int32_t y);

// work's channel := base's channel with a point (x, y) inserted into the first
// segment base X[i] <= x < X[i + 1] holding x. x = 0 becomes 1 and 255 becomes 254
// first, and an x on the segment's first point moves one to its right; x keeps what
// it became. False, with work unchanged, when no segment holds x.
bool InsertPoint(const Tccurve& base, Tccurve& work, int channel, int32_t& x, int32_t y);

// work's channel := base's channel without point s. False, with work unchanged, for
// the first and the last point (and any index that is no inner point).
bool DeletePoint(const Tccurve& base, Tccurve& work, int channel, int32_t s);

// work's channel := (0, 255 - first), base's points with 0 < X < 255, (255, 255 - last),
// unless base's channel already runs from X 0 to X 255 (then nothing changes and
// false is returned). first and last are the channel intensities shown at colour-table
// positions 0 and 255.
bool SpanChannel(const Tccurve& base, Tccurve& work, int channel, int first, int last);

// Copies one channel's points and count from source to destination.
void CopyChannel(const Tccurve& source, Tccurve& destination, int channel);
