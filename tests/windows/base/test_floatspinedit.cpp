// The shared number box: typed text read with "." and numbers beyond the limits.
#include "windows/base/floatspinedit.h"
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types the text over the box's contents and presses Return, as a user does.
double TypeAndReturn(TFloatSpinEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
    return box.value();
}

} // namespace

TEST(FloatSpinEdit, TypedNumbersBeyondTheLimitsGoToTheNearestLimit)
{
    TFloatSpinEdit box;
    box.setRange(-100, 100);
    box.setValue(1);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    struct Case {
        const char* typed;
        double want;
    } cases[] = {{"150", 100}, {"-1000", -100}, {"1E5", 100}, {"42.5", 42.5}, {"100", 100}, {"7", 7}};
    for (const Case& c : cases) EXPECT_EQ(TypeAndReturn(box, c.typed), c.want) << c.typed;
    // Text that is no number leaves the value as it was.
    EXPECT_EQ(TypeAndReturn(box, "-"), 7);
    EXPECT_EQ(box.text(), "7");
}
