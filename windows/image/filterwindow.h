#pragma once
// The smoothing and sharpening filter: a positive radius smooths, a negative one
// sharpens. It writes into a copy of an image ("Filter" step); every change of the
// radius recomputes the copy from the unchanged source.
#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class TFloatSpinEdit;
class TForm2;

class Tfilterwin : public QWidget {
    Q_OBJECT
public:
    explicit Tfilterwin(QWidget* parent = nullptr);
    ~Tfilterwin() override;

    QLabel* Label1 = nullptr;
    TFloatSpinEdit* fradius = nullptr;   // -100 .. 100, step 1
    QSlider* TrackBar1 = nullptr;        // relative adjuster of +-10 around the radius

    bool Dragging = false;
    double StartRadius = 0;              // the radius when the slider was grabbed
    QPointer<TForm2> Source;             // not owned
    QPointer<TForm2> Target;             // not owned

    // The "Filter" command of an image window: a registered "Filter" copy, the dialog
    // placed under the source and pointed at both, shown, the current radius applied.
    void FilterImage(TForm2* source);

    // Recomputes Target from Source with the radius (clamped to -99 .. 99).
    void fradiusChange();
    // A move without a drag (a click on the groove, a key, the wheel) adds the
    // position to the radius at once and centres the slider again.
    void TrackBar1Change();
    void TrackBar1MouseDown();
    void TrackBar1MouseMove();
    void TrackBar1MouseUp();

private:
    bool clamping_ = false;
};

extern Tfilterwin* filterwin;
