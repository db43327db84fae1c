/*
 * Shows a surface (Topo) draped with a colour texture (Tex) in an OpenGL control, with lighting
 * and three axis labels. Mouse, wheel and dialog values change plain view fields and then request
 * a repaint; OpenGLControl1Paint turns those fields into GL state, drawing the whole scene anew
 * each time. IconValid links painting to the window list: while it is false, the next paint also
 * reads the frame back as a thumbnail. The setup dialog, when its target is this view, is kept in
 * step with the rotation and the texture preview.
 */
#include "windows/view3d/glwin.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/tex.h"
#include "core/topo.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "windows/view3d/glcontrol.h"
#include "windows/view3d/setup3dwin.h"
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <qguiapplication_platform.h>
#include <algorithm>
#include <vector>

namespace {

// The seven bitmap fonts by their GLUT numbers 2..8, in the setup dialog's order.
void* FontOfId(int32_t id)
{
    // An id outside 2..8 gives null, on which DrawLabels leaves the labels out.
    switch (id) {
    case 2: return GLUT_BITMAP_9_BY_15;
    case 3: return GLUT_BITMAP_8_BY_13;
    case 4: return GLUT_BITMAP_TIMES_ROMAN_10;
    case 5: return GLUT_BITMAP_TIMES_ROMAN_24;
    case 6: return GLUT_BITMAP_HELVETICA_10;
    case 7: return GLUT_BITMAP_HELVETICA_12;
    case 8: return GLUT_BITMAP_HELVETICA_18;
    default: return nullptr;
    }
}

bool XDisplayOpen()
{
#if QT_CONFIG(xcb)
    // On another platform plugin, such as Wayland, there is no X display for GLUT to share, so the
    // answer is false.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->display();
#else
    return false;
#endif
}

} // namespace

void SetLight0(const Tglwin& view)
{
    // "Diffuse" scales the light's diffuse colour against its default value, so the
    // default view keeps OpenGL's full diffuse light (1, 1, 1, 1).
    std::array<float, 4> diffuse{};
    for (size_t i = 0; i < diffuse.size(); ++i) diffuse[i] = view.LightDiffuse[i] / kDefaultDiffuse;
    glLightfv(GL_LIGHT0, GL_SPECULAR, view.LightSpecular.data());
    // GL transforms the position by the modelview matrix in force at this call. The paint code
    // calls this after its translation and rotations, so the light turns with the surface.
    glLightfv(GL_LIGHT0, GL_POSITION, view.LightPosition.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, view.LightAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    glMaterialf(GL_FRONT, GL_SHININESS, view.Shininess);
}

// Brings an angle into 0..360, both ends included: 370 becomes 10, -30 becomes 330, and 360 stays
// 360.
float WrapAngle(float degrees)
{
    while (degrees > 360) degrees -= 360;
    while (degrees < 0) degrees += 360;
    return degrees;
}

Tglwin::Tglwin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName)
    : Tbasewin(width, height, std::move(screenName), QSize(256, 256))
{
    OpenGLControl1 = new TOpenGLControl(this);
    OpenGLControl1->setObjectName(QStringLiteral("OpenGLControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OpenGLControl1);
    OpenGLControl1->OnPaint = [this] { OpenGLControl1Paint(); };
    OpenGLControl1->OnResize = [this](int w, int h) { OpenGLControl1Resize(w, h); };
    OpenGLControl1->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { OpenGLControl1MouseDown(b, s, x, y); };
    OpenGLControl1->OnMouseMove = [this](TShiftState s, int x, int y) { OpenGLControl1MouseMove(s, x, y); };
    OpenGLControl1->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { OpenGLControl1MouseUp(b, s, x, y); };
    OpenGLControl1->OnDblClick = [this] { OpenGLControl1DblClick(); };
    OpenGLControl1->OnMouseWheel = [this](TShiftState s, bool down) {
        if (down) OpenGLControl1MouseWheelDown(s);
        else OpenGLControl1MouseWheelUp(s);
    };
    OpenGLControl1->OnKeyPress = [this](QChar c) { OpenGLControl1KeyPress(c); };

    InitGlutOnce();
    ResetView();
    Topo = std::make_unique<Ttopo>();
    // The surface data needs this control's context for its display lists; the callback reports
    // false as long as there is none.
    Topo->MakeCurrent = [c = OpenGLControl1] { return c->MakeCurrent(); };
    Tex = std::make_unique<Ttex>();
    Bitmap = std::make_unique<TBitmap>();
    IconValid = false;
}

Tglwin::~Tglwin()
{
    // The lists die with the control's context; their numbers are never reused.
    if (Topo) Topo->MakeCurrent = nullptr;
    // The setup dialog's preview shows the texture data's bitmap, which goes now.
    if (setup3dwin && setup3dwin->Target == this) setup3dwin->Image1->SetBitmap(nullptr);
}

void Tglwin::InitGlutOnce()
{
    if (!Form1 || Form1->GlutReady) return;
    // Without an X display freeglut would end the program; the labels are then left out.
    if (!XDisplayOpen()) return;
    // freeglut ends the process on a second glutInit: once per process, whichever
    // main window asks (the tests make several).
    static bool initialised = false;
    if (!initialised) {
        // glutInit takes the argument count by pointer and may alter the array, so it gets
        // writable locals with the usual closing null.
        int argc = 1;
        char empty[1] = {0};
        char* argv[2] = {empty, nullptr};
        glutInit(&argc, argv);
        initialised = true;
    }
    Form1->GlutReady = true;
}

// Sets the fields without asking for a repaint; a caller with a visible window has to do that
// itself.
void Tglwin::ResetView()
{
    IconValid = false;
    FontIds = {2, 3, 4, 5, 6, 7, 8};
    XLabelPos = {-0.6, 0, 0};
    YLabelPos = {0, -0.6, 0};
    ZLabelOffset = {-0.5, 0.5, 0};
    // An index into FontIds, not a font id: 4 picks FontIds[4] = 6, which FontOfId maps to
    // Helvetica 10.
    FontIndex = 4;
    RotX = 306;
    // 180 is the neutral position, because the paint code subtracts 180 before rotating.
    RotY = 180;
    RotZ = 24;
    TransX = 0;
    TransY = 0;
    // The eye sits at 0 and looks along negative z, so this puts the scene 2.1 units in front of
    // it, within the clipping range of 0.1 to 100.
    TransZ = -2.1f;
    Shininess = 25;
    LightSpecular = {0.6f, 0.6f, 0.6f, 0.6f};
    LightAmbient = {0.2f, 0.2f, 0.2f, 0.2f};
    LightPosition = {-0.7f, -0.2f, 0.8f, 1.0f};
    LightDiffuse = {kDefaultDiffuse, kDefaultDiffuse, kDefaultDiffuse, kDefaultDiffuse};
}

void Tglwin::Redraw() { OpenGLControl1->update(); }

void Tglwin::TextureChanged()
{
    // This prepares the pixels in memory; they reach GL with the upload in the next paint.
    Tex->BuildTexture();
    OpenGLControl1->update();
    // The setup dialog's preview shows the texture data's bitmap, just re-rendered.
    if (setup3dwin && setup3dwin->Target == this) setup3dwin->Image1->update();
}

void Tglwin::UpdateIcon()
{
    RenderToBitmap();
    // An empty frame has nothing to scale, so the icon's picture is then left as it was.
    if (Bitmap->Width() > 0 && Bitmap->Height() > 0) NIcon->Canvas().StretchDraw(Rect(0, 0, 32, 32), *Bitmap);
    NIcon->EndUpdate();
    Tbasewin::UpdateIcon();
}

// ------------------------------------------------------------------ painting

void Tglwin::SetupProjection(int width, int height)
{
    // The field of view is 45 degrees vertically, so a wider window shows more at the sides: 800 x
    // 400 gives an aspect of 2. It ends with the modelview matrix selected and reset, which the
    // transformations in the paint code rely on.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(width) / double(std::max(height, 1)), 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Tglwin::OpenGLControl1Paint()
{
    // Two zero bounds stand for a range not yet determined. It is settled here, ahead of the
    // upload, so this same frame shows the right colours.
    if (Tex->Min == 0 && Tex->Max == 0) {
        Tex->RecalcRange();
        // The recalculated range must reach the texture, not only the numbers.
        Tex->BuildTexture();
    }
    // Display lists need a current context, which Qt guarantees during painting, so pending ones
    // are compiled here before they are called.
    if (Topo->ListsPending) Topo->CompileLists();

    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The tracked property is chosen before tracking is switched on; otherwise the default mode
    // would at once overwrite the ambient and diffuse material with the current colour.
    glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
    glEnable(GL_COLOR_MATERIAL);
    // The texture rows follow each other without padding. The default alignment of 4 would expect
    // fill bytes after rows whose length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    glTexImage2D(GL_TEXTURE_2D, 0, 3, Ttex::kSize, Ttex::kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, Tex->Texture.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A filter without mipmaps is required: the default one expects them, and with just level 0
    // loaded the texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Texels are multiplied by the lit colour, so the shading stays visible through the texture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);

    SetupProjection(OpenGLControl1->width(), OpenGLControl1->height());
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    // GL applies the last call first: the surface turns about its own z axis, then about y and x,
    // and is moved away at the end. Reordering these lines changes what each drag direction does.
    glTranslatef(TransX, TransY, TransZ);
    glRotatef(RotX, 1, 0, 0);
    glRotatef(RotY - 180, 0, 1, 0);
    glRotatef(RotZ, 0, 0, 1);

    SetLight0(*this);

    glCallList(GLuint(Topo->ListId1));
    // The second list is drawn lit but untextured.
    glDisable(GL_TEXTURE_2D);
    glCallList(GLuint(Topo->ListId2));
    // With lighting on, the raster colour of the labels would come from the light calculation
    // instead of glColor.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);

    // Labels are drawn before the icon is taken, so the thumbnail contains them.
    DrawLabels();
    // Qt presents the frame once this handler returns.
    if (!IconValid) UpdateIcon();
}

void Tglwin::DrawLabels()
{
    if (!Form1 || !Form1->GlutReady) return;
    void* font = FontOfId(FontIds[size_t(std::clamp(FontIndex, 0, 6))]);
    if (!font) return;
    const int32_t w = Topo->Width, h = Topo->Height;
    // The longer side is the unit for the z label's height. With 200 x 100 values h / m - 1 is
    // -0.5, and the default offset of 0.5 brings y to 0. The lower bound of 1 avoids dividing by
    // zero on an empty surface.
    const double m = std::max(std::max(w, h), 1);
    const double zs = Topo->ZScale != 0 ? Topo->ZScale : 1.0;
    struct Label {
        double x, y, z;
        QString text;
    };
    const Label labels[3] = {
        {XLabelPos[0], XLabelPos[1], XLabelPos[2],
         "X: " + FloatToStrFixed(Topo->XSize, 1) + " " + Topo->XUnit},
        {YLabelPos[0], YLabelPos[1], YLabelPos[2],
         "Y: " + FloatToStrFixed(Topo->YSize, 1) + " " + Topo->YUnit},
        {ZLabelOffset[0], h / m - 1 + ZLabelOffset[1], 1 / zs / 2 + ZLabelOffset[2],
         "Z: " + FloatToStrFixed(Topo->Max - Topo->Min, 1) + " " + Topo->ZUnit},
    };
    // The viewport is in device pixels, and the flat projection below takes its size from it.
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    for (const Label& l : labels) {
        glColor3f(0, 0, 0);   // the raster colour is taken here
        // The point goes through the 3D matrices now and is kept in window coordinates, so the
        // matrix changes that follow do not move the text. If the point is clipped, GL draws no
        // characters for this label.
        glRasterPos3d(l.x, l.y, l.z);
        const QByteArray bytes = l.text.toLatin1();   // µ is the font's byte 0xB5
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(0, vp[2], 0, vp[3]);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // The raster position carries a depth; without this the surface could hide the text.
        glDisable(GL_DEPTH_TEST);
        glColor3f(0, 0, 0);
        // Where char is signed, 0xB5 would reach GLUT as -75 without the cast.
        for (char c : bytes) glutBitmapCharacter(font, static_cast<unsigned char>(c));
        // Both stacks are popped, as the next label's position needs the 3D matrices again.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
    }
}

void Tglwin::OpenGLControl1Resize(int width, int height)
{
    height = std::max(height, 1);
    const qreal dpr = OpenGLControl1->devicePixelRatioF();
    // Qt reports logical pixels while GL wants device pixels: 400 x 300 at a ratio of 1.5 needs a
    // viewport of 600 x 450. The projection uses just the ratio of the sides, so it can take the
    // logical size.
    glViewport(0, 0, GLsizei(width * dpr), GLsizei(height * dpr));
    SetupProjection(width, height);
}

// ------------------------------------------------------------------ read-back

void Tglwin::ReadFrame(TBitmap& into)
{
    // Needs the context to be current. The size comes from the viewport, so the bitmap is in
    // device pixels.
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    const int w = std::max(vp[2], 0), h = std::max(vp[3], 0);
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (w > 0 && h > 0) glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    into.SetSize(w, h);
    for (int r = 0; r < h; ++r) {
        QRgb* line = into.ScanLine(h - 1 - r);
        const uint8_t* p = rgba.data() + size_t(r) * size_t(w) * 4;
        // Alpha is dropped and qRgb makes each pixel opaque; the background was cleared with alpha
        // 0.
        for (int x = 0; x < w; ++x, p += 4) line[x] = qRgb(p[0], p[1], p[2]);
    }
}

void Tglwin::RenderToBitmap()
{
    // While painting, the frame is read directly, since a grab would start another paint inside
    // this one.
    if (OpenGLControl1->Painting()) {
        ReadFrame(*Bitmap);
        return;
    }
    // Outside painting the control's frame may be stale or not exist yet: draw one.
    Bitmap->Assign(OpenGLControl1->grabFramebuffer());
}

// ------------------------------------------------------------------ mouse and keys

void Tglwin::OpenGLControl1MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The button and Shift choose the drag at the press, so letting go of Shift midway does not
    // change it. PressA and PressB hold the x and y translation for a Shift drag, and RotY and
    // RotX otherwise.
    if (shift.Shift) {
        if (button == TMouseButton::Left) PanDrag = true;
        if (button == TMouseButton::Right) ZoomDrag = true;
        PressTransZ = TransZ;
        PressA = TransX;
        PressX = float(x);
        PressB = TransY;
        PressY = float(y);
        return;
    }
    if (button == TMouseButton::Middle) resize(Topo->Width, Topo->Height);
    if (button == TMouseButton::Left) RotateDrag = true;
    if (button == TMouseButton::Right) TurnDrag = true;
    PressTransZ = TransZ;
    PressA = RotY;
    PressX = float(x);
    PressB = RotX;
    PressY = float(y);
    PressRotZ = RotZ;
    PressX2 = float(x);
}

void Tglwin::OpenGLControl1MouseMove(TShiftState, int x, int y)
{
    const float fx = float(x), fy = float(y);
    const float cw = float(std::max(OpenGLControl1->width(), 1));
    const float ch = float(std::max(OpenGLControl1->height(), 1));
    // Each move is computed from the values at the press, so rounding does not add up. One pixel
    // is one degree: RotX 306 and 60 pixels down give 366, wrapped to 6.
    if (RotateDrag) {
        RotY = WrapAngle(fx - PressX + PressA);
        RotX = WrapAngle(fy - PressY + PressB);
        if (setup3dwin && setup3dwin->Target == this) setup3dwin->ShowRotation();
        OpenGLControl1->update();
    }
    if (TurnDrag) {
        // Dragging right lowers the angle: from 24, 30 pixels give -6, wrapped to 354.
        RotZ = WrapAngle(PressX2 - fx + PressRotZ);
        if (setup3dwin && setup3dwin->Target == this) setup3dwin->ShowRotation();
        OpenGLControl1->update();
    }
    if (PanDrag) {
        // A drag across the full control moves the scene by one unit. The y difference is reversed
        // because widget y grows downwards and GL y upwards.
        TransX = (fx - PressX) / cw + PressA;
        TransY = (PressY - fy) / ch + PressB;
        OpenGLControl1->update();
    }
    if (ZoomDrag) {
        TransZ = (PressY - fy) / ch + PressTransZ;
        OpenGLControl1->update();
    }
}

void Tglwin::OpenGLControl1MouseUp(TMouseButton, TShiftState, int, int)
{
    // Releasing any button ends all drags. The thumbnail is renewed here rather than on each move,
    // which keeps dragging free of read-backs.
    RotateDrag = TurnDrag = PanDrag = ZoomDrag = false;
    IconValid = false;
    OpenGLControl1->update();
}

void Tglwin::OpenGLControl1MouseWheelDown(TShiftState shift)
{
    // Shift alone moves the scene nearer by 0.1; any other combination shrinks the window by a
    // tenth. The opposite notch does not restore the size exactly: 300 goes to 270, then to 297.
    if (shift.Shift && !shift.Ctrl && !shift.Alt) {
        TransZ += 0.1f;
        OpenGLControl1->update();
    } else {
        resize(nearest(width() * 0.9), nearest(height() * 0.9));
    }
}

void Tglwin::OpenGLControl1MouseWheelUp(TShiftState shift)
{
    if (shift.Shift && !shift.Ctrl && !shift.Alt) {
        TransZ -= 0.1f;
        OpenGLControl1->update();
    } else {
        resize(nearest(width() * 1.1), nearest(height() * 1.1));
    }
}

void Tglwin::OpenGLControl1KeyPress(QChar key)
{
    // These are character codes, not key codes: 3 is what Ctrl+C types, 8 is backspace and 32 the
    // space bar.
    switch (key.unicode()) {
    case 3:
        RenderToBitmap();
        QGuiApplication::clipboard()->setImage(Bitmap->ToImage());
        break;
    case 8: if (Form1) Form1->MenulastClick(); break;
    case 32: if (Form1) Form1->MenunextClick(); break;
    default: break;
    }
}

void Tglwin::keyPressEvent(QKeyEvent* e)
{
    // Handles typed characters when the window itself, not the control, receives the key; both
    // ways end in the same handler.
    const QChar c = TypedKeyChar(e);
    if (!c.isNull()) OpenGLControl1KeyPress(c);
    else Tbasewin::keyPressEvent(e);
}

void Tglwin::OpenGLControl1DblClick()
{
    if (setup3dwin) setup3dwin->ShowFor(this);
}

// ------------------------------------------------------------------ copy

Tglwin* Tglwin::Duplicate()
{
    // A view without a name gives its copy a fresh, empty one instead of a derived one.
    auto name = ScreenName ? ScreenName->Derive(QStringLiteral("copy")) : std::make_unique<Tscreenname>();
    auto* copy = new Tglwin(0, 0, std::move(name));
    copy->RotX = RotX;
    copy->RotY = RotY;
    copy->RotZ = RotZ;
    copy->FontIndex = FontIndex;
    copy->XLabelPos = XLabelPos;
    copy->YLabelPos = YLabelPos;
    copy->ZLabelOffset = ZLabelOffset;
    copy->LightSpecular = LightSpecular;
    copy->LightPosition = LightPosition;
    copy->LightDiffuse = LightDiffuse;
    copy->LightAmbient = LightAmbient;
    copy->Shininess = Shininess;
    copy->Topo = Topo->CloneTopo();
    // The clone replaces the surface made by the constructor and with it the callback, so it is
    // bound again, to the copy's own control. Lists built in another view's context would not
    // belong to this one.
    copy->Topo->MakeCurrent = [c = copy->OpenGLControl1] { return c->MakeCurrent(); };
    copy->Tex = Tex->CloneTex();
    // Showing comes before BuildLists because the control gets its context by being shown.
    copy->show();
    copy->OpenGLControl1->update();
    copy->Topo->BuildLists();
    copy->Tex->BuildTexture();
    // Lets the pending show and paint events run now. A thumbnail taken during them may be too
    // early, so the icon is marked stale again and another paint requested.
    QCoreApplication::processEvents();
    copy->IconValid = false;
    copy->OpenGLControl1->update();
    return copy;
}
