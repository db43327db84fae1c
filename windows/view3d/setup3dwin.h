#pragma once
// The 3D setup dialog: translation and rotation of one 3D view, the positions and font
// of its axis labels, the height scale, the texture (palette editor; another image as
// source through the window chooser) and the light, with a lit sphere that previews
// the light and turns its direction when dragged. Every control acts on the view at
// once; there is no OK. One dialog for the whole run.
#include "platform/picturecontrol.h"
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFloatSpinEdit;
class TOpenGLControl;
class TPictureControl;
class Tglwin;

class Tsetup3dwin : public QWidget {
    Q_OBJECT
public:
    explicit Tsetup3dwin(QWidget* parent = nullptr);
    ~Tsetup3dwin() override;

    QLabel* Label5 = nullptr;
    QComboBox* axisfont = nullptr;
    QPushButton* resetall = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // Object page
    QToolButton *oyup = nullptr, *oxleft = nullptr, *oxright = nullptr, *oydown = nullptr;
    QToolButton *ozback = nullptr, *ozfront = nullptr;
    QDoubleSpinBox *xdrehbox = nullptr, *ydrehbox = nullptr, *zdrehbox = nullptr;
    // Axis pages
    QToolButton *xleft = nullptr, *xright = nullptr, *xup = nullptr, *xdown = nullptr;
    QToolButton *yleft = nullptr, *yright = nullptr, *yup = nullptr, *ydown = nullptr;
    QToolButton *zleft = nullptr, *zright = nullptr, *zup = nullptr, *zdown = nullptr;
    QToolButton *faktorUp = nullptr, *faktorDown = nullptr;   // the two halves of faktor
    TFloatSpinEdit* fak = nullptr;
    // Texture page
    QPushButton* colorchange = nullptr;
    QPushButton* texchange = nullptr;
    TPictureControl* Image1 = nullptr;
    // Light page
    QDoubleSpinBox *specvalue = nullptr, *ambvalue = nullptr, *diffvalue = nullptr, *shinevalue = nullptr;
    QDoubleSpinBox *phi = nullptr, *theta = nullptr;
    TOpenGLControl* OpenGLControl1 = nullptr;   // the light preview

    bool SphereDrag = false;
    int32_t PressX = 0, PressPhi = 0, PressY = 0, PressTheta = 0;
    QPointer<Tglwin> Target;   // not owned
    bool Updating = false;

    // Fills the dialog for the view, places it below and shows it.
    void ShowFor(Tglwin* view);
    void ShowTexturePreview();
    // The view's rotation changed by a drag: the boxes follow without acting back.
    void ShowRotation();

    void FormCreate() {}
    void xdrehboxChange();
    void fakChange();
    void faktorClick(bool up);
    void axisfontChange();
    void specvalueChange();
    void thetaChange();
    void colorchangeClick();
    void texchangeClick();
    void resetallClick();
    // The arrows: dx, dy, dz of the translation or of a label position.
    void MoveObject(float dx, float dy, float dz);
    void MoveLabel(int axis, double dx, double dy, double dz);

    void OpenGLControl1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void OpenGLControl1MouseMove(TShiftState shift, int x, int y);
    void OpenGLControl1MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void OpenGLControl1Paint();

private:
    void CreateControls();
    void RepaintTarget();
    // fak shows the view's height scale, also one outside the box's own limits.
    void ShowZScale(double zscale);
};

extern Tsetup3dwin* setup3dwin;
