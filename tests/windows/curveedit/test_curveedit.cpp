// The palette editor's curve edits: brightness and contrast, hits, drags, adding,
// deleting and spanning points.
#include "core/werte.h"
#include "platform/errors.h"
#include "windows/palette/curveedit.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <vector>

namespace {

// One curve with the same points on all three channels.
Tccurve Curve(std::vector<Tcpoint> pts)
{
    Tccurve c;
    for (int ch = 0; ch < 3; ++ch) {
        CurvePoints(c, ch) = pts;
        CurveCount(c, ch) = uint16_t(pts.size());
    }
    return c;
}

std::vector<int32_t> Xs(const Tccurve& c, int ch)
{
    std::vector<int32_t> x;
    for (size_t i = 0; i < CurveCount(c, ch); ++i) x.push_back(CurvePoints(c, ch)[i].X);
    return x;
}

std::vector<int32_t> Ys(const Tccurve& c, int ch)
{
    std::vector<int32_t> y;
    for (size_t i = 0; i < CurveCount(c, ch); ++i) y.push_back(CurvePoints(c, ch)[i].Y);
    return y;
}

} // namespace

TEST(CurveEdit, BrightnessShiftsAndContrastScalesTheDistances)
{
    struct Case {
        std::vector<int32_t> base;
        int32_t b, c;
        std::vector<int32_t> work;
    };
    const Case cases[] = {
        {{0, 255}, 10, 0, {10, 265}},
        {{0, 100, 255}, 0, 50, {0, 50, 128}},       // 155 x 0.5 = 77.5 rounds to the even 78
        {{0, 100, 255}, 0, 100, {0, 0, 0}},         // all onto the first
        {{0, 100, 255}, 0, -100, {0, 200, 510}},    // distances doubled
        {{0, 100, 255}, -20, 50, {-20, 30, 108}},
        {{0, 100, 50, 255}, 0, 0, {0, 100, 100, 305}},   // a step backwards counts as 0
    };
    for (const Case& k : cases) {
        std::vector<Tcpoint> pts;
        for (size_t i = 0; i < k.base.size(); ++i) pts.push_back({k.base[i], int32_t(10 * i)});
        const Tccurve base = Curve(pts);
        Tccurve work;
        ApplyBrightnessContrast(base, work, k.b, k.c);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(Xs(work, ch), k.work) << "b " << k.b << " c " << k.c;
            EXPECT_EQ(Ys(work, ch), Ys(base, ch));
        }
    }
}

TEST(CurveEdit, ShiftedCurveFillsTheTableFromItsFirstPoint)
{
    Tccurve work;
    ApplyBrightnessContrast(Curve({{0, 255}, {255, 0}}), work, 10, 0);
    const auto colours = CurveColours(work);
    for (int p = 0; p <= 10; ++p) EXPECT_EQ(Red(colours[size_t(p)]), 0) << p;
    // The segment from 10 to 265 runs on to 255 without reaching full intensity.
    EXPECT_EQ(Red(colours[255]), 245);
    EXPECT_EQ(Blue(colours[138]), 128);
}

TEST(CurveEdit, PositionsThatOverflowAreRangeErrors)
{
    Tccurve work;
    EXPECT_THROW(ApplyBrightnessContrast(Curve({{INT_MAX - 5, 0}}), work, 10, 0), ERunError);
    Tccurve bad = Curve({{0, 0}});
    bad.RedCount = 2;   // count beyond the points
    EXPECT_THROW(ApplyBrightnessContrast(bad, work, 0, 0), ERangeError);
}

TEST(CurveEdit, HitsWithinFourPixelsAndTheLastWins)
{
    const Tccurve c = Curve({{0, 100}, {100, 100}, {103, 100}, {255, 0}});
    EXPECT_EQ(HitPoint(c, 0, 104, 104), 2);   // both 100 and 103 within 4: the last
    EXPECT_EQ(HitPoint(c, 0, 96, 96), 1);
    EXPECT_EQ(HitPoint(c, 0, 95, 100), -1);   // 5 away
    EXPECT_EQ(HitPoint(c, 0, 100, 105), -1);
    EXPECT_EQ(HitPoint(c, 2, 251, 4), 3);
}

TEST(CurveEdit, DraggedPointsStayBetweenTheirNeighbours)
{
    struct Case {
        int32_t s, x, y;
        Tcpoint moved;
    };
    const Case cases[] = {
        {1, 200, 50, {149, 50}},   // onto the right neighbour: one left of it
        {1, 10, 50, {51, 50}},     // past the left neighbour: one right of it
        {1, 120, -7, {120, 0}},
        {0, 90, 30, {50, 30}},     // the first point only moves up and down
        {2, 10, 300, {150, 255}},  // the last one too; below the picture clamps
    };
    for (const Case& k : cases) {
        Tccurve c = Curve({{50, 100}, {100, 100}, {150, 100}});
        ASSERT_TRUE(DragPoint(c, 1, k.s, k.x, k.y));
        EXPECT_EQ(CurvePoints(c, 1)[size_t(k.s)].X, k.moved.X) << k.s << " to " << k.x;
        EXPECT_EQ(CurvePoints(c, 1)[size_t(k.s)].Y, k.moved.Y) << k.s << " to " << k.y;
        EXPECT_EQ(Xs(c, 0), (std::vector<int32_t>{50, 100, 150}));   // other channels untouched
    }
    Tccurve c = Curve({{0, 0}});
    EXPECT_FALSE(DragPoint(c, 0, 1, 5, 5));
    EXPECT_FALSE(DragPoint(c, 0, -1, 5, 5));
}

TEST(CurveEdit, AddedPointGoesIntoItsSegment)
{
    struct Case {
        int32_t x;
        std::vector<int32_t> xs;
        int32_t xAfter;
    };
    const Case cases[] = {
        {0, {0, 1, 100, 255}, 1},
        {255, {0, 100, 254, 255}, 254},
        {100, {0, 100, 101, 255}, 101},   // on an existing point: one to its right
        {40, {0, 40, 100, 255}, 40},
    };
    for (const Case& k : cases) {
        const Tccurve base = Curve({{0, 0}, {100, 10}, {255, 20}});
        Tccurve work = base;
        int32_t x = k.x;
        ASSERT_TRUE(InsertPoint(base, work, 1, x, 77)) << k.x;
        EXPECT_EQ(Xs(work, 1), k.xs) << k.x;
        EXPECT_EQ(x, k.xAfter);
        EXPECT_EQ(Xs(work, 0), (std::vector<int32_t>{0, 100, 255}));
        const auto ys = Ys(work, 1);
        EXPECT_EQ(std::count(ys.begin(), ys.end(), 77), 1);
    }
    // No segment left of the first or at the last point: nothing is added.
    const Tccurve base = Curve({{10, 0}, {200, 0}});
    Tccurve work = base;
    for (int32_t x : {5, 200, 230}) {
        EXPECT_FALSE(InsertPoint(base, work, 0, x, 0)) << x;
        EXPECT_EQ(CurveCount(work, 0), 2);
    }
}

TEST(CurveEdit, OnlyInnerPointsAreDeleted)
{
    const Tccurve base = Curve({{0, 0}, {100, 10}, {255, 20}});
    Tccurve work = base;
    EXPECT_FALSE(DeletePoint(base, work, 2, 0));
    EXPECT_FALSE(DeletePoint(base, work, 2, 2));
    EXPECT_FALSE(DeletePoint(base, work, 2, 7));
    EXPECT_EQ(CurveCount(work, 2), 3);
    ASSERT_TRUE(DeletePoint(base, work, 2, 1));
    EXPECT_EQ(Xs(work, 2), (std::vector<int32_t>{0, 255}));
    EXPECT_EQ(Ys(work, 2), (std::vector<int32_t>{0, 20}));
}

TEST(CurveEdit, SpanningAddsEndsWithTheShownColours)
{
    const Tccurve base = Curve({{10, 40}, {100, 60}, {255, 90}});
    Tccurve work = base;
    ASSERT_TRUE(SpanChannel(base, work, 0, 215, 165));
    EXPECT_EQ(Xs(work, 0), (std::vector<int32_t>{0, 10, 100, 255}));
    EXPECT_EQ(Ys(work, 0), (std::vector<int32_t>{40, 40, 60, 90}));
    // Points outside the table are dropped in favour of the new ends.
    const Tccurve wide = Curve({{-5, 0}, {100, 60}, {300, 90}});
    ASSERT_TRUE(SpanChannel(wide, work, 1, 1, 2));
    EXPECT_EQ(Xs(work, 1), (std::vector<int32_t>{0, 100, 255}));
    EXPECT_EQ(Ys(work, 1), (std::vector<int32_t>{254, 60, 253}));
    // Already from 0 to 255: nothing changes.
    const Tccurve full = Curve({{0, 1}, {255, 2}});
    Tccurve untouched = full;
    EXPECT_FALSE(SpanChannel(full, untouched, 2, 0, 0));
    EXPECT_EQ(Ys(untouched, 2), (std::vector<int32_t>{1, 2}));
}
