// Keeping windows inside the available screen area, and fitting a size into it.
#include "platform/screenplace.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ScreenPlace, WindowsAreMovedBackInsideTheAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        QPoint wanted, placed;
    };
    const Case cases[] = {
        {"fits: kept", {300, 200}, area.topLeft() + QPoint(40, 30), area.topLeft() + QPoint(40, 30)},
        {"off to the right and below", {300, 200}, area.bottomRight() - QPoint(10, 10),
         area.bottomRight() + QPoint(1, 1) - QPoint(300, 200)},
        {"off to the left and above", {300, 200}, area.topLeft() - QPoint(50, 70), area.topLeft()},
        {"larger than the area: its corner inside", area.size() + QSize(100, 100), area.center(), area.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        w.resize(c.size);
        MoveOnScreen(&w, c.wanted);
        EXPECT_EQ(w.pos(), c.placed);
        w.show();
        KeepOnScreen(&w);   // shown, with whatever frame it has now
        EXPECT_TRUE(area.contains(w.frameGeometry()) || c.size.width() > area.width());
    }
}

TEST(ScreenPlace, FitIntoKeepsTheAspect)
{
    EXPECT_EQ(FitInto({100, 50}, {400, 300}), QSize(100, 50));
    EXPECT_EQ(FitInto({2048, 2048}, {1600, 900}), QSize(900, 900));
    EXPECT_EQ(FitInto({4000, 1000}, {1600, 900}), QSize(1600, 400));
    EXPECT_EQ(FitInto({100000, 1}, {1600, 900}), QSize(1600, 1));
    EXPECT_EQ(FitInto({0, 5}, {1600, 900}), QSize(0, 5));
}

// A window that grows after its place was chosen but before it is shown (as a data
// window sized by its own constructor after the cascade) is brought back inside once
// it is on the screen; one placed inside is left exactly where it is.
TEST(ScreenPlace, AWindowGrownBeforeItIsShownIsKeptInsideOnceShown)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget grown, inside;
    grown.resize(100, 100);
    MoveOnScreen(&grown, area.topRight() + QPoint(-150, 10));
    EXPECT_EQ(grown.pos(), area.topRight() + QPoint(-150, 10));
    grown.resize(400, 100);
    inside.resize(100, 100);
    MoveOnScreen(&inside, area.topLeft() + QPoint(20, 30));
    bool ran = false;
    WhenFramed(&inside, [&] { ran = true; });
    EXPECT_FALSE(ran);
    grown.show();
    inside.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(grown.frameGeometry()); }, 3000))
        << grown.frameGeometry().x() << "," << grown.frameGeometry().y();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));
    EXPECT_EQ(inside.frameGeometry().topLeft(), area.topLeft() + QPoint(20, 30));
}
