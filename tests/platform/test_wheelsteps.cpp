// Wheel deltas to whole steps of 120: plain notches, notches in parts, turning back.
#include "platform/wheelsteps.h"
#include <gtest/gtest.h>
#include <vector>

// Each delta is checked on its own, so a step that comes one event early or late fails too.
TEST(WheelSteps, OneStepPer120OfDelta)
{
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> steps;   // after each delta
    };
    // In the third case 200 gives one step and leaves 80, which 40 completes. In the fourth, -100
    // discards the waiting 100, so -20 more makes -1.
    const Case cases[] = {
        {"plain notches", {120, -120, -120}, {1, -1, -1}},
        {"a notch in eighths", {-15, -15, -15, -15, -15, -15, -15, -15}, {0, 0, 0, 0, 0, 0, 0, -1}},
        {"two notches at once", {240, 200, 40}, {2, 1, 1}},
        {"turning back drops the parts", {100, -100, -20, 100}, {0, 0, -1, 0}},
        {"no delta", {0, 60, 0, 60}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new counter per case, so no remainder carries over.
        TWheelSteps wheel;
        std::vector<int> got;
        for (int d : c.deltas) got.push_back(wheel.Add(d));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}
