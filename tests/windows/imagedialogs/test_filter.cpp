// The smoothing / sharpening filter: its kernels, the two passes with repeated
// borders, and the dialog that keeps recomputing a "Filter" copy from the source.
#include "dialog_fixture.h"
#include "core/screenname.h"
#include "windows/image/filterkernel.h"
#include "windows/base/floatspinedit.h"
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <random>
#include <utility>

namespace {

// The filter as written down: every tap clamped into the grid, sums in float.
std::vector<double> NaiveFilter(const std::vector<double>& src, int w, int h, const TFilterKernel& k)
{
    std::vector<float> tmp(src.size());
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < w; ++c) {
            float s = 0;
            for (int j = -k.N; j <= k.N; ++j) s += float(src[size_t(y * w + std::clamp(c + j, 0, w - 1))]) * k.At(j);
            tmp[size_t(y * w + c)] = s;
        }
    std::vector<double> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < w; ++c) {
            float s = 0;
            for (int j = -k.N; j <= k.N; ++j) s += tmp[size_t(std::clamp(y + j, 0, h - 1) * w + c)] * k.At(j);
            out[size_t(y * w + c)] = s;
        }
    return out;
}

std::vector<double> Filtered(const std::vector<double>& src, int w, int h, float r)
{
    std::vector<double> out(src.size());
    FilterBlock(src.data(), out.data(), w, h, BuildFilterKernel(r));
    return out;
}

} // namespace

TEST(FilterKernel, WeightsForSmoothingAndSharpening)
{
    struct Case {
        float r;
        int n;
        std::vector<float> w;   // w[-N .. N]
    } cases[] = {
        {0, 0, {1}},
        {1, 1, {0.25f, 0.5f, 0.25f}},
        {2, 2, {1 / 9.f, 2 / 9.f, 3 / 9.f, 2 / 9.f, 1 / 9.f}},
        {0.5f, 1, {0.2f, 0.6f, 0.2f}},
        {-10, 2, {0, -1, 2, -1, 0}},
        {-1, 1, {-0.1f, 0.3f, -0.1f}},
    };
    for (const Case& c : cases) {
        const TFilterKernel k = BuildFilterKernel(c.r);
        ASSERT_EQ(k.N, c.n) << "r = " << c.r;
        for (int j = -k.N; j <= k.N; ++j) EXPECT_NEAR(k.At(j), c.w[size_t(j + k.N)], 1e-6) << "r = " << c.r << " k = " << j;
    }
    // The widest kernels in use.
    EXPECT_EQ(BuildFilterKernel(99).N, 99);
    EXPECT_EQ(BuildFilterKernel(-99).N, 10);
}

TEST(FilterBlock, BrightPixelBordersAndCopy)
{
    // One bright pixel in the middle: (1, 2, 1) x (1, 2, 1) / 16.
    std::vector<double> spot(25, 0.0);
    spot[12] = 16;
    const std::vector<double> smooth = Filtered(spot, 5, 5, 1);
    const double expect[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            EXPECT_FLOAT_EQ(smooth[size_t(y * 5 + x)], inside ? expect[y - 1][x - 1] : 0.0) << x << "," << y;
        }

    // In a corner the border value is repeated outward: 16 -> 12 across, 9 down.
    std::vector<double> corner(9, 0.0);
    corner[0] = 16;
    const std::vector<double> c = Filtered(corner, 3, 3, 1);
    EXPECT_FLOAT_EQ(c[0], 9);
    EXPECT_FLOAT_EQ(c[1], 3);
    EXPECT_FLOAT_EQ(c[3], 3);
    EXPECT_FLOAT_EQ(c[4], 1);
    EXPECT_FLOAT_EQ(c[2], 0);

    // Radius 0 copies to single precision.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> d(-1e3, 1e3);
    std::vector<double> noise(6 * 4);
    for (double& v : noise) v = d(rng);
    const std::vector<double> same = Filtered(noise, 6, 4, 0);
    for (size_t i = 0; i < noise.size(); ++i) EXPECT_EQ(same[i], double(float(noise[i])));
}

TEST(FilterBlock, MatchesTheDirectSumsAlsoForKernelsWiderThanTheGrid)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> d(-50, 150);
    // Widths below, at and beyond the columns summed in one step, a single column, and
    // grids split over the cores and over column strips with strip and vector tails.
    for (const auto& [w, h] : {std::pair{7, 5}, std::pair{19, 6}, std::pair{1, 4}, std::pair{24, 1},
                               std::pair{1031, 23}, std::pair{71, 301}, std::pair{512, 64}, std::pair{3, 257}}) {
        std::vector<double> src(size_t(w * h));
        for (double& v : src) v = d(rng);
        for (float r : {0.5f, 1.0f, 3.0f, 7.5f, 12.0f, 99.0f, -10.0f, -15.0f, -99.0f}) {
            const TFilterKernel k = BuildFilterKernel(r);
            std::vector<double> out(src.size());
            const TFilterRange range = FilterBlock(src.data(), out.data(), w, h, k);
            const std::vector<double> want = NaiveFilter(src, w, h, k);
            ASSERT_EQ(std::memcmp(out.data(), want.data(), out.size() * sizeof(double)), 0)
                << w << "x" << h << " r = " << r;
            // The running least and greatest, to the bit.
            double lo = 1e99, hi = -1e99;
            for (const double v : want) {
                lo = v < lo ? v : lo;
                hi = v > hi ? v : hi;
            }
            EXPECT_EQ(std::bit_cast<uint64_t>(range.Least), std::bit_cast<uint64_t>(lo));
            EXPECT_EQ(std::bit_cast<uint64_t>(range.Greatest), std::bit_cast<uint64_t>(hi));
        }
    }
}

class FilterDialog : public DialogFixture {};

TEST_F(FilterDialog, FilterMakesARegisteredCopyAndLeavesTheSourceAlone)
{
    TForm2* src = AddImage(8, 6, 16, 12, [](int c, int r) { return (c * 7 + r * 3) % 5; });
    const std::vector<double> before = Values(src);
    const int count = form->GetWerteCount();
    filterwin->FilterImage(src);

    ASSERT_EQ(form->GetWerteCount(), count + 1);
    TForm2* copy = filterwin->Target;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_GE(form->IndexOfWerte(copy), 0);
    EXPECT_EQ(filterwin->Source, src);
    EXPECT_EQ(copy->ScreenName->HistoryText(), QStringLiteral("Filter "));
    EXPECT_TRUE(copy->ScreenName->Modified);
    EXPECT_EQ(filterwin->windowTitle(), "Filtering " + src->ScreenName->FullName());
    EXPECT_TRUE(filterwin->isVisible());
    // The default radius 1 is applied at once.
    EXPECT_EQ(Values(copy), Filtered(before, 8, 6, 1));

    // Each change starts again from the source, never from the last result.
    filterwin->fradius->setValue(3);
    filterwin->fradius->setValue(1.5);
    EXPECT_EQ(Values(copy), Filtered(before, 8, 6, 1.5f));
    EXPECT_EQ(Values(src), before);
    // The copy keeps its display range and extent.
    EXPECT_EQ(copy->Werte->Min, src->Werte->Min);
    EXPECT_EQ(copy->Werte->XSize, 16);
}

TEST_F(FilterDialog, RadiusIsClampedAndTheSliderAdjustsRelatively)
{
    TForm2* src = AddImage(4, 4, 4, 4);
    filterwin->FilterImage(src);
    filterwin->fradius->setValue(150);   // the box stops at 100, the filter at 99
    EXPECT_EQ(filterwin->fradius->value(), 99);
    filterwin->fradius->setValue(-100);
    EXPECT_EQ(filterwin->fradius->value(), -99);

    filterwin->fradius->setValue(3);
    filterwin->TrackBar1MouseDown();
    filterwin->TrackBar1->setSliderPosition(4);
    filterwin->TrackBar1MouseMove();
    EXPECT_EQ(filterwin->fradius->value(), 7);
    filterwin->TrackBar1->setSliderPosition(-2);
    filterwin->TrackBar1MouseMove();
    EXPECT_EQ(filterwin->fradius->value(), 1);
    filterwin->TrackBar1MouseUp();
    EXPECT_EQ(filterwin->TrackBar1->value(), 0);
    EXPECT_EQ(filterwin->fradius->value(), 1);
    EXPECT_FALSE(filterwin->Dragging);
}

TEST_F(FilterDialog, TypedRadiusBeyondTheLimitsIsClamped)
{
    TForm2* src = AddImage(4, 4, 4, 4);
    filterwin->FilterImage(src);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(filterwin));
    for (auto [typed, want] : {std::pair{"150", 99.0}, {"-150", -99.0}, {"12", 12.0}}) {
        filterwin->fradius->setFocus();
        filterwin->fradius->selectAll();
        QTest::keyClicks(filterwin->fradius, typed);
        QTest::keyClick(filterwin->fradius, Qt::Key_Return);
        EXPECT_EQ(filterwin->fradius->value(), want) << typed;
    }
}

TEST_F(FilterDialog, EveryWayOfMovingTheSliderAdjustsTheRadiusAndCentresIt)
{
    TForm2* src = AddImage(4, 4, 4, 4);
    filterwin->FilterImage(src);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(filterwin));
    QSlider* slider = filterwin->TrackBar1;
    filterwin->fradius->setValue(20);
    const QPoint centre = slider->rect().center();

    // A click on the groove right of the handle (a page up, or a jump there, by the
    // style): the radius grows and the slider is back in the centre.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, centre.y()));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_GT(filterwin->fradius->value(), 20);
    const double afterClick = filterwin->fradius->value();

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(filterwin->fradius->value(), afterClick - 1);

    QWheelEvent wheel(QPointF(centre), slider->mapToGlobal(QPointF(centre)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 0);
    const double afterWheel = filterwin->fradius->value();
    EXPECT_NE(afterWheel, afterClick - 1);

    // A drag of the handle is relative to the radius at the grab, with no stale offset.
    QTest::mousePress(slider, Qt::LeftButton, {}, centre);
    QTest::mouseMove(slider, centre + QPoint(slider->width() / 4, 0));
    const int moved = slider->sliderPosition();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(filterwin->fradius->value(), afterWheel + moved);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, centre + QPoint(slider->width() / 4, 0));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(filterwin->fradius->value(), afterWheel + moved);
}

TEST_F(FilterDialog, SharpeningIsRescaledOntoTheDisplayRange)
{
    TForm2* src = AddImage(6, 6, 6, 6, [](int c, int r) { return c == 2 && r == 3 ? 9.0 : 1.0 + c; });
    src->Werte->SetMin(-2);
    src->Werte->SetMax(20);
    filterwin->FilterImage(src);
    filterwin->fradius->setValue(-10);
    const std::vector<double> v = Values(filterwin->Target);
    EXPECT_DOUBLE_EQ(*std::min_element(v.begin(), v.end()), -2);
    EXPECT_DOUBLE_EQ(*std::max_element(v.begin(), v.end()), 20);

    // A flat picture has nothing to spread: every value goes to the bottom of the
    // range instead of becoming NaN.
    TForm2* flat = AddImage(5, 5, 5, 5, [](int, int) { return 4.0; });
    flat->Werte->SetMin(1);
    flat->Werte->SetMax(8);
    filterwin->FilterImage(flat);
    filterwin->fradius->setValue(-20);
    for (double x : Values(filterwin->Target)) EXPECT_EQ(x, 1);
}

TEST_F(FilterDialog, ADeletedCopyOrSourceIsLeftAlone)
{
    TForm2* src = AddImage(4, 4, 4, 4);
    filterwin->FilterImage(src);
    form->DeleteWerte(filterwin->Target);
    filterwin->fradius->setValue(2);   // no target: nothing to do, no crash
    EXPECT_EQ(filterwin->Target, nullptr);
}
