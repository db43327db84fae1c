#pragma once
// The image setup dialog: the scale bar of one image window (visibility, position,
// length, thickness, colour, font) and the way to its palette editor. Every control
// acts on the bar at once; there is no OK button.
#include "platform/canvas.h"
#include "platform/colors.h"
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class Tbar;
class TFloatSpinEdit;
class TForm2;

class Tsetupwin : public QWidget {
    Q_OBJECT
public:
    explicit Tsetupwin(QWidget* parent = nullptr);
    ~Tsetupwin() override;

    QPushButton* Colormap = nullptr;
    QCheckBox* showscalebar = nullptr;
    QGroupBox* barbox = nullptr;
    QLabel* Label1 = nullptr;   // "Position"
    QToolButton* barup = nullptr;
    QToolButton* barleft = nullptr;
    QToolButton* barright = nullptr;
    QToolButton* bardown = nullptr;
    QLabel* Label2 = nullptr;   // "Length"
    TFloatSpinEdit* barlength = nullptr;
    QLabel* mint = nullptr;
    QLabel* maxt = nullptr;
    QLabel* Label3 = nullptr;   // "Width"
    QSpinBox* Linewidth = nullptr;
    QPushButton* ColorButton1 = nullptr;   // shows ButtonColor; a click picks another
    QPushButton* Fontbutton = nullptr;

    QPointer<TForm2> Target;   // not owned
    bool Updating = false;     // filling the controls: handlers must not write back
    TColor ButtonColor = clWhite;

    // The double-click on an image: fills the dialog from its scale bar and shows it
    // below the window.
    void SetupImage(TForm2* target);

    void barleftClick();
    void barrightClick();
    void barupClick();
    void bardownClick();
    void barlengthChange();
    void LinewidthChange();
    void showscalebarChange();
    void ColorButton1Click();          // the colour dialog, then ColorButton1ColorChanged
    void ColorButton1ColorChanged();
    void FontbuttonClick();
    void ColormapClick();
    void FormCreate();

private:
    Tbar* Bar() const;
    // The picture control shows what a bar setter rendered.
    void ShowBar();
    void SetButtonColor(TColor c);
    // Fontbutton in the bar's font and colour.
    void ShowFont(const TFont& font);
};

extern Tsetupwin* setupwin;
