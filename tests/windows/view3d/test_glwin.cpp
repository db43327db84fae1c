// The 3D view: made from an image, rendered offscreen with Mesa, turned, moved and
// zoomed by the mouse and wheel, copied to the clipboard, duplicated, and recoloured
// by the palette editor.
#include "view3d_fixture.h"
#include "app/filewin.h"
#include "platform/bitmap.h"
#include "windows/palette/colorwin.h"
#include "windows/base/floatspinedit.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>
#include <cmath>

TEST_F(View3dFixture, ThreeDModeMakesARegisteredViewOfACopyOfTheData)
{
    TForm2* image = AddImage();
    image->move(60, 100);
    Settle();   // the view is placed by the image's frame, once a window manager has moved it
    Tglwin* v = Make3dView(*image);
    Settle();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(form->IndexOfWerte(v), 1);
    EXPECT_EQ(image->View3d, v);
    EXPECT_TRUE(IsClass(v, "tglwin"));
    EXPECT_EQ(v->windowTitle(), v->ScreenName->FullName());
    EXPECT_EQ(v->LeftEdge(), image->RightEdge() + 10);
    EXPECT_EQ(v->TopEdge(), image->TopEdge());
    EXPECT_TRUE(v->isVisible());

    EXPECT_EQ(v->Topo->Data, image->Werte->Data);
    EXPECT_EQ(v->Tex->Data, image->Werte->Data);
    EXPECT_DOUBLE_EQ(v->Topo->ZScale, 10.0 / 15);   // range -5 .. 10
    EXPECT_EQ(v->Topo->XSize, 12.5);
    EXPECT_EQ(v->Topo->ZUnit, "\u00b5V");            // stays a volt unit
    EXPECT_EQ(v->Tex->Max, 10);
    EXPECT_EQ(v->Tex->Min, -5);
    EXPECT_NE(v->Topo->ListId1, v->Topo->ListId2);
    // The defaults of a new view.
    EXPECT_EQ(v->RotX, 306);
    EXPECT_EQ(v->RotY, 180);
    EXPECT_EQ(v->RotZ, 24);
    EXPECT_FLOAT_EQ(v->TransZ, -2.1f);
    EXPECT_EQ(v->FontIndex, 4);
    EXPECT_EQ(v->FontIds[size_t(v->FontIndex)], 6);   // Helvetica 10

    EXPECT_DOUBLE_EQ(InitialZScale(-10, 0), 1);
    EXPECT_DOUBLE_EQ(InitialZScale(0, 4), 1);
    EXPECT_DOUBLE_EQ(InitialZScale(3, 3), 1);   // flat: no division by zero
}

TEST_F(View3dFixture, TheSurfaceAndItsLabelsAreRendered)
{
    Tglwin* v = AddView();
    EXPECT_TRUE(form->GlutReady);   // the tests run on an X display
    const QImage frame = Frame(v);
    ASSERT_EQ(frame.size(), v->OpenGLControl1->size() * v->OpenGLControl1->devicePixelRatioF());
    EXPECT_EQ(frame.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);   // white background in a corner
    const int drawn = NonWhite(frame);
    EXPECT_GT(drawn, frame.width() * frame.height() / 10);
    EXPECT_FALSE(v->Topo->ListsPending);
    // The centre shows the textured surface: coloured, not the grey walls or black.
    const QRgb c = frame.pixel(frame.width() / 2, frame.height() / 2);
    EXPECT_NE(c & 0xFFFFFF, 0xFFFFFFu);

    // Moving the labels out of sight removes their pixels only.
    v->XLabelPos = {100, 100, 100};
    v->YLabelPos = {100, 100, 100};
    v->ZLabelOffset = {100, 100, 100};
    const QImage bare = Frame(v);
    EXPECT_LT(NonWhite(bare), drawn);
    EXPECT_GT(NonWhite(bare), drawn / 2);

    // A taller z scale changes the picture; the lists follow the new scale.
    v->Topo->SetZScale(0.2);
    EXPECT_FALSE(v->Topo->ListsPending);
    EXPECT_NE(Frame(v), bare);
}

TEST_F(View3dFixture, ThePaintedFrameReadBackMatchesTheFramebufferTopToBottom)
{
    Tglwin* v = AddView();
    const QImage frame = Frame(v);   // its paint refreshed the thumbnail from GL
    EXPECT_TRUE(v->IconValid);
    ASSERT_EQ(v->Bitmap->Width(), frame.width());
    ASSERT_EQ(v->Bitmap->Height(), frame.height());
    EXPECT_EQ(v->Bitmap->Image(), frame);

    // Ctrl+C: the current frame on the clipboard, rows top to bottom.
    QGuiApplication::clipboard()->clear();
    v->OpenGLControl1KeyPress(QChar(char16_t(3)));
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, frame);
}

TEST_F(View3dFixture, DragsTurnMoveAndZoomTheSurface)
{
    Tglwin* v = AddView();
    const int cw = v->OpenGLControl1->width(), ch = v->OpenGLControl1->height();
    // Left drag: one degree per pixel, wrapped into 0..360.
    v->OpenGLControl1MouseDown(TMouseButton::Left, {}, 10, 10);
    v->OpenGLControl1MouseMove({}, 410, 10);
    EXPECT_FLOAT_EQ(v->RotY, 220);
    v->OpenGLControl1MouseMove({}, 10, 10 + 54);   // 306 + 54 = 360 stays
    EXPECT_FLOAT_EQ(v->RotX, 360);
    v->OpenGLControl1MouseMove({}, 10, 10 + 55);
    EXPECT_FLOAT_EQ(v->RotX, 1);
    v->OpenGLControl1MouseMove({}, 10, 10 - 307);  // up beyond 0: just below 360
    EXPECT_FLOAT_EQ(v->RotX, 359);
    v->OpenGLControl1MouseUp(TMouseButton::Left, {}, 10, 10);
    EXPECT_FALSE(v->RotateDrag);
    EXPECT_FALSE(v->IconValid);

    // Right drag twists about z, leftwards raising the angle.
    v->OpenGLControl1MouseDown(TMouseButton::Right, {}, 50, 10);
    v->OpenGLControl1MouseMove({}, 20, 10);
    EXPECT_FLOAT_EQ(v->RotZ, 54);
    v->OpenGLControl1MouseUp(TMouseButton::Right, {}, 20, 10);

    // Shift + left across the control's width: one unit in x; up: y grows.
    TShiftState shift;
    shift.Shift = true;
    v->OpenGLControl1MouseDown(TMouseButton::Left, shift, 0, ch);
    v->OpenGLControl1MouseMove(shift, cw, 0);
    EXPECT_FLOAT_EQ(v->TransX, 1);
    EXPECT_FLOAT_EQ(v->TransY, 1);
    v->OpenGLControl1MouseUp(TMouseButton::Left, shift, cw, 0);
    EXPECT_FALSE(v->PanDrag);
    // Shift + right: zoom by the vertical distance.
    v->OpenGLControl1MouseDown(TMouseButton::Right, shift, 0, ch);
    v->OpenGLControl1MouseMove(shift, 0, ch / 2);
    EXPECT_NEAR(v->TransZ, -2.1f + float(ch - ch / 2) / ch, 1e-6);
    v->OpenGLControl1MouseUp(TMouseButton::Right, shift, 0, 0);
    EXPECT_FALSE(v->ZoomDrag);
}

TEST_F(View3dFixture, WheelAndMiddleButtonSizeOrZoom)
{
    Tglwin* v = AddView(100, 50);
    TShiftState shift;
    shift.Shift = true;
    const float z = v->TransZ;
    v->OpenGLControl1MouseWheelDown(shift);
    v->OpenGLControl1MouseWheelDown(shift);
    EXPECT_FLOAT_EQ(v->TransZ, z + 0.2f);
    v->OpenGLControl1MouseWheelUp(shift);
    EXPECT_FLOAT_EQ(v->TransZ, z + 0.1f);

    v->resize(200, 100);
    v->OpenGLControl1MouseWheelDown({});
    EXPECT_EQ(v->size(), QSize(180, 90));
    v->OpenGLControl1MouseWheelUp({});
    EXPECT_EQ(v->size(), QSize(198, 99));
    TShiftState ctrlShift = shift;
    ctrlShift.Ctrl = true;   // not exactly Shift: sizes the window
    v->OpenGLControl1MouseWheelDown(ctrlShift);
    EXPECT_EQ(v->size(), QSize(178, 89));

    v->OpenGLControl1MouseDown(TMouseButton::Middle, {}, 5, 5);
    EXPECT_EQ(v->size(), QSize(100, 50));
    v->OpenGLControl1MouseUp(TMouseButton::Middle, {}, 5, 5);

    // A high-resolution wheel: a notch in four parts zooms once, and only then.
    const float before = v->TransZ;
    for (int i = 0; i < 4; ++i) {
        const QPointF at(5, 5);
        QWheelEvent e(at, v->OpenGLControl1->mapToGlobal(at), QPoint(), QPoint(0, -30), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(v->OpenGLControl1, &e);
        EXPECT_FLOAT_EQ(v->TransZ, i < 3 ? before : before + 0.1f) << i;
    }
}

TEST_F(View3dFixture, DuplicateKeepsTheViewButNotTheTranslation)
{
    Tglwin* v = AddView();
    v->RotX = 10;
    v->RotY = 20;
    v->RotZ = 30;
    v->TransX = 0.3f;
    v->TransZ = -3;
    v->FontIndex = 1;
    v->XLabelPos = {1, 2, 3};
    v->LightSpecular = {1, 1, 1, 0.6f};
    v->LightPosition = {0, 1, 0, 1};
    v->Shininess = 70;
    Tglwin* copy = v->Duplicate();
    form->AddWerte(copy);
    EXPECT_EQ(copy->RotX, 10);
    EXPECT_EQ(copy->RotY, 20);
    EXPECT_EQ(copy->RotZ, 30);
    EXPECT_EQ(copy->TransX, 0);
    EXPECT_FLOAT_EQ(copy->TransZ, -2.1f);
    EXPECT_EQ(copy->FontIndex, 1);
    EXPECT_EQ(copy->XLabelPos, v->XLabelPos);
    EXPECT_EQ(copy->LightSpecular, v->LightSpecular);
    EXPECT_EQ(copy->LightPosition, v->LightPosition);
    EXPECT_EQ(copy->Shininess, 70);
    EXPECT_EQ(copy->Topo->Data, v->Topo->Data);
    EXPECT_EQ(copy->Topo->ZScale, v->Topo->ZScale);
    EXPECT_EQ(copy->Tex->Texture, v->Tex->Texture);
    EXPECT_GT(copy->Topo->ListId1, v->Topo->ListId2);
    EXPECT_TRUE(copy->ScreenName->FullName().contains("copy"));
    copy->resize(v->size());
    Settle();
    EXPECT_GT(NonWhite(Frame(copy)), 0);

    // The window list's double click duplicates a 3D view the same way.
    const int before = form->GetWerteCount();
    Filewin->filelist->Select(form->IndexOfWerte(v));
    Filewin->ItemDoubleClick();
    ASSERT_EQ(form->GetWerteCount(), before + 1);
    EXPECT_TRUE(IsClass(form->GetWerte(before + 1), "Tglwin"));
}

TEST_F(View3dFixture, TheToolButtonMakesAViewOfTheActiveImage)
{
    TForm2* image = AddImage();
    form->SetActiveWin(image);
    form->Tool3dClick();
    ASSERT_NE(image->View3d, nullptr);
    EXPECT_TRUE(IsClass(image->View3d, "Tglwin"));
    // Deleting the view clears the image's link to it.
    form->DeleteWerte(image->View3d);
    EXPECT_EQ(image->View3d, nullptr);
}

TEST_F(View3dFixture, ThePaletteEditorRecoloursTheTexture)
{
    Tglwin* v = AddView();
    Tcolorwin editor;
    editor.opencolor(v);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.spinmax->value(), 10);
    const auto before = v->Tex->Texture;
    const QImage frameBefore = Frame(v);
    editor.spinmax->setValue(40);
    EXPECT_EQ(v->Tex->Max, 40);
    EXPECT_NE(v->Tex->Texture, before);
    EXPECT_NE(Frame(v), frameBefore);
    editor.SpinEdit1->setValue(30);   // brightness: live on the texture
    const auto brighter = v->Tex->Texture;
    editor.okbuttonClick();
    EXPECT_TRUE(v->ScreenName->Modified);
    EXPECT_EQ(v->Tex->Texture, brighter);
    EXPECT_EQ(v->Tex->Palette.Red[0].Y, editor.WorkCurve.Red[0].Y);   // the palette is kept
}

TEST_F(View3dFixture, TinyAndFlatGridsMakeViewsWithoutFaults)
{
    for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(2, 2)}) {
        auto* image = new TForm2(size.width(), size.height(), MakeName("tiny", form->WindowCount));
        form->AddWerte(image);
        image->Werte->Min = image->Werte->Max = 0;   // flat, all zero
        Tglwin* v = Make3dView(*image);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Topo->ZScale, 1);
        v->resize(120, 100);
        Settle();
        const QImage frame = Frame(v);
        EXPECT_EQ(frame.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << size.width() << "x" << size.height();
        EXPECT_FALSE(v->Topo->ListsPending);
    }
}

TEST_F(View3dFixture, PaletteEditorRevertAndCancelRestoreTheTextureAndNumbersUseTheHeightUnit)
{
    Tglwin* v = AddView();
    const auto opened = v->Tex->Texture;
    Tcolorwin editor;
    editor.opencolor(v);
    EXPECT_EQ(v->Tex->Texture, opened);
    editor.spinmax->setValue(40);
    editor.SpinEdit1->setValue(30);
    ASSERT_NE(v->Tex->Texture, opened);
    editor.revbuttonClick();
    EXPECT_EQ(v->Tex->Max, 10);
    EXPECT_EQ(v->Tex->Texture, opened);
    EXPECT_TRUE(editor.isVisible());

    editor.SpinEdit2->setValue(50);
    editor.cancelbuttonClick();
    EXPECT_EQ(v->Tex->Texture, opened);
    EXPECT_FALSE(editor.isVisible());

    // "Copy with Numbers" labels the bar with the heights' unit (the texture grid has
    // none) and is as high as the view.
    v->Topo->ZUnit = QStringLiteral("\u00b5V of a rather long height unit");
    ASSERT_TRUE(v->Tex->ZUnit.isEmpty());
    editor.opencolor(v);
    editor.cbarnumClick();
    const QImage bar = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bar.height(), v->height());
    EXPECT_GT(bar.width(), 70);
    editor.cancelbuttonClick();
}
