/*
 * Copies a palette curve channel by channel, so that each copied channel holds exactly as many
 * points as its count.
 */
#include "core/palettecurve.h"
#include <cstddef>

namespace {

void copyChannel(const std::vector<Tcpoint>& src, uint16_t count, std::vector<Tcpoint>& dst)
{
    // Points the source lacks stay (0, 0); surplus ones are dropped.
    dst.assign(count, Tcpoint{});
    for (std::size_t i = 0; i < count && i < src.size(); ++i) dst[i] = src[i];
}

}  // namespace

void CopyCurve(const Tccurve& source, Tccurve& destination)
{
    // On a self-copy, assign would wipe the points before they are read.
    if (&source == &destination) return;
    destination.RedCount = source.RedCount;
    copyChannel(source.Red, source.RedCount, destination.Red);
    destination.GreenCount = source.GreenCount;
    copyChannel(source.Green, source.GreenCount, destination.Green);
    destination.BlueCount = source.BlueCount;
    copyChannel(source.Blue, source.BlueCount, destination.Blue);
}
