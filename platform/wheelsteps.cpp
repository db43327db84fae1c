#include "platform/wheelsteps.h"

int TWheelSteps::Add(int delta)
{
    if ((delta < 0 && pending_ > 0) || (delta > 0 && pending_ < 0)) pending_ = 0;
    // Wide enough for any sum of two int deltas.
    const long long sum = (long long)pending_ + delta;
    const long long steps = sum / 120;
    pending_ = int(sum - steps * 120);
    return int(steps);
}
