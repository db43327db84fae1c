#pragma once
// The 3D view: an image shown as a lit, textured surface with fixed-function OpenGL,
// GLU and GLUT bitmap-font axis labels. Topo holds the heights and the display lists,
// Tex the picture draped over them. The mouse turns (left), twists (right), pans and
// zooms (Shift) the surface; a double click opens the 3D setup.
#include "windows/base/basewin.h"
#include "platform/picturecontrol.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class TBitmap;
class TOpenGLControl;
class Ttex;
class Ttopo;

class Tglwin : public Tbasewin {
    Q_OBJECT
public:
    // width and height as for every data window (0: the form's own 256 x 256).
    Tglwin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName);
    ~Tglwin() override;

    TOpenGLControl* OpenGLControl1 = nullptr;   // fills the form
    std::unique_ptr<TBitmap> Bitmap;            // the last frame read back

    std::array<int32_t, 7> FontIds{};           // GLUT bitmap fonts 2..8
    std::array<double, 3> XLabelPos{}, YLabelPos{}, ZLabelOffset{};
    int32_t FontIndex = 4;
    float RotX = 0, RotY = 0, RotZ = 0;
    float TransX = 0, TransY = 0, TransZ = 0;
    std::unique_ptr<Ttopo> Topo;
    std::unique_ptr<Ttex> Tex;
    std::array<float, 4> LightSpecular{}, LightPosition{}, LightDiffuse{}, LightAmbient{};
    float Shininess = 0;
    bool RotateDrag = false, TurnDrag = false, PanDrag = false, ZoomDrag = false;
    float PressX = 0, PressA = 0, PressY = 0, PressB = 0, PressX2 = 0, PressRotZ = 0, PressTransZ = 0;

    QString ClassName() const override { return QStringLiteral("Tglwin"); }
    void Redraw() override;
    // The frame read back, stretched into NIcon, then the base version.
    void UpdateIcon() override;

    void ResetView();
    // The current frame into Bitmap, rows top to bottom. Outside painting a fresh
    // frame is rendered first.
    void RenderToBitmap();
    // A new, unregistered view with this view's rotation, font, labels and light,
    // the default translation and clones of both grids.
    Tglwin* Duplicate();
    // Rebuilds the texture and repaints: after Tex changed (palette editor, chooser).
    void TextureChanged();
    // GLUT needs an X display: freeglut ends the process when it cannot open one.
    static void InitGlutOnce();

    void OpenGLControl1Paint();
    void OpenGLControl1Resize(int width, int height);
    void OpenGLControl1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void OpenGLControl1MouseMove(TShiftState shift, int x, int y);
    void OpenGLControl1MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void OpenGLControl1MouseWheelDown(TShiftState shift);
    void OpenGLControl1MouseWheelUp(TShiftState shift);
    void OpenGLControl1KeyPress(QChar key);
    // Fills and opens the 3D setup dialog for this view.
    Q_INVOKABLE void OpenGLControl1DblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetupProjection(int width, int height);
    void DrawLabels();
    void ReadFrame(TBitmap& into);
};

// The default of every LightDiffuse entry.
inline constexpr float kDefaultDiffuse = 0.2f;
// Light 0 and the front shininess of the view, after the model-view transform (the
// light turns with the surface); the setup dialog's preview sphere is lit the same way.
void SetLight0(const Tglwin& view);
// Brings an angle into 0..360 by whole turns, as the drags do.
float WrapAngle(float degrees);
