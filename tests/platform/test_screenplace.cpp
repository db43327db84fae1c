// Keeping windows inside the available screen area, and fitting a size into it.
#include "platform/screenplace.h"
#include <QGuiApplication>
#include <QScreen>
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
