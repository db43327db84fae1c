#pragma once
// "Make an image": the one dialog (spec2image, made at start-up) that turns the
// spectra of a line graph into an image. Mapping: spectrum k is pixel k of a width by
// height raster, its value the sum of y between From and To. Top view: one row per
// spectrum, x along it. "Make Image" of the line graph sets Source and Target,
// fills the fields and shows the dialog; "Do it!" fills the target and may be
// pressed again with other settings. From and To are the source's measure markers.
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFloatSpinEdit;
class TForm2;
class Tspecwin;

class Tspec2image : public QWidget {
    Q_OBJECT
public:
    explicit Tspec2image(QWidget* parent = nullptr);
    ~Tspec2image() override;

    QRadioButton* mapping = nullptr;     // "Spectrum mapping"
    QRadioButton* topview = nullptr;     // "Spectrum top view"
    QLabel* Label1 = nullptr;            // "Width"
    QSpinBox* iwidth = nullptr;
    QLabel* Label2 = nullptr;            // "Height"
    QSpinBox* iheight = nullptr;
    QLabel* Label3 = nullptr;            // "pixel"
    QFrame* Panel2 = nullptr;            // green, holds From
    QLabel* Label4 = nullptr;            // "From"
    TFloatSpinEdit* fromx = nullptr;
    QFrame* Panel1 = nullptr;            // red, holds To
    QLabel* Label5 = nullptr;            // "To"
    TFloatSpinEdit* tox = nullptr;
    QLabel* xunit = nullptr;             // the source's x unit
    QPushButton* btndoit = nullptr;      // "Do it!"

    // Set by "Make Image"; not owned, cleared by themselves when their window is freed.
    QPointer<TForm2> Target;
    QPointer<Tspecwin> Source;

    // Mode switches (each acts only when its button is now checked).
    void mappingChange();
    void topviewChange();
    // Mapping: the height that the width leaves for the spectra.
    void iwidthChange();
    // From or To changed: the source's markers follow.
    void fromxChange();
    // Fills the target with the current settings; nothing without source or target.
    void btndoitClick();

    // From and To set from code (the source's marker drags) without echoing them back.
    void SetLimits(double from, double to);

private:
    int32_t SpectrumCount() const;
    void DoTopView();
    void DoMapping();
    // One render of the target at the given width, aspect kept, then its icon.
    void ShowTarget(int32_t width);
};

extern Tspec2image* spec2image;
