// The image window: aspect keeping, keys, clipboard copies, caption, duplicates and
// the ownership of the picture bitmap.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/linecut.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/picturecontrol.h"
#include "windows/image/imagewin.h"
#include <QClipboard>
#include <QScreen>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string>

namespace {

// Shared steps for the window tests. AddImage hands a window to the fixture's form, Press and the
// wheel helpers deliver input directly to a widget, and WaitForSize then runs the event loop,
// since a resize may take effect only some time after the call that asked for it.
class ImageWindow : public AppFixture {
protected:
    // The name is built from WindowCount before the window is added. Tests that get rid of a
    // window go through form->DeleteWerte and do not delete the pointer themselves.
    TForm2* AddImage(int w, int h, const QString& name = "scan")
    {
        auto* win = new TForm2(w, h, MakeName(name, form->WindowCount));
        form->AddWerte(win);
        return win;
    }
    // sendEvent runs the handler before it returns and does not take the event over, so the event
    // can live on the stack. QKeyEvent does not derive the text from the key: a test of a
    // character key has to pass both.
    static void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(w, &e);
    }
    // Waits until the window has taken the size it asked for.
    static void WaitForSize(QWidget* w, QSize size)
    {
        (void)QTest::qWaitFor([&] { return w->size() == size; }, 2000);
    }
};

} // namespace

TEST_F(ImageWindow, HeightFollowsTheWidthInTheDataAspect)
{
    TForm2* win = AddImage(300, 100);
    // 600 x 300 does not fit the 3:1 data. The width counts and the height is corrected to 600 / 3
    // = 200.
    win->resize(600, 300);
    WaitForSize(win, QSize(600, 200));
    EXPECT_EQ(win->size(), QSize(600, 200));

    // One step up is a factor of 1.1, one step down 0.9, so they do not cancel out: 600 grows to
    // 660, and 660 shrinks to 594, not back to 600.
    win->FormKeyPress('+');
    WaitForSize(win, QSize(660, 220));
    EXPECT_EQ(win->size(), QSize(660, 220));

    Press(win, Qt::Key_Minus, Qt::NoModifier, "-");
    WaitForSize(win, QSize(594, 198));
    EXPECT_EQ(win->size(), QSize(594, 198));
    // The picture is rendered at the size of the picture control.
    EXPECT_EQ(win->Picture()->Width(), win->Image->width());
    EXPECT_EQ(win->Picture()->Height(), win->Image->height());
}

TEST_F(ImageWindow, WheelOverThePictureScalesTheWindow)
{
    TForm2* win = AddImage(200, 100);
    win->resize(400, 200);
    WaitForSize(win, QSize(400, 200));
    const QPointF at(10, 10);
    // An angle delta of 120 is one notch of an ordinary wheel. The event goes to the picture
    // control, yet the whole window has to scale: 400 x 0.9 = 360, then 360 x 1.1 = 396.
    QWheelEvent down(at, win->Image->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->Image, &down);
    WaitForSize(win, QSize(360, 180));
    EXPECT_EQ(win->size(), QSize(360, 180));
    QWheelEvent up(at, win->Image->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->Image, &up);
    WaitForSize(win, QSize(396, 198));
    EXPECT_EQ(win->size(), QSize(396, 198));
}

TEST_F(ImageWindow, HighResolutionWheelStepsOncePerNotch)
{
    TForm2* win = AddImage(200, 100);
    win->resize(400, 200);
    WaitForSize(win, QSize(400, 200));
    const auto wheel = [&](int delta, int times) {
        for (int i = 0; i < times; ++i) {
            const QPointF at(10, 10);
            QWheelEvent e(at, win->Image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(win->Image, &e);
        }
        // Gives an unwanted resize time to arrive. Without the pause the check after seven small
        // steps could pass just because nothing had been processed yet.
        QTest::qWait(50);
    };
    // 8 x -15 = -120. Eight separate scalings would leave the window far narrower than 360.
    wheel(-15, 8);   // one notch in eighths
    WaitForSize(win, QSize(360, 180));
    EXPECT_EQ(win->size(), QSize(360, 180));
    // 7 x 15 = 105 is short of 120, so the size stays. The sum has to survive between events,
    // because the single step below completes the notch.
    wheel(15, 7);    // not yet a notch back
    EXPECT_EQ(win->size(), QSize(360, 180));
    wheel(15, 1);
    WaitForSize(win, QSize(396, 198));
    EXPECT_EQ(win->size(), QSize(396, 198));
}

TEST_F(ImageWindow, CtrlTCopiesEveryValueAsText)
{
    TForm2* win = AddImage(2, 2);
    win->Werte->SetValue(0, 0, 1);
    win->Werte->SetValue(1, 0, 2);
    win->Werte->SetValue(0, 1, 3);
    win->Werte->SetValue(1, 1, 4);
    Press(win, Qt::Key_T, Qt::ControlModifier);
    // x runs along a line and y down the lines. A tab follows each value, the last of a line
    // included, and each line ends in CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t2\t\r\n3\t4\t\r\n");

    win->Werte->SetValue(0, 0, 1.5e-7);
    win->Werte->SetValue(1, 1, -0.25);
    win->CopyValuesAsText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5E-7\t2\t\r\n3\t-0.25\t\r\n");

    // An empty grid copies nothing.
    TForm2* empty = AddImage(0, 0);
    // Character 20 is the control code of Ctrl+T. The clipboard must keep the text of the previous
    // copy instead of being emptied.
    empty->FormKeyPress(QChar(20));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5E-7\t2\t\r\n3\t-0.25\t\r\n");
}

TEST_F(ImageWindow, CtrlCCopiesThePicture)
{
    TForm2* win = AddImage(40, 20);
    win->Werte->SetValue(3, 3, 9);
    win->Redraw();
    Press(win, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // QImage's comparison also looks at the pixel format, and the clipboard may return another one
    // than was put in, hence the conversion.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), win->Picture()->ToImage());
}

TEST_F(ImageWindow, CaptionNamesExtentAndPixels)
{
    // The number in the caption is one above the count at creation: 2 gives "3.".
    form->WindowCount = 2;
    TForm2* win = AddImage(256, 128);
    win->ScreenName->Suffix = "Topo";
    win->Werte->XSize = 100;
    win->Werte->YSize = 50;
    win->Werte->XUnit = "nm";
    win->Werte->YUnit = "nm";
    win->Redraw();
    EXPECT_EQ(win->windowTitle(), "3.scan_Topo (100.00 nm x 50.00 nm) - (256px x 128px)");

    // Without values there is neither extent nor pixel size to show, and the caption is the bare
    // name.
    TForm2* empty = AddImage(0, 0, "none");
    empty->Redraw();
    EXPECT_EQ(empty->windowTitle(), empty->ScreenName->FullName());
}

TEST_F(ImageWindow, ArrowKeysMoveTheActiveLine)
{
    TForm2* win = AddImage(50, 50);
    Press(win, Qt::Key_Left);   // no active line: nothing
    auto* cut = new TLineCut(50, 50);
    form->LineCuts.push_back(cut);
    cut->AddWindow(win);
    cut->SetStart({10, 20});
    cut->SetEnd({30, 40});
    win->ActiveLine = cut;

    struct Case { int key; int sx, sy, ex, ey; };
    // The rows build on each other, each starting where the last one ended. Both ends move
    // together by one pixel, and after all four keys the line is back at (10, 20) to (30, 40).
    const Case cases[] = {{Qt::Key_Left, 9, 20, 29, 40}, {Qt::Key_Up, 9, 19, 29, 39},
                          {Qt::Key_Right, 10, 19, 30, 39}, {Qt::Key_Down, 10, 20, 30, 40}};
    for (const Case& c : cases) {
        Press(win, c.key);
        EXPECT_EQ(cut->StartX, c.sx);
        EXPECT_EQ(cut->StartY, c.sy);
        EXPECT_EQ(cut->EndX, c.ex);
        EXPECT_EQ(cut->EndY, c.ey);
    }
    // The centre has to follow the ends: (10 + 30) / 2 = 20 and (20 + 40) / 2 = 30.
    EXPECT_EQ(cut->CenterX, 20);
    EXPECT_EQ(cut->CenterY, 30);
    // Characters whose Qt codes equal the arrows' virtual keys 37 .. 40 move nothing.
    for (char c : {'%', '&', '\'', '('}) {
        QTest::keyClick(win, c);
        EXPECT_EQ(QPoint(cut->StartX, cut->StartY), QPoint(10, 20)) << c;
        EXPECT_EQ(QPoint(cut->EndX, cut->EndY), QPoint(30, 40)) << c;
    }
}

TEST_F(ImageWindow, SpaceAndBackspaceWalkThroughTheWindowList)
{
    TForm2* a = AddImage(20, 20, "a");
    TForm2* b = AddImage(20, 20, "b");
    TForm2* c = AddImage(20, 20, "c");
    // Hidden windows make the step visible: the one that appears is the one the key went to.
    b->hide();
    c->hide();
    form->SetActiveWin(a);
    Press(a, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(c->isVisible());
    // Starts from a again, whichever window Space left active. Going back from the first of the
    // three wraps round to the last, c.
    form->SetActiveWin(a);
    Press(a, Qt::Key_Backspace);
    EXPECT_TRUE(c->isVisible());
}

TEST_F(ImageWindow, DuplicateCopiesTheGridAndOwnsItsOwnPicture)
{
    TForm2* source = AddImage(30, 10);
    source->resize(300, 100);
    WaitForSize(source, QSize(300, 100));
    source->Werte->SetValue(2, 2, 7);
    source->Werte->SetMax(50);
    source->Werte->SetMin(-5);
    Tccurve grey;
    grey.Red = grey.Green = grey.Blue = {{0, 255}, {255, 0}};
    // The counts are kept apart from the point lists and have to be set to match them.
    grey.RedCount = grey.GreenCount = grey.BlueCount = 2;
    source->Werte->SetPalette(grey);
    source->Redraw();
    // Grid and window refer to the same bitmap object, not to equal copies.
    ASSERT_EQ(source->Werte->Bitmap.get(), source->Picture());
    const QImage before = source->Picture()->ToImage();

    TForm2* copy = source->Duplicate("Flatten");
    form->AddWerte(copy);
    EXPECT_EQ(copy->ScreenName->HistoryText(), "Flatten ");
    EXPECT_EQ(copy->Werte->GetValue(2, 2), 7);
    EXPECT_EQ(copy->Werte->Max, 50);
    EXPECT_EQ(copy->Werte->Min, -5);
    EXPECT_EQ(copy->Werte->Colours, source->Werte->Colours);
    EXPECT_EQ(copy->width(), source->width());
    EXPECT_NE(copy->Picture(), source->Picture());
    EXPECT_EQ(copy->Werte->Bitmap.get(), copy->Picture());
    // A change in the copy must not reach the source, so the values cannot be shared.
    copy->Werte->SetValue(2, 2, 1);
    EXPECT_EQ(source->Werte->GetValue(2, 2), 7);

    // Deleting the copy must leave the source's bitmap alone. The source is drawn again and
    // compared with the image taken before the duplicate existed.
    form->DeleteWerte(copy);
    source->Redraw();
    EXPECT_EQ(source->Picture()->ToImage(), before);
}

TEST_F(ImageWindow, ReplacingTheGridKeepsThePictureWithTheWindow)
{
    TForm2* win = AddImage(10, 10);
    win->Redraw();
    TBitmap* picture = win->Picture();
    ASSERT_EQ(win->Werte->Bitmap.get(), picture);
    auto grid = std::make_unique<TWerte>();
    grid->SetSize(5, 5);
    // The window takes the grid over and grid is empty afterwards. The new grid must be tied to
    // the existing bitmap at once, before any Redraw, so pointers are compared here and not
    // contents.
    win->SetWerte(std::move(grid));
    EXPECT_EQ(win->Picture(), picture);
    EXPECT_EQ(win->Werte->Bitmap.get(), picture);
    win->Redraw();
    EXPECT_EQ(win->Picture(), picture);
    EXPECT_TRUE(win->windowTitle().endsWith("(5px x 5px)"));
}

TEST_F(ImageWindow, HasItsPopupMenusAndCrossHairPicture)
{
    TForm2* win = AddImage(10, 10);
    EXPECT_EQ(win->ClassName(), "TForm2");
    EXPECT_NE(win->findChild<QMenu*>("Imagemenu"), nullptr);
    EXPECT_NE(win->findChild<QMenu*>("Linemenu"), nullptr);
    EXPECT_EQ(win->Image->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(win->Memo1->isVisible());
    win->ImageRepaintClick();
    EXPECT_TRUE(win->IconValid);
}

// A new window shows its grid at the grid's size and aspect: a tiny grid enlarged, a
// grid larger than the screen scaled down into it, the frame inside the screen.
TEST_F(ImageWindow, NewWindowsShowTheWholePictureInItsAspect)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int w, h;
        QSize size;   // invalid: larger than the screen
    };
    // Small grids are enlarged until the shorter side is 64: 2 x 1 becomes 128 x 64. Grids with
    // both sides above that keep their size, as 119 x 99 does. An empty QSize is invalid and
    // selects the checks against the screen.
    const Case cases[] = {
        {119, 99, {119, 99}}, {300, 100, {300, 100}}, {5, 5, {64, 64}}, {1, 1, {64, 64}},
        {2, 1, {128, 64}},    {2048, 2048, {}},       {8192, 1024, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        TForm2* win = AddImage(c.w, c.h);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        if (c.size.isValid()) {
            EXPECT_EQ(win->size(), c.size);
        } else {
            EXPECT_LE(win->width(), area.width());
            EXPECT_LE(win->height(), area.height());
            // Fitting into the screen is not enough: a window shrunk to a sliver would pass the
            // two checks above.
            EXPECT_GT(win->width(), area.width() / 4);
            // Sides are whole pixels, so the ratio can only be met approximately.
            EXPECT_NEAR(double(win->width()) / win->height(), double(c.w) / c.h, 0.02);
            // The zoom keys still work from there.
            const int before = win->width();
            win->FormKeyPress('-');
            (void)QTest::qWaitFor([&] { return win->width() != before; }, 2000);
            EXPECT_EQ(win->width(), nearest(before * 0.9));
        }
        // frameGeometry includes title bar and borders, which size() leaves out.
        EXPECT_TRUE(area.contains(win->frameGeometry())) << win->frameGeometry().x() << "," << win->frameGeometry().y();
        EXPECT_EQ(win->Picture()->Width(), win->Image->width());
        form->DeleteWerte(win);
    }
}

// "-" and the wheel stop at a size that keeps the picture visible, from which "+" and
// the wheel widen the window again: a 512 x 1 grid included.
TEST_F(ImageWindow, ANarrowWindowCanAlwaysBeWidenedAgain)
{
    // At 512:1 the height would fall below one pixel on any window narrower than 512, so the lower
    // limit has to take precedence over the aspect.
    TForm2* win = AddImage(512, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    const QSize smallest(TForm2::kMinWindowSide, TForm2::kMinWindowSide);
    const auto wheel = [&](int delta) {
        const QPointF at(2, 2);
        QWheelEvent e(at, win->Image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(win->Image, &e);
    };
    const std::function<void()> shrink[] = {[&] { Press(win, Qt::Key_Minus, Qt::NoModifier, "-"); },
                                            [&] { wheel(-120); }};
    const std::function<void()> grow[] = {[&] { Press(win, Qt::Key_Plus, Qt::NoModifier, "+"); },
                                          [&] { wheel(120); }};
    // The wheel round starts from the size the key round has grown to.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "keys" : "wheel");
        // Far more steps than needed: 0.9 to the 60th is about 0.002, which would bring a width of
        // 1000 down to 2 if there were no limit.
        for (int i = 0; i < 60; ++i) shrink[way]();
        WaitForSize(win, smallest);
        EXPECT_EQ(win->size(), smallest);
        EXPECT_EQ(win->Image->size(), smallest);
        for (int i = 0; i < 4; ++i) {
            // Each step is measured against the width just before it, so one that rounds back to
            // the same width is noticed.
            const int before = win->width();
            grow[way]();
            (void)QTest::qWaitFor([&] { return win->width() > before; }, 2000);
            EXPECT_GT(win->width(), before);
        }
    }
}
