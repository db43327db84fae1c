#pragma once
// The FLIM scale dialog: the display range of a FLIM image's second channel (the
// intensity that darkens the palette colour), shown as a grey bar beside the palette
// editor, which opens it for FLIM data and restores its range on "Revert".
#include <QPointer>
#include <QWidget>
#include <memory>

class QFrame;
class QPushButton;
class TBitmap;
class Tbasewin;
class TFlimWerte;
class TFloatSpinEdit;
class TPictureControl;

class Tflimwin : public QWidget {
    Q_OBJECT
public:
    explicit Tflimwin(QWidget* parent = nullptr);
    ~Tflimwin() override;

    QFrame* Panel1 = nullptr;
    TPictureControl* colorbar = nullptr;   // grey from black (bottom) to white (top)
    TFloatSpinEdit* spinmax = nullptr;
    TFloatSpinEdit* spinmin = nullptr;
    QPushButton* Autoscale = nullptr;
    QPushButton* Autoscale1 = nullptr;

    double SavedMax2 = 0;   // the second-channel range at the last fill
    double SavedMin2 = 0;
    TFlimWerte* Target = nullptr;   // not owned; see SetTarget

    // The palette editor points the dialog at an image window; Target becomes its
    // FLIM grid (none for other data). The dialog then only acts while that window
    // still exists and still holds that grid.
    void SetTarget(Tbasewin* window);
    // Takes the target's second-channel range into the boxes and shows the dialog.
    void ShowFlimScale();
    // Sets the target's second-channel range back to the one taken at the last fill.
    void RestoreFlimRange();

    void spinmaxChange();
    void spinminChange();
    void AutoscaleClick();
    void Autoscale1Click();
    void FormCreate();

    const TBitmap& BarPicture() const { return *bar_; }

private:
    TFlimWerte* LiveTarget() const;
    void Rerender();
    void SetBoxes(double maxValue, double minValue);
    QPointer<Tbasewin> window_;
    std::unique_ptr<TBitmap> bar_;
    bool filling_ = false;
};

extern Tflimwin* flimwin;
