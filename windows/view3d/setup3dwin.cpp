/*
 * Builds the dialog's tabs in code and connects the controls to handlers that act on the view held
 * in Target. ShowFor is the way in: it stores the view and copies its state into the controls;
 * before that Target is null and the handlers leave every view alone. Because a setValue fires the
 * same signal as a user's edit, filling must not reach the handlers' writes: the rotation and
 * material handlers test Updating, while the height scale and light angle handlers do not and are
 * held off with QSignalBlocker. The light preview reads the same Target, so a light change
 * repaints both the view and the sphere.
 */
#include "windows/view3d/setup3dwin.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/tex.h"
#include "core/topo.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "windows/view3d/choosewindow.h"
#include "windows/base/windowhooks.h"
#include "windows/base/floatspinedit.h"
#include "windows/view3d/glcontrol.h"
#include "windows/view3d/glwin.h"
#include <GL/gl.h>
#include <GL/glu.h>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <numbers>

// Set by the first dialog constructed and cleared by that same dialog's destructor, so it can be
// null before and after.
Tsetup3dwin* setup3dwin = nullptr;

namespace {

// Radians per degree: multiply degrees by it, divide radians by it.
constexpr double kDeg = std::numbers::pi / 180;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    return l;
}

// Nothing is connected yet when the limits are set here, so callers connect their handlers
// afterwards and see only later changes.
QDoubleSpinBox* MakeBox(QWidget* parent, const char* name, double lo, double hi, double step, int decimals,
                        QRect geometry)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(lo, hi);
    b->setSingleStep(step);
    b->setDecimals(decimals);
    b->setGeometry(geometry);
    return b;
}

// Whole turns off an angle until it lies in 0..360.
int WrapDegrees(int a)
{
    while (a > 360) a -= 360;
    while (a < 0) a += 360;
    // 360 itself is left as it is, since only values above it lose a turn: 370 gives 10, -20 gives
    // 340, 360 stays 360. thetaChange turns that last case into 0.
    return a;
}

// Meant for atan2 results, which lie in -180..180 degrees, so adding one turn is enough: -pi/2
// becomes 270.
double Degrees0To360(double radians)
{
    double d = radians / kDeg;
    if (d < 0) d += 360;
    return d;
}

} // namespace

Tsetup3dwin::Tsetup3dwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("setup3dwin"));
    setWindowTitle(QStringLiteral("setup3dwin"));
    // A second instance works but does not take over the global pointer.
    if (!setup3dwin) setup3dwin = this;
    CreateControls();
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tsetup3dwin::~Tsetup3dwin()
{
    // The preview only shows the texture data's bitmap; the texture data frees it.
    if (Image1) Image1->SetBitmap(nullptr);
    // An instance that never registered must not clear the pointer of the one that did.
    if (setup3dwin == this) setup3dwin = nullptr;
}

// The widgets belong to their Qt parents, so the member pointers are not deleted by hand. Signals
// fired while the controls are being built do no harm, because Target is still null.
void Tsetup3dwin::CreateControls()
{
    resize(299, 189);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 299, 158);

    // Makes a 22 x 22 arrow button. The page is the context object of the connection, so the
    // handler is disconnected when the page goes.
    auto arrow = [](QWidget* page, const char* name, Qt::ArrowType type, int x, int y, auto handler) {
        auto* b = new QToolButton(page);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setGeometry(x, y, 22, 22);
        QObject::connect(b, &QToolButton::clicked, page, handler);
        return b;
    };

    // Object
    auto* objectPage = new QWidget;
    objectPage->setObjectName(QStringLiteral("Objectmove"));
    PageControl1->addTab(objectPage, QStringLiteral("Object"));
    MakeLabel(objectPage, "Label13", QStringLiteral("Position"), 8, 4);
    oyup = arrow(objectPage, "oyup", Qt::UpArrow, 30, 22, [this] { MoveObject(0, 0.01f, 0); });
    oxleft = arrow(objectPage, "oxleft", Qt::LeftArrow, 8, 44, [this] { MoveObject(-0.01f, 0, 0); });
    oxright = arrow(objectPage, "oxright", Qt::RightArrow, 52, 44, [this] { MoveObject(0.01f, 0, 0); });
    oydown = arrow(objectPage, "oydown", Qt::DownArrow, 30, 66, [this] { MoveObject(0, -0.01f, 0); });
    ozback = arrow(objectPage, "ozback", Qt::UpArrow, 90, 22, [this] { MoveObject(0, 0, -0.01f); });
    ozfront = arrow(objectPage, "ozfront", Qt::DownArrow, 90, 66, [this] { MoveObject(0, 0, 0.01f); });
    for (QToolButton* b : {ozback, ozfront}) b->setAutoRaise(false);   // the sunken pair
    MakeLabel(objectPage, "Label14", QStringLiteral("Y"), 34, 92);
    MakeLabel(objectPage, "Label15", QStringLiteral("Z"), 96, 92);
    MakeLabel(objectPage, "Label6", QStringLiteral("Rotation"), 150, 4);
    MakeLabel(objectPage, "Label7", QStringLiteral("X"), 150, 26);
    MakeLabel(objectPage, "Label8", QStringLiteral("Y"), 150, 54);
    MakeLabel(objectPage, "Label9", QStringLiteral("Z"), 150, 82);
    xdrehbox = MakeBox(objectPage, "xdrehbox", 0, 360, 1, 1, QRect(166, 22, 80, 24));
    ydrehbox = MakeBox(objectPage, "ydrehbox", 0, 360, 1, 1, QRect(166, 50, 80, 24));
    zdrehbox = MakeBox(objectPage, "zdrehbox", 0, 360, 1, 1, QRect(166, 78, 80, 24));
    // The three boxes share one handler, which ignores the signal's value and rereads all of them.
    for (QDoubleSpinBox* b : {xdrehbox, ydrehbox, zdrehbox})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { xdrehboxChange(); });

    // X-, Y- and Z-axis labels
    auto axisPage = [&](const char* name, const QString& caption, const char* label) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(page, caption);
        MakeLabel(page, label, QStringLiteral("Position"), 8, 4);
        return page;
    };
    QWidget* xpage = axisPage("xaxis", QStringLiteral("X-Axis"), "Label4");
    xleft = arrow(xpage, "xleft", Qt::LeftArrow, 8, 44, [this] { MoveLabel(0, -0.01, 0, 0); });
    xright = arrow(xpage, "xright", Qt::RightArrow, 52, 44, [this] { MoveLabel(0, 0.01, 0, 0); });
    xup = arrow(xpage, "xup", Qt::UpArrow, 30, 22, [this] { MoveLabel(0, 0, 0.01, 0); });
    xdown = arrow(xpage, "xdown", Qt::DownArrow, 30, 66, [this] { MoveLabel(0, 0, -0.01, 0); });
    QWidget* ypage = axisPage("yaxis", QStringLiteral("Y-Axis"), "Label3");
    yleft = arrow(ypage, "yleft", Qt::LeftArrow, 8, 44, [this] { MoveLabel(1, -0.01, 0, 0); });
    yright = arrow(ypage, "yright", Qt::RightArrow, 52, 44, [this] { MoveLabel(1, 0.01, 0, 0); });
    yup = arrow(ypage, "yup", Qt::UpArrow, 30, 22, [this] { MoveLabel(1, 0, 0.01, 0); });
    ydown = arrow(ypage, "ydown", Qt::DownArrow, 30, 66, [this] { MoveLabel(1, 0, -0.01, 0); });
    QWidget* zpage = axisPage("TabSheet1", QStringLiteral("Z-Axis"), "Label2");
    zleft = arrow(zpage, "zleft", Qt::LeftArrow, 8, 44, [this] { MoveLabel(2, -0.01, 0, 0); });
    zright = arrow(zpage, "zright", Qt::RightArrow, 52, 44, [this] { MoveLabel(2, 0.01, 0, 0); });
    // On this page up and down change the third component; on the X and Y pages they change the
    // second.
    zup = arrow(zpage, "zup", Qt::UpArrow, 30, 22, [this] { MoveLabel(2, 0, 0, 0.01); });
    zdown = arrow(zpage, "zdown", Qt::DownArrow, 30, 66, [this] { MoveLabel(2, 0, 0, -0.01); });
    MakeLabel(zpage, "Label1", QStringLiteral("Scale"), 150, 4);
    faktorUp = arrow(zpage, "faktor", Qt::UpArrow, 150, 22, [this] { faktorClick(true); });
    faktorDown = arrow(zpage, "faktorDown", Qt::DownArrow, 150, 44, [this] { faktorClick(false); });
    fak = new TFloatSpinEdit(zpage);
    fak->setObjectName(QStringLiteral("fak"));
    // 0 is kept out because the scale is a divisor. ShowZScale widens these limits when a view's
    // scale lies outside them.
    fak->setRange(0.001, 100);
    fak->setSingleStep(0.1);
    fak->setGeometry(176, 30, 90, 24);
    connect(fak, &QDoubleSpinBox::valueChanged, this, [this] { fakChange(); });

    // Texture
    auto* texPage = new QWidget;
    texPage->setObjectName(QStringLiteral("Texture"));
    PageControl1->addTab(texPage, QStringLiteral("Texture"));
    colorchange = new QPushButton(QStringLiteral("Colors"), texPage);
    colorchange->setObjectName(QStringLiteral("colorchange"));
    colorchange->setGeometry(8, 10, 75, 25);
    connect(colorchange, &QPushButton::clicked, this, [this] { colorchangeClick(); });
    texchange = new QPushButton(QStringLiteral("Texture"), texPage);
    texchange->setObjectName(QStringLiteral("texchange"));
    texchange->setGeometry(8, 44, 75, 25);
    connect(texchange, &QPushButton::clicked, this, [this] { texchangeClick(); });
    Image1 = new TPictureControl(texPage);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(150, 4, 100, 100);
    Image1->SetStretch(true);
    Image1->SetProportional(true);

    // Light
    auto* lightPage = new QWidget;
    lightPage->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(lightPage, QStringLiteral("Light"));
    MakeLabel(lightPage, "Label10", QStringLiteral("Specular"), 8, 6);
    MakeLabel(lightPage, "Label11", QStringLiteral("Ambient"), 8, 34);
    MakeLabel(lightPage, "Label12", QStringLiteral("Diffuse"), 8, 62);
    specvalue = MakeBox(lightPage, "specvalue", 0, 1, 0.01, 2, QRect(64, 2, 60, 24));
    ambvalue = MakeBox(lightPage, "ambvalue", 0, 1, 0.01, 2, QRect(64, 30, 60, 24));
    diffvalue = MakeBox(lightPage, "diffvalue", 0, 1, 0.01, 2, QRect(64, 58, 60, 24));
    shinevalue = MakeBox(lightPage, "shinevalue", 0, 100, 1, 0, QRect(64, 86, 60, 24));
    for (QDoubleSpinBox* b : {specvalue, ambvalue, diffvalue, shinevalue})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { specvalueChange(); });
    phi = MakeBox(lightPage, "phi", 0, 360, 1, 0, QRect(130, 2, 56, 24));
    theta = MakeBox(lightPage, "theta", 0, 360, 1, 0, QRect(130, 30, 56, 24));
    for (QDoubleSpinBox* b : {phi, theta})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { thetaChange(); });
    OpenGLControl1 = new TOpenGLControl(lightPage);
    OpenGLControl1->setObjectName(QStringLiteral("OpenGLControl1"));
    OpenGLControl1->setGeometry(190, 2, 106, 102);
    OpenGLControl1->OnPaint = [this] { OpenGLControl1Paint(); };
    OpenGLControl1->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { OpenGLControl1MouseDown(b, s, x, y); };
    OpenGLControl1->OnMouseMove = [this](TShiftState s, int x, int y) { OpenGLControl1MouseMove(s, x, y); };
    OpenGLControl1->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { OpenGLControl1MouseUp(b, s, x, y); };

    Label5 = MakeLabel(this, "Label5", QStringLiteral("Axis Font"), 8, 166);
    axisfont = new QComboBox(this);
    axisfont->setObjectName(QStringLiteral("axisfont"));
    // The order matters: axisfontChange stores the list position directly as the view's FontIndex,
    // and the seven entries stand in the order of the seven FontIds.
    axisfont->addItems({QStringLiteral("9 by 15"), QStringLiteral("8 by 13"), QStringLiteral("Times Roman 10"),
                        QStringLiteral("Times Roman 24"), QStringLiteral("Helvetica 10"),
                        QStringLiteral("Helvetica 12"), QStringLiteral("Helvetica 18")});
    // Matches the initial FontIndex of a view. It is set before the connect, so it triggers no
    // handler.
    axisfont->setCurrentIndex(4);
    axisfont->setGeometry(64, 162, 120, 24);
    connect(axisfont, &QComboBox::currentIndexChanged, this, [this] { axisfontChange(); });
    resetall = new QPushButton(QStringLiteral("Reset All"), this);
    resetall->setObjectName(QStringLiteral("resetall"));
    resetall->setGeometry(214, 162, 80, 25);
    connect(resetall, &QPushButton::clicked, this, [this] { resetallClick(); });
}

// ------------------------------------------------------------------ filling

void Tsetup3dwin::ShowFor(Tglwin* view)
{
    if (!view) return;
    // Without this flag, setting the first rotation box would run xdrehboxChange, which would
    // write the old contents of the other two into the new view before they are read. The material
    // boxes have the same problem.
    Updating = true;
    // A QPointer, so it becomes null by itself when the view is destroyed; that is why the
    // handlers test it on each call.
    Target = view;
    MoveOnScreen(this, QPoint(view->LeftEdge(), view->TopEdge() + view->height() + 25));
    xdrehbox->setValue(view->RotX);
    ydrehbox->setValue(view->RotY);
    zdrehbox->setValue(view->RotZ);
    ShowZScale(view->Topo->ZScale);
    // One entry stands for red, green and blue, because specvalueChange writes the same value to
    // all three.
    specvalue->setValue(view->LightSpecular[1]);
    ambvalue->setValue(view->LightAmbient[1]);
    diffvalue->setValue(view->LightDiffuse[1]);
    shinevalue->setValue(view->Shininess);
    {
        // The two boxes show where the view's light is; filling does not move it.
        QSignalBlocker b1(phi), b2(theta);
        // The blockers are needed besides Updating because thetaChange does not test that flag. It
        // would replace the position with a unit vector made from whole degrees.
        const auto& p = view->LightPosition;
        // theta is the height above the x-z plane, phi the direction within it from x towards z. A
        // light set with phi 0 and theta 120 is at x = -0.5, y = 0.866 and reads back as theta 60,
        // phi 180: other numbers, same direction.
        theta->setValue(Degrees0To360(std::atan2(double(p[1]), std::hypot(double(p[0]), double(p[2])))));
        phi->setValue(Degrees0To360(std::atan2(double(p[2]), double(p[0]))));
    }
    ShowTexturePreview();
    setWindowTitle("Setup for " + (view->ScreenName ? view->ScreenName->FullName() : QString()));
    show();
    raise();
    OpenGLControl1->update();
    Updating = false;
}

void Tsetup3dwin::ShowTexturePreview()
{
    if (!Target) return;
    TBitmap* picture = Target->Tex->Bitmap.get();
    // Image1 only borrows the bitmap, which stays owned by Tex. The repaint is requested last,
    // after UpdateBitmap has run.
    Image1->SetBitmap(picture);
    Target->Tex->UpdateBitmap();
    Image1->update();
}

void Tsetup3dwin::ShowRotation()
{
    if (!Target) return;
    // Unblocked, the first setValue would write the stale Y and Z boxes back into the view and
    // stop the drag's changes. The boxes also round to one decimal, so 12.34 would return as 12.3.
    const QSignalBlocker bx(xdrehbox), by(ydrehbox), bz(zdrehbox);
    xdrehbox->setValue(Target->RotX);
    ydrehbox->setValue(Target->RotY);
    zdrehbox->setValue(Target->RotZ);
}

void Tsetup3dwin::RepaintTarget()
{
    if (Target) Target->Redraw();
}

// ------------------------------------------------------------------ controls

void Tsetup3dwin::xdrehboxChange()
{
    if (Updating || !Target) return;
    Target->RotX = float(xdrehbox->value());
    Target->RotY = float(ydrehbox->value());
    Target->RotZ = float(zdrehbox->value());
    RepaintTarget();
}

void Tsetup3dwin::MoveObject(float dx, float dy, float dz)
{
    if (!Target) return;
    Target->TransX += dx;
    Target->TransY += dy;
    Target->TransZ += dz;
    RepaintTarget();
}

void Tsetup3dwin::MoveLabel(int axis, double dx, double dy, double dz)
{
    if (!Target) return;
    // 0 selects the X label, 1 the Y label and any other value the Z offset.
    auto& pos = axis == 0 ? Target->XLabelPos : axis == 1 ? Target->YLabelPos : Target->ZLabelOffset;
    pos[0] += dx;
    pos[1] += dy;
    pos[2] += dz;
    RepaintTarget();
}

void Tsetup3dwin::fakChange()
{
    if (!Target) return;
    Target->Topo->SetZScale(fak->value());
    RepaintTarget();
}

void Tsetup3dwin::ShowZScale(double zscale)
{
    // Only shown: a clamp by the limits must not be written back into the view.
    const QSignalBlocker block(fak);
    // The limits come before the value, since setValue clamps to them. For data from 999 to 1000
    // the starting scale is 1000, so the upper limit becomes 1000 instead of cutting it to 100.
    // They are worked out afresh each time, so a later scale of 2 restores 0.001..100.
    fak->setRange(std::min(0.001, zscale), std::max(100.0, zscale));
    fak->setValue(zscale);
}

void Tsetup3dwin::faktorClick(bool up)
{
    if (!Target) return;
    Ttopo& topo = *Target->Topo;
    // ZScale is written directly, so the change is bracketed by BeginUpdate and EndUpdate, and the
    // unlock comes before the repaint.
    topo.BeginUpdate();
    // Up: a smaller divisor, a taller surface.
    topo.ZScale *= up ? 0.9 : 1.1;
    // The box follows with its signal blocked, otherwise fakChange would set the scale a second
    // time from the box's rounded value.
    ShowZScale(topo.ZScale);
    topo.EndUpdate();
    RepaintTarget();
}

void Tsetup3dwin::axisfontChange()
{
    if (!Target) return;
    Target->FontIndex = axisfont->currentIndex();
    RepaintTarget();
}

// Writes equal red, green and blue, so the light stays grey; the fourth entry of each array is
// untouched.
void Tsetup3dwin::specvalueChange()
{
    if (Updating || !Target) return;
    for (int i = 0; i < 3; ++i) {
        Target->LightSpecular[size_t(i)] = float(specvalue->value());
        Target->LightDiffuse[size_t(i)] = float(diffvalue->value());
        Target->LightAmbient[size_t(i)] = float(ambvalue->value());
    }
    Target->Shininess = float(shinevalue->value());
    RepaintTarget();
    OpenGLControl1->update();
}

void Tsetup3dwin::thetaChange()
{
    // 360 and 0 are the same direction, and the jump lets the box be stepped upwards past a full
    // turn instead of stopping at its limit.
    if (phi->value() == 360) phi->setValue(0);     // runs this handler again with 0
    if (theta->value() == 360) theta->setValue(0);
    if (!Target) return;
    // Spherical to Cartesian with y up: phi 90 and theta 30 give x = 0, y = 0.5, z = 0.866. The
    // result has length 1, and the fourth component of the position is kept.
    const double p = phi->value() * kDeg, t = theta->value() * kDeg;
    auto& light = Target->LightPosition;
    light[0] = float(std::cos(p) * std::cos(t));
    light[2] = float(std::sin(p) * std::cos(t));
    light[1] = float(std::sin(t));
    // Replaces the "Setup for" title until the next ShowFor.
    setWindowTitle(FloatToStr(light[0], 7) + " " + FloatToStr(light[1], 7) + " " + FloatToStr(light[2], 7));
    RepaintTarget();
    OpenGLControl1->update();
}

void Tsetup3dwin::colorchangeClick()
{
    // Does nothing while no colour editor is hooked in.
    if (Target && WindowHooks.OpenColorEditor) WindowHooks.OpenColorEditor(Target);
}

void Tsetup3dwin::texchangeClick()
{
    if (Target && chooser) chooser->ShowFor(Target, false);
}

void Tsetup3dwin::resetallClick()
{
    if (!Target) return;
    Target->ResetView();
    RepaintTarget();
    // Refills the boxes from the reset view, so it must come after ResetView. It also puts the
    // dialog back below the view.
    ShowFor(Target);
}

// ------------------------------------------------------------------ light preview

void Tsetup3dwin::OpenGLControl1MouseDown(TMouseButton button, TShiftState, int x, int y)
{
    if (button != TMouseButton::Left) return;
    SphereDrag = true;
    // The angles at the press are kept, so each move is computed from the press point and rounding
    // does not add up along the drag.
    PressPhi = nearest(phi->value());
    PressX = x;
    PressTheta = nearest(theta->value());
    PressY = y;
}

void Tsetup3dwin::OpenGLControl1MouseMove(TShiftState, int x, int y)
{
    if (!SphereDrag) return;
    // One pixel is one degree, and moving left or up increases the angle. Pressed at x = 50 with
    // phi 10 and moved to x = 80: 50 - 80 + 10 = -20, which wraps to 340.
    phi->setValue(WrapDegrees(PressX - x + PressPhi));
    theta->setValue(WrapDegrees(PressY - y + PressTheta));
    // setValue signals only a changed value; this call applies the angles even when neither box
    // changed.
    thetaChange();
}

void Tsetup3dwin::OpenGLControl1MouseUp(TMouseButton button, TShiftState, int, int)
{
    if (button == TMouseButton::Left) SphereDrag = false;
}

void Tsetup3dwin::OpenGLControl1Paint()
{
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // glColor now sets the specular material colour only. The face and mode are chosen before
    // GL_COLOR_MATERIAL is enabled, so the current colour does not overwrite the default ambient
    // and diffuse material first.
    glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The lower bound of 1 avoids a division by zero for a control without height.
    gluPerspective(45, double(OpenGLControl1->width()) / std::max(OpenGLControl1->height(), 1), 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Without a view the control is still cleared to white, just without a sphere.
    if (!Target) return;
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // OpenGL transforms a light position by the model-view matrix current at the call. Here that
    // is the identity, so the sphere shows the light at the angles in the boxes, without the
    // view's rotation, and the shift below does not affect it.
    SetLight0(*Target);
    // At distance 1 the 45 degree view is about 0.83 high, so the sphere of radius 0.2 fills
    // roughly half of it and lies well within the clipping planes.
    glTranslatef(0, 0, -1);
    glColor3f(0.5f, 0.5f, 0.5f);
    GLUquadric* sphere = gluNewQuadric();
    // Lighting needs normals; one per vertex gives smooth shading across the 32 x 32 facets.
    gluQuadricNormals(sphere, GLU_SMOOTH);
    gluSphere(sphere, 0.2, 32, 32);
    // A new quadric is made on each paint, so leaving this out would leak one each time.
    gluDeleteQuadric(sphere);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}
