#pragma once
// The axis recalibration dialog: sets an image's x and y extent and offset, its three
// units, and maps its values linearly onto a new z range. It works on the window
// itself (not a copy) and changes the calibration only, never the pixel count.
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TFloatSpinEdit;
class TForm2;

class Tresizewin : public QWidget {
    Q_OBJECT
public:
    explicit Tresizewin(QWidget* parent = nullptr);
    ~Tresizewin() override;

    QGroupBox* xaxis = nullptr;
    QGroupBox* yaxis = nullptr;
    QGroupBox* zaxis = nullptr;
    TFloatSpinEdit* nxmin = nullptr;
    TFloatSpinEdit* nxmax = nullptr;
    TFloatSpinEdit* nxrange = nullptr;
    TFloatSpinEdit* nymin = nullptr;
    TFloatSpinEdit* nymax = nullptr;
    TFloatSpinEdit* nyrange = nullptr;
    TFloatSpinEdit* nzmin = nullptr;
    TFloatSpinEdit* nzmax = nullptr;
    TFloatSpinEdit* nzrange = nullptr;
    QComboBox* nxunit = nullptr;
    QComboBox* nyunit = nullptr;
    QComboBox* nzunit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* revert = nullptr;
    QPushButton* cancel = nullptr;

    QPointer<TForm2> Target;   // the window recalibrated; not owned

    // Takes extents, offsets, display range and units of the window and places the
    // dialog below it.
    void Fill(TForm2* target);

    // Each row stays consistent: min and range move max, max moves range.
    void nxminChange();
    void nyminChange();
    void nzminChange();
    void nxmaxChange();
    void nymaxChange();
    void nzmaxChange();
    void nxrangeChange();
    void nyrangeChange();
    void nzrangeChange();

    void okClick();
    void revertClick();
    void cancelClick();
    void FormCreate() {}

private:
    // Sets a box to v, widening its limits when v lies beyond them.
    static void SetBox(TFloatSpinEdit* box, double v);
    // The row rule of one axis; nothing while another row rule is running.
    void MinChanged(TFloatSpinEdit* mn, TFloatSpinEdit* mx, TFloatSpinEdit* range);
    void MaxChanged(TFloatSpinEdit* mn, TFloatSpinEdit* mx, TFloatSpinEdit* range);
    bool busy_ = false;
};

extern Tresizewin* resizewin;
