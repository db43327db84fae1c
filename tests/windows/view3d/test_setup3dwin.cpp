// The 3D setup dialog: filling for a view, the controls acting on it at once, the
// light direction from phi and theta, dragging on the light preview, "Reset All".
#include "view3d_fixture.h"
#include "platform/bitmap.h"
#include "windows/palette/colorwin.h"
#include "windows/base/floatspinedit.h"
#include "windows/view3d/setup3dwin.h"
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <GL/gl.h>

namespace {

class Setup3d : public View3dFixture {
protected:
    void SetUp() override
    {
        View3dFixture::SetUp();
        dialog = new Tsetup3dwin;
        view = AddView();
        view->move(100, 80);
        form->SetActiveWin(view);
        form->ToolcolorClick();   // the view's double-click handler fills and shows it
    }
    void TearDown() override
    {
        delete dialog;
        View3dFixture::TearDown();
    }
    Tsetup3dwin* dialog = nullptr;
    Tglwin* view = nullptr;
};

} // namespace

TEST_F(Setup3d, FillingShowsTheViewsValuesBelowItAndKeepsItsLight)
{
    ASSERT_EQ(setup3dwin, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Target, view);
    EXPECT_FALSE(dialog->Updating);
    EXPECT_EQ(dialog->windowTitle(), "Setup for " + view->ScreenName->FullName());
    EXPECT_EQ(dialog->frameGeometry().x(), view->LeftEdge());
    EXPECT_EQ(dialog->frameGeometry().y(), view->TopEdge() + view->height() + 25);
    EXPECT_EQ(dialog->xdrehbox->value(), 306);
    EXPECT_EQ(dialog->ydrehbox->value(), 180);
    EXPECT_EQ(dialog->zdrehbox->value(), 24);
    EXPECT_DOUBLE_EQ(dialog->fak->value(), view->Topo->ZScale);
    EXPECT_DOUBLE_EQ(dialog->specvalue->value(), 0.6);
    EXPECT_DOUBLE_EQ(dialog->ambvalue->value(), 0.2);
    EXPECT_DOUBLE_EQ(dialog->diffvalue->value(), 0.2);
    EXPECT_EQ(dialog->shinevalue->value(), 25);
    EXPECT_EQ(dialog->axisfont->currentIndex(), 4);
    // The light stays where it was; phi and theta point at it (to the boxes' whole degrees).
    const std::array<float, 4> light = {-0.7f, -0.2f, 0.8f, 1.0f};
    EXPECT_EQ(view->LightPosition, light);
    EXPECT_EQ(dialog->theta->value(), 349);
    EXPECT_EQ(dialog->phi->value(), 131);
    // The preview shows the texture data's own bitmap.
    EXPECT_EQ(dialog->Image1->Bitmap(), view->Tex->Bitmap.get());
}

TEST_F(Setup3d, PhiAndThetaSetTheLightDirection)
{
    struct Case { double phi, theta; float x, y, z; };
    const Case cases[] = {
        {0, 0, 1, 0, 0}, {123, 90, 0, 1, 0}, {90, 0, 0, 0, 1}, {360, 0, 1, 0, 0}, {180, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        dialog->phi->setValue(c.phi);
        dialog->theta->setValue(c.theta);
        dialog->thetaChange();
        EXPECT_NEAR(view->LightPosition[0], c.x, 1e-6) << c.phi << " " << c.theta;
        EXPECT_NEAR(view->LightPosition[1], c.y, 1e-6) << c.phi << " " << c.theta;
        EXPECT_NEAR(view->LightPosition[2], c.z, 1e-6) << c.phi << " " << c.theta;
        EXPECT_EQ(view->LightPosition[3], 1);
        if (c.phi == 360) {
            EXPECT_EQ(dialog->phi->value(), 0);   // 360 became 0
            EXPECT_EQ(dialog->windowTitle(), "1 0 0");
        }
    }
}

TEST_F(Setup3d, DraggingOnThePreviewTurnsTheLight)
{
    dialog->phi->setValue(10);
    dialog->theta->setValue(0);
    dialog->OpenGLControl1MouseDown(TMouseButton::Left, {}, 50, 50);
    dialog->OpenGLControl1MouseMove({}, 20, 50);
    EXPECT_EQ(dialog->phi->value(), 40);
    dialog->OpenGLControl1MouseMove({}, 70, 50);
    EXPECT_EQ(dialog->phi->value(), 350);
    dialog->OpenGLControl1MouseMove({}, 70, 20);   // up raises theta
    EXPECT_EQ(dialog->theta->value(), 30);
    dialog->OpenGLControl1MouseUp(TMouseButton::Left, {}, 70, 20);
    EXPECT_FALSE(dialog->SphereDrag);
    dialog->OpenGLControl1MouseMove({}, 0, 0);
    EXPECT_EQ(dialog->phi->value(), 350);

    // The preview draws a lit sphere.
    dialog->PageControl1->setCurrentIndex(5);
    const QImage sphere = dialog->OpenGLControl1->grabFramebuffer();
    EXPECT_GT(NonWhite(sphere.convertToFormat(QImage::Format_RGB32)), 100);
}

TEST_F(Setup3d, ControlsActOnTheViewAtOnce)
{
    dialog->xdrehbox->setValue(90);
    EXPECT_EQ(view->RotX, 90);
    dialog->zdrehbox->setValue(45.5);
    EXPECT_EQ(view->RotZ, 45.5f);

    dialog->xright->click();
    dialog->xright->click();
    EXPECT_NEAR(view->XLabelPos[0], -0.58, 1e-12);
    dialog->yup->click();
    EXPECT_NEAR(view->YLabelPos[1], -0.59, 1e-12);
    dialog->zdown->click();
    EXPECT_NEAR(view->ZLabelOffset[2], -0.01, 1e-12);
    dialog->ozfront->click();
    EXPECT_NEAR(view->TransZ, -2.09f, 1e-6);
    dialog->oxleft->click();
    EXPECT_NEAR(view->TransX, -0.01f, 1e-6);

    view->Topo->SetZScale(1);
    dialog->faktorUp->click();
    EXPECT_DOUBLE_EQ(view->Topo->ZScale, 0.9);
    EXPECT_DOUBLE_EQ(dialog->fak->value(), 0.9);
    EXPECT_FALSE(view->Topo->UpdateLock);
    view->Topo->SetZScale(1);
    dialog->faktorDown->click();
    EXPECT_DOUBLE_EQ(view->Topo->ZScale, 1.1);
    dialog->fak->setValue(2.5);
    EXPECT_DOUBLE_EQ(view->Topo->ZScale, 2.5);

    dialog->specvalue->setValue(1);
    const std::array<float, 4> spec = {1, 1, 1, 0.6f};
    EXPECT_EQ(view->LightSpecular, spec);
    dialog->shinevalue->setValue(80);
    EXPECT_EQ(view->Shininess, 80);

    dialog->axisfont->setCurrentIndex(6);
    EXPECT_EQ(view->FontIndex, 6);

    // A drag on the view shows its new angles in the boxes without acting back.
    view->OpenGLControl1MouseDown(TMouseButton::Left, {}, 0, 0);
    view->OpenGLControl1MouseMove({}, 30, 0);
    EXPECT_EQ(dialog->ydrehbox->value(), view->RotY);
    view->OpenGLControl1MouseUp(TMouseButton::Left, {}, 30, 0);
}

TEST_F(Setup3d, FillingShowsAHeightScaleOutsideTheBoxLimitsAndKeepsIt)
{
    // Heights 500 .. 502 give a scale far above the box's 100.
    for (double z : {251.0, 0.0002}) {
        SCOPED_TRACE(z);
        view->Topo->SetZScale(z);
        form->ToolcolorClick();
        EXPECT_DOUBLE_EQ(view->Topo->ZScale, z);
        EXPECT_DOUBLE_EQ(dialog->fak->value(), z);
    }
    // Filling for the next view neither clamps it nor acts back on the last one.
    view->Topo->SetZScale(251);
    form->ToolcolorClick();
    Tglwin* other = AddView();
    other->Topo->SetZScale(1);
    form->SetActiveWin(other);
    form->ToolcolorClick();
    EXPECT_EQ(dialog->Target, other);
    EXPECT_DOUBLE_EQ(other->Topo->ZScale, 1);
    EXPECT_DOUBLE_EQ(view->Topo->ZScale, 251);
    // The down button past the limit.
    other->Topo->SetZScale(95);
    dialog->faktorDown->click();
    EXPECT_DOUBLE_EQ(other->Topo->ZScale, 95 * 1.1);
    EXPECT_DOUBLE_EQ(dialog->fak->value(), 95 * 1.1);
}

namespace {
// Light 0's diffuse colour as the last painting of the view left it.
std::array<float, 4> PaintedDiffuse(Tglwin* v)
{
    v->OpenGLControl1->grabFramebuffer();   // paints
    v->OpenGLControl1->makeCurrent();
    std::array<float, 4> d{};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, d.data());
    v->OpenGLControl1->doneCurrent();
    return d;
}
} // namespace

TEST_F(Setup3d, DiffuseLeavesTheDefaultViewInOpenGLsFullLight)
{
    const std::array<float, 4> full = {1, 1, 1, 1};
    EXPECT_EQ(PaintedDiffuse(view), full);
    EXPECT_DOUBLE_EQ(dialog->diffvalue->value(), 0.2);

    // Twice the default value: twice the light; the fourth entry keeps its value.
    dialog->diffvalue->setValue(0.4);
    const std::array<float, 4> twice = PaintedDiffuse(view);
    EXPECT_FLOAT_EQ(twice[0], 2);
    EXPECT_FLOAT_EQ(twice[2], 2);
    EXPECT_FLOAT_EQ(twice[3], 1);
    dialog->resetall->click();
    EXPECT_EQ(PaintedDiffuse(view), full);
}

// The view beside an image at the screen's right edge and its setup dialog below a
// view at the bottom would leave the screen: both are kept inside it, also after
// "Reset All" refills the dialog.
TEST_F(Setup3d, ViewAndSetupStayInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TForm2* image = AddImage();
    image->move(area.right() - image->frameGeometry().width() - 5, area.bottom() - image->frameGeometry().height() - 5);
    Tglwin* v = Make3dView(*image);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_TRUE(area.contains(v->frameGeometry()));
    form->SetActiveWin(v);
    form->ToolcolorClick();
    ASSERT_EQ(dialog->Target, v);
    EXPECT_TRUE(area.contains(dialog->frameGeometry()));
    dialog->move(area.topLeft());
    dialog->resetall->click();
    EXPECT_TRUE(area.contains(dialog->frameGeometry()));
    EXPECT_NE(dialog->frameGeometry().topLeft(), area.topLeft());   // placed for the view again
}

TEST_F(Setup3d, ResetAllBringsBackTheDefaultsAndRefills)
{
    dialog->xdrehbox->setValue(12);
    dialog->xright->click();
    dialog->specvalue->setValue(0.9);
    dialog->resetall->click();
    EXPECT_EQ(view->RotX, 306);
    EXPECT_EQ(view->XLabelPos[0], -0.6);
    EXPECT_FLOAT_EQ(view->LightSpecular[0], 0.6f);
    EXPECT_EQ(dialog->xdrehbox->value(), 306);
    EXPECT_DOUBLE_EQ(dialog->specvalue->value(), 0.6);
}

TEST_F(Setup3d, ColorsOpensThePaletteEditorOnTheView)
{
    Tcolorwin editor;
    dialog->colorchange->click();
    EXPECT_EQ(editor.Target, view);
    EXPECT_TRUE(editor.isVisible());
    // A view that goes leaves the preview empty.
    form->DeleteWerte(view);
    EXPECT_EQ(dialog->Image1->Bitmap(), nullptr);
}
